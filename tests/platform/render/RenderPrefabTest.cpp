/*
 * Feeds prefab JSON and a named model through the engine and checks what the render components
 * hold afterwards. The fixture gathers parse errors and logged warnings in one list, so a test can
 * demand that good input leaves it empty and that bad input is named in it. Its tests parse the
 * text, instantiate the result in the active scene and then read the components back. The car test
 * stands apart: it adds renderers directly and checks that two of them share a mesh but not a
 * recoloured material.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponents.h"

using namespace platform;

namespace {

// Builds a prefab from JSON text with the render components registered,
// collecting what the engine logs.
class RenderPrefab : public ::testing::Test {
  protected:
    // Registration comes before any Build call, because the prefab text names its components by
    // type string. The sink drops levels below Warning, so harmless messages do not break the
    // tests that expect an empty log.
    void SetUp() override {
        RegisterRenderComponents(engine.Components());
        engine.GetLog().SetStderrEnabled(false);
        engine.GetLog().SetSink([this](LogLevel level, std::string_view m) {
            if (level >= LogLevel::Warning) log.emplace_back(m);
        });
    }
    // Returns null when ParsePrefab reports failure, and the errors gathered so far are then not
    // copied to the log. Errors from a parse that succeeded are appended and the object is still
    // built, which is what lets a prefab with wrong field values be inspected. The object goes
    // into the active scene; callers get a plain pointer.
    GameObject* Build(const char* text) {
        PrefabAsset asset;
        asset.path = "Prefabs/Test";
        JsonErrors errors;
        if (!Resources::ParsePrefab(Json::parse(text), asset.path, asset.root, errors)) return nullptr;
        for (const auto& e : errors.All())
            log.push_back(e.Text());
        return engine.GetResources().Instantiate(asset, engine.ActiveScene());
    }
    Engine engine;
    std::vector<std::string> log;
};

// One effect mixes the forms a field may take: a plain number, a two-number range, a palette, a
// list of curve keys, and names for enums.
TEST_F(RenderPrefab, AuthoredEffectReadsEveryKindOfField) {
    GameObject* go = Build(R"({"name": "Crash", "components": [{"type": "ParticleSystem",
        "main": {"duration": 0.8, "looping": false, "startLifetime": [0.25, 0.6], "startSpeed": 6,
                 "startColor": {"palette": [[1, 0, 0, 1], [0, 0, 1, 1]]}, "gravityModifier": 1.2,
                 "simulationSpace": "World"},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": [40, 60]}]},
        "shape": {"type": "hemisphere", "radius": 0.2},
        "sizeOverLifetime": [[0, 1], [1, 0]],
        "colorOverLifetime": {"alphas": [[0, 1], [1, 0]]},
        "renderer": {"blend": "additive", "mode": "stretched", "texture": "sprite:star"}}]})");
    ASSERT_TRUE(go);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.empty()) << log.front();
    auto* ps = go->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps);
    EXPECT_FLOAT_EQ(ps->main.startLifetime.min, 0.25f);
    EXPECT_FLOAT_EQ(ps->main.startLifetime.max, 0.6f);
    // A single number is accepted where a range is possible: 6 is found in min.
    EXPECT_FLOAT_EQ(ps->main.startSpeed.min, 6.f);
    EXPECT_EQ(ps->main.startColor.palette.size(), 2u);
    EXPECT_EQ(ps->main.simulationSpace, SimulationSpace::World);
    EXPECT_EQ(ps->shape.type, ParticleShape::Hemisphere);
    ASSERT_EQ(ps->emission.bursts.size(), 1u);
    EXPECT_FLOAT_EQ(ps->emission.bursts[0].count.max, 60.f);
    // The keys [0, 1] and [1, 0] fall in a straight line, so halfway through life the size is 0.5.
    EXPECT_FLOAT_EQ(ps->sizeOverLifetime.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(ps->renderer.mode, ParticleRenderMode::Stretched);
    // Played on creation (playOnAwake), so the burst is out after a frame.
    engine.RunFrames(1);
    // rateOverTime is 0, so the burst of 40 to 60 is the one source of particles. The shortest
    // lifetime, 0.25 s, is far longer than one frame, so none has expired yet and 40 is a firm
    // lower limit.
    EXPECT_GE(ps->ParticleCount(), 40u);
    // A particle takes one palette entry, red or blue. A mix such as (0.5, 0, 0.5) would fail
    // here. colorOverLifetime lists alphas alone, so it leaves red and blue as they were.
    for (const auto& p : ps->Particles())
        EXPECT_TRUE(p.color.r == 1.f || p.color.b == 1.f);
}

// Three components on one object, each read with nested or enum fields.
TEST_F(RenderPrefab, MeshLineAndCameraFields) {
    GameObject* go = Build(R"({"name": "Stuff", "components": [
        {"type": "MeshRenderer", "mesh": "roundedBox", "color": [1, 0.5, 0.5, 1], "castShadows": false,
         "material": {"color": [0.2, 0.4, 0.9, 0.5], "blend": "alpha", "shading": "unlit", "depthOffset": 1}},
        {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 2], [2, 0, 2]], "startWidth": 0.5,
         "endWidth": 0.5, "alignment": "flat"},
        {"type": "Camera", "projection": "orthographic", "orthographicSize": 9, "clearFlags": "depthOnly",
         "rect": [0, 0, 1, 1]}]})");
    ASSERT_TRUE(go);
    EXPECT_TRUE(log.empty()) << log.front();
    auto* mr = go->GetComponent<MeshRenderer>();
    ASSERT_TRUE(mr && mr->GetMesh());
    EXPECT_FALSE(mr->castShadows);
    // The material written inside the component is the one drawn for slot 0.
    const Material* m = mr->DrawnMaterial(0);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->blend, BlendMode::Alpha);
    EXPECT_EQ(m->shading, Shading::Unlit);
    EXPECT_EQ(m->depthOffset, 1);
    // The renderer's own colour has green 0.5 and its material has green 0.4, so this tells the
    // two apart.
    EXPECT_FLOAT_EQ(mr->Color().g, 0.5f);
    auto* line = go->GetComponent<LineRenderer>();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->PositionCount(), 3);
    // Two segments of 2 units each, (0,0,0) to (0,0,2) to (2,0,2), give 4.
    EXPECT_FLOAT_EQ(line->Length(), 4.f);
    EXPECT_FALSE(line->Geometry().Indices().empty());
    auto* cam = go->GetComponent<Camera>();
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->projection, Projection::Orthographic);
    EXPECT_EQ(cam->clearFlags, ClearFlags::DepthOnly);
}

// Unknown names must not stop the object from being built: the fields keep their defaults, the
// mesh stays null, and the log quotes the wrong word.
TEST_F(RenderPrefab, MisspeltNamesAreReportedNotGuessed) {
    GameObject* go = Build(R"({"name": "Bad", "components": [
        {"type": "ParticleSystem", "renderer": {"blend": "additiv"}, "shape": {"type": "donut"}},
        {"type": "MeshRenderer", "mesh": "teapot"}]})");
    ASSERT_TRUE(go);
    auto* ps = go->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps);
    // A lenient reader that took "additiv" for "additive" would give this same value, so the
    // search of the log below is what proves that the name was rejected.
    EXPECT_EQ(ps->renderer.blend, BlendMode::Additive) << "left at its default";
    EXPECT_EQ(ps->shape.type, ParticleShape::Cone);
    auto* mr = go->GetComponent<MeshRenderer>();
    ASSERT_TRUE(mr);
    EXPECT_EQ(mr->GetMesh(), nullptr);
    // Joined after GetMesh has been called, so a complaint made during that lookup is found as
    // well as one made while loading. The order and number of the messages do not matter.
    std::string all;
    for (const auto& l : log)
        all += l + "\n";
    EXPECT_NE(all.find("additiv"), std::string::npos) << all;
    EXPECT_NE(all.find("donut"), std::string::npos) << all;
    EXPECT_NE(all.find("teapot"), std::string::npos) << all;
}

// Uses its own engine without registering components, since AddComponent names the type in code
// and no prefab is parsed.
TEST(RenderAssetsModels, ShippedToyCarLoads) {
    Engine engine;
    GameObject& go = engine.ActiveScene().CreateObject("Car");
    auto& mr = go.AddComponent<MeshRenderer>();
    mr.SetMeshName("Models/ToyCar");
    ASSERT_TRUE(mr.GetMesh());
    EXPECT_EQ(mr.MaterialCount(), 4u);
    // The object has not been moved, so the bounds can be compared with the ground at y = 0.
    const Bounds b = mr.WorldBounds();
    EXPECT_NEAR(b.min.y, 0.f, 1e-3f) << "the wheels stand on the ground";
    EXPECT_GT(b.max.z, 1.2f);
    // Recolouring one car leaves the shared model alone.
    mr.GetMaterial(0)->color = {1, 0, 0, 1};
    // Created after the first car turned red, so a change that had leaked into the shared model
    // would show up here.
    auto& other = engine.ActiveScene().CreateObject("Car2").AddComponent<MeshRenderer>();
    other.SetMeshName("Models/ToyCar");
    other.GetMesh();
    // White, not the red given to the first car: GetMaterial let that renderer be changed without
    // touching what this one draws.
    EXPECT_EQ(other.DrawnMaterial(0)->color, glm::vec4(1.f));
    EXPECT_EQ(other.GetMesh(), mr.GetMesh()) << "one mesh for every instance";
}

}  // namespace
