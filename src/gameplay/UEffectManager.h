#pragma once

#include <any>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "gameplay/UEffect.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

namespace carline {

// Particle effects of the level: played at a world position or on an
// object, taken from pools, removed by a timer, by their own lifetime or at
// the end of the level scene.
class UEffectManager {
  public:
    // The live level session's (LevelSession.cpp defines it).
    static UEffectManager& Instance();
    static constexpr const char* kPoolName = "effect";

    UEffectManager() = default;

    UEffect* PlayEffectInWorld(const std::string& name, bool pool, glm::vec3 pos, glm::quat rotation,
                               bool effectPool, float deTime, bool active = true);
    UEffect* PlayEffectInObj(const std::string& name, bool pool, platform::GameObject* obj, glm::vec3 pos,
                             glm::quat rotation, bool effectPool, bool active = true);
    platform::GameObject* LoadEffectObj(const std::string& name, bool pool, bool active);
    void DestroyEffect(UEffect* effect);
    // Timer handler: param[0] is the effect as platform::Ref<UEffect>.
    void TimerDestroyEffect(std::vector<std::any> param);
    void Destroy();

    std::vector<platform::Ref<UEffect>> mEffectList;

  private:
    UEffect* Prepare(const std::string& name, bool pool, bool active);
    void Release(UEffect& effect);
};

}  // namespace carline
