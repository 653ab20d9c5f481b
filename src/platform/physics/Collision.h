#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

// One point of a contact. The normal points from the other collider towards
// the receiving one; separation is negative while the two overlap.
struct ContactPoint {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float separation = 0.f;
};

// A contact as seen by one of its two sides: everything names the other side.
// The pointers stay valid until the end of the frame in which it is delivered.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other collider's rigid body, if it has one
    std::vector<ContactPoint> contacts;
    glm::vec3 relativeVelocity{
        0.f};                // receiver's velocity minus the other's, at the first point, before the step
    glm::vec3 impulse{0.f};  // total impulse the solver applied to the receiver in the step
};

}  // namespace platform
