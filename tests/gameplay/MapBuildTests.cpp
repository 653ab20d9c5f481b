/*
 * Follows a map from JSON text to the tree of objects in the scene, and loads the prefabs that go
 * with it. ShippedAssetsTest runs a headless engine on the game's own assets and gathers logged
 * warnings, so that a test can demand a silent load. MapFileTest writes small files of its own and
 * expects the bad ones to be refused with a message that names the place. A map passes through
 * Parse, then Validate, then Build; Instantiate starts from a level number instead. The camera
 * test projects the map's bounds to pixels itself and compares them with the screen.
 */
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelCoreFixture.h"
#include "devtools/content/MapContentCheck.h"
#include "devtools/content/ReferencedContentCheck.h"
#include "gameplay/map/ContainerObstacle.h"
#include "gameplay/map/Currency.h"
#include "gameplay/map/Lift.h"
#include "gameplay/map/LiftObstacle.h"
#include "gameplay/map/MapBuilder.h"
#include "gameplay/map/PointEnd.h"
#include "gameplay/map/PointStart.h"
#include "gameplay/map/UMap.h"
#include "gameplay/support/GameplayComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponents.h"

namespace carline::test {
namespace {

// Reads the whole file. One that cannot be opened gives an empty string and no error, so a wrong
// name shows up only in the caller's checks on the text.
std::string ReadFixture(const char* name) {
    std::ifstream in(std::string(CARLINE_SOURCE_ASSETS) + "/../tests/gameplay/fixtures/" + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The game's own assets folder, with every component type the prefabs use.
class ShippedAssetsTest : public ::testing::Test {
  protected:
    // Component types are registered before a test loads anything, since maps and prefabs are
    // assembled from them.
    void SetUp() override {
        platform::EngineConfig cfg;
        cfg.headless = true;
        cfg.assetsRoot = CARLINE_SOURCE_ASSETS;
        engine = std::make_unique<platform::Engine>(cfg);
        engine->GetLog().SetStderrEnabled(false);
        // The view is copied into a std::string, because the message has to outlive this call. The
        // sink captures the fixture, so it is valid only as long as the fixture lives.
        engine->GetLog().SetSink([this](platform::LogLevel level, std::string_view m) {
            if (level >= platform::LogLevel::Warning) problems.emplace_back(m);
        });
        platform::RegisterPhysicsComponents(engine->Components());
        platform::RegisterRenderComponents(engine->Components());
        platform::RegisterAnimComponents(engine->Components());
        RegisterGameplayComponents(engine->Components());
        GameContext::Set(engine.get());
    }
    // The context was given a plain pointer to the engine. Clearing it keeps the next test from
    // finding the address of a destroyed one.
    void TearDown() override {
        engine.reset();
        GameContext::Set(nullptr);
    }
    // The lookup is dereferenced without a check, so the name must be a layer that exists.
    int LayerOf(const char* name) { return *engine->Layers().Find(name); }

    std::unique_ptr<platform::Engine> engine;
    // Warnings and errors in the order they were logged. The list grows until a test clears it.
    std::vector<std::string> problems;
};

// The report doubles as the failure message, so a broken map is named in the test output.
TEST_F(ShippedAssetsTest, EveryShippedMapIsSound) {
    std::string report;
    EXPECT_TRUE(ValidateAllMaps(*engine, report)) << report;
    EXPECT_NE(report.find("0 broken"), std::string::npos) << report;
}

// A fixture with every kind of item: two cars, a lot, a bridge over a river,
// boxes, a lift, a container, coins, a key and scenery.
TEST_F(ShippedAssetsTest, ShowcaseMapBuildsTheTreeTheGameplayLooksFor) {
    const std::string text = ReadFixture("MapShowcase.json");
    MapValidation v;
    // Parse gives no data when the text cannot be turned into a map, and v then holds the reasons.
    // Validate judges the parsed data afterwards and replaces v.
    auto data = MapBuilder::Parse(text, "MapShowcase", v);
    ASSERT_TRUE(data) << v.Text();
    v = MapBuilder::Validate(*data, "MapShowcase");
    ASSERT_TRUE(v.Ok()) << v.Text();
    platform::GameObject* root = MapBuilder::Build(*data, "Map_Showcase", engine->ActiveScene());
    ASSERT_NE(root, nullptr);
    // front() is evaluated only when the expectation fails, which is when the list has an entry.
    EXPECT_TRUE(problems.empty()) << problems.front();
    UMap* map = root->GetComponent<UMap>();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->PointStarts().size(), 2u);
    ASSERT_EQ(map->PointEnds().size(), 2u);
    EXPECT_EQ(map->BoxObstacle().size(), 2u);
    EXPECT_EQ(map->LiftObstacle().size(), 1u);
    EXPECT_EQ(map->ContainerObstacle().size(), 1u);
    EXPECT_EQ(map->Currencys().size(), 4u);

    // Paired by index: end i is the target of the car of start i.
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(map->PointStarts()[i]->ColorType(), map->PointEnds()[i]->ColorType());
    EXPECT_EQ(map->PointStarts()[0]->ColorType(), EColorType::ect_red);
    EXPECT_EQ(map->PointStarts()[1]->ColorType(), EColorType::ect_blue);

    auto* road = root->FindChild("Road");
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->Layer(), LayerOf("Ground"));
    // The road has to carry the cars, so its collider is solid and has triangles, in contrast to
    // the boundary below.
    auto* roadCollider = road->GetComponent<platform::MeshCollider>();
    ASSERT_NE(roadCollider, nullptr);
    EXPECT_FALSE(roadCollider->IsTrigger());
    EXPECT_GT(roadCollider->Indices().size(), 0u);
    EXPECT_NE(road->GetComponent<platform::MeshRenderer>(), nullptr);
    EXPECT_EQ(root->FindChild("Terrain")->Layer(), LayerOf("Background"));
    // The boundary reports contact without blocking and is not drawn: a trigger with no renderer.
    auto* boundary = root->FindChild("Boundary");
    EXPECT_EQ(boundary->Layer(), LayerOf("Boundary"));
    EXPECT_TRUE(boundary->GetComponent<platform::MeshCollider>()->IsTrigger());
    EXPECT_EQ(boundary->GetComponent<platform::MeshRenderer>(), nullptr);

    for (PointStart* start : map->PointStarts()) {
        auto* collider = start->GetGameObject().FindChild("Collider");
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->Layer(), LayerOf("Start"));
        EXPECT_NE(start->ClickObj(), nullptr);
        ASSERT_NE(start->Particle(), nullptr);
        // PointStart shows and hides its particle through the particle's parent. Placed directly
        // under the start, the particle would switch the whole start off with it.
        EXPECT_NE(start->Particle()->GetGameObject().Parent(), &start->GetGameObject());
    }
    for (PointEnd* end : map->PointEnds()) {
        auto* collider = end->GetGameObject().FindChild("Collider");
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->Layer(), LayerOf("End"));
        // A trigger lets the car drive into its target instead of bumping against it.
        EXPECT_TRUE(collider->GetComponent<platform::Collider>()->IsTrigger());
        EXPECT_NE(end->GetGameObject().FindChild("Plane"), nullptr);
        ASSERT_NE(end->AchieveFx(), nullptr);
        // The effect waits switched off until the target is reached; a tree built with it active
        // would celebrate at once.
        EXPECT_FALSE(end->AchieveFx()->ActiveSelf());
    }
    ContainerObstacle* container = map->ContainerObstacle()[0];
    EXPECT_EQ(container->GetGameObject().Layer(), LayerOf("RigidbodyObs"));
    EXPECT_NE(container->GetRigidbody(), nullptr);
    LiftObstacle* lift = map->LiftObstacle()[0];
    ASSERT_EQ(lift->Lifts().size(), 1u);
    // A lift begins sunk, so its parts must let the first car pass.
    EXPECT_TRUE(lift->Lifts()[0]->GetCollider()->IsTrigger());
    for (Currency* c : map->Currencys())
        EXPECT_TRUE(c->GetGameObject().GetComponent<platform::Collider>()->IsTrigger());
}

// Loads 58 prefabs: 4 listed by hand, 9 skins in 4 colours, 7 lines and 11 effects. A missing one
// stops the test, and a warning during its load is reported under its path.
TEST_F(ShippedAssetsTest, CarLineAndEffectPrefabsLoadCleanly) {
    std::vector<std::string> paths{"Cars/Special/Car_White", "Cars/Special/Car_Black",
                                   "Cars/Special/Car_Excavator", "Cars/ExcavatorRbPower"};
    // Skin 1 in the first colour becomes "Cars/C_1/Car_R".
    for (int skin = 1; skin <= 9; ++skin)
        for (const char* c : {"R", "Y", "B", "G"})
            paths.push_back("Cars/C_" + std::to_string(skin) + "/Car_" + c);
    for (const char* l :
         {"Line_R", "Line_Y", "Line_B", "Line_G", "Line_White", "Line_Blcak", "Line_Excavator"})
        paths.push_back(std::string("Line/") + l);
    for (const char* e :
         {"3D_02_Car_collision", "3D_03_Car_explosion", "3D_04_Eat_Gold", "3D_04_Eat_key", "3D_05_succeed",
          "3D_06_box_R", "3D_06_box_Y", "3D_06_box_B", "3D_06_box_G", "3D_06_box_E", "3D_11_light_Gold"})
        paths.push_back(std::string("Effect/Prefabs_3d/") + e);
    // The pushing body's layer is set up with the map.
    MapBuilder::ConfigureLayers(engine->Layers());

    for (const auto& path : paths) {
        // Cleared for each prefab, so that a warning is blamed on the path that caused it.
        problems.clear();
        platform::GameObject* g = engine->GetResources().Instantiate(path, engine->ActiveScene());
        ASSERT_NE(g, nullptr) << path;
        // The meshes are fetched only for what that may log; the results are dropped. It has to
        // happen before problems is checked below.
        for (auto* r : g->GetComponentsInChildren<platform::MeshRenderer>(true))
            r->GetMesh();
        EXPECT_TRUE(problems.empty()) << path << ": " << problems.front();
        // rfind with position 0 tests for a prefix. "Cars/ExcavatorRbPower" matches neither prefix
        // and is therefore spared the checks for a full car.
        if (path.rfind("Cars/C_", 0) == 0 || path.rfind("Cars/Special", 0) == 0) {
            EXPECT_EQ(g->Layer(), LayerOf("Car")) << path;
            EXPECT_NE(g->GetComponent<platform::Rigidbody>(), nullptr) << path;
            EXPECT_NE(g->GetComponent<platform::Collider>(), nullptr) << path;
            auto* mode = g->FindChild("CarMode");
            ASSERT_NE(mode, nullptr) << path;
            auto* animator = mode->GetComponent<platform::Animator>();
            ASSERT_NE(animator, nullptr) << path;
            EXPECT_TRUE(animator->Play("static")) << path;
            EXPECT_TRUE(animator->Play("shake")) << path;
        }
        // Holds for the five box effects, one per letter R, Y, B, G and E.
        if (path.rfind("Effect/Prefabs_3d/3D_06_box", 0) == 0) {
            EXPECT_NE(g->FindChild("xing"), nullptr) << path;
        }
    }
}

// Fits the camera to a real map on a tall phone screen, then projects the corners of the map
// independently of FitCamera to see where they land.
TEST_F(ShippedAssetsTest, CameraFramesTheWholeMapInsideTheSafeArea) {
    MapValidation v;
    auto map = MapBuilder::Load(engine->GetResources(), "Map/Map_2", v);
    ASSERT_TRUE(map) << v.Text();
    platform::Screen screen;
    screen.width = 1080;
    screen.height = 2340;
    // With these insets the usable rows run from 120 to 2340 - 60 = 2280.
    screen.safeTop = 120;
    screen.safeBottom = 60;
    platform::GameObject& g = engine->ActiveScene().CreateObject("Camera");
    auto& camera = g.AddComponent<platform::Camera>();
    MapBuilder::FitCamera(camera, *map, screen);
    const float pitch = camera.GetTransform().EulerAngles().x;
    EXPECT_GE(pitch, 55.f);
    EXPECT_LE(pitch, 65.f);

    const float aspect = float(screen.width) / float(screen.height);
    // WorldToLocal of the camera's transform serves as the view matrix. The projection must be the
    // left-handed one, as the camera looks along its positive z axis.
    const glm::mat4 vp =
        glm::perspectiveLH(glm::radians(camera.fieldOfView), aspect, camera.nearClip, camera.farClip) *
        camera.GetTransform().WorldToLocal();
    // The bounds are two-dimensional: their y holds the world's z, which is why min.y and max.y
    // feed the z loop below.
    const MapBounds b = MapBuilder::Bounds(*map);
    // Each limit starts far beyond the opposite end, so the first projected corner replaces all
    // four.
    float top = 1e9f, bottom = -1e9f, left = 1e9f, right = -1e9f;
    for (float x : {b.min.x, b.max.x})
        for (float z : {b.min.y, b.max.y}) {
            // The four corners are taken at road height, where the cars drive, and not at the tops
            // of scenery.
            const glm::vec4 clip = vp * glm::vec4(x, MapData::kRoadHeight, z, 1.f);
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            // Turns the range -1 to 1 into pixels with row 0 at the top, hence the flipped y. The
            // centre (0, 0) lands on (540, 1170), and ndc.y = 1 lands on row 0.
            const glm::vec2 px((ndc.x + 1.f) * 0.5f * float(screen.width),
                               (1.f - ndc.y) * 0.5f * float(screen.height));
            top = std::min(top, px.y);
            bottom = std::max(bottom, px.y);
            left = std::min(left, px.x);
            right = std::max(right, px.x);
        }
    // The top and bottom respect the safe insets, while the sides may use the full 1080 pixels.
    EXPECT_GE(top, float(screen.safeTop));
    EXPECT_LE(bottom, float(screen.height - screen.safeBottom));
    EXPECT_GE(left, 0.f);
    EXPECT_LE(right, float(screen.width));
    // It fills the frame in at least one direction: no tiny map in the middle.
    EXPECT_TRUE(right - left > 0.85f * float(screen.width) || bottom - top > 0.6f * float(screen.height))
        << left << " " << right << " " << top << " " << bottom;

    // The level frames its camera from the bounds its built map keeps.
    platform::GameObject* built = MapBuilder::Instantiate(2, engine->ActiveScene());
    ASSERT_NE(built, nullptr);
    const UMap* umap = built->GetComponent<UMap>();
    ASSERT_NE(umap, nullptr);
    // Compared exactly, without a tolerance: the built map must keep the very numbers that Bounds
    // gives for the same file.
    EXPECT_TRUE(umap->Bounds().min == b.min && umap->Bounds().max == b.max);
}

// Broken files on a private assets folder: refused with a message, never built.
class MapFileTest : public LevelCoreTest {
  protected:
    // The base comes first because it provides the engine whose component registry is filled here.
    void SetUp() override {
        LevelCoreTest::SetUp();
        platform::RegisterPhysicsComponents(engine->Components());
        RegisterGameplayComponents(engine->Components());
    }
    // Compared before and after a refusal to show that no half-built map stays in the scene.
    size_t ObjectCount() { return engine->ActiveScene().ObjectCount(); }
};

TEST_F(MapFileTest, BrokenOrMissingMapIsRefusedWithFileAndItem) {
    // Each number fails in its own way. Map_7 is well-formed JSON with an unknown colour, Map_8 is
    // not valid JSON, Map_9 has two starts in one place, and Map_99 has no file.
    WriteAsset("Map/Map_7.json", R"({"roads": [{"id": "r", "points": [[0, -10], [0, 10]], "width": 6}],
        "starts": [{"id": "s", "color": "purple", "position": [0, -5]}],
        "ends": [{"id": "e", "color": "red", "position": [0, 5]}]})");
    WriteAsset("Map/Map_8.json", R"({"roads": [ {"id": "r", "points": [[0, -10], [0, 10]] ]})");
    // Two cars on one start: they would be thrown before anyone drew.
    WriteAsset("Map/Map_9.json", R"({"roads": [{"id": "r", "points": [[0, -10], [0, 10]], "width": 6}],
        "starts": [{"id": "s1", "color": "red", "position": [0, -5]}, {"id": "s2", "color": "red", "position": [0, -5]}],
        "ends": [{"id": "e1", "color": "red", "position": [0, 5]}, {"id": "e2", "color": "red", "position": [0, 1]}]})");
    const size_t before = ObjectCount();
    EXPECT_EQ(MapBuilder::Instantiate(7, engine->ActiveScene()), nullptr);
    // At least one message is asked for, not exactly one, so a repeated report does not fail the
    // test.
    EXPECT_GE(CountLogs("Map/Map_7: starts[0] \"s\": colour \"purple\""), 1);
    EXPECT_EQ(MapBuilder::Instantiate(8, engine->ActiveScene()), nullptr);
    // A syntax error is located by line, since there is no item yet that could be named.
    EXPECT_GE(CountLogs("Map/Map_8: line 1"), 1);
    EXPECT_EQ(MapBuilder::Instantiate(9, engine->ActiveScene()), nullptr);
    EXPECT_GE(CountLogs("Map/Map_9: starts[1] \"s2\": overlaps starts[0]"), 1);
    EXPECT_EQ(MapBuilder::Instantiate(99, engine->ActiveScene()), nullptr);
    EXPECT_GE(CountLogs("Map/Map_99: file: map file not found"), 1);
    EXPECT_EQ(ObjectCount(), before);

    // Files that only look like maps are left alone, and a number too large
    // for any level must not end the check with an exception.
    for (const char* stray :
         {"Map/Map_99999999999999999999.json", "Map/Map_.json", "Map/Map_1a.json", "Map/Map_1.json.bak"})
        WriteAsset(stray, "{}");
    // The three broken maps must be counted and the four stray names must not. The long number has
    // twenty nines, more than 64 bits can hold.
    std::string report;
    EXPECT_FALSE(ValidateAllMaps(*engine, report));
    EXPECT_NE(report.find("Map/Map_7: starts[0]"), std::string::npos) << report;
    EXPECT_NE(report.find("Map/Map_8: line 1"), std::string::npos) << report;
    EXPECT_NE(report.find("Map/Map_9: starts[1]"), std::string::npos) << report;
    EXPECT_NE(report.find("3 checked, 3 broken"), std::string::npos) << report;
}

TEST_F(MapFileTest, ContentCheckFindsMissingLevelMapsAndLayouts) {
    // An empty object is enough here: this check asks whether the file exists, not whether the map
    // in it can be played.
    WriteAsset("Map/Map_1.json", "{}");
    WriteAsset("Prefabs/UI/Home.prefab.json", R"({"name":"Home"})");
    std::string report;
    EXPECT_FALSE(ReferencedContent::Check(*engine, report));
    // The colon matters. Without it the search would also hit the entries for Map_10 or Map_100,
    // which are missing.
    EXPECT_EQ(report.find("Map/Map_1:"), std::string::npos) << report;
    EXPECT_NE(report.find("Map/Map_2: file: level 2 plays this map, but the file is missing"),
              std::string::npos)
        << report;
    // The check has to go on past the first gap and reach the high levels too.
    EXPECT_NE(report.find("Map/Map_200:"), std::string::npos) << report;
    EXPECT_EQ(report.find("Prefabs/UI/Home:"), std::string::npos) << report;
    EXPECT_NE(report.find("Prefabs/UI/UIHud: file: the game opens this layout"), std::string::npos) << report;
}

TEST_F(MapFileTest, SoundFixtureBuildsRoot) {
    WriteAsset("Map/Map_3.json", R"({"roads": [{"id": "r", "points": [[0, -10], [0, 10]], "width": 6}],
        "starts": [{"id": "s", "color": "red", "position": [0, -5]}],
        "ends": [{"id": "e", "color": "red", "position": [0, 5], "heading": "down"}]})");
    // The number 3 selects Map/Map_3 and also gives the root its name.
    platform::GameObject* root = MapBuilder::Instantiate(3, engine->ActiveScene());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Map_3");
    ASSERT_NE(root->GetComponent<UMap>(), nullptr);
    // The heading "down" turns the end half way round the vertical axis, from 0 to 180 degrees.
    EXPECT_EQ(root->GetComponent<UMap>()->PointEnds()[0]->GetTransform().EulerAngles().y, 180.f);
}

}  // namespace
}  // namespace carline::test
