/*
 * Shows effect prefabs for a set time and reuses their objects. Each ShowEffect goes through Take,
 * which prefers an idle instance from m_CachedEffects, loads one otherwise, and adds a record to
 * m_Effects. Update counts the records down and hands expired ones to Retire, which parks the
 * object under the inactive holder and files it under its asset for the next Take.
 */
#include "ui_toolkit/EffectManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "ui_toolkit/TweenUtil.h"

namespace carline {

// Forgets all records, but makes the holder only when there is none. The holder is inactive, which
// hides whatever is parked below it.
void EffectManager::Init() {
    m_CachedEffects.clear();
    m_Effects.clear();
    if (!m_Obj) {
        platform::GameObject& holder = GetScene().CreateObject("EffectCache", &GetGameObject());
        holder.SetActive(false);
        m_Obj = platform::Ref<platform::GameObject>(&holder);
    }
}

// Takes the longest-parked instance out of the cache and moves it under `parent`. Records whose
// object has been destroyed are thrown away on the way; null means that nothing usable was left.
platform::GameObject* EffectManager::GetCached(const std::string& asset, platform::GameObject& parent) {
    auto it = m_CachedEffects.find(asset);
    if (it == m_CachedEffects.end()) return nullptr;
    auto& idle = it->second;
    for (auto record = idle.begin(); record != idle.end();) {
        platform::GameObject* object = record->obj.Get();
        record = idle.erase(record);
        if (!object || object->IsDestroyed()) continue;
        object->SetParent(&parent, false);
        return object;
    }
    return nullptr;
}

platform::Transform* EffectManager::ShowEffect(const std::string& asset, float time, const glm::vec3& pos,
                                               platform::GameObject* parent,
                                               std::function<void(platform::GameObject&)> onLoaded) {
    return ShowEffect(asset, time, pos, std::string(), parent, std::move(onLoaded));
}

platform::GameObject* EffectManager::Take(const std::string& asset, float time,
                                          platform::GameObject* parent) {
    // Covers a first call before Init, and a holder that has since been destroyed.
    if (!m_Obj) Init();
    platform::GameObject& under = parent ? *parent : GetGameObject();
    platform::GameObject* object = GetCached(asset, under);
    if (object) {
        // A reused instance may still be finishing a move of its last run;
        // it ends (and reports its arrival) before the new run starts.
        platform::TweenSystem::Ensure(GetEngine()).KillTweensOf(*object, true);
    } else {
        object = GetEngine().GetResources().Instantiate(kPrefix + asset, under.GetScene(), &under);
        if (!object) {
            GetEngine().GetLog().Errorf("effects: no effect {}{}", kPrefix, asset);
            return nullptr;
        }
        ++mLoads;
    }
    // The time starts counting here, so the caller must finish placing the object in the same
    // call.
    m_Effects.push_back({asset, platform::Ref<platform::GameObject>(object), time});
    return object;
}

platform::Transform* EffectManager::ShowEffect(const std::string& asset, float time, const glm::vec3& pos,
                                               const std::string& name, platform::GameObject* parent,
                                               std::function<void(platform::GameObject&)> onLoaded) {
    if (asset.empty()) return nullptr;
    platform::GameObject* object = Take(asset, time, parent);
    if (!object) return nullptr;
    object->GetTransform().SetPosition(pos);
    // With an empty name a reused instance keeps the name that an earlier run gave it.
    if (!name.empty()) object->SetName(name);
    // Needed for reused instances too: ItemFlight switches off a landed piece itself, and leaving
    // the holder doesn't undo that.
    object->SetActive(true);
    if (onLoaded) onLoaded(*object);
    return &object->GetTransform();
}

platform::Transform* EffectManager::ShowEffect(const std::string& asset, float time,
                                               const glm::vec3& startWorldPos, const glm::vec3& endWorldPos,
                                               platform::GameObject* parent, platform::Ease ease,
                                               std::function<void()> callBack) {
    if (asset.empty()) return nullptr;
    platform::GameObject* object = Take(asset, time, parent);
    if (!object) return nullptr;
    platform::Transform& t = object->GetTransform();
    // Set before the tween is made, so that the move begins at the start point and not where a
    // reused instance last stood.
    t.SetPosition(startWorldPos);
    TweenUtil::SetTween(t).MoveTo(endWorldPos, time).SetEase(ease).OnComplete(std::move(callBack));
    object->SetActive(true);
    return &t;
}

// Leaves a running move tween alone; Take ends it when the instance is used again. The old timer
// is kept but no longer read, because Take writes a new record.
void EffectManager::Retire(Dat_Effect record) {
    platform::GameObject* object = record.obj.Get();
    if (!object || object->IsDestroyed()) return;
    if (m_Obj) object->SetParent(m_Obj.Get(), false);
    m_CachedEffects[record.asset].push_back(std::move(record));
}

void EffectManager::Update(float dt) {
    // Runs backwards so that erasing entry i shifts only entries already handled.
    for (size_t i = m_Effects.size(); i-- > 0;) {
        m_Effects[i].timer -= dt;
        // A timer at exactly zero survives one more frame: 0.5 seconds at 0.25 per frame reaches 0
        // on the second update and is retired on the third.
        if (m_Effects[i].timer < 0.f) {
            Dat_Effect record = std::move(m_Effects[i]);
            m_Effects.erase(m_Effects.begin() + std::ptrdiff_t(i));
            Retire(std::move(record));
        }
    }
}

void EffectManager::Clear() {
    std::vector<Dat_Effect> active;
    active.swap(m_Effects);
    for (Dat_Effect& record : active)
        Retire(std::move(record));
}

// The pointers lead into m_Effects, so they hold only until the next ShowEffect, Update or Clear.
// A record whose timer has reached zero is left out even if it hasn't been retired yet.
std::vector<const Dat_Effect*> EffectManager::GetEffectList(const std::string& asset) const {
    std::vector<const Dat_Effect*> list;
    for (const Dat_Effect& record : m_Effects)
        if (record.asset == asset && record.timer > 0.f) list.push_back(&record);
    return list;
}

int EffectManager::QueryEffectCount(const std::string& asset) const {
    return int(GetEffectList(asset).size());
}

// The time until the last running instance ends: timers of 0.3 and 1.2 give 1.2, and no instance
// gives 0.
float EffectManager::GetEffectWaitTime(const std::string& asset) const {
    float longest = 0.f;
    for (const Dat_Effect* record : GetEffectList(asset))
        longest = std::max(longest, record->timer);
    return longest;
}

}  // namespace carline
