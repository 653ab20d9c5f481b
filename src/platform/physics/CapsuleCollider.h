#pragma once

#include "platform/json/JsonBind.h"
#include "platform/physics/Collider.h"

namespace platform {

// A capsule around `center` along a local axis (0 = x, 1 = y, 2 = z);
// `height` is the full length including both caps.
class CapsuleCollider : public Collider {
  public:
    float Radius() const { return mRadius; }
    void SetRadius(float radius);
    float Height() const { return mHeight; }
    void SetHeight(float height);
    int Direction() const { return mDirection; }
    void SetDirection(int axis);

    ColliderBounds GetBounds() const override;
    std::unique_ptr<PhysicsShape> BuildShape(const glm::vec3& scale) const override;

    friend constexpr auto ClJsonFields(JsonTag<CapsuleCollider>) {
        return std::make_tuple(
            JsonProperty<CapsuleCollider>("center", &Collider::Center, &Collider::SetCenter),
            JsonProperty<CapsuleCollider>("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius),
            JsonProperty<CapsuleCollider>("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight),
            JsonProperty<CapsuleCollider>("direction", &CapsuleCollider::Direction,
                                          &CapsuleCollider::SetDirection),
            JsonProperty<CapsuleCollider>("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger),
            JsonProperty<CapsuleCollider>("friction", &Collider::Friction, &Collider::SetFriction),
            JsonProperty<CapsuleCollider>("bounciness", &Collider::Bounciness, &Collider::SetBounciness));
    }

  private:
    // Radius and full height at a world scale, as the shape uses them.
    void Scaled(const glm::vec3& scale, float& radius, float& height) const;

    float mRadius = 0.5f;
    float mHeight = 2.f;
    int mDirection = 1;
};

}  // namespace platform
