/*
 * Finds the mesh and materials that an object is drawn with. A name is only stored when set; the
 * first GetMesh call looks it up and brings in a model's materials, so it must run before those
 * can be read. Explicit materials win, and the model's fill the gaps.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderAssets.h"

namespace platform {

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
    mMesh = std::move(mesh);
    mModelMaterials.clear();
    mResolved = true;
}

// An empty name counts as resolved and gives no mesh.
void MeshRenderer::SetMeshName(std::string name) {
    mMeshName = std::move(name);
    mMesh.reset();
    mModelMaterials.clear();
    mResolved = mMeshName.empty();
}

void MeshRenderer::SetModel(std::shared_ptr<const Model> model) {
    mMesh = model ? model->mesh : nullptr;
    mModelMaterials = model ? model->materials : std::vector<std::shared_ptr<Material>>{};
    mResolved = true;
}

const std::shared_ptr<Mesh>& MeshRenderer::GetMesh() {
    if (!mResolved) {
        mResolved = true;  // a missing asset is reported once, not every frame
        RenderAssets& assets = RenderAssets::Of(GetEngine());
        // A slash marks a model path; a name without one is a primitive.
        if (mMeshName.find('/') != std::string::npos) {
            auto model = assets.LoadModel(mMeshName);
            if (model) SetModel(model);
        } else {
            mMesh = assets.Primitive(mMeshName);
        }
    }
    return mMesh;
}

// Copies the model's material into the explicit list on first request, or starts from defaults if
// there is none. The returned reference lasts until the list grows.
const std::shared_ptr<Material>& MeshRenderer::GetMaterial(size_t index) {
    if (mMaterials.size() <= index) mMaterials.resize(index + 1);
    auto& slot = mMaterials[index];
    if (!slot) {
        slot = std::make_shared<Material>();
        if (index < mModelMaterials.size() && mModelMaterials[index]) *slot = *mModelMaterials[index];
    }
    return slot;
}

// If a model has three materials and only slot 1 is set explicitly, 0 and 2 come from the model.
Material* MeshRenderer::DrawnMaterial(size_t index) const {
    if (index < mMaterials.size() && mMaterials[index]) return mMaterials[index].get();
    if (index < mModelMaterials.size() && mModelMaterials[index]) return mModelMaterials[index].get();
    // A primitive with one explicit material uses it for every sub-mesh.
    if (mModelMaterials.empty() && !mMaterials.empty() && mMaterials[0]) return mMaterials[0].get();
    return nullptr;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material, size_t index) {
    if (mMaterials.size() <= index) mMaterials.resize(index + 1);
    mMaterials[index] = std::move(material);
}

Material MeshRenderer::MaterialValue() const {
    const Material* m = DrawnMaterial(0);
    return m ? *m : Material{};
}

void MeshRenderer::SetMaterialValue(Material material) {
    SetMaterial(std::make_shared<Material>(std::move(material)));
}

// Loads a named mesh if needed. The result encloses the transformed local box, so under rotation
// it can be larger than the tightest fit.
Bounds MeshRenderer::WorldBounds() {
    const auto& mesh = GetMesh();
    if (!mesh) return {};
    return mesh->GetBounds().Transformed(GetTransform().LocalToWorld());
}

}  // namespace platform
