#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

// Every layer, for queries that should not filter by layer.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// The result of a ray or sphere cast. Pointers are valid for the frame.
struct RaycastHit {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
};

}  // namespace platform
