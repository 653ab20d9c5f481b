/*
 * Keeps a triangle mesh as plain vertex and index lists and turns it into a Bullet shape on
 * request. The setters store what they are given and call ShapeChanged without checking it, so bad
 * indices are dealt with in BuildShape, which works from a scaled copy of the vertices.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsShape.h"

namespace platform {

// Both lists are replaced before the single ShapeChanged call, so new vertices are not announced
// together with old indices.
void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
    mVertices = std::move(vertices);
    mIndices = std::move(indices);
    ShapeChanged();
}

void MeshCollider::SetVertices(std::vector<glm::vec3> vertices) {
    mVertices = std::move(vertices);
    ShapeChanged();
}

void MeshCollider::SetIndices(std::vector<uint32_t> indices) {
    mIndices = std::move(indices);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    mConvex = convex;
    ShapeChanged();
}

ColliderBounds MeshCollider::GetBounds() const {
    const Transform& t = GetTransform();
    if (mVertices.empty()) {
        glm::vec3 p = t.Position();
        return ColliderBounds{p, p};
    }
    glm::mat4 m = t.LocalToWorld();
    // Starting from a real vertex keeps the world origin out of the box.
    glm::vec3 first(m * glm::vec4(mVertices[0], 1.f));
    ColliderBounds b{first, first};
    for (const glm::vec3& v : mVertices)
        b.Encapsulate(glm::vec3(m * glm::vec4(v, 1.f)));
    return b;
}

std::unique_ptr<PhysicsShape> MeshCollider::BuildShape(const glm::vec3& scale) const {
    auto s = std::make_unique<PhysicsShape>();
    const size_t count = mVertices.size();
    if (mConvex) {
        if (count == 0) return nullptr;
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update, which recalcLocalAabb then does once for all
        // points.
        for (const glm::vec3& v : mVertices)
            hull->addPoint(bullet::ToBt(v * scale), false);
        hull->recalcLocalAabb();
        s->shape = std::move(hull);
        return s;
    }
    // An incomplete last triangle is dropped: seven indices give two triangles and the seventh is
    // ignored.
    for (size_t i = 0; i + 2 < mIndices.size(); i += 3) {
        if (mIndices[i] >= count || mIndices[i + 1] >= count || mIndices[i + 2] >= count) continue;
        for (size_t k = 0; k < 3; ++k)
            s->indices.push_back(int(mIndices[i + k]));
    }
    if (s->indices.empty()) return nullptr;
    s->vertices.reserve(count * 3);
    for (const glm::vec3& v : mVertices) {
        glm::vec3 p = v * scale;
        s->vertices.insert(s->vertices.end(), {p.x, p.y, p.z});
    }
    // Bullet keeps pointers into both arrays instead of copying them, so they must be complete
    // here and must not grow afterwards.
    s->mesh = std::make_unique<btTriangleIndexVertexArray>(int(s->indices.size() / 3), s->indices.data(),
                                                           int(3 * sizeof(int)), int(count),
                                                           s->vertices.data(), int(3 * sizeof(btScalar)));
    s->shape = std::make_unique<btBvhTriangleMeshShape>(s->mesh.get(), true);
    return s;
}

}  // namespace platform
