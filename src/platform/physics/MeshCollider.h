#pragma once

#include <cstdint>
#include <vector>

#include "platform/json/JsonBind.h"
#include "platform/physics/Collider.h"

namespace platform {

// Triangles in the object's local frame, for static road and terrain
// geometry; `convex` uses their convex hull instead, which may also move.
// Triangles whose indices are out of range are left out.
class MeshCollider : public Collider {
  public:
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
    const std::vector<glm::vec3>& Vertices() const { return mVertices; }
    void SetVertices(std::vector<glm::vec3> vertices);
    const std::vector<uint32_t>& Indices() const { return mIndices; }
    void SetIndices(std::vector<uint32_t> indices);
    bool Convex() const { return mConvex; }
    void SetConvex(bool convex);

    ColliderBounds GetBounds() const override;
    std::unique_ptr<PhysicsShape> BuildShape(const glm::vec3& scale) const override;

    friend constexpr auto ClJsonFields(JsonTag<MeshCollider>) {
        return std::make_tuple(
            JsonProperty<MeshCollider>("vertices", &MeshCollider::Vertices, &MeshCollider::SetVertices),
            JsonProperty<MeshCollider>("indices", &MeshCollider::Indices, &MeshCollider::SetIndices),
            JsonProperty<MeshCollider>("convex", &MeshCollider::Convex, &MeshCollider::SetConvex),
            JsonProperty<MeshCollider>("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger),
            JsonProperty<MeshCollider>("friction", &Collider::Friction, &Collider::SetFriction),
            JsonProperty<MeshCollider>("bounciness", &Collider::Bounciness, &Collider::SetBounciness));
    }

  private:
    std::vector<glm::vec3> mVertices;
    std::vector<uint32_t> mIndices;
    bool mConvex = false;
};

}  // namespace platform
