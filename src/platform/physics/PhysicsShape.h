#pragma once

#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include <glm/glm.hpp>

namespace platform {

// A Bullet shape built from one collider at one scale, with whatever the
// shape references (a triangle mesh keeps its vertex copy here). Member
// order matters: the shape is freed before the data it points into.
struct PhysicsShape {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btCollisionShape> shape;
    // Shape centre in the object's frame: scaled, not rotated.
    glm::vec3 offset{0.f};
};

}  // namespace platform
