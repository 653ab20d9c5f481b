/*
 * Gives a sphere its world bounds and its Bullet shape, both sized by the radius times the largest
 * absolute scale axis.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsShape.h"

namespace platform {

namespace {
float MaxAbs(const glm::vec3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}
}  // namespace

void SphereCollider::SetRadius(float radius) {
    mRadius = radius;
    ShapeChanged();
}

ColliderBounds SphereCollider::GetBounds() const {
    const Transform& t = GetTransform();
    glm::vec3 c = t.TransformPoint(Center());
    float r = std::abs(mRadius) * MaxAbs(t.LossyScale());
    return ColliderBounds{c - glm::vec3(r), c + glm::vec3(r)};
}

std::unique_ptr<PhysicsShape> SphereCollider::BuildShape(const glm::vec3& scale) const {
    auto s = std::make_unique<PhysicsShape>();
    // A radius of 0.5 under scale (1, -3, 2) gives 1.5; the floor keeps a zero radius or zero
    // scale from making a sphere of no size.
    s->shape = std::make_unique<btSphereShape>(std::max(std::abs(mRadius) * MaxAbs(scale), 1e-4f));
    s->offset = Center() * scale;
    return s;
}

}  // namespace platform
