/*
 * Computes a box's world bounds from the full object matrix, and its Bullet shape from a scale
 * alone with the centre kept as a separate offset.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsShape.h"

namespace platform {

void BoxCollider::SetSize(const glm::vec3& size) {
    mSize = size;
    ShapeChanged();
}

ColliderBounds BoxCollider::GetBounds() const {
    glm::mat4 m = GetTransform().LocalToWorld();
    glm::vec3 h = glm::abs(mSize) * 0.5f;
    // Both limits start at corner 0, which the loop skips; starting at zero would pull the world
    // origin into the bounds.
    ColliderBounds b{glm::vec3(m * glm::vec4(Center() - h, 1.f)),
                     glm::vec3(m * glm::vec4(Center() - h, 1.f))};
    for (int i = 1; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the side on x, y and z: i = 5 gives (+h.x, -h.y, +h.z).
        glm::vec3 corner = Center() + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        b.Encapsulate(glm::vec3(m * glm::vec4(corner, 1.f)));
    }
    return b;
}

std::unique_ptr<PhysicsShape> BoxCollider::BuildShape(const glm::vec3& scale) const {
    auto s = std::make_unique<PhysicsShape>();
    // A zero extent would make a degenerate box; keep it a thin plate.
    glm::vec3 half = glm::max(glm::abs(mSize * scale) * 0.5f, glm::vec3(1e-4f));
    s->shape = std::make_unique<btBoxShape>(bullet::ToBt(half));
    s->offset = Center() * scale;
    return s;
}

}  // namespace platform
