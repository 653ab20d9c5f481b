/*
 * Creates effect objects, either spawned from a named object pool or instantiated from a prefab,
 * places them in the world or under a parent, and keeps a list of those it handed out. Both play
 * methods go through Prepare, which notes on the effect the pool it came from; Release reads that
 * note later to choose between unspawning and destroying. An effect can end through a timer, its
 * own lifetime callback or the teardown in Destroy, and each of these paths also takes it off the
 * list.
 */
#include "gameplay/support/UEffectManager.h"

#include "foundation/core/GameContext.h"
#include "gameplay/support/ObjectPoolManager.h"
#include "gameplay/support/TimerManager.h"
#include "gameplay/support/UEffect.h"
#include "platform/core/Engine.h"

namespace carline {

platform::GameObject* UEffectManager::LoadEffectObj(const std::string& name, bool pool, bool active) {
    if (pool) return ObjectPoolManager::Instance().GetPool(kPoolName, name, 0)->Spawn(active);
    auto& engine = GameContext::Engine();
    // Checked before Instantiate, so an unknown name is logged and gives null, which the play
    // methods hand on to their caller.
    if (!engine.GetResources().LoadPrefab(name)) {
        engine.GetLog().Errorf("effects: no effect named \"{0}\"", name);
        return nullptr;
    }
    auto* go = engine.GetResources().Instantiate(name, engine.ActiveScene());
    if (go) go->SetActive(active);
    return go;
}

UEffect* UEffectManager::Prepare(const std::string& name, bool pool, bool active) {
    platform::GameObject* go = LoadEffectObj(name, pool, active);
    if (!go) return nullptr;
    auto* effect = go->GetComponent<UEffect>();
    if (!effect) effect = &go->AddComponent<UEffect>();
    // Written on every call, null for an unpooled effect: Release and Destroy decide by this field
    // how to get rid of the object.
    effect->mPool = pool ? ObjectPoolManager::Instance().GetPool(kPoolName, name, 0) : nullptr;
    effect->SetActive(active);
    return effect;
}

UEffect* UEffectManager::PlayEffectInWorld(const std::string& name, bool pool, glm::vec3 pos,
                                           glm::quat rotation, bool effectPool, float deTime, bool active) {
    UEffect* effect = Prepare(name, pool, active);
    if (!effect) return nullptr;
    // With effectPool set, no end is arranged here. Otherwise a timer ends the effect after
    // deTime; its parameter is a Ref and not a raw pointer, so TimerDestroyEffect can tell that
    // the effect has gone in the meantime.
    if (!effectPool) {
        TimerManager::Instance().AddTimer(
            deTime, false, 0, [this](std::vector<std::any> param) { TimerDestroyEffect(std::move(param)); },
            {platform::Ref<UEffect>(effect)});
    }
    auto& t = effect->GetTransform();
    t.SetPosition(pos);
    // The identity rotation counts as "none given" and leaves the object's own rotation alone.
    if (rotation != glm::quat(1.f, 0.f, 0.f, 0.f)) t.SetRotation(rotation);
    mEffectList.emplace_back(effect);
    return effect;
}

UEffect* UEffectManager::PlayEffectInObj(const std::string& name, bool pool, platform::GameObject* obj,
                                         glm::vec3 pos, glm::quat rotation, bool effectPool, bool active) {
    UEffect* effect = Prepare(name, pool, active);
    if (!effect) return nullptr;
    if (!effectPool) effect->SetOnLifeTimeEnd([this](UEffect& e) { DestroyEffect(&e); });
    // The parent is set first because the local position and rotation below are relative to it.
    effect->GetGameObject().SetParent(obj, true);
    auto& t = effect->GetTransform();
    t.SetLocalPosition(pos);
    t.SetLocalRotation(rotation);
    mEffectList.emplace_back(effect);
    return effect;
}

void UEffectManager::Release(UEffect& effect) {
    if (auto pool = effect.Pool())
        pool->Unspawn(&effect.GetGameObject());
    else
        platform::Engine::Destroy(effect.GetGameObject());
}

void UEffectManager::DestroyEffect(UEffect* effect) {
    if (!effect) return;
    // The same pass sweeps out refs that have become empty.
    std::erase_if(mEffectList, [effect](const platform::Ref<UEffect>& r) { return r.Get() == effect || !r; });
    Release(*effect);
}

void UEffectManager::TimerDestroyEffect(std::vector<std::any> param) {
    if (param.empty()) return;
    // The pointer form of any_cast gives null for a parameter of another type instead of throwing.
    const auto* ref = std::any_cast<platform::Ref<UEffect>>(&param[0]);
    UEffect* effect = ref ? ref->Get() : nullptr;
    std::erase_if(mEffectList, [effect](const platform::Ref<UEffect>& r) { return !r || r.Get() == effect; });
    // The effect may have been removed already (scene end, DestroyEffect).
    if (!effect || effect->IsDestroyed() || effect->GetGameObject().IsDestroyed()) return;
    Release(*effect);
}

void UEffectManager::Destroy() {
    // The list is moved into a local first, so code reached from the loop can change mEffectList
    // without disturbing the iteration.
    auto effects = std::move(mEffectList);
    mEffectList.clear();
    for (auto& ref : effects) {
        UEffect* effect = ref.Get();
        if (!effect || effect->IsDestroyed() || effect->GetGameObject().IsDestroyed()) continue;
        // The scene is ending (this runs from its teardown): pooled effects
        // stay where they are instead of being detached.
        if (auto pool = effect->Pool())
            pool->Keep(&effect->GetGameObject());
        else
            platform::Engine::Destroy(effect->GetGameObject());
    }
}

}  // namespace carline
