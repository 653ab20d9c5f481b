#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Model.h"
#include "platform/render/RenderComponent.h"

namespace platform {

// Draws a mesh with one material per sub-mesh. The mesh is given directly,
// by primitive name ("roundedBox") or by model path ("Models/CarRed"); a
// model brings its own materials, which explicitly set ones replace by
// index. `color` tints every material (car skins share one model). Prefab
// fields: mesh, material, color, castShadows, receiveShadows.
class MeshRenderer : public RenderComponent {
  public:
    RenderKind Kind() const override { return RenderKind::Mesh; }

    // Resolves a mesh name or model path on first use.
    const std::shared_ptr<Mesh>& GetMesh();
    void SetMesh(std::shared_ptr<Mesh> mesh);
    const std::string& MeshName() const { return mMeshName; }
    void SetMeshName(std::string name);
    void SetModel(std::shared_ptr<const Model> model);

    size_t MaterialCount() const { return std::max(mMaterials.size(), mModelMaterials.size()); }
    // The material of sub-mesh `index`; asking for one makes it this
    // renderer's own copy, so changing it does not affect other renderers.
    const std::shared_ptr<Material>& GetMaterial(size_t index = 0);
    // Shared use: the material drawn for a sub-mesh, without copying.
    Material* DrawnMaterial(size_t index) const;
    void SetMaterial(std::shared_ptr<Material> material, size_t index = 0);

    const glm::vec4& Color() const { return mColor; }
    void SetColor(const glm::vec4& color) { mColor = color; }
    bool castShadows = true;
    bool receiveShadows = true;

    // World-space box of the drawn mesh (empty without a mesh).
    Bounds WorldBounds();

  private:
    Material MaterialValue() const;
    void SetMaterialValue(Material material);

    std::string mMeshName;
    std::shared_ptr<Mesh> mMesh;
    std::vector<std::shared_ptr<Material>> mMaterials;
    std::vector<std::shared_ptr<Material>> mModelMaterials;
    glm::vec4 mColor{1.f};
    bool mResolved = true;

    friend constexpr auto ClJsonFields(JsonTag<MeshRenderer>) {
        return std::make_tuple(
            JsonProperty<MeshRenderer>("mesh", &MeshRenderer::MeshName, &MeshRenderer::SetMeshName),
            JsonProperty<MeshRenderer>("material", &MeshRenderer::MaterialValue,
                                       &MeshRenderer::SetMaterialValue),
            JsonMember<MeshRenderer>("color", &MeshRenderer::mColor),
            JsonMember<MeshRenderer>("castShadows", &MeshRenderer::castShadows),
            JsonMember<MeshRenderer>("receiveShadows", &MeshRenderer::receiveShadows));
    }
};

}  // namespace platform
