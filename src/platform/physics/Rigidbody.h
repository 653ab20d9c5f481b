#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/json/JsonBind.h"

class btRigidBody;

namespace platform {

class PhysicsWorld;

// How AddForce and friends apply their vector: a force or acceleration acts
// over the next step, an impulse or velocity change at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Makes the colliders on its object and its children (those without a
// nearer Rigidbody) one moving body. A dynamic body is moved by the physics
// world and writes its pose back to the object after every step; code that
// moves the object teleports it. A kinematic body follows its object's
// transform and pushes dynamic bodies without being pushed itself.
class Rigidbody : public Component {
  public:
    // Bits for SetConstraints.
    enum Constraint : unsigned {
        kFreezePositionX = 1u << 0,
        kFreezePositionY = 1u << 1,
        kFreezePositionZ = 1u << 2,
        kFreezeRotationX = 1u << 3,
        kFreezeRotationY = 1u << 4,
        kFreezeRotationZ = 1u << 5,
        kFreezePosition = 7u,
        kFreezeRotation = 7u << 3,
        kFreezeAll = 63u,
    };

    ~Rigidbody() override;

    float Mass() const { return mMass; }
    void SetMass(float mass);
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const glm::vec3& velocity);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Also turns the body when the point is off its centre.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    bool UseGravity() const { return mUseGravity; }
    void SetUseGravity(bool use);
    // Velocity lost per second, as exp(-drag); 0 keeps all of it.
    float Drag() const { return mDrag; }
    void SetDrag(float drag);
    float AngularDrag() const { return mAngularDrag; }
    void SetAngularDrag(float drag);
    unsigned Constraints() const { return mConstraints; }
    void SetConstraints(unsigned constraints);

    bool IsKinematic() const { return mKinematic; }
    // Either way the body stops and restarts at its object's current pose,
    // so no motion carries over.
    void SetKinematic(bool kinematic);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // Moves the object; a dynamic body is teleported there on the next step.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    PhysicsWorld* World() const { return mWorld; }
    bool InWorld() const { return mWorld != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    friend constexpr auto ClJsonFields(JsonTag<Rigidbody>) {
        return std::make_tuple(
            JsonProperty<Rigidbody>("mass", &Rigidbody::Mass, &Rigidbody::SetMass),
            JsonProperty<Rigidbody>("drag", &Rigidbody::Drag, &Rigidbody::SetDrag),
            JsonProperty<Rigidbody>("angularDrag", &Rigidbody::AngularDrag, &Rigidbody::SetAngularDrag),
            JsonProperty<Rigidbody>("useGravity", &Rigidbody::UseGravity, &Rigidbody::SetUseGravity),
            JsonProperty<Rigidbody>("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetKinematic),
            JsonProperty<Rigidbody>("constraints", &Rigidbody::Constraints, &Rigidbody::SetConstraints));
    }

  private:
    friend class PhysicsWorld;
    btRigidBody* Body() const;
    void Leave();

    float mMass = 1.f;
    float mDrag = 0.f;
    float mAngularDrag = 0.05f;
    bool mUseGravity = true;
    bool mKinematic = false;
    unsigned mConstraints = 0;
    // Velocities while the body is out of the world (disabled, or rebuilt).
    glm::vec3 mVelocity{0.f};
    glm::vec3 mAngularVelocity{0.f};
    PhysicsWorld* mWorld = nullptr;
    int mBody = -1;
};

}  // namespace platform
