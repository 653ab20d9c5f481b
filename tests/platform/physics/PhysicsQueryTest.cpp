/*
 * Checks rays, sphere casts and overlap queries against a small fixed row of boxes. The fixture
 * builds the row for each test, and the test asks the scene's physics world directly and compares
 * the object, distance and normal it gets back. Most queries run without a single engine frame, so
 * colliders and changes to them must be visible at once. Frames are run only where an object has
 * to be destroyed or has to fall first.
 */
#include "PhysicsTestScene.h"
#include "platform/physics/SphereCollider.h"

using namespace physics_test;

namespace {

// Along +z from the origin: a trigger at z = 2, a car at z = 5 and the
// ground's far wall at z = 10, each a unit box.
struct PhysicsQueryTest : PhysicsScene {
    // The scene owns the three objects; these pointers are only for comparing and changing them.
    // GoogleTest builds a new fixture for each test, so a moved layer or a destroyed wall does not
    // reach the next one.
    GameObject* trigger = nullptr;
    GameObject* car = nullptr;
    GameObject* wall = nullptr;
    PhysicsQueryTest() {
        trigger = &StaticBox("Coin", {0.f, 0.f, 2.f}, glm::vec3(1.f), "Default");
        trigger->GetComponent<BoxCollider>()->SetTrigger(true);
        car = &StaticBox("Car", {0.f, 0.f, 5.f}, glm::vec3(1.f), "Car");
        wall = &StaticBox("Wall", {0.f, 0.f, 10.f}, glm::vec3(1.f), "Ground");
    }
    // Turns layer names into the bit mask that the queries take.
    uint32_t Mask(std::initializer_list<std::string_view> names) { return engine.Layers().Mask(names); }
};

constexpr glm::vec3 kOrigin{0.f, 0.f, 0.f};
constexpr glm::vec3 kForward{0.f, 0.f, 1.f};

}  // namespace

TEST_F(PhysicsQueryTest, RaycastHitsTheFirstColliderOnTheMaskedLayers) {
    struct Case {
        const char* what;
        uint32_t mask;
        // Passed as the last argument of Raycast; when false, trigger colliders are passed over.
        bool triggers;
        float maxDistance;
        const GameObject* expected;  // null: no hit
        float distance;
    };
    // A ray from the origin meets the near face, half a unit before the centre: 2 - 0.5 = 1.5, 5 -
    // 0.5 = 4.5 and 10 - 0.5 = 9.5. The last two rows put the length limit on either side of 4.5.
    const Case cases[] = {
        {"all layers", kAllLayers, false, INFINITY, car, 4.5f},
        {"with triggers", kAllLayers, true, INFINITY, trigger, 1.5f},
        {"only the ground", Mask({"Ground"}), false, INFINITY, wall, 9.5f},
        {"trigger layer without triggers", Mask({"Default"}), false, INFINITY, nullptr, 0.f},
        {"empty layer", Mask({"Start"}), true, INFINITY, nullptr, 0.f},
        {"too short", kAllLayers, false, 4.f, nullptr, 0.f},
        {"just long enough", kAllLayers, false, 4.6f, car, 4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool found = world().Raycast(kOrigin, kForward, c.maxDistance, c.mask, hit, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr);
        // A row without a hit has a null expected object, which the checks below would
        // dereference.
        if (!found) continue;
        EXPECT_EQ(hit.gameObject, c.expected);
        EXPECT_EQ(hit.collider, c.expected->GetComponent<BoxCollider>());
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray starts at zero and runs along +z, so the z of the point equals the distance.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
}

// No frame is run between the layer change and the rays. The first ray must pass through the car's
// old place to the wall, and the second must find the car under its new layer.
TEST_F(PhysicsQueryTest, LayerChangesCountForTheNextQueryAtOnce) {
    car->SetLayer(Layer("Boundary"));
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast(kOrigin, kForward, INFINITY, Mask({"Car", "Ground"}), hit));
    EXPECT_EQ(hit.gameObject, wall);
    ASSERT_TRUE(world().Raycast(kOrigin, kForward, INFINITY, Mask({"Boundary"}), hit));
    EXPECT_EQ(hit.gameObject, car);
}

TEST_F(PhysicsQueryTest, DegenerateRaysHitNothing) {
    RaycastHit hit;
    EXPECT_FALSE(world().Raycast(kOrigin, glm::vec3(0.f), INFINITY, kAllLayers, hit));
    EXPECT_FALSE(world().Raycast(kOrigin, kForward, 0.f, kAllLayers, hit));
    EXPECT_FALSE(world().Raycast(kOrigin, kForward, NAN, kAllLayers, hit));
    EXPECT_FALSE(world().Raycast(kOrigin, glm::vec3(NAN), 10.f, kAllLayers, hit));
    // The distance stays in world units: with a direction of length 7 it is still 4.5, not 4.5 /
    // 7.
    ASSERT_TRUE(world().Raycast(kOrigin, kForward * 7.f, INFINITY, kAllLayers, hit))
        << "any length of direction";
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(PhysicsQueryTest, RaycastAllListsEveryHitNearestFirst) {
    std::vector<RaycastHit> hits = world().RaycastAll(kOrigin, kForward, INFINITY, kAllLayers, true);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, trigger);
    EXPECT_EQ(hits[1].gameObject, car);
    EXPECT_EQ(hits[2].gameObject, wall);
    EXPECT_NEAR(hits[2].distance, 9.5f, 1e-3f);
    // The trigger flag is left out here, and the mask leaves one solid box.
    EXPECT_EQ(world().RaycastAll(kOrigin, kForward, INFINITY, Mask({"Car"})).size(), 1u);
}

TEST_F(PhysicsQueryTest, RemovedCollidersAreNotHit) {
    // Disabling takes effect without a frame, while the destroyed wall below is given one to go
    // away.
    car->GetComponent<BoxCollider>()->SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast(kOrigin, kForward, INFINITY, kAllLayers, hit));
    EXPECT_EQ(hit.gameObject, wall);
    Engine::Destroy(*wall);
    Run(1);
    // The trigger box is still in the ray's path, but a query that does not ask for triggers skips
    // it.
    EXPECT_FALSE(world().Raycast(kOrigin, kForward, INFINITY, kAllLayers, hit));
}

// The cast runs at x = 0.8, and the car's side is at 0.5. The gap of 0.3 is less than the radius
// of 0.5, so the sphere hits where a thin ray misses.
TEST_F(PhysicsQueryTest, SphereCastAndOverlapSphere) {
    RaycastHit hit;
    // Passes beside the car's edge, near enough for a sphere of radius 0.5.
    ASSERT_TRUE(world().SphereCast({0.8f, 0.f, 0.f}, 0.5f, kForward, INFINITY, kAllLayers, hit));
    EXPECT_EQ(hit.gameObject, car);
    EXPECT_FALSE(world().Raycast({0.8f, 0.f, 0.f}, kForward, INFINITY, Mask({"Car"}), hit));

    // From z = 3.5 the trigger's far face at 2.5 and the car's near face at 4.5 are both 1 away. A
    // radius of 1.2 reaches both, and 0.5 reaches neither.
    std::vector<Collider*> near = world().OverlapSphere({0.f, 0.f, 3.5f}, 1.2f, kAllLayers, true);
    ASSERT_EQ(near.size(), 2u);
    EXPECT_TRUE(world().OverlapSphere({0.f, 0.f, 3.5f}, 0.5f, kAllLayers, true).empty());
    std::vector<Collider*> solid = world().OverlapSphere({0.f, 0.f, 3.5f}, 1.2f, kAllLayers);
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_EQ(solid[0], car->GetComponent<BoxCollider>());
}

TEST_F(PhysicsQueryTest, RaysSeeBodiesWhereThePhysicsLeftThem) {
    GameObject& ground = Ground();
    (void)ground;
    // At x = 10 the crate is still above the ground, which reaches to 20, and well away from the
    // fixture's boxes around x = 0.
    GameObject& box = Crate("Falling", {10.f, 5.f, 0.f});
    Run(120);
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({10.f, 10.f, 0.f}, {0.f, -1.f, 0.f}, INFINITY, Mask({"Car"}), hit));
    EXPECT_EQ(hit.gameObject, &box);
    EXPECT_EQ(hit.rigidbody, box.GetComponent<Rigidbody>());
    // The crate rests with its centre at 0.5, so its top is at 1; a collider left at the starting
    // height would be hit near 5.5.
    EXPECT_NEAR(hit.point.y, 1.f, 0.03f);
    EXPECT_GT(hit.normal.y, 0.99f);
}
