/*
 * Turns a JSON description of simple shapes into one baked mesh with a material for each sub-mesh.
 * The JSON is read into plain description structs, BuildPart makes a mesh for each part, and
 * FromJson adds it, with the part's transform and colour, to the group for its material name. The
 * groups are then joined in order, each becoming one index range, so sub-meshes and materials stay
 * parallel. Faulty parts are reported through the caller's error list while the rest still builds.
 */
#include "platform/render/Model.h"

#include <map>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/MathUtil.h"
#include "platform/json/JsonBind.h"
#include "platform/json/JsonGlm.h"
#include "platform/render/MeshPrimitives.h"

namespace platform {

namespace {

struct ModelPartDesc {
    std::string shape = "box";
    glm::vec3 size{1.f};
    std::optional<float> radius;
    float height = 1.f;
    std::optional<float> topRadius;
    int segments = 0;  // 0: the shape's default
    int rings = 0;
    glm::vec3 position{0.f};
    glm::vec3 rotation{0.f};  // Euler degrees
    glm::vec3 scale{1.f};
    glm::vec4 color{1.f};
    std::string material;
};
CL_JSON_FIELDS(ModelPartDesc, shape, size, radius, height, topRadius, segments, rings, position, rotation,
               scale, color, material)

struct ModelDesc {
    std::map<std::string, Material> materials;
    std::vector<ModelPartDesc> parts;
};
CL_JSON_FIELDS(ModelDesc, materials, parts)

std::shared_ptr<Mesh> BuildPart(const ModelPartDesc& p) {
    // Zero and negative counts both select the shape's own fallback.
    auto seg = [&](int fallback) { return p.segments > 0 ? p.segments : fallback; };
    const float radius = p.radius.value_or(0.5f);
    if (p.shape == "box" || p.shape == "cube") return MeshPrimitives::Box(p.size);
    // Reads p.radius directly because its default corner radius is 0.1, not the 0.5 used by the
    // round shapes.
    if (p.shape == "roundedBox") return MeshPrimitives::RoundedBox(p.size, p.radius.value_or(0.1f), seg(3));
    if (p.shape == "wedge") return MeshPrimitives::Wedge(p.size);
    if (p.shape == "plane") return MeshPrimitives::Plane({p.size.x, p.size.z}, seg(1));
    if (p.shape == "quad") return MeshPrimitives::Quad({p.size.x, p.size.y});
    if (p.shape == "cylinder")
        return MeshPrimitives::Cylinder(radius, p.height, seg(24), p.topRadius.value_or(-1.f));
    // A cone is a cylinder whose top radius defaults to 0; an explicit topRadius makes it a
    // truncated one.
    if (p.shape == "cone")
        return MeshPrimitives::Cylinder(radius, p.height, seg(24), p.topRadius.value_or(0.f));
    if (p.shape == "sphere") return MeshPrimitives::Sphere(radius, seg(24), p.rings > 0 ? p.rings : 16);
    if (p.shape == "capsule")
        return MeshPrimitives::Capsule(radius, p.height, seg(24), p.rings > 0 ? p.rings : 8);
    return nullptr;
}

}  // namespace

std::shared_ptr<Model> Model::FromJson(const Json& json, JsonErrors& errors, std::string_view file) {
    ModelDesc desc;
    ReadJson(json, desc, errors, file);

    // Parts grouped by material name, in the order the names first appear.
    std::vector<std::string> order;
    std::map<std::string, Mesh> groups;
    for (size_t i = 0; i < desc.parts.size(); ++i) {
        const ModelPartDesc& part = desc.parts[i];
        auto mesh = BuildPart(part);
        if (!mesh) {
            errors.Add(JsonError{std::string(file), "parts[" + std::to_string(i) + "].shape", 0,
                                 "unknown shape \"" + part.shape + "\""});
            continue;
        }
        // An unknown material is only reported: the part is still built and grouped under that
        // name, and ends up with a default Material below.
        if (!part.material.empty() && !desc.materials.count(part.material)) {
            errors.Add(JsonError{std::string(file), "parts[" + std::to_string(i) + "].material", 0,
                                 "unknown material \"" + part.material + "\""});
        }
        // Applied right to left: scale, then rotate, then translate, so the position is not
        // affected by the part's own scale or rotation.
        const glm::mat4 m = glm::translate(glm::mat4(1.f), part.position) *
                            glm::mat4_cast(math::EulerToQuat(part.rotation)) *
                            glm::scale(glm::mat4(1.f), part.scale);
        // Must run before groups[] below, which creates the entry; afterwards the name would look
        // known and never reach order.
        if (!groups.count(part.material)) order.push_back(part.material);
        groups[part.material].Append(*mesh, m, part.color);
    }
    if (order.empty()) return nullptr;

    auto model = std::make_shared<Model>();
    model->mesh = std::make_shared<Mesh>();
    std::vector<Mesh::SubMesh> subMeshes;
    for (const std::string& name : order) {
        // The start is taken before appending, so the growth is the group's index count. Groups of
        // 36 and 60 indices give the ranges {0, 36} and {36, 60}.
        const auto first = uint32_t(model->mesh->Indices().size());
        model->mesh->Append(groups[name], glm::mat4(1.f));
        subMeshes.push_back({first, uint32_t(model->mesh->Indices().size()) - first});
        auto it = desc.materials.find(name);
        auto material = std::make_shared<Material>();
        if (it != desc.materials.end()) *material = it->second;
        model->materials.push_back(std::move(material));
    }
    model->mesh->SetSubMeshes(std::move(subMeshes));
    return model;
}

}  // namespace platform
