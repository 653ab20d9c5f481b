/*
 * Adds a box size to the shared collider state and binds both to JSON. The binding names getters
 * and setters instead of data members, so a value set through it on a registered collider also
 * reaches the physics world.
 */
#pragma once

#include "platform/json/JsonBind.h"
#include "platform/physics/Collider.h"

namespace platform {

// A box of `size` around `center`, both in the object's local frame.
class BoxCollider : public Collider {
  public:
    const glm::vec3& Size() const { return mSize; }
    void SetSize(const glm::vec3& size);

    ColliderBounds GetBounds() const override;
    std::unique_ptr<PhysicsShape> BuildShape(const glm::vec3& scale) const override;

    friend constexpr auto ClJsonFields(JsonTag<BoxCollider>) {
        return std::make_tuple(
            JsonProperty<BoxCollider>("center", &Collider::Center, &Collider::SetCenter),
            JsonProperty<BoxCollider>("size", &BoxCollider::Size, &BoxCollider::SetSize),
            JsonProperty<BoxCollider>("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger),
            JsonProperty<BoxCollider>("friction", &Collider::Friction, &Collider::SetFriction),
            JsonProperty<BoxCollider>("bounciness", &Collider::Bounciness, &Collider::SetBounciness));
    }

  private:
    // Full edge lengths; a negative sign is kept here and dropped when bounds or shape are
    // computed.
    glm::vec3 mSize{1.f};
};

}  // namespace platform
