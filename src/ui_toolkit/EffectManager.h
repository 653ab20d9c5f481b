#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "foundation/core/SingleManager.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace carline {

// One effect instance on screen or waiting for reuse.
struct Dat_Effect {
    std::string asset;
    platform::Ref<platform::GameObject> obj;
    float timer = 0.f;
};

// Plays interface effects ("Effect/Prefabs/" + asset) for a given time and
// keeps expired instances under a hidden holder for the next request of the
// same asset. It lives on its own object "EffectManager" that survives
// scene loads.
class EffectManager : public SingleManager<EffectManager> {
  public:
    static constexpr const char* kPrefix = "Effect/Prefabs/";

    void Init() override;
    void Update(float dt) override;

    platform::Transform* ShowEffect(const std::string& asset, float time, const glm::vec3& pos,
                                    platform::GameObject* parent = nullptr,
                                    std::function<void(platform::GameObject&)> onLoaded = {});
    platform::Transform* ShowEffect(const std::string& asset, float time, const glm::vec3& pos,
                                    const std::string& name, platform::GameObject* parent,
                                    std::function<void(platform::GameObject&)> onLoaded = {});
    // An effect that travels from one world position to another in `time`
    // with `ease`; `callBack` runs when it arrives.
    platform::Transform* ShowEffect(const std::string& asset, float time, const glm::vec3& startWorldPos,
                                    const glm::vec3& endWorldPos, platform::GameObject* parent,
                                    platform::Ease ease, std::function<void()> callBack = {});
    void Clear();

    std::vector<const Dat_Effect*> GetEffectList(const std::string& asset) const;
    int QueryEffectCount(const std::string& asset) const;
    float GetEffectWaitTime(const std::string& asset) const;
    // How many instances were loaded rather than reused (for tests).
    int LoadCount() const { return mLoads; }

  private:
    // An idle or new instance of `asset` under `parent`, counted as active
    // for `time` seconds; null when the resource is missing.
    platform::GameObject* Take(const std::string& asset, float time, platform::GameObject* parent);
    platform::GameObject* GetCached(const std::string& asset, platform::GameObject& parent);
    void Retire(Dat_Effect record);

    std::map<std::string, std::vector<Dat_Effect>> m_CachedEffects;
    std::vector<Dat_Effect> m_Effects;
    platform::Ref<platform::GameObject> m_Obj;
    int mLoads = 0;
};

}  // namespace carline
