#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/ColliderBounds.h"
#include "platform/physics/Collision.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;
struct PhysicsShape;

// Base of the collider components. A collider takes part in its scene's
// physics world while it is enabled and its object is active: as static
// geometry when no Rigidbody is on its object or a parent, otherwise as part
// of that body. A trigger collider is never solid; it reports objects that
// cross it through OnTriggerEnter/OnTriggerExit instead.
class Collider : public Component {
  public:
    ~Collider() override;

    bool IsTrigger() const { return mTrigger; }
    void SetTrigger(bool trigger);
    const glm::vec3& Center() const { return mCenter; }
    void SetCenter(const glm::vec3& center);
    // Surface material; Bullet multiplies the values of the two sides.
    float Friction() const { return mFriction; }
    void SetFriction(float friction);
    float Bounciness() const { return mBounciness; }
    void SetBounciness(float bounciness);

    // World-space box around the collider at its object's current pose.
    virtual ColliderBounds GetBounds() const = 0;
    // The nearest Rigidbody on this object or a parent, or null.
    Rigidbody* AttachedRigidbody() const;
    // The world this collider is registered with, while it is.
    PhysicsWorld* World() const { return mWorld; }

    // Builds the Bullet shape at the object's world scale; null for a shape
    // that cannot collide (an empty mesh).
    virtual std::unique_ptr<PhysicsShape> BuildShape(const glm::vec3& scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    // Subclasses call this when a shape parameter changed.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    void Leave();

    glm::vec3 mCenter{0.f};
    float mFriction = 0.6f;
    float mBounciness = 0.f;
    bool mTrigger = false;
    PhysicsWorld* mWorld = nullptr;
    int mSlot = -1;
};

}  // namespace platform
