#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class PhysicsWorld;

// Ray, sphere-sweep and overlap queries against one world. A collider is a
// candidate when its object's current layer is in the mask and, unless
// triggers are asked for, it is solid; so layer changes count at once.
class PhysicsQuery {
  public:
    explicit PhysicsQuery(PhysicsWorld& world) : mWorld(world) {}

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                 RaycastHit& hit, bool hitTriggers) const;
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       uint32_t layerMask, bool hitTriggers) const;
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                    uint32_t layerMask, RaycastHit& hit, bool hitTriggers) const;
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                         bool hitTriggers) const;

    // A ray of infinite length is cut here; far beyond any level.
    static constexpr float kMaxDistance = 1e5f;

  private:
    PhysicsWorld& mWorld;
};

}  // namespace platform
