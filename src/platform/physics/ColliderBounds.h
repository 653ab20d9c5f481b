/*
 * Keeps an axis-aligned box as two corners, with `min` expected not to exceed `max`. Touching
 * faces count as inside and as intersecting. A default box is the point at the origin, which
 * Encapsulate then keeps inside.
 */
#pragma once

#include <glm/glm.hpp>

namespace platform {

// The axis-aligned world-space box around a collider.
struct ColliderBounds {
    glm::vec3 min{0.f};
    glm::vec3 max{0.f};

    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
    bool Contains(const glm::vec3& p) const {
        return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
    }
    bool Intersects(const ColliderBounds& o) const {
        return glm::all(glm::lessThanEqual(min, o.max)) && glm::all(glm::lessThanEqual(o.min, max));
    }
    void Encapsulate(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

}  // namespace platform
