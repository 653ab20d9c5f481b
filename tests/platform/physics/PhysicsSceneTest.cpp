/*
 * Checks physics together with the parts of the engine around it: prefabs read from disk, scene
 * loads and the clock. The prefab test writes its own asset folder and builds a second engine on
 * it, while the others use the fixture's engine. They look at the result through the physics world
 * of the scene in question, by counts, rays and steps taken.
 */
#include <filesystem>
#include <fstream>

#include "PhysicsTestScene.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/SphereCollider.h"

using namespace physics_test;
namespace fs = std::filesystem;

namespace {

using PhysicsSceneTest = PhysicsScene;

}  // namespace

TEST_F(PhysicsSceneTest, PrefabBodiesAreBuiltWhateverTheComponentOrder) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    fs::path root = fs::temp_directory_path() / ("carline-physics-" + std::to_string(::getpid()));
    fs::create_directories(root / "Prefabs");
    // Collider before Rigidbody, and a trigger on a child that rides along.
    std::ofstream(root / "Prefabs" / "Container.prefab.json") << R"({
        "name": "Container", "layer": "RigidbodyObs", "position": [0, 3, 0],
        "components": [
            { "type": "BoxCollider", "size": [1, 1, 1], "friction": 0.4 },
            { "type": "Rigidbody", "mass": 2, "angularDrag": 0.1 }
        ],
        "children": [
            { "name": "Handle", "position": [0, 0.75, 0],
              "components": [ { "type": "SphereCollider", "radius": 0.25, "isTrigger": true } ] }
        ]
    })";
    // The fixture's engine is already built without this assets root, so the test needs one of its
    // own.
    EngineConfig config;
    config.assetsRoot = root;
    Engine e(config);
    e.GetLog().SetStderrEnabled(false);
    e.AddSystem<PhysicsSystem>();
    // Done before Instantiate, which has to turn the type names in the JSON into components.
    RegisterPhysicsComponents(e.Components());
    Scene& s = e.ActiveScene();
    GameObject& ground = s.CreateObject("Ground");
    ground.GetTransform().SetPosition({0.f, -0.5f, 0.f});
    ground.AddComponent<BoxCollider>().SetSize({20.f, 1.f, 20.f});

    GameObject* box = e.GetResources().Instantiate("Prefabs/Container", s);
    ASSERT_NE(box, nullptr);
    Rigidbody* rb = box->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->Mass(), 2.f);
    EXPECT_FLOAT_EQ(box->GetComponent<BoxCollider>()->Friction(), 0.4f);
    auto* handle = box->FindChild("Handle")->GetComponent<SphereCollider>();
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(handle->IsTrigger());
    // The handle has no Rigidbody of its own, so its collider must belong to the body on the
    // parent.
    EXPECT_EQ(handle->AttachedRigidbody(), rb);

    for (int i = 0; i < 150; ++i)
        e.Tick();
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.03f) << "the prefab's body fell and landed";
    RaycastHit hit;
    PhysicsWorld& w = PhysicsWorld::For(s);
    // Triggers are included on purpose. The box lands with its centre at 0.5, which puts the
    // handle at 0.5 + 0.75 = 1.25 and its top at 1.25 + 0.25 = 1.5, above the box's own top at 1,
    // so the ray meets the handle first.
    ASSERT_TRUE(w.Raycast({0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, INFINITY, kAllLayers, hit, true));
    EXPECT_EQ(hit.collider, handle) << "the trigger followed its body down";
    EXPECT_NEAR(hit.point.y, 1.5f, 0.05f);
    fs::remove_all(root);
}

// Of two falling crates one is marked to survive the load. It must leave the old scene's world for
// the survivors' world and go on falling there, while the other disappears with its scene.
TEST_F(PhysicsSceneTest, BodiesKeptAcrossASceneLoadMoveToTheSurvivorWorld) {
    engine.Scenes().RegisterScene("Next", [](Scene&) {});
    GameObject& keeper = Crate("Keeper", {0.f, 10.f, 0.f});
    Crate("Dropped", {3.f, 10.f, 0.f});
    Run(2);
    engine.Scenes().DontDestroyOnLoad(keeper);
    engine.Scenes().LoadScene("Next");
    Run(1);  // the old scene and its world are freed here

    PhysicsWorld* survivors = PhysicsWorld::Find(engine.Scenes().Survivors());
    ASSERT_NE(survivors, nullptr);
    // Only the kept crate may have moved over.
    EXPECT_EQ(survivors->ColliderCount(), 1u);
    float y = keeper.GetTransform().Position().y;
    Run(10);
    EXPECT_LT(keeper.GetTransform().Position().y, y) << "still simulated";
    RaycastHit hit;
    EXPECT_TRUE(survivors->Raycast({0.f, 20.f, 0.f}, {0.f, -1.f, 0.f}, INFINITY, kAllLayers, hit));
    // The helper looks up the active scene on each call, so this asks the new scene's world, where
    // the crate must not appear a second time.
    EXPECT_FALSE(world().Raycast({0.f, 20.f, 0.f}, {0.f, -1.f, 0.f}, INFINITY, kAllLayers, hit));
}

TEST_F(PhysicsSceneTest, PhysicsSystemStepsOncePerFixedTick) {
    // The reference can be kept across the frames because this test never loads another scene.
    PhysicsWorld& w = world();
    Run(3);
    EXPECT_EQ(w.StepCount(), 3u);
    // Frames still run with the scale at zero, but they must add no physics steps.
    engine.Time().timeScale = 0.f;
    Run(3);
    EXPECT_EQ(w.StepCount(), 3u) << "a paused clock steps nothing";
}
