/*
 * Derives a capsule's bounds and its Bullet shape from the same scaled radius and height, so both
 * follow one rule for uneven scales.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsShape.h"

namespace platform {

void CapsuleCollider::SetRadius(float radius) {
    mRadius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    mHeight = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    mDirection = std::clamp(axis, 0, 2);
    ShapeChanged();
}

void CapsuleCollider::Scaled(const glm::vec3& scale, float& radius, float& height) const {
    glm::vec3 s = glm::abs(scale);
    float across = 0.f;
    for (int i = 0; i < 3; ++i)
        if (i != mDirection) across = std::max(across, s[i]);
    // A capsule stays round, so the larger cross-axis scale sets the radius. With the default size
    // and scale (2, 3, 1), the radius is 1 and the height 6.
    radius = std::max(std::abs(mRadius) * across, 1e-4f);
    // A height below two radii would leave a negative cylinder; at exactly two the capsule is a
    // sphere.
    height = std::max(std::abs(mHeight) * s[mDirection], 2.f * radius);
}

ColliderBounds CapsuleCollider::GetBounds() const {
    const Transform& t = GetTransform();
    glm::vec3 scale = t.LossyScale();
    float radius, height;
    Scaled(scale, radius, height);
    glm::vec3 axis(0.f);
    axis[mDirection] = 1.f;
    glm::vec3 c = t.TransformPoint(Center());
    // Reaches from the centre to one cap's centre: height 6 and radius 1 give a length of 2.
    glm::vec3 half = t.Rotation() * axis * (height * 0.5f - radius);
    // Rotation can make components of `half` negative, so the ends are sorted per axis.
    ColliderBounds b{glm::min(c - half, c + half), glm::max(c - half, c + half)};
    b.min -= glm::vec3(radius);
    b.max += glm::vec3(radius);
    return b;
}

std::unique_ptr<PhysicsShape> CapsuleCollider::BuildShape(const glm::vec3& scale) const {
    float radius, height;
    Scaled(scale, radius, height);
    auto s = std::make_unique<PhysicsShape>();
    float cylinder = height - 2.f * radius;  // Bullet's height excludes the caps
    if (mDirection == 0)
        s->shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
    else if (mDirection == 2)
        s->shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    else
        s->shape = std::make_unique<btCapsuleShape>(radius, cylinder);
    s->offset = Center() * scale;
    return s;
}

}  // namespace platform
