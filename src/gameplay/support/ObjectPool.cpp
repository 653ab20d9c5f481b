/*
 * Recycles instances of one prefab. The constructor fills the stack with inactive objects, Spawn
 * takes from its top or builds a new one, and Unspawn or Keep puts an object back. Objects handed
 * out are not tracked, so disposal destroys only those lying in the pool.
 */
#include "gameplay/support/ObjectPool.h"

#include "foundation/core/GameContext.h"
#include "platform/core/Engine.h"

namespace carline {

ObjectPool::ObjectPool(std::string assetname, int capacity)
    : XObject("ObjectPool"), mPrefab(std::move(assetname)) {
    // Reads mPrefab because assetname has already been moved from.
    SetDebugName(mPrefab);
    auto& engine = GameContext::Engine();
    if (!engine.GetResources().LoadPrefab(mPrefab)) {
        engine.GetLog().Error("pools: prefab " + mPrefab + " does not exist");
        return;
    }
    for (int i = 0; i < capacity; ++i) {
        // A failed instantiation is skipped, so the pool can start with fewer than capacity
        // entries.
        if (auto* go = Make()) {
            go->SetActive(false);
            mPool.emplace_back(go);
        }
    }
}

platform::GameObject* ObjectPool::Make() {
    auto& engine = GameContext::Engine();
    return engine.GetResources().Instantiate(mPrefab, engine.ActiveScene());
}

platform::GameObject* ObjectPool::Spawn(bool active) {
    // Instances can die with their scene while the pool still lists them.
    while (!mPool.empty()) {
        platform::GameObject* go = mPool.back().Get();
        mPool.pop_back();
        if (!go || go->IsDestroyed()) continue;
        // With active false a pooled object stays inactive, whereas a fresh one from Make keeps
        // the state it was built with.
        if (active) go->SetActive(true);
        return go;
    }
    // OnDispose clears the name, so a disposed pool yields null here.
    if (mPrefab.empty()) return nullptr;
    return Make();
}

void ObjectPool::Unspawn(platform::GameObject* go) {
    if (!go || go->IsDestroyed()) return;
    auto& t = go->GetTransform();
    // Local values are read before the detach and written back after it, so an object with local
    // scale 2 under a parent of scale 3 returns with scale 2.
    const glm::vec3 scale = t.LocalScale();
    const glm::vec3 position = t.LocalPosition();
    const glm::quat rotation = t.LocalRotation();
    go->SetParent(nullptr, true);
    t.SetLocalScale(scale);
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    go->SetActive(false);
    for (auto& ref : mPool)
        if (ref.Get() == go) return;  // returned twice: keep one entry
    mPool.emplace_back(go);
}

void ObjectPool::Keep(platform::GameObject* go) {
    if (!go || go->IsDestroyed()) return;
    go->SetActive(false);
    // A second entry for the same object would let two Spawn calls hand it to two users.
    for (auto& ref : mPool)
        if (ref.Get() == go) return;
    mPool.emplace_back(go);
}

void ObjectPool::OnDispose() {
    for (auto& ref : mPool)
        if (auto* go = ref.Get()) platform::Engine::Destroy(*go);
    mPool.clear();
    mPrefab.clear();
}

}  // namespace carline
