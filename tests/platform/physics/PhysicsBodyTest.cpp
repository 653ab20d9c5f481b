/*
 * Runs rigid bodies in a small scene and checks where they end up, how fast they move and what
 * contacts and rays report. The usual path is to create objects with colliders and a Rigidbody,
 * advance the engine by a number of 1/60 s steps, and then read the transform the simulation has
 * written back. Several tests also change the transform, the kinematic flag or a collider between
 * steps, to see that the physics world follows. Tolerances allow for contact settling; exact
 * comparisons are kept for things that must not move.
 */
#include <functional>

#include <glm/gtx/quaternion.hpp>

#include "PhysicsTestScene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

using namespace physics_test;

namespace {

using PhysicsBodyTest = PhysicsScene;

// The rotation from the identity, in degrees. It is normalized first because the angle is taken
// from w, which is meaningful only for a unit quaternion.
float Angle(const glm::quat& q) {
    return glm::degrees(glm::angle(glm::normalize(q)));
}

}  // namespace

TEST_F(PhysicsBodyTest, DroppedBodiesComeToRestAtTheHeightOfTheirShape) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> addCollider;
        // The ground's top is at y = 0, so this is half the shape's height less the height of its
        // centre above the origin. A box 2 tall gives 1, a unit box raised by 0.5 gives 0.5 - 0.5
        // = 0, and the lying capsule rests on its radius, 0.3.
        float restY;  // of the object's origin
    };
    const Case cases[] = {
        {"unit box", [](GameObject& g) { g.AddComponent<BoxCollider>(); }, 0.5f},
        {"box 2x taller",
         [](GameObject& g) {
             g.AddComponent<BoxCollider>().SetSize({1.f, 2.f, 1.f});
         },
         1.f},
        {"box with centre above origin",
         [](GameObject& g) {
             g.AddComponent<BoxCollider>().SetCenter({0.f, 0.5f, 0.f});
         },
         0.f},
        {"box on a scaled object",
         [](GameObject& g) {
             g.GetTransform().SetLocalScale(glm::vec3(2.f));
             g.AddComponent<BoxCollider>();
         },
         1.f},
        {"sphere", [](GameObject& g) { g.AddComponent<SphereCollider>().SetRadius(0.4f); }, 0.4f},
        {"upright capsule",
         [](GameObject& g) {
             auto& c = g.AddComponent<CapsuleCollider>();
             c.SetRadius(0.3f);
             c.SetHeight(2.f);
         },
         1.f},
        {"capsule lying along z",
         [](GameObject& g) {
             auto& c = g.AddComponent<CapsuleCollider>();
             c.SetRadius(0.3f);
             c.SetHeight(2.f);
             c.SetDirection(2);
         },
         0.3f},
    };
    Ground();
    float x = -15.f;
    std::vector<std::pair<const Case*, GameObject*>> bodies;
    for (const Case& c : cases) {
        GameObject& go = scene().CreateObject(c.name);
        // x grows before it is used, so the seven bodies stand at -11, -7 and so on up to 13, far
        // enough apart not to touch.
        go.GetTransform().SetPosition({x += 4.f, 3.f, 0.f});
        c.addCollider(go);
        go.AddComponent<Rigidbody>();
        bodies.emplace_back(&c, &go);
    }
    // Four seconds: the fall takes less than one, and the rest is for bouncing and settling.
    Run(240);
    for (auto& [c, go] : bodies) {
        SCOPED_TRACE(c->name);
        glm::vec3 p = go->GetTransform().Position();
        EXPECT_NEAR(p.y, c->restY, 0.03f);
        EXPECT_LT(glm::length(go->GetComponent<Rigidbody>()->Velocity()), 0.05f);
        EXPECT_LT(Angle(go->GetTransform().Rotation()), 2.f) << "a level drop does not tip it";
    }
}

TEST_F(PhysicsBodyTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        glm::vec3 value;
        glm::vec3 expected;  // velocity after one 1/60 s step, mass 2, no gravity
    };
    // An impulse is divided by the mass, 6 / 2 = 3, while a velocity change is taken as it is. The
    // two continuous modes also act for one step: 120 / 2 / 60 = 1 for the force and 60 / 60 = 1
    // for the acceleration, which ignores the mass.
    const Case cases[] = {
        {ForceMode::Impulse, {6.f, 0.f, 0.f}, {3.f, 0.f, 0.f}},
        {ForceMode::VelocityChange, {6.f, 0.f, 0.f}, {6.f, 0.f, 0.f}},
        {ForceMode::Force, {120.f, 0.f, 0.f}, {1.f, 0.f, 0.f}},
        {ForceMode::Acceleration, {60.f, 0.f, 0.f}, {1.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        GameObject& go = Crate("Free", {0.f, 10.f, 0.f}, 2.f);
        Rigidbody& rb = *go.GetComponent<Rigidbody>();
        // Gravity and drag would both alter the velocity within the step, so they are off and only
        // the force is measured.
        rb.SetUseGravity(false);
        rb.SetDrag(0.f);
        rb.AddForce(c.value, c.mode);
        Run(1);
        EXPECT_NEAR(rb.Velocity().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(rb.Velocity().y, 0.f, 1e-4f);
        // The cases share one spot, so the old crate is removed and a step is run before the next
        // one is made there.
        Engine::Destroy(go);
        Run(1);
    }
}

TEST_F(PhysicsBodyTest, ImpulseAtAPointThrowsAndSpinsTheBody) {
    Ground();
    GameObject& box = Crate("Car", {0.f, 0.5f, 0.f}, 2.f);
    Run(30);
    Rigidbody& rb = *box.GetComponent<Rigidbody>();
    glm::vec3 start = box.GetTransform().Position();

    // Up at the right edge: lifts the centre and turns about +z.
    rb.AddForceAtPosition({0.f, 6.f, 0.f}, start + glm::vec3(0.5f, 0.f, 0.f), ForceMode::Impulse);
    EXPECT_NEAR(rb.Velocity().y, 3.f, 1e-3f) << "J / m at once";
    // Spin = I^-1 (r x J); a unit cube of mass 2 has I = 1/3.
    EXPECT_NEAR(rb.AngularVelocity().z, 9.f, 0.05f);
    EXPECT_NEAR(rb.AngularVelocity().x, 0.f, 1e-4f);

    Run(15);
    EXPECT_GT(box.GetTransform().Position().y, start.y + 0.5f)
        << "the written-back transform follows the body";
    EXPECT_GT(Angle(box.GetTransform().Rotation()), 45.f);

    // Through the centre it only moves.
    GameObject& other = Crate("Other", {5.f, 0.5f, 0.f}, 1.f);
    Run(30);
    Rigidbody& rb2 = *other.GetComponent<Rigidbody>();
    rb2.AddForceAtPosition({0.f, 6.f, 0.f}, other.GetTransform().Position(), ForceMode::Impulse);
    EXPECT_LT(glm::length(rb2.AngularVelocity()), 1e-3f);
}

TEST_F(PhysicsBodyTest, KinematicSwitchDiscardsMotionAndRestartsAtTheTransform) {
    GameObject& box = Crate("Car", {0.f, 10.f, 0.f});
    Rigidbody& rb = *box.GetComponent<Rigidbody>();
    rb.SetVelocity({5.f, 5.f, 0.f});
    rb.SetAngularVelocity({0.f, 3.f, 0.f});
    Run(5);
    // Makes sure there is motion to discard, as the zero checks below would otherwise prove
    // nothing.
    ASSERT_GT(glm::length(rb.Velocity()), 4.f);

    // Switched on and straight off with no step between, so the clearing cannot depend on a step
    // being run.
    rb.SetKinematic(true);
    rb.SetKinematic(false);
    EXPECT_EQ(rb.Velocity(), glm::vec3(0.f));
    EXPECT_EQ(rb.AngularVelocity(), glm::vec3(0.f));
    glm::vec3 here = box.GetTransform().Position();
    Run(1);
    glm::vec3 after = box.GetTransform().Position();
    // Had the 5 m/s survived, one step would have moved it by about 0.083. One step of gravity
    // gives only about 0.003, which the next check lets through.
    EXPECT_NEAR(after.x, here.x, 1e-4f);
    EXPECT_NEAR(after.y, here.y, 0.01f) << "only one step of gravity";

    // Placed while kinematic, it starts from the new place without motion.
    rb.SetVelocity({0.f, 0.f, 9.f});
    rb.SetKinematic(true);
    box.GetTransform().SetPosition({3.f, 4.f, 5.f});
    Run(3);
    EXPECT_EQ(box.GetTransform().Position(), glm::vec3(3.f, 4.f, 5.f)) << "kinematic bodies ignore gravity";
    rb.SetKinematic(false);
    Run(1);
    // The 9 m/s set before the switch would have shifted z by 0.15 in this step.
    EXPECT_NEAR(box.GetTransform().Position().z, 5.f, 1e-4f);
    EXPECT_NEAR(box.GetTransform().Position().x, 3.f, 1e-4f);
}

TEST_F(PhysicsBodyTest, KinematicBodyMovedByCodePushesDynamicBodies) {
    Ground();
    GameObject& crate = Crate("Container", {0.f, 0.5f, 0.f}, 1.f, "RigidbodyObs");
    GameObject& pusher = Crate("Excavator", {-2.f, 0.5f, 0.f});
    pusher.GetComponent<Rigidbody>()->SetKinematic(true);
    Run(30);
    for (int i = 0; i < 60; ++i) {
        // Moved a little before each tick, so every step sees a small motion from which a speed
        // can be derived. Sixty moves of 0.05 take it from -2 to 1; the unit boxes meet when it
        // reaches about -1.
        pusher.GetTransform().Translate({0.05f, 0.f, 0.f});  // 3 m/s
        engine.Tick();
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, 1.f, 1e-4f);
    EXPECT_GT(crate.GetTransform().Position().x, 1.5f) << "pushed ahead of the kinematic body";
    EXPECT_GT(pusher.GetComponent<Rigidbody>()->Velocity().x, 2.f)
        << "kinematic velocity comes from its motion";
}

TEST_F(PhysicsBodyTest, DynamicBodyMovedByCodeIsTeleported) {
    Ground();
    GameObject& box = Crate("Car", {0.f, 0.5f, 0.f});
    // Long enough for the box to settle and fall asleep, which the check below needs.
    Run(200);
    Rigidbody& rb = *box.GetComponent<Rigidbody>();
    ASSERT_TRUE(rb.IsSleeping()) << "resting bodies fall asleep";
    box.GetTransform().SetPosition({6.f, 3.f, 0.f});
    Run(1);
    EXPECT_NEAR(box.GetTransform().Position().x, 6.f, 1e-4f);
    // One step of gravity lowers it by about 0.003, so it starts falling from the new height with
    // no speed left over from the jump.
    EXPECT_NEAR(box.GetTransform().Position().y, 3.f, 0.01f);
    Run(120);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.03f) << "woken by the move, it falls again";
}

TEST_F(PhysicsBodyTest, CollidersOnChildrenFormOneBody) {
    Ground();
    GameObject& root = Crate("Car", {0.f, 4.f, 0.f});
    GameObject& foot = scene().CreateObject("Foot", &root);
    // The child's box is centred one unit below the root, so with the foot standing at 0.5 the
    // root is held at 1.5.
    foot.GetTransform().SetLocalPosition({0.f, -1.f, 0.f});
    foot.AddComponent<BoxCollider>();
    auto& rootLog = root.AddComponent<ContactLog>();
    auto& footLog = foot.AddComponent<ContactLog>();
    Run(180);
    EXPECT_NEAR(root.GetTransform().Position().y, 1.5f, 0.03f) << "rests on the child's box";
    EXPECT_NEAR(foot.GetTransform().Position().y, 0.5f, 0.03f) << "the child moves with the body";
    ASSERT_EQ(footLog.enters.size(), 1u);
    EXPECT_EQ(rootLog.enters.size(), 1u) << "the rigid body's object hears its children's contacts";
    EXPECT_EQ(footLog.enters[0].gameObject->Name(), "Ground");

    RaycastHit hit;
    // At y = 0.5 the ray passes under the root's box, which spans about 1 to 2, and meets only the
    // foot. The hit names the child as the object but the root's Rigidbody as the body.
    ASSERT_TRUE(world().Raycast({-5.f, 0.5f, 0.f}, {1.f, 0.f, 0.f}, INFINITY, kAllLayers, hit));
    EXPECT_EQ(hit.gameObject, &foot);
    EXPECT_EQ(hit.rigidbody, root.GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.point.x, -0.5f, 0.03f);
    ASSERT_TRUE(world().Raycast({0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, INFINITY, kAllLayers, hit));
    EXPECT_EQ(hit.gameObject, &root);

    // The child's collider leaves and rejoins the compound.
    foot.GetComponent<BoxCollider>()->SetEnabled(false);
    Run(120);
    EXPECT_NEAR(root.GetTransform().Position().y, 0.5f, 0.03f);
    // Lifted before the foot's collider returns. With the root resting at 0.5 the foot's box would
    // reappear below the ground's surface.
    root.GetTransform().SetPosition({0.f, 3.f, 0.f});
    foot.GetComponent<BoxCollider>()->SetEnabled(true);
    Run(120);
    EXPECT_NEAR(root.GetTransform().Position().y, 1.5f, 0.03f) << "standing on its foot again";
}

TEST_F(PhysicsBodyTest, DisabledOrInactiveBodiesLeaveTheWorld) {
    GameObject& ground = Ground();
    GameObject& box = Crate("Car", {0.f, 0.5f, 0.f});
    Run(200);
    ASSERT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping());
    const size_t colliders = world().ColliderCount();

    box.SetActive(false);
    // Checked without running a step, so the collider must leave the world at once.
    EXPECT_EQ(world().ColliderCount(), colliders - 1);
    glm::vec3 frozen = box.GetTransform().Position();
    // Moved by hand while inactive, so on its return the body must take the transform's position
    // and not the one it had when it left.
    box.GetTransform().SetPosition(frozen + glm::vec3(0.f, 2.f, 0.f));
    Run(10);
    EXPECT_EQ(box.GetTransform().Position(), frozen + glm::vec3(0.f, 2.f, 0.f))
        << "out of the world nothing moves it";
    box.SetActive(true);
    Run(90);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.03f) << "back in, from where it was put";

    // Whatever rests on a collider that goes away falls, even asleep.
    Run(150);
    ASSERT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping());
    // The box is asleep, so removing its support must also wake it. In one second it falls about
    // 4.9, well past the -2 asked for.
    ground.GetComponent<BoxCollider>()->SetEnabled(false);
    Run(60);
    EXPECT_LT(box.GetTransform().Position().y, -2.f);

    // A Rigidbody destroyed on its own leaves its collider behind as static geometry.
    GameObject& crate = Crate("Crate", {10.f, 5.f, 0.f});
    Run(1);
    // Destroys the component and not the object, so the collider has to pass from the body to the
    // static world.
    Engine::Destroy(*crate.GetComponent<Rigidbody>());
    Run(1);
    glm::vec3 stays = crate.GetTransform().Position();
    Run(30);
    EXPECT_EQ(crate.GetTransform().Position(), stays);
    RaycastHit hit;
    // Standing still could also mean that the collider is gone, so a ray confirms that it can
    // still be hit.
    EXPECT_TRUE(world().Raycast({10.f, 10.f, 0.f}, {0.f, -1.f, 0.f}, INFINITY, kAllLayers, hit));
    EXPECT_EQ(hit.gameObject, &crate);
}

TEST_F(PhysicsBodyTest, MeshColliderIsStaticGroundAndIgnoresBadTriangles) {
    GameObject& road = scene().CreateObject("Road");
    road.SetLayer(Layer("Ground"));
    // The road has vertices 0 to 3, so the triangle with index 7 must be dropped while the two
    // good ones stay. Those are wound so that their normals point up, towards the falling box.
    auto& mesh = road.AddComponent<MeshCollider>();
    // A 20 x 20 quad at y = 0, plus a triangle that points past the vertex list.
    mesh.SetMesh({{-10.f, 0.f, -10.f}, {10.f, 0.f, -10.f}, {10.f, 0.f, 10.f}, {-10.f, 0.f, 10.f}},
                 {0, 2, 1, 0, 3, 2, 0, 1, 7});
    GameObject& box = Crate("Car", {1.f, 2.f, 1.f});
    Run(150);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.03f);
    // The bounds cover just the four corners and are flat in y.
    ColliderBounds b = mesh.GetBounds();
    EXPECT_EQ(b.min, glm::vec3(-10.f, 0.f, -10.f));
    EXPECT_EQ(b.max, glm::vec3(10.f, 0.f, 10.f));

    mesh.SetMesh({}, {});  // no triangles: no collider, and no crash
    Run(60);
    EXPECT_LT(box.GetTransform().Position().y, -1.f);
}

TEST_F(PhysicsBodyTest, GravityIsSettableAndPerBodyOptional) {
    EXPECT_EQ(world().Gravity(), glm::vec3(0.f, -9.81f, 0.f));
    GameObject& falls = Crate("A", {0.f, 10.f, 0.f});
    GameObject& floats = Crate("B", {5.f, 10.f, 0.f});
    floats.GetComponent<Rigidbody>()->SetUseGravity(false);
    world().SetGravity({0.f, 0.f, 0.f});
    Run(30);
    // Without gravity and without any starting speed the height must stay exactly the same, so no
    // tolerance is given.
    EXPECT_EQ(falls.GetTransform().Position().y, 10.f);
    world().SetGravity({0.f, -20.f, 0.f});
    Run(30);
    // Half a second at 20 m/s² gives 10 m/s downwards. The body was made before the change, so new
    // gravity must reach existing bodies too.
    EXPECT_NEAR(falls.GetComponent<Rigidbody>()->Velocity().y, -10.f, 0.2f);
    EXPECT_EQ(floats.GetTransform().Position().y, 10.f);
}
