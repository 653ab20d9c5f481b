/*
 * Exercises prefab and scene loading through a real Engine. Each test writes JSON into a throwaway
 * assets folder, has the engine build objects from it, and then examines the objects or the log.
 * The fixture registers Spinner and Marker before any prefab is instantiated, because the JSON
 * refers to components by their registered names. Failures come back as a null object plus a
 * message, so the log is gathered in one string that tests can search.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/ComponentRegistration.h"
#include "platform/core/Engine.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class Spinner : public Component {
  public:
    float mSpeed = 1.f;
    int mTurns = 0;
    std::string mLabel;
    bool sawSiblingInAwake = false;
    // The wheel is a child of this object, so the flag becomes true only if children exist by the
    // time Awake runs.
    void Awake() override { sawSiblingInAwake = GetGameObject().FindChild("Wheel") != nullptr; }
    // Lists the fields that a prefab may set; sawSiblingInAwake is left out because only Awake
    // should write it.
    CL_JSON_FIELDS_FRIEND(Spinner, mSpeed, mTurns, mLabel)
};

class Marker : public Component {};

// A throwaway assets folder holding the files a test writes.
struct PrefabFixture : ::testing::Test {
    fs::path root;
    std::string logText;
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        // Process id and test name keep tests that run at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("carline-prefab-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "Prefabs");
        EngineConfig cfg;
        cfg.assetsRoot = root;
        engine = std::make_unique<Engine>(cfg);
        engine->GetLog().SetStderrEnabled(false);
        // Takes messages of every level, unlike a sink that filters for warnings.
        engine->GetLog().SetSink([this](LogLevel, std::string_view m) { (logText += m) += "\n"; });
        RegisterComponent<Spinner>(engine->Components(), "Spinner");
        RegisterComponent<Marker>(engine->Components(), "Marker");
    }
    void TearDown() override {
        // The engine goes first, so that nothing of it is left when its assets folder is deleted.
        engine.reset();
        fs::remove_all(root);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
};

}  // namespace

TEST_F(PrefabFixture, InstantiatesATreeWithComponentsFieldsAndNestedPrefabs) {
    Write("Prefabs/Wheel.prefab.json", R"({"name":"Wheel","scale":0.5,"components":[{"type":"Marker"}]})");
    Write("Prefabs/Car.prefab.json", R"({
        "name": "Car", "layer": "Car", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [ { "type": "Spinner", "mspeed": 2.5, "mTurns": 3, "mLabel": "红车" } ],
        "children": [
            { "name": "Wheel", "prefab": "Prefabs/Wheel", "position": [0, 0, 1] },
            { "name": "Hidden", "active": false }
        ]
    })");
    Scene& scene = engine->ActiveScene();
    GameObject* car = engine->GetResources().Instantiate("Prefabs/Car", scene);
    ASSERT_NE(car, nullptr) << logText;
    Spinner* s = car->GetComponent<Spinner>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->mSpeed, 2.5f) << "field names match without regard to case";
    EXPECT_EQ(s->mTurns, 3);
    EXPECT_EQ(s->mLabel, "红车");
    EXPECT_TRUE(s->sawSiblingInAwake) << "Awake runs after the whole tree is built";
    EXPECT_EQ(car->Layer(), *engine->Layers().Find("Car"));
    // A turn of 90 degrees about y takes forward from +z to +x, so x is close to 1.
    EXPECT_NEAR(car->GetTransform().Forward().x, 1.f, 1e-5);

    GameObject* wheel = car->FindChild("Wheel");
    ASSERT_NE(wheel, nullptr);
    // The Marker comes from the wheel's own file and the position from the entry in the car's
    // file, so the nested prefab and its overrides must both have been applied.
    EXPECT_NE(wheel->GetComponent<Marker>(), nullptr);
    EXPECT_FLOAT_EQ(wheel->GetTransform().LocalPosition().z, 1.f);
    EXPECT_EQ(wheel->Layer(), car->Layer()) << "children inherit the parent's layer";
    EXPECT_FALSE(car->FindChild("Hidden")->ActiveSelf());

    // A second instance comes from the cache and is independent.
    GameObject* again = engine->GetResources().Instantiate("Prefabs/Car", scene, car);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Parent(), car);
    // Separate components, so changing one car's fields leaves the other alone.
    EXPECT_NE(again->GetComponent<Spinner>(), s);
}

TEST_F(PrefabFixture, BrokenPrefabsAreReportedWithFileFieldAndLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* expectInLog;
    };
    // The case name doubles as the prefab's file name. In the first case the bad token stands on
    // the third line of the text, hence ":3" in the expected message.
    const Case cases[] = {
        {"Syntax", "{\n  \"name\": \"A\",\n  \"children\": [ oops ]\n}", "Prefabs/Syntax:3"},
        {"UnknownType", R"({"components":[{"type":"Teleporter"}]})", "unknown component type \"Teleporter\""},
        {"WrongFieldType", R"({"components":[{"type":"Spinner","mTurns":"many"}]})", "mTurns"},
        {"UnknownField", R"({"components":[{"type":"Spinner","mSped":1}]})", "mSped"},
        {"BadTransform", R"({"position":[1,2]})", "position"},
        {"NotAnObject", R"([1,2,3])", "expected an object"},
    };
    for (const Case& c : cases) {
        // Starts each case with an empty log, so that an earlier message cannot satisfy the
        // search.
        logText.clear();
        Write(std::string("Prefabs/") + c.name + ".prefab.json", c.text);
        GameObject* g =
            engine->GetResources().Instantiate(std::string("Prefabs/") + c.name, engine->ActiveScene());
        // One bad component or field makes the whole prefab fail; no partly built object is
        // returned.
        EXPECT_EQ(g, nullptr) << c.name;
        EXPECT_NE(logText.find(c.expectInLog), std::string::npos) << c.name << " logged: " << logText;
    }
    logText.clear();
    EXPECT_EQ(engine->GetResources().Instantiate("Prefabs/Missing", engine->ActiveScene()), nullptr);
    EXPECT_NE(logText.find("Prefabs/Missing"), std::string::npos);
    logText.clear();
    EXPECT_EQ(engine->GetResources().LoadText("../../etc/passwd"), nullptr)
        << "paths cannot leave the assets";
}

TEST_F(PrefabFixture, SelfIncludingPrefabStopsInsteadOfRecursingForever) {
    Write("Prefabs/Loop.prefab.json", R"({"name":"Loop","children":[{"prefab":"Prefabs/Loop"}]})");
    GameObject* g = engine->GetResources().Instantiate("Prefabs/Loop", engine->ActiveScene());
    // The outer object is still returned; the nesting is cut off at a depth limit and reported in
    // the log.
    EXPECT_NE(g, nullptr);
    EXPECT_NE(logText.find("too deep"), std::string::npos);
}

TEST_F(PrefabFixture, SceneFileBuildsTheScene) {
    Write("Scenes/Home.prefab.json",
          R"({"children":[{"name":"Camera"},{"name":"Canvas","children":[{"name":"Start"}]}]})");
    // No scene of this name is registered in code, so the name has to lead to
    // Scenes/Home.prefab.json.
    engine->Scenes().LoadScene("Home");
    // The load is only requested above and takes effect during the frame.
    engine->Tick();
    EXPECT_EQ(engine->Scenes().ActiveName(), "Home");
    // The children listed in the file are found from the top of the scene, with no extra root name
    // in the path.
    EXPECT_NE(engine->ActiveScene().Find("Canvas/Start"), nullptr);
    EXPECT_NE(engine->ActiveScene().Find("Camera"), nullptr);
}
