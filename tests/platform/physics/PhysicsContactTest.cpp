/*
 * Checks what the physics world tells components when colliders meet, overlap and part. Each test
 * builds a small scene, steps the engine frame by frame and reads what the ContactLog components
 * recorded. Solid pairs give collision events and triggers give trigger events, in both cases to
 * both objects. Later tests change triggers, layers and the layer matrix while the scene runs, or
 * destroy objects inside the callbacks, and check that the world follows.
 */
#include "PhysicsTestScene.h"
#include "platform/physics/SphereCollider.h"

using namespace physics_test;

namespace {

using PhysicsContactTest = PhysicsScene;

// Destroys its own object, and the other one, on its first contact.
class DestroyOnContact : public Component {
  public:
    // With this on both objects of a pair, each object is asked to be destroyed twice in one
    // dispatch, and that must be harmless.
    void OnCollisionEnter(const Collision& c) override {
        ++hits;
        otherName = c.gameObject->Name();  // still valid: destruction waits for the frame's end
        Engine::Destroy(GetGameObject());
        Engine::Destroy(*c.gameObject);
    }
    int hits = 0;
    std::string otherName;
};

// Removes the other body's collider and rigid body on contact.
class StripOnContact : public Component {
  public:
    void OnCollisionEnter(const Collision& c) override {
        // The body is null when the other side is static, so it is checked before use.
        if (c.rigidbody) Engine::Destroy(*c.rigidbody);
        Engine::Destroy(*c.collider);
    }
};

// Makes a ball without gravity, so it keeps its height and speed until something touches it.
GameObject& Ball(PhysicsScene& s, const char* name, glm::vec3 pos, glm::vec3 velocity) {
    GameObject& go = s.scene().CreateObject(name);
    go.SetLayer(s.Layer("Car"));
    go.GetTransform().SetPosition(pos);
    go.AddComponent<SphereCollider>().SetRadius(0.25f);
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity(velocity);
    return go;
}

}  // namespace

TEST_F(PhysicsContactTest, CollisionEnterFiresOncePerNewContactWithBothPoints) {
    GameObject& ground = Ground();
    GameObject& box = Crate("Car", {0.f, 2.f, 0.f});
    auto& groundLog = ground.AddComponent<ContactLog>();
    auto& boxLog = box.AddComponent<ContactLog>();
    Run(150);  // lands, bounces a little, settles and falls asleep

    // Small bounces while landing must not count as new contacts.
    ASSERT_EQ(boxLog.enters.size(), 1u);
    const Collision& c = boxLog.enters[0];
    EXPECT_EQ(c.collider, ground.GetComponent<BoxCollider>());
    EXPECT_EQ(c.gameObject, &ground);
    // The ground is static and has no rigid body, so the pointer is null.
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_FALSE(c.contacts.empty());
    for (const ContactPoint& p : c.contacts) {
        EXPECT_GT(p.normal.y, 0.99f) << "normals point from the other side to the receiver";
        EXPECT_NEAR(p.point.y, 0.f, 0.05f);
        EXPECT_LE(p.separation, 0.001f);
    }
    // The velocity is relative to the other side: the box sees itself moving down. From rest, v =
    // sqrt(2 * 9.81 * 1.5), about 5.4.
    EXPECT_LT(c.relativeVelocity.y, -4.f) << "fell 1.5 m: about 5.4 m/s";
    EXPECT_GT(c.impulse.y, 0.f);

    ASSERT_EQ(groundLog.enters.size(), 1u);
    const Collision& g = groundLog.enters[0];
    EXPECT_EQ(g.gameObject, &box);
    EXPECT_EQ(g.rigidbody, box.GetComponent<Rigidbody>());
    // The ground receives the same contact mirrored: the normal points down and the relative
    // velocity points up.
    EXPECT_LT(g.contacts[0].normal.y, -0.99f);
    EXPECT_GT(g.relativeVelocity.y, 4.f);

    // Lifted off, the pair ends once for each side; landing again is a new contact.
    box.GetTransform().SetPosition({0.f, 3.f, 0.f});
    Run(5);
    EXPECT_EQ(boxLog.exits.size(), 1u);
    EXPECT_EQ(groundLog.exits.size(), 1u);
    Run(120);
    EXPECT_EQ(boxLog.enters.size(), 2u);
    // The second landing adds an enter, but no exit, because the box is still resting there.
    EXPECT_EQ(boxLog.exits.size(), 1u);
}

TEST_F(PhysicsContactTest, EachColliderPairIsReportedOnce) {
    // Two road tiles meeting under the box: two pairs, whatever the point count.
    GameObject& left = StaticBox("Left", {-1.f, -0.5f, 0.f}, {2.f, 1.f, 4.f});
    // The tiles are 2 wide and centred at x -1 and 1, so they share an edge at x 0, right under
    // the box.
    GameObject& right = StaticBox("Right", {1.f, -0.5f, 0.f}, {2.f, 1.f, 4.f});
    GameObject& box = Crate("Car", {0.f, 1.f, 0.f});
    auto& log = box.AddComponent<ContactLog>();
    Run(120);
    ASSERT_EQ(log.enters.size(), 2u);
    EXPECT_NE(log.enters[0].gameObject, log.enters[1].gameObject);
    for (const Collision& c : log.enters) {
        EXPECT_TRUE(c.gameObject == &left || c.gameObject == &right);
        // One pair carries at most four contact points, all inside a single event.
        EXPECT_LE(c.contacts.size(), 4u);
    }
}

TEST_F(PhysicsContactTest, TriggerReportsEnterAndExitOnceEachToBothObjects) {
    GameObject& coin = StaticBox("Coin", {0.f, 1.f, 0.f}, {2.f, 2.f, 2.f}, "Default");
    auto& trigger = *coin.GetComponent<BoxCollider>();
    trigger.SetTrigger(true);
    auto& coinLog = coin.AddComponent<ContactLog>();
    // Starts outside the trigger and flies at its mid-height, so it goes straight through.
    GameObject& car = Ball(*this, "Car", {-3.f, 1.f, 0.f}, {6.f, 0.f, 0.f});
    auto& carLog = car.AddComponent<ContactLog>();
    auto& carCollider = *car.GetComponent<SphereCollider>();

    Run(30);  // now inside
    ASSERT_EQ(coinLog.triggerEnters.size(), 1u);
    EXPECT_EQ(coinLog.triggerEnters[0], &carCollider);
    ASSERT_EQ(carLog.triggerEnters.size(), 1u);
    EXPECT_EQ(carLog.triggerEnters[0], &trigger);
    EXPECT_TRUE(coinLog.triggerExits.empty());

    Run(60);  // and out the other side
    EXPECT_EQ(coinLog.triggerEnters.size(), 1u);
    EXPECT_EQ(coinLog.triggerExits.size(), 1u);
    EXPECT_EQ(carLog.triggerExits.size(), 1u);
    EXPECT_TRUE(coinLog.enters.empty() && carLog.enters.empty()) << "a trigger is never a contact";
    EXPECT_NEAR(car.GetComponent<Rigidbody>()->Velocity().x, 6.f, 1e-3f) << "passed through untouched";

    // Made solid at run time, the same volume stops the car.
    trigger.SetTrigger(false);
    // The car has left on the positive side, so it is sent back the way it came.
    car.GetComponent<Rigidbody>()->SetVelocity({-6.f, 0.f, 0.f});
    Run(60);
    EXPECT_EQ(coinLog.triggerEnters.size(), 1u);
    EXPECT_EQ(carLog.enters.size(), 1u);
    // The solid box reaches x 1, so the centre of the ball must stay beyond that.
    EXPECT_GT(car.GetTransform().Position().x, 1.f) << "stopped at the box";

    // And a trigger again: the car passes through and is reported again.
    trigger.SetTrigger(true);
    // The collision changed the car's speed, so it is set again before the second pass.
    car.GetComponent<Rigidbody>()->SetVelocity({-6.f, 0.f, 0.f});
    Run(90);
    EXPECT_EQ(coinLog.triggerEnters.size(), 2u);
    EXPECT_EQ(coinLog.triggerExits.size(), 2u);
    EXPECT_LT(car.GetTransform().Position().x, -1.f);
}

TEST_F(PhysicsContactTest, KinematicBodyDrivenThroughAStaticTriggerIsReported) {
    GameObject& coin = StaticBox("Coin", {0.f, 0.5f, 0.f}, glm::vec3(1.f), "Default");
    coin.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& log = coin.AddComponent<ContactLog>();
    GameObject& car = Crate("Car", {-3.f, 0.5f, 0.f});
    car.GetComponent<Rigidbody>()->SetKinematic(true);
    for (int i = 0; i < 60; ++i) {
        // Moved through its transform, not by a velocity: 60 steps of 0.1 carry it from x -3 to 3,
        // right across the trigger.
        car.GetTransform().Translate({0.1f, 0.f, 0.f});
        engine.Tick();
    }
    EXPECT_EQ(log.triggerEnters.size(), 1u);
    EXPECT_EQ(log.triggerExits.size(), 1u);
}

TEST_F(PhysicsContactTest, MovingTriggerFindsACarThatStandsStill) {
    // A lift part rising under a parked car: the trigger moves, the car does not.
    Ground();
    GameObject& car = Crate("Car", {0.f, 0.5f, 0.f});
    Run(200);
    // The sleeping car is the point of the test: a body at rest must still be found by a trigger
    // that moves.
    ASSERT_TRUE(car.GetComponent<Rigidbody>()->IsSleeping());
    GameObject& lift = StaticBox("Lift", {0.f, -4.f, 0.f}, {2.f, 1.f, 2.f}, "Default");
    lift.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& log = lift.AddComponent<ContactLog>();
    Run(5);
    // At y -4 the lift is far below the car, so nothing may be reported yet.
    EXPECT_TRUE(log.triggerEnters.empty());
    lift.GetTransform().SetPosition({0.f, 0.f, 0.f});
    Run(2);
    // The lift now spans y -0.5 to 0.5 and also cuts into the ground, yet the car must be the only
    // entry.
    ASSERT_EQ(log.triggerEnters.size(), 1u);
    EXPECT_EQ(log.triggerEnters[0], car.GetComponent<BoxCollider>());
}

TEST_F(PhysicsContactTest, LayerMatrixFiltersPairsAndLayerChangesTakeEffect) {
    const int ghost = Layer("Ghost");
    // Set before the crates exist, so the ghost pair is filtered from the start.
    engine.Layers().SetCollides(ghost, Layer("Ground"), false);
    Ground();
    GameObject& solid = Crate("Solid", {-3.f, 1.f, 0.f});
    GameObject& phantom = Crate("Phantom", {3.f, 1.f, 0.f}, 1.f, "Ghost");
    Run(60);
    // The solid crate is the control: it lands on the same ground that the phantom falls through.
    EXPECT_NEAR(solid.GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_LT(phantom.GetTransform().Position().y, -1.f) << "fell through the ground";

    // Moved to a colliding layer at run time, it lands.
    phantom.GetTransform().SetPosition({3.f, 1.f, 0.f});
    // Clears the speed built up while falling, so the crate starts again from rest.
    phantom.GetComponent<Rigidbody>()->SetVelocity({0.f, 0.f, 0.f});
    phantom.SetLayer(Layer("Car"));
    Run(60);
    EXPECT_NEAR(phantom.GetTransform().Position().y, 0.5f, 0.03f);

    // Back on Ghost it drops through again; then the matrix itself changes.
    phantom.SetLayer(ghost);
    Run(60);
    EXPECT_LT(phantom.GetTransform().Position().y, -1.f);
    // The phantom is below the ground by now, so it is lifted and stopped again before the new
    // rule is tried.
    engine.Layers().SetCollides(ghost, Layer("Ground"), true);
    phantom.GetTransform().SetPosition({3.f, 1.f, 0.f});
    phantom.GetComponent<Rigidbody>()->SetVelocity({0.f, 0.f, 0.f});
    Run(60);
    EXPECT_NEAR(phantom.GetTransform().Position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsContactTest, DestroyingObjectsInsideContactCallbacksIsSafe) {
    GameObject& a = Ball(*this, "A", {-2.f, 1.f, 0.f}, {5.f, 0.f, 0.f});
    GameObject& b = Ball(*this, "B", {2.f, 1.f, 0.f}, {-5.f, 0.f, 0.f});
    auto& da = a.AddComponent<DestroyOnContact>();
    auto& db = b.AddComponent<DestroyOnContact>();
    // These references do not keep the balls alive; they only tell whether they still exist, which
    // also ends the loop below.
    Ref<GameObject> ra(&a), rb(&b);
    for (int i = 0; i < 60 && ra; ++i)
        engine.Tick();
    EXPECT_FALSE(ra.Alive());
    EXPECT_FALSE(rb.Alive());
    // Destroying the objects must also take their colliders and bodies out of the world.
    EXPECT_EQ(world().ColliderCount(), 0u);
    EXPECT_EQ(world().BodyCount(), 0u);
    (void)da;
    (void)db;
    Run(5);  // the pair's end, with both sides freed, is dropped quietly

    // Stripping the other body of its components mid-dispatch.
    Ground();
    GameObject& car = Crate("Car", {0.f, 2.f, 0.f});
    // Hovers at the height of the landed crate, off to its side, and is launched only after the
    // crate has come to rest.
    GameObject& hitter = Ball(*this, "Hitter", {-3.f, 0.5f, 0.f}, {0.f, 0.f, 0.f});
    hitter.AddComponent<StripOnContact>();
    Run(90);
    hitter.GetComponent<Rigidbody>()->SetVelocity({8.f, 0.f, 0.f});
    Run(30);
    // Only the components are gone; the object itself survives, so its transform can still be read
    // below.
    EXPECT_EQ(car.GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(car.GetComponent<BoxCollider>(), nullptr);
    RaycastHit hit;
    glm::vec3 above = car.GetTransform().Position() + glm::vec3(0.f, 5.f, 0.f);
    // The ray may hit something else or nothing at all; either is fine as long as it is not the
    // car.
    if (world().Raycast(above, {0.f, -1.f, 0.f}, INFINITY, kAllLayers, hit)) {
        EXPECT_NE(hit.gameObject, &car) << "nothing of the car is left to hit";
    }
}

TEST_F(PhysicsContactTest, DestroyedColliderReportsNoFurtherEvents) {
    GameObject& ground = Ground();
    GameObject& box = Crate("Car", {0.f, 0.5f, 0.f});
    auto& groundLog = ground.AddComponent<ContactLog>();
    Run(10);
    ASSERT_EQ(groundLog.enters.size(), 1u);
    Engine::Destroy(box);
    Run(10);
    // Destroying one side sends no exit to the other, so code that pairs enters with exits must
    // allow for a partner that was destroyed.
    EXPECT_TRUE(groundLog.exits.empty()) << "the freed side has no collider to report";
    EXPECT_EQ(groundLog.enters.size(), 1u);
}
