/*
 * Builds the small scene that the car tests play in and gives them helpers to add cars, run frames
 * and move the pointer. SetUp registers the components and systems, writes the line prefabs, lays
 * out roads, walls and camera, and readies fuel and input. AddCar then creates a start point, a
 * target and a car and links them. The pointer helpers turn world points into pixels through the
 * camera and tick the engine, so input takes the same way as in play. The managers are singletons,
 * so what a test changes in them can be seen by its later steps.
 */
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "LevelCoreFixture.h"
#include "gameplay/car/UCar.h"
#include "gameplay/car/ULine.h"
#include "gameplay/level/LevelSession.h"
#include "gameplay/map/PointEnd.h"
#include "gameplay/map/PointStart.h"
#include "gameplay/support/GameplayComponents.h"
#include "gameplay/support/UEffect.h"
#include "level_ui/UIHud.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace carline::test {

// Runs the level's input and timers each frame, as the level's game manager
// does, without building a whole level.
class LevelLoopDriver : public platform::Component {
  public:
    // Both managers live outside the scene and get the engine's frame time from here. There is no
    // check for a paused game, so timers run on during a pause.
    void Update(float dt) override {
        InputManager::Instance().Update(dt);
        TimerManager::Instance().Update(dt);
    }
};

// A small hand-built level seen from straight above:
//   road A   x in [-10, 10]   ("Ground", top at the ground height)
//   terrain  x in [10, 18]    ("Background")
//   road B   x in [18, 26]    ("Ground")
// with "Boundary" walls on both road edges that face the terrain, all
// spanning z in [-30, 30]. Cars, start and end points are added per test.
class CarSceneTest : public LevelCoreTest {
  protected:
    static constexpr float kGround = GameGlobal::GroundHeight;

    // The base set-up comes first because everything below works on the engine. Components are
    // registered before a prefab is loaded, since the prefabs name their components by type.
    void SetUp() override {
        LevelCoreTest::SetUp();
        platform::RegisterPhysicsComponents(engine->Components());
        RegisterGameplayComponents(engine->Components());
        engine->AddSystem<platform::PhysicsSystem>();
        input = &engine->AddSystem<platform::Input>(*engine);
        // One prefab for each line a car may ask for. The name goes into both the file path and
        // the object, so its spelling matters.
        for (const char* res :
             {"Line_R", "Line_Y", "Line_B", "Line_G", "Line_White", "Line_Blcak", "Line_Excavator"})
            WriteAsset(std::string("Line/") + res + ".prefab.json",
                       std::string(R"({"name":")") + res +
                           R"(","components":[{"type":"LineRenderer"},{"type":"ULine"}]})");

        // The boxes are one unit high and centred half a unit below kGround, which puts their tops
        // exactly at kGround.
        Box("RoadA", {0.f, kGround - 0.5f, 0.f}, {20.f, 1.f, 60.f}, "Ground");
        Box("Terrain", {14.f, kGround - 0.5f, 0.f}, {8.f, 1.f, 60.f}, "Background");
        Box("RoadB", {22.f, kGround - 0.5f, 0.f}, {8.f, 1.f, 60.f}, "Ground");
        // Each wall is 0.2 wide, so EdgeA spans x from 9.8 to 10 and EdgeB from 18 to 18.2. The
        // faces towards the terrain are thus at exactly 10 and 18, the values the boundary tests
        // expect.
        Box("EdgeA", {9.9f, kGround + 0.5f, 0.f}, {0.2f, 2.f, 60.f}, "Boundary");
        Box("EdgeB", {18.1f, kGround + 0.5f, 0.f}, {0.2f, 2.f, 60.f}, "Boundary");

        platform::GameObject& camObj = Scene().CreateObject("Main Camera");
        // x = 8 is the middle of the level, which reaches from -10 to 26.
        camObj.GetTransform().SetPosition({8.f, 60.f, 0.f});
        // Looks straight down with +z as up, so up on the screen is +z in the world and right is
        // +x.
        camObj.GetTransform().SetRotation(platform::math::LookRotation({0.f, -1.f, 0.f}, {0.f, 0.f, 1.f}));
        camera = &camObj.AddComponent<platform::Camera>();
        camera->projection = platform::Projection::Orthographic;
        // Half the visible height: 60 units in all, just the z range from -30 to 30.
        camera->orthographicSize = 30.f;
        camera->main = true;

        Scene().CreateObject("Loop").AddComponent<LevelLoopDriver>();
        hud = &Scene().CreateObject("Hud").AddComponent<UIHud>();

        // Far more than the lines of these tests use, so fuel does not cut a line short. Tests
        // also calculate with this value.
        GasManager::Instance().FillTank(1000.f);
        InputManager::Instance().Init();
        InputManager::Instance().SetAction(true);
    }

    platform::Scene& Scene() { return engine->ActiveScene(); }
    // An unknown name creates a new layer instead of failing, so a misspelt one goes unnoticed
    // here.
    int Layer(const char* name) { return engine->Layers().GetOrAdd(name); }
    // A frame is 1/60 s, so Run(60) is one second of play.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            engine->Tick();
    }

    // The centre is a world position even when a parent is given: AddCar passes the same point for
    // a trigger as for its parent. The box has no rigidbody and therefore stays in place.
    platform::GameObject& Box(const char* name, glm::vec3 center, glm::vec3 size, const char* layer,
                              bool trigger = false, platform::GameObject* parent = nullptr) {
        platform::GameObject& go = Scene().CreateObject(name, parent);
        go.SetLayer(Layer(layer));
        go.GetTransform().SetPosition(center);
        auto& box = go.AddComponent<platform::BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return go;
    }

    // Tests name just the fields they change. Designated initializers must follow the order of
    // declaration, so moving a field breaks the calls that use it.
    struct CarSetup {
        EColorType color = EColorType::ect_red;
        EDirection dir = EDirection::edir_up;
        glm::vec3 start{0.f, kGround, -10.f};
        glm::vec3 end{0.f, kGround, 10.f};
        bool gravity = true;
    };

    // A car with its start point (trigger on "Start") and target (trigger
    // "Collider" on "End" and a "Plane"), added to the level's car list.
    UCar& AddCar(const CarSetup& s) {
        platform::GameObject& startObj = Scene().CreateObject("PointStart");
        startObj.GetTransform().SetPosition(s.start);
        auto& start = startObj.AddComponent<PointStart>();
        start.SetColorType(s.color);
        start.SetDirection(s.dir);
        start.SetClickObj(&Scene().CreateObject("Click", &startObj));
        Box("StartTrigger", s.start, {2.f, 0.5f, 2.f}, "Start", true, &startObj);

        platform::GameObject& endObj = Scene().CreateObject("PointEnd");
        endObj.GetTransform().SetPosition(s.end);
        auto& end = endObj.AddComponent<PointEnd>();
        end.SetColorType(s.color);
        end.SetAchieveFx(&Scene().CreateObject("AchieveFx", &endObj));
        Box("Collider", s.end, {2.f, 0.5f, 2.f}, "End", true, &endObj);
        Scene().CreateObject("Plane", &endObj);

        platform::GameObject& carObj = Scene().CreateObject("Car");
        carObj.SetLayer(Layer("Car"));
        // The long side is along z, the car's forward, so the nose is one unit ahead of its
        // centre.
        carObj.AddComponent<platform::BoxCollider>().SetSize({1.f, 1.f, 2.f});
        auto& rb = carObj.AddComponent<platform::Rigidbody>();
        rb.SetUseGravity(s.gravity);
        Scene().CreateObject("CarMode", &carObj);
        // Added after the collider, the body and the CarMode child, so all three exist by the time
        // the car is initialized.
        auto& car = carObj.AddComponent<UCar>();
        car.Init(LevelSession::Current(), s.color, s.dir, &start, &end, s.start, s.end);
        LevelManager::Instance().AddCar(car);
        return car;
    }

    static glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.f, v.z}; }

    // Pointer helpers: world points go through the main camera.
    glm::vec2 ScreenOf(glm::vec3 world) const {
        glm::vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Each pointer action takes a whole frame, in which cars, physics and timers move on as well.
    // Press, move and release thus never fall into the same frame.
    void PointerAt(platform::PointerAction action, glm::vec2 px) {
        input->InjectPointer(action, px.x, px.y);
        engine->Tick();
    }
    void Press(glm::vec3 world) { PointerAt(platform::PointerAction::Press, ScreenOf(world)); }
    void DragTo(glm::vec3 world) { PointerAt(platform::PointerAction::Move, ScreenOf(world)); }
    // Released where the pointer already is, so letting go adds no movement that could draw
    // another point.
    void Release() { PointerAt(platform::PointerAction::Release, input->PointerPosition()); }

    // These three are set by SetUp and owned by the engine and its scene; tests must not delete
    // them.
    platform::Input* input = nullptr;
    platform::Camera* camera = nullptr;
    UIHud* hud = nullptr;
};

}  // namespace carline::test
