/*
 * Holds a sphere's unscaled radius and lists its JSON fields as getter and setter pairs instead of
 * raw members.
 */
#pragma once

#include "platform/json/JsonBind.h"
#include "platform/physics/Collider.h"

namespace platform {

// A sphere around `center`; the radius scales with the largest axis of the
// object's world scale.
class SphereCollider : public Collider {
  public:
    float Radius() const { return mRadius; }
    void SetRadius(float radius);

    ColliderBounds GetBounds() const override;
    std::unique_ptr<PhysicsShape> BuildShape(const glm::vec3& scale) const override;

    // The radius is paired with SetRadius, so a value applied through that setter also reaches
    // ShapeChanged.
    friend constexpr auto ClJsonFields(JsonTag<SphereCollider>) {
        return std::make_tuple(
            JsonProperty<SphereCollider>("center", &Collider::Center, &Collider::SetCenter),
            JsonProperty<SphereCollider>("radius", &SphereCollider::Radius, &SphereCollider::SetRadius),
            JsonProperty<SphereCollider>("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger),
            JsonProperty<SphereCollider>("friction", &Collider::Friction, &Collider::SetFriction),
            JsonProperty<SphereCollider>("bounciness", &Collider::Bounciness, &Collider::SetBounciness));
    }

  private:
    // Local units, before scaling. The sign has no effect on bounds or shape, as both take the
    // absolute value: -0.5 acts as 0.5.
    float mRadius = 0.5f;
};

}  // namespace platform
