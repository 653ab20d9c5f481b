/*
 * Owns a tree of game objects and drives their components through awake, enable, start, update and
 * destroy. Components register in one flat list, whose order is the update order, and remember
 * their slot in it, so removal just nulls the slot and compaction closes the gaps later. Destroy
 * only flags and queues; FlushDestroyed runs the hooks and frees the memory, so pointers stay good
 * during the update phases. Flags on each component record which hooks have run, which keeps
 * Awake, OnEnable and their counterparts paired whichever path reaches them.
 */
#include "platform/core/Scene.h"

#include <algorithm>

namespace platform {

Scene::Scene(Engine& engine, std::string name) : mEngine(engine), mName(std::move(name)) {}

// Objects go before the extensions, so OnDisable and OnDestroy can still use per-scene state such
// as a physics world.
Scene::~Scene() {
    DestroyAllNow();
    mExtensions.clear();
}

// A child is added as a root first, so the scene owns it before SetParent moves it under its
// parent. The reference stays good because only the owning pointer moves, not the object.
GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    if (parent) {
        AddRoot(std::move(obj));
        ref.SetParent(parent, false);
    } else {
        AddRoot(std::move(obj));
    }
    return ref;
}

// For "A/B/C" the root must be named "A" and is then searched for "B/C". Root names may repeat:
// when one "A" lacks the rest of the path, the next "A" is tried.
GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : mRoots) {
        if (r->Name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* g = r->Find(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

static size_t CountTree(const GameObject& g) {
    size_t n = 1;
    for (auto& c : g.Children())
        n += CountTree(*c);
    return n;
}

size_t Scene::ObjectCount() const {
    size_t n = 0;
    for (auto& r : mRoots)
        n += CountTree(*r);
    return n;
}

void Scene::RegisterComponent(Component& c) {
    c.mSceneSlot = int(mComponents.size());
    mComponents.push_back(&c);
    ++mLiveComponents;
}

// The slot is nulled, not erased, so a phase loop running over the list by index neither skips nor
// repeats a component. The pointer check keeps a stale slot number from clearing another
// component's entry.
void Scene::UnregisterComponent(Component& c) {
    if (c.mSceneSlot >= 0 && size_t(c.mSceneSlot) < mComponents.size() && mComponents[c.mSceneSlot] == &c) {
        mComponents[c.mSceneSlot] = nullptr;
        --mLiveComponents;
        mNeedsCompaction = true;
    }
    c.mSceneSlot = -1;
}

void Scene::OnComponentAdded(Component& c) {
    if (IsBuilding()) {
        // Held as a Ref because the component may be freed before the build scope closes.
        mPendingActivation.emplace_back(&c);
        return;
    }
    ActivateComponent(c);
}

// Safe to call repeatedly: each flag is set before its hook runs, so a hook that leads back here
// does not trigger itself again. A component on an inactive object is left untouched until a later
// call finds the object active.
void Scene::ActivateComponent(Component& c) {
    if (c.mDestroyRequested || !c.mOwner->ActiveInHierarchy()) return;
    if (!c.mAwoken) {
        c.mAwoken = true;
        c.Awake();
    }
    // Awake may have disabled the component or deactivated its object.
    if (c.mEnabled && !c.mEnabledCalled && c.mOwner->ActiveInHierarchy()) {
        c.mEnabledCalled = true;
        c.OnEnable();
    }
}

void Scene::EndBuild() {
    // Nested scopes only count down; the outermost one does the activation.
    if (--mBuildDepth > 0) return;
    // Awake for everything first, then OnEnable, as one loaded prefab expects.
    auto pending = std::move(mPendingActivation);
    // The list is emptied before any hook runs, so a build scope opened inside an Awake collects
    // into a fresh list and not into the one being walked.
    mPendingActivation.clear();
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (c && !c->mDestroyRequested && !c->mAwoken && c->mOwner->ActiveInHierarchy()) {
            c->mAwoken = true;
            c->Awake();
        }
    }
    // Refs are resolved again, since an Awake above may have freed a component.
    for (auto& ref : pending)
        if (Component* c = ref.Get()) ActivateComponent(*c);
}

// Passes ownership to the caller, or returns null when the object is not a root of this scene.
// Components stay registered here until AddRoot on another scene moves them.
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject& root) {
    auto it = std::find_if(mRoots.begin(), mRoots.end(), [&](auto& p) { return p.get() == &root; });
    if (it == mRoots.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    mRoots.erase(it);
    return out;
}

void Scene::AddRoot(std::unique_ptr<GameObject> root) {
    if (&root->GetScene() != this) MoveToScene(*root, *this);
    mRoots.push_back(std::move(root));
}

// Components are registered at the end of the target's update order. Their awake, enabled and
// started flags are kept, so changing scene does not run Start again. The object's scene pointer
// changes last because it is what leads to the old list.
void Scene::MoveToScene(GameObject& object, Scene& target) {
    if (object.mScene == &target) return;
    for (auto& c : object.mComponents) {
        object.mScene->UnregisterComponent(*c);
        target.RegisterComponent(*c);
    }
    object.mScene = &target;
    for (auto& child : object.mChildren)
        MoveToScene(*child, target);
}

// The flag takes effect at once for the update phases and stops a second queue entry; the memory
// lives until FlushDestroyed.
void Scene::Destroy(GameObject& object) {
    if (object.mDestroyRequested) return;
    object.mDestroyRequested = true;
    mDestroyQueue.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.mDestroyRequested) return;
    component.mDestroyRequested = true;
    mComponentDestroyQueue.emplace_back(&component);
}

void Scene::RunStarts() {
    // Index loop: Start may add components, which may reallocate the list.
    for (size_t i = 0; i < mComponents.size(); ++i) {
        Component* c = mComponents[i];
        if (!c || c->mStarted || c->mDestroyRequested || !c->mAwoken || !c->IsActiveAndEnabled()) continue;
        c->mStarted = true;
        c->Start();
    }
}

void Scene::RunUpdates(float dt) {
    // The count is fixed up front, so components added during an Update wait for the next frame.
    // The second bound covers the list getting shorter during the loop.
    size_t n = mComponents.size();
    for (size_t i = 0; i < n && i < mComponents.size(); ++i) {
        Component* c = mComponents[i];
        if (c && c->mStarted && !c->mDestroyRequested && c->IsActiveAndEnabled()) c->Update(dt);
    }
}

void Scene::RunLateUpdates(float dt) {
    size_t n = mComponents.size();
    for (size_t i = 0; i < n && i < mComponents.size(); ++i) {
        Component* c = mComponents[i];
        if (c && c->mStarted && !c->mDestroyRequested && c->IsActiveAndEnabled()) c->LateUpdate(dt);
    }
}

// Children come before their parent. OnDisable runs only if OnEnable did, and OnDestroy only after
// Awake; both flags are cleared so that a queued destroy of the same component does not repeat the
// hooks.
void Scene::CallDestroyHooks(GameObject& object) {
    for (auto& child : object.mChildren)
        CallDestroyHooks(*child);
    for (auto& c : object.mComponents) {
        if (c->mEnabledCalled) {
            c->mEnabledCalled = false;
            c->OnDisable();
        }
        if (c->mAwoken) c->OnDestroy();
        c->mAwoken = false;  // never called twice
    }
}

void Scene::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until the queues stay empty.
    while (!mDestroyQueue.empty() || !mComponentDestroyQueue.empty()) {
        // Taking the queue into a local lets hooks queue further destroys without disturbing this
        // loop; the outer loop picks them up.
        auto components = std::move(mComponentDestroyQueue);
        mComponentDestroyQueue.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            if (c->mEnabledCalled) {
                c->mEnabledCalled = false;
                c->OnDisable();
            }
            if (c->mAwoken) c->OnDestroy();
            c->mAwoken = false;
            GameObject& owner = *c->mOwner;
            // Must happen before the erase below frees the component, or the update list would
            // keep a dangling pointer.
            owner.mScene->UnregisterComponent(*c);
            auto& list = owner.mComponents;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        auto objects = std::move(mDestroyQueue);
        mDestroyQueue.clear();
        for (auto& ref : objects) {
            GameObject* g = ref.Get();
            if (!g) continue;  // freed with an ancestor earlier in this loop
            CallDestroyHooks(*g);
            // Detaching yields ownership, so the reset frees the object with its whole subtree.
            // The hooks have already run while the tree was still linked.
            std::unique_ptr<GameObject> owned = g->DetachFromParent();
            owned.reset();
        }
    }
    if (mNeedsCompaction) CompactComponents();
}

// Closes the gaps in place and keeps the update order: [A, null, B] becomes [A, B], and B's slot
// changes from 2 to 1. It must not run inside a phase loop, whose index would then skip
// components.
void Scene::CompactComponents() {
    size_t out = 0;
    for (size_t i = 0; i < mComponents.size(); ++i) {
        Component* c = mComponents[i];
        if (!c) continue;
        c->mSceneSlot = int(out);
        mComponents[out++] = c;
    }
    mComponents.resize(out);
    mNeedsCompaction = false;
}

void Scene::DestroyAllNow() {
    // Hooks run for every root before any is freed, so an OnDestroy can still reach objects in
    // other trees.
    for (auto& r : mRoots)
        CallDestroyHooks(*r);
    // Free roots last-to-first so later objects, which may refer to earlier
    // ones, go first.
    while (!mRoots.empty())
        mRoots.pop_back();
    // Whatever was queued, also by the hooks above, belonged to objects that are now gone.
    mDestroyQueue.clear();
    mComponentDestroyQueue.clear();
    mPendingActivation.clear();
    CompactComponents();
}

}  // namespace platform
