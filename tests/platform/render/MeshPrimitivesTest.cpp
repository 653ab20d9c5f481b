/*
 * Measures generated meshes instead of comparing them with stored vertices. Closed shapes are
 * looked up by name and held against the volume and size of the ideal solid, open ones against the
 * direction they should face. The inward-triangle count is reused for rounded boxes of several
 * radii and for models baked from JSON, where bad parts and documents with nothing to build are
 * covered too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "platform/json/Json.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/Model.h"

using namespace platform;

namespace {

// Signed volume by the divergence theorem: positive only when every
// triangle of a closed mesh winds outwards.
double SignedVolume(const Mesh& m) {
    double v = 0.0;
    const auto& vs = m.Vertices();
    const auto& idx = m.Indices();
    // A triangle and the origin span a tetrahedron of signed volume a·(b×c)/6; on a closed mesh
    // the surplus cancels, so the origin may lie anywhere. Comparing i + 2 with the size keeps an
    // empty list from wrapping round, as size - 2 would.
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
        v +=
            glm::dot(vs[idx[i]].position, glm::cross(vs[idx[i + 1]].position, vs[idx[i + 2]].position)) / 6.0;
    return v;
}

// Every triangle's winding agrees with its vertex normals.
int InwardTriangles(const Mesh& m) {
    int bad = 0;
    const auto& vs = m.Vertices();
    const auto& idx = m.Indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vertex &a = vs[idx[i]], &b = vs[idx[i + 1]], &c = vs[idx[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // The three normals are summed because on a smooth surface a single one need not be
        // perpendicular to the face. A triangle without area gives 0 and is not counted.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.f) ++bad;
    }
    return bad;
}

struct ShapeCase {
    std::string name;
    double volume;  // of the ideal shape; tessellation loses a little
    glm::vec3 size;
};

class Primitives : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Primitives, ClosedOutwardAndOfTheRightSize) {
    const ShapeCase& c = GetParam();
    auto mesh = MeshPrimitives::ByName(c.name);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(InwardTriangles(*mesh), 0);
    for (const Vertex& v : mesh->Vertices())
        EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
    const double volume = SignedVolume(*mesh);
    // Flat facets with their corners on a convex surface lie inside it, so a mesh may lose up to 5
    // % but gain only rounding error. The cylinder has to land between about 0.7461 and 0.7855.
    EXPECT_GT(volume, c.volume * 0.95);
    EXPECT_LT(volume, c.volume * 1.0001);
    const glm::vec3 extent = mesh->GetBounds().max - mesh->GetBounds().min;
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(extent[i], c.size[i], 1e-4f) << c.name << " axis " << i;
    EXPECT_LT(glm::length(mesh->GetBounds().Center()), 1e-4f) << "centred";
}

const double kPi = glm::pi<double>();
// For the rounded box, 12 edges of length 0.8 lose a 0.1 square less a quarter circle, about
// 0.0206 in total, and 8 corners lose a 0.1 cube less an eighth of a sphere, about 0.0038, leaving
// 0.9756. The lambda makes the shape's name part of the test's name, so names must be unique and
// free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Primitives,
    ::testing::Values(
        ShapeCase{"box", 1.0, glm::vec3(1.f)},
        // A 0.1 bevel takes the edges' and corners' outside off the unit cube.
        ShapeCase{"roundedBox", 1.0 - 12 * 0.8 * 0.01 * (1 - kPi / 4) - 8 * (0.001 - kPi / 6 * 0.001),
                  glm::vec3(1.f)},
        ShapeCase{"cylinder", kPi * 0.25, glm::vec3(1.f)},
        ShapeCase{"cone", kPi * 0.25 / 3.0, glm::vec3(1.f)},
        ShapeCase{"sphere", 4.0 / 3.0 * kPi * 0.125, glm::vec3(1.f)},
        ShapeCase{"capsule", kPi * 0.25 * 1.0 + 4.0 / 3.0 * kPi * 0.125, glm::vec3(1.f, 2.f, 1.f)},
        ShapeCase{"wedge", 0.5, glm::vec3(1.f)}),
    [](const auto& param) { return param.param.name; });

// Open shapes enclose no volume, so their winding is held against a fixed direction instead. The
// strict comparison also fails a triangle without area.
TEST(Primitives, OpenShapesFaceTheirWay) {
    for (const auto& [name, normal] :
         {std::pair{"plane", glm::vec3(0, 1, 0)}, std::pair{"quad", glm::vec3(0, 0, -1)}}) {
        auto mesh = MeshPrimitives::ByName(name);
        ASSERT_TRUE(mesh);
        const auto& v = mesh->Vertices();
        const auto& idx = mesh->Indices();
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            const glm::vec3 face = glm::cross(v[idx[i + 1]].position - v[idx[i]].position,
                                              v[idx[i + 2]].position - v[idx[i]].position);
            EXPECT_GT(glm::dot(face, normal), 0.f) << name;
        }
    }
    EXPECT_EQ(MeshPrimitives::ByName("teapot"), nullptr);
}

TEST(Primitives, RoundedBoxKeepsItsSizeForAnyRadius) {
    // Half the shortest side is 0.3, so the radii run from sharp edges through the largest that
    // fits to one far too big, which must not enlarge the box or turn it inside out.
    for (float radius : {0.f, 0.05f, 0.3f, 5.f}) {
        auto mesh = MeshPrimitives::RoundedBox({2.f, 0.6f, 3.f}, radius, 3);
        const glm::vec3 extent = mesh->GetBounds().max - mesh->GetBounds().min;
        EXPECT_NEAR(extent.x, 2.f, 1e-4f);
        EXPECT_NEAR(extent.y, 0.6f, 1e-4f);
        EXPECT_NEAR(extent.z, 3.f, 1e-4f);
        EXPECT_EQ(InwardTriangles(*mesh), 0) << radius;
        EXPECT_GT(SignedVolume(*mesh), 0.0);
    }
}

TEST(ModelFormat, PartsBakeIntoOneSubMeshPerMaterial) {
    const Json json = Json::parse(R"({
        "materials": {"glass": {"color": [0.6, 0.8, 1, 0.5], "blend": "alpha", "shading": "unlit"}},
        "parts": [
            {"shape": "roundedBox", "size": [2, 1, 4], "radius": 0.2, "position": [0, 0.5, 0], "color": [1, 0, 0, 1]},
            {"shape": "box", "size": [1.6, 0.5, 1.5], "position": [0, 1.25, -0.2], "material": "glass"},
            {"shape": "cylinder", "radius": 0.4, "height": 0.3, "rotation": [0, 0, 90], "position": [1, 0.4, 1.3]},
            {"shape": "teapot"}
        ]})");
    JsonErrors errors;
    auto model = Model::FromJson(json, errors, "Models/Test");
    ASSERT_TRUE(model);
    EXPECT_EQ(errors.Count(), 1) << errors.Text();
    EXPECT_NE(errors.Text().find("teapot"), std::string::npos);
    // Three parts survive but only two materials are in use: the body and the cylinder name none
    // and share one.
    ASSERT_EQ(model->mesh->SubMeshes().size(), 2u);
    ASSERT_EQ(model->materials.size(), 2u);
    EXPECT_EQ(model->materials[1]->blend, BlendMode::Alpha);
    EXPECT_EQ(model->materials[1]->shading, Shading::Unlit);
    EXPECT_EQ(model->materials[0]->blend, BlendMode::Opaque);
    // Parts keep their colours as vertex colours and their placement.
    EXPECT_EQ(model->mesh->Vertices().front().color, glm::vec4(1, 0, 0, 1));
    const Bounds& b = model->mesh->GetBounds();
    // The body spans y 0 to 1 and the glass 1 to 1.5. Turned 90 degrees about z, the cylinder's
    // 0.3 height lies along x, reaching 1 + 0.15.
    EXPECT_NEAR(b.min.y, 0.f, 1e-4f);
    EXPECT_NEAR(b.max.y, 1.5f, 1e-4f);
    EXPECT_NEAR(b.max.x, 1.15f, 1e-4f) << "the turned wheel sticks out by half its width";
    uint32_t total = 0;
    for (const auto& sm : model->mesh->SubMeshes())
        total += sm.indexCount;
    EXPECT_EQ(total, model->mesh->Indices().size());
    EXPECT_EQ(InwardTriangles(*model->mesh), 0);
}

TEST(ModelFormat, NothingToBuildGivesNoModel) {
    JsonErrors errors;
    // Both calls add to the same error list, so the final check shows only that at least one of
    // them reported something.
    EXPECT_EQ(Model::FromJson(Json::parse(R"({"parts": []})"), errors, "Models/Empty"), nullptr);
    EXPECT_EQ(Model::FromJson(Json::parse(R"({"parts": 3})"), errors, "Models/Bad"), nullptr);
    EXPECT_FALSE(errors.Empty());
}

}  // namespace
