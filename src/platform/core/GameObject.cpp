/*
 * Keeps the ownership tree, the active state derived from it and the enable hooks in step. One
 * unique_ptr, in the parent's child list or the scene's roots, owns an attached object, so every
 * move takes that pointer out of one list before putting it into another. mActiveInHierarchy
 * caches whether the object and its ancestors are all active; SetActive and SetParent recompute it
 * and pass changes down. Components are registered and activated through the scene, which must
 * therefore outlive its objects.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name)
    : mScene(&scene), mName(std::move(name)), mTransform(*this) {}

GameObject::~GameObject() {
    // Children first, so a subtree is freed leaves-up and no component sees a
    // half-freed parent.
    mChildren.clear();
    // All components leave the scene's books before the first one is freed, so the scene keeps no
    // pointer to a freed component while the others are destroyed.
    for (auto& c : mComponents)
        mScene->UnregisterComponent(*c);
    mComponents.clear();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // Owner and ownership are settled before the scene hears of the component, so a hook run from
    // there can already reach its object.
    c->mOwner = this;
    Component& ref = *c;
    mComponents.push_back(std::move(c));
    mScene->RegisterComponent(ref);
    mScene->OnComponentAdded(ref);
}

Component& GameObject::AddComponentInstance(std::unique_ptr<Component> component, std::string typeName) {
    component->mTypeName = std::move(typeName);
    Component& ref = *component;
    Attach(std::move(component));
    return ref;
}

void GameObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    UpdateActiveInHierarchy(mParent ? mParent->mActiveInHierarchy : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && mActiveSelf;
    // An unchanged result ends the walk. A child that is inactive itself stays inactive when its
    // parent is activated, so its whole subtree is skipped.
    if (now == mActiveInHierarchy) return;
    mActiveInHierarchy = now;
    // Enable top-down; disable bottom-up, the way a player expects a panel
    // and its contents to appear and vanish together.
    if (now) {
        ActivateComponents();
        // Indexing with a fresh size check tolerates hooks that append children, where a growing
        // vector would invalidate iterators.
        for (size_t i = 0; i < mChildren.size(); ++i)
            mChildren[i]->UpdateActiveInHierarchy(true);
    } else {
        for (size_t i = 0; i < mChildren.size(); ++i)
            mChildren[i]->UpdateActiveInHierarchy(false);
        DeactivateComponents();
    }
}

void GameObject::ActivateComponents() {
    if (mScene->IsBuilding()) return;  // the build scope activates everything when it closes
    for (size_t i = 0; i < mComponents.size(); ++i)
        mScene->ActivateComponent(*mComponents[i]);
}

void GameObject::DeactivateComponents() {
    for (size_t i = 0; i < mComponents.size(); ++i) {
        Component& c = *mComponents[i];
        if (c.mEnabledCalled) {
            // Cleared before the hook, so a nested deactivation cannot deliver OnDisable twice.
            c.mEnabledCalled = false;
            c.OnDisable();
        }
    }
}

void GameObject::SetLayerRecursive(int layer) {
    mLayer = layer;
    for (auto& c : mChildren)
        c->SetLayerRecursive(layer);
}

GameObject* GameObject::Child(size_t index) const {
    return index < mChildren.size() ? mChildren[index].get() : nullptr;
}

// Hands ownership to the caller, who must store the pointer in a new list; letting it go out of
// scope frees the object and its subtree.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    if (mParent) {
        auto& siblings = mParent->mChildren;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
        std::unique_ptr<GameObject> self = std::move(*it);
        siblings.erase(it);
        mParent = nullptr;
        return self;
    }
    return mScene->TakeRoot(*this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == mParent) return;
    if (parent && (parent == this || parent->IsDescendantOf(*this))) return;  // would make a cycle
    // The world transform is read while the old parent is still in place, since detaching changes
    // what it is relative to.
    glm::vec3 pos = mTransform.Position();
    glm::quat rot = mTransform.Rotation();
    glm::vec3 scale = mTransform.LossyScale();
    std::unique_ptr<GameObject> self = DetachFromParent();
    // The scene handover happens while the object is held only by self, between leaving the old
    // list and joining the new parent.
    if (parent && &parent->GetScene() != mScene) mScene->MoveToScene(*this, parent->GetScene());
    if (parent) {
        mParent = parent;
        parent->mChildren.push_back(std::move(self));
    } else {
        mScene->AddRoot(std::move(self));
    }
    if (worldPositionStays) {
        mTransform.SetPosition(pos);
        mTransform.SetRotation(rot);
        glm::vec3 ps = parent ? parent->GetTransform().LossyScale() : glm::vec3(1.f);
        // Dividing by the parent's scale gives the local one: world scale 6 under a parent of 2
        // becomes 3. The floor avoids division by zero for a parent flattened to zero.
        mTransform.SetLocalScale(scale / glm::max(ps, glm::vec3(1e-6f)));
    }
    // Done last, so hooks triggered by the new parent's active state see the object in its final
    // place.
    UpdateActiveInHierarchy(parent ? parent->mActiveInHierarchy : true);
}

size_t GameObject::SiblingIndex() const {
    const auto& list = mParent ? mParent->mChildren : mScene->Roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
    auto& list = mParent ? mParent->mChildren : mScene->MutableRoots();
    size_t from = SiblingIndex();
    // An index past the end means the last position.
    index = std::min(index, list.size() - 1);
    if (from == index) return;
    std::unique_ptr<GameObject> self = std::move(list[from]);
    // The index is the final position, counted after removal: moving A to 2 in A, B, C leaves B,
    // C, then inserts at the end to give B, C, A.
    list.erase(list.begin() + long(from));
    list.insert(list.begin() + long(index), std::move(self));
}

void GameObject::SetAsLastSibling() {
    const auto& list = mParent ? mParent->mChildren : mScene->Roots();
    SetSiblingIndex(list.size() - 1);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (auto& c : mChildren)
        if (c->mName == name) return c.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so a leading or doubled slash has no effect.
        if (!part.empty()) cur = cur->FindChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // A path without names, such as "" or "/", never leaves this object and yields null rather
    // than the object itself.
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

GameObject* GameObject::FindDeep(std::string_view name) const {
    for (auto& c : mChildren) {
        if (c->mName == name) return c.get();
        if (GameObject* g = c->FindDeep(name)) return g;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    return mParent ? mParent->Path() + "/" + mName : mName;
}

bool GameObject::IsDescendantOf(const GameObject& other) const {
    // Starts at the parent, so an object is not its own descendant; SetParent tests that case
    // separately.
    for (const GameObject* g = mParent; g; g = g->mParent)
        if (g == &other) return true;
    return false;
}

}  // namespace platform
