/*
 * Exercises lifts, pick-ups, containers, boxes and the coloured points in a small scene with a
 * car. The helpers build an object under the map and add it to the lists of UMap; a test then
 * calls map->Init(), which prepares the objects and is called again to reset them. Some tests run
 * engine frames, while others call Update and the trigger callbacks by hand to control the timing
 * exactly. Results are read from the objects themselves, from the counters in LevelManager and
 * from the shared values in GameGlobal.
 */
#include <gtest/gtest.h>

#include "CarSceneFixture.h"
#include "gameplay/map/BoxObstacle.h"
#include "gameplay/map/ContainerObstacle.h"
#include "gameplay/map/Currency.h"
#include "gameplay/map/Lift.h"
#include "gameplay/map/LiftObstacle.h"
#include "gameplay/map/UMap.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenSystem.h"

namespace carline::test {
namespace {

class MapComponentTest : public CarSceneTest {
  protected:
    void SetUp() override {
        CarSceneTest::SetUp();
        // The rise of a lift is a tween, so without this system it would never leave the ground.
        platform::TweenSystem::Ensure(*engine);
        // A key creates its glow from this path, so the private assets folder needs a prefab
        // there, however bare.
        WriteAsset("Effect/Prefabs_3d/3D_11_light_Gold.prefab.json", R"({"name":"Glow"})");
        mapObj = &Scene().CreateObject("Map");
        map = &mapObj->AddComponent<UMap>();
    }

    // A car driving its line from z = -10 towards z = 10 along x = 0.
    UCar& DrivingCar() {
        UCar& car = AddCar({});
        // The car takes these calls only as a sequence: begin the line, extend it, finish it, then
        // drive. The state check below catches a line that was not accepted.
        car.StartDraw(car.StartPosition());
        car.Draw({0.f, kGround, 10.f});
        car.EndDraw();
        car.Move();
        EXPECT_EQ(car.State(), ECarState::ecs_run);
        return car;
    }

    // A lift across the road at z = 0 with one part per x offset.
    LiftObstacle& AddLift(std::initializer_list<float> partXs) {
        // The scope stays open until the function returns, when the parts have their colliders and
        // are linked to the lift.
        platform::Scene::BuildScope scope(Scene());
        auto& g = Scene().CreateObject("Lift", mapObj);
        auto& lift = g.AddComponent<LiftObstacle>();
        int i = 0;
        for (float x : partXs) {
            auto& part = Scene().CreateObject("Part_" + std::to_string(i++), &g);
            part.GetTransform().SetLocalPosition({x, 0.f, 0.f});
            auto& c = part.AddComponent<platform::BoxCollider>();
            // Together with the centre below, the box reaches from 0.5 under the ground to 5 above
            // it, measured in the part's own space: 2.25 - 2.75 and 2.25 + 2.75.
            c.SetSize({4.f, 5.5f, 0.8f});
            c.SetCenter({0.f, kGround + 2.25f, 0.f});
            lift.AddLift(&part.AddComponent<Lift>());
        }
        // The map's Init reaches the lift through this list, so a lift left out would be neither
        // sunk nor reset.
        map->AddLiftObstacle(&lift);
        return lift;
    }

    Currency& AddPickup(ECurrencyType type, glm::vec3 pos, glm::vec3 euler = glm::vec3(0.f)) {
        platform::Scene::BuildScope scope(Scene());
        auto& g = Scene().CreateObject("Pickup", mapObj);
        g.GetTransform().SetPosition(pos);
        // As a trigger it reports the car without stopping it.
        g.AddComponent<platform::BoxCollider>().SetTrigger(true);
        g.GetComponent<platform::BoxCollider>()->SetSize({1.8f, 2.2f, 1.8f});
        auto& c = g.AddComponent<Currency>();
        c.SetType(type);
        c.SetInitQuaEuler(euler);
        map->AddCurrency(&c);
        return c;
    }

    static platform::Collider& ColliderOf(UCar& car) {
        return *car.GetGameObject().GetComponent<platform::Collider>();
    }
    // Converts seconds to frames at 60 per second and rounds up, so 0.5 becomes 30 and a fraction
    // of a frame still gets a full one.
    void Frames(float seconds) { Run(int(std::ceil(seconds * 60.f))); }

    platform::GameObject* mapObj = nullptr;
    UMap* map = nullptr;
};

TEST_F(MapComponentTest, LiftLetsTheCarOverThenRisesAndThrowsTheNextCarBack) {
    LiftObstacle& lift = AddLift({0.f});
    map->Init();
    EXPECT_FLOAT_EQ(lift.GetTransform().LocalPosition().y, GameGlobal::LiftDropHeight);
    EXPECT_TRUE(lift.Lifts()[0]->GetCollider()->IsTrigger());

    UCar& car = DrivingCar();
    bool armed = false, entered = false, roseWithCarInside = false;
    // Steps one frame at a time and stops once the lift leaves the sunk state. The limit of 60
    // frames keeps a lift that never rises from looping for ever.
    for (int frame = 0; frame < 60 && lift.State() == ELiftState::e_drop; ++frame) {
        Run(1);
        // These states may last only a few frames, so each flag remembers whether its state was
        // ever seen.
        armed = armed || lift.WillRise();
        entered = entered || lift.Lifts()[0]->IsTrigger();
        // The rule behind the wait: in no frame may the lift be rising while a car is still inside
        // it.
        roseWithCarInside =
            roseWithCarInside || (lift.State() == ELiftState::e_rise && lift.Lifts()[0]->IsTrigger());
    }
    EXPECT_TRUE(entered);
    EXPECT_TRUE(armed);
    EXPECT_FALSE(roseWithCarInside);
    EXPECT_EQ(lift.State(), ELiftState::e_rise);
    // The part is 0.8 deep around z = 0 and ends at 0.4, so by now the car's position is beyond
    // it.
    EXPECT_GT(car.GetTransform().Position().z, 0.5f);
    // Long enough for both the delay and the rise, after which the part must be solid.
    Frames(0.5f);
    EXPECT_NEAR(lift.GetTransform().LocalPosition().y, GameGlobal::LiftHeight, 1e-4f);
    EXPECT_FALSE(lift.Lifts()[0]->GetCollider()->IsTrigger());
    EXPECT_NE(car.State(), ECarState::ecs_collision);

    // Raised, it throws back a car that runs into it.
    platform::Collision contact;
    contact.gameObject = &car.GetGameObject();
    contact.collider = &ColliderOf(car);
    // The car goes back and sets off again, so the throw is tested on a driving car.
    car.RegressionStartPoint(false);
    car.Move();
    lift.Lifts()[0]->OnCollisionEnter(contact);
    EXPECT_EQ(car.State(), ECarState::ecs_collision);
}

TEST_F(MapComponentTest, LiftWithTwoPartsWaitsUntilTheCarLeftBoth) {
    // Each part is 4 wide, so they meet at x = 0, right where the car drives, and one car can be
    // inside both.
    LiftObstacle& lift = AddLift({-2.f, 2.f});
    map->Init();
    UCar& car = DrivingCar();
    Lift& a = *lift.Lifts()[0];
    Lift& b = *lift.Lifts()[1];
    a.OnTriggerEnter(ColliderOf(car));
    b.OnTriggerEnter(ColliderOf(car));
    a.OnTriggerExit(ColliderOf(car));
    // One part is empty but the other is not: the lift is armed and still has to wait.
    lift.Update(0.016f);
    EXPECT_TRUE(lift.WillRise());
    EXPECT_EQ(lift.State(), ELiftState::e_drop);
    b.OnTriggerExit(ColliderOf(car));
    lift.Update(0.016f);
    EXPECT_EQ(lift.State(), ELiftState::e_rise);
    // The delay starts counting in the frame that arms it.
    EXPECT_FLOAT_EQ(lift.DelayTime(), GameGlobal::LiftRiseDelayTime - 0.016f);
    // The counted time is now 0.016 + 0.05 = 0.066 s, and 0.106 s after the next call. The test
    // relies on the delay ending between the two; until then the parts stay triggers.
    lift.Update(0.05f);
    EXPECT_TRUE(a.GetCollider()->IsTrigger());  // still in the delay
    lift.Update(0.04f);
    EXPECT_FALSE(a.GetCollider()->IsTrigger());
    EXPECT_FALSE(b.GetCollider()->IsTrigger());
}

TEST_F(MapComponentTest, ThrownOrIdleCarDoesNotArmTheLift) {
    LiftObstacle& lift = AddLift({0.f});
    map->Init();
    UCar& car = AddCar({});
    lift.Lifts()[0]->OnTriggerEnter(ColliderOf(car));  // idle
    // An empty contact is enough to throw the car, whose state then has to keep the lift from
    // arming.
    car.AddCollisionForce(platform::Collision{});
    ASSERT_EQ(car.State(), ECarState::ecs_collision);
    lift.Lifts()[0]->OnTriggerEnter(ColliderOf(car));
    lift.Lifts()[0]->OnTriggerExit(ColliderOf(car));
    // A whole second is far more than the delay, so a lift armed by mistake would have risen.
    lift.Update(1.f);
    EXPECT_FALSE(lift.WillRise());
    EXPECT_EQ(lift.State(), ELiftState::e_drop);
}

TEST_F(MapComponentTest, ResetSinksARaisedOrRisingLiftAtOnceAndItCanBeArmedAgain) {
    LiftObstacle& lift = AddLift({0.f});
    map->Init();
    UCar& car = DrivingCar();
    // The first round resets the lift during its rise and the second after it. The second also
    // shows that a reset lift can be armed anew.
    for (int round = 0; round < 2; ++round) {
        // Arms the lift directly. No part has a car inside, so the first Update can start the
        // delay and the second can run it out.
        lift.OnTriggerAction(ColliderOf(car));
        lift.Update(0.016f);
        lift.Update(0.2f);                 // rise starts
        Frames(round == 0 ? 0.1f : 0.5f);  // half way up, then all the way
        EXPECT_GT(lift.GetTransform().LocalPosition().y, GameGlobal::LiftDropHeight);
        map->Init();
        EXPECT_FLOAT_EQ(lift.GetTransform().LocalPosition().y, GameGlobal::LiftDropHeight);
        EXPECT_TRUE(lift.Lifts()[0]->GetCollider()->IsTrigger());
        EXPECT_EQ(lift.State(), ELiftState::e_drop);
        Frames(0.3f);  // a stopped tween must not lift it again
        EXPECT_FLOAT_EQ(lift.GetTransform().LocalPosition().y, GameGlobal::LiftDropHeight);
    }
}

TEST_F(MapComponentTest, DrivingOverACoinCollectsItAndAResetBringsItBack) {
    Currency& coin = AddPickup(ECurrencyType::ect_coin, {0.f, kGround + 1.2f, 0.f});
    map->Init();
    DrivingCar();
    // 48 frames are enough for the car to come from z = -10 to the coin at z = 0.
    Frames(0.8f);
    EXPECT_EQ(LevelManager::Instance().CoinsCollected(), 1);
    // The coin is switched off and not destroyed, which is what lets Init bring it back.
    EXPECT_FALSE(coin.GetGameObject().ActiveSelf());
    map->Init();
    EXPECT_TRUE(coin.GetGameObject().ActiveSelf());
}

TEST_F(MapComponentTest, KeyGlowFollowsTheKeyAndReshownKeyJoinsTheSharedSpin) {
    Currency& key = AddPickup(ECurrencyType::ect_key, {3.f, 3.f, 4.f}, {0.f, 30.f, 0.f});
    Currency& coin = AddPickup(ECurrencyType::ect_coin, {-3.f, 3.f, 4.f});
    EXPECT_NEAR(key.GetTransform().LocalEulerAngles().y, 30.f, 1e-3f);
    ASSERT_NE(key.FxObj(), nullptr);
    EXPECT_EQ(coin.FxObj(), nullptr);
    const glm::vec3 glowAt = key.FxObj()->GetTransform().Position();
    // The glow sits one unit from the key along z: the key is at z = 4 and the glow at z = 3.
    EXPECT_NEAR(glm::distance(glowAt, glm::vec3(3.f, 3.f, 3.f)), 0.f, 1e-4f);

    // This car has no line and stands still. A pick-up, unlike a lift, does not ask whether the
    // car is driving.
    UCar& car = AddCar({});
    key.OnTriggerEnter(ColliderOf(car));
    EXPECT_EQ(LevelManager::Instance().KeysCollected(), 1);
    EXPECT_FALSE(key.GetGameObject().ActiveSelf());
    EXPECT_FALSE(key.FxObj()->ActiveSelf());

    Run(3);  // the coin keeps spinning and publishes its orientation
    const glm::vec3 shared = GameGlobal::CoinRotQuaEuler;
    EXPECT_NEAR(shared.y, coin.GetTransform().LocalEulerAngles().y, 1e-3f);
    // The hidden key missed some of the spin. On its return it takes over the published angle and
    // not its own 30 degrees, so the pick-ups turn in step.
    map->Init();
    EXPECT_TRUE(key.GetGameObject().ActiveSelf());
    EXPECT_TRUE(key.FxObj()->ActiveSelf());
    EXPECT_NEAR(key.GetTransform().LocalEulerAngles().y, shared.y, 1e-3f);

    // Init brings the key back but leaves the count alone, so the second pick-up makes it 2.
    key.OnTriggerEnter(ColliderOf(car));
    EXPECT_EQ(LevelManager::Instance().KeysCollected(), 2);
}

TEST_F(MapComponentTest, PickUpSpinsAtItsRateOnlyWhileTheGameRuns) {
    Currency& coin = AddPickup(ECurrencyType::ect_coin, {0.f, 3.f, 5.f});
    coin.Update(0.1f);
    EXPECT_NEAR(coin.GetTransform().LocalEulerAngles().y, GameGlobal::CoinRotSpeed * 0.1f, 1e-2f);
    GameGlobal::GamePause = true;
    // The expected angle is the same as before: a paused update must add nothing.
    coin.Update(0.1f);
    EXPECT_NEAR(coin.GetTransform().LocalEulerAngles().y, GameGlobal::CoinRotSpeed * 0.1f, 1e-2f);

    // Only objects on the layer "Car" collect.
    auto& stray = Box("Stray", {0.f, 3.f, 5.f}, {1.f, 1.f, 1.f}, "Default");
    coin.OnTriggerEnter(*stray.GetComponent<platform::Collider>());
    EXPECT_TRUE(coin.GetGameObject().ActiveSelf());
    EXPECT_EQ(LevelManager::Instance().CoinsCollected(), 0);
}

TEST_F(MapComponentTest, ContainerResetRestoresPoseWithoutMotion) {
    platform::GameObject* g = nullptr;
    ContainerObstacle* container = nullptr;
    {
        platform::Scene::BuildScope scope(Scene());
        g = &Scene().CreateObject("Container", mapObj);
        g->SetLayer(Layer("RigidbodyObs"));
        // The object starts unturned while the pose set below has 90 degrees, so the later angle
        // check proves that Init applies the rotation as well.
        g->GetTransform().SetLocalPosition({0.f, kGround + 1.3f, 5.f});
        g->AddComponent<platform::Rigidbody>();
        g->AddComponent<platform::BoxCollider>().SetSize({2.4f, 2.4f, 5.f});
        container = &g->AddComponent<ContainerObstacle>();
        container->SetInitPose({0.f, kGround + 1.3f, 5.f}, {0.f, 90.f, 0.f});
        map->AddContainerObstacle(container);
    }
    ASSERT_NE(container->GetRigidbody(), nullptr);
    // About 5.8 units per second for 10 frames would cover nearly one unit. The limit of 0.3
    // leaves room for friction.
    container->GetRigidbody()->SetVelocity({5.f, 0.f, 3.f});
    Run(10);
    EXPECT_GT(glm::distance(g->GetTransform().LocalPosition(), container->InitPosition()), 0.3f);
    map->Init();
    EXPECT_NEAR(glm::distance(g->GetTransform().LocalPosition(), container->InitPosition()), 0.f, 1e-4f);
    EXPECT_NEAR(g->GetTransform().LocalEulerAngles().y, 90.f, 1e-3f);
    // Moving the container back is not enough: with its old velocity it would slide off again.
    EXPECT_NEAR(glm::length(container->GetRigidbody()->Velocity()), 0.f, 1e-4f);
    // The body must not be left kinematic, or cars could no longer push it.
    EXPECT_FALSE(container->GetRigidbody()->IsKinematic());
}

TEST_F(MapComponentTest, BoxObstacleThrowsBackOnlyCars) {
    auto& boxObj = Box("Barrier", {0.f, kGround + 0.6f, 0.f}, {4.f, 1.2f, 1.f}, "Default");
    auto& box = boxObj.AddComponent<BoxObstacle>();
    UCar& car = DrivingCar();
    auto& stray = Box("Stray", {5.f, 3.f, 5.f}, {1.f, 1.f, 1.f}, "Car");  // on "Car" without a UCar
    platform::Collision other;
    other.gameObject = &stray;
    // The layer alone does not make a car. The box has to cope with an object on "Car" that has no
    // UCar.
    box.OnCollisionEnter(other);
    platform::Collision hit;
    hit.gameObject = &car.GetGameObject();
    box.OnCollisionEnter(hit);
    EXPECT_EQ(car.State(), ECarState::ecs_collision);
}

struct PointCase {
    EColorType color;
    // Covers both the start's marker and the parent of its particle, as seen after Show.
    bool markerShows;
    // State of the end's collider after Init; switched off, it cannot register a car.
    bool colliderShown;
    bool planeShown;
    // Whether ShowAchieveFx really switches the effect on for this colour.
    bool celebrates;
};

// The parameter is added to the map fixture, so each colour runs in a fresh scene.
class PointColourTest : public MapComponentTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(PointColourTest, PointsShowWhatTheirColourNeeds) {
    const PointCase& c = GetParam();
    auto& startObj = Scene().CreateObject("PointStart");
    auto& start = startObj.AddComponent<PointStart>();
    start.SetColorType(c.color);
    auto& marker = Scene().CreateObject("ClickObj", &startObj);
    auto& holder = Scene().CreateObject("ParticleRoot", &startObj);
    start.SetClickObj(&marker);
    start.SetParticle(&Scene().CreateObject("Particle", &holder).AddComponent<platform::ParticleSystem>());
    // Init must hide both objects whatever the colour, since they were created active.
    start.Init(nullptr);
    EXPECT_FALSE(marker.ActiveSelf());
    EXPECT_FALSE(holder.ActiveSelf());
    start.Show();
    EXPECT_EQ(marker.ActiveSelf(), c.markerShows);
    EXPECT_EQ(holder.ActiveSelf(), c.markerShows);
    start.Hide();
    EXPECT_FALSE(marker.ActiveSelf());

    auto& endObj = Scene().CreateObject("PointEnd");
    auto& end = endObj.AddComponent<PointEnd>();
    end.SetColorType(c.color);
    // The end is handed only its effect. It finds these two children by name, so "Collider" and
    // "Plane" have to match exactly.
    auto& collider = Scene().CreateObject("Collider", &endObj);
    auto& plane = Scene().CreateObject("Plane", &endObj);
    auto& fx = Scene().CreateObject("AchieveFx", &endObj);
    end.SetAchieveFx(&fx);
    end.Init(nullptr);
    EXPECT_FALSE(fx.ActiveSelf());
    EXPECT_EQ(collider.ActiveSelf(), c.colliderShown);
    EXPECT_EQ(plane.ActiveSelf(), c.planeShown);
    end.ShowAchieveFx();
    EXPECT_EQ(fx.ActiveSelf(), c.celebrates);
    end.HideAchieveFx();
    EXPECT_FALSE(fx.ActiveSelf());
}

// White has a working end but no start marker, the excavator has the reverse, and black shows
// nothing at all.
INSTANTIATE_TEST_SUITE_P(Colours, PointColourTest,
                         ::testing::Values(PointCase{EColorType::ect_red, true, true, true, true},
                                           PointCase{EColorType::ect_green, true, true, true, true},
                                           PointCase{EColorType::ect_white, false, false, true, true},
                                           PointCase{EColorType::ect_black, false, false, false, false},
                                           PointCase{EColorType::ect_excavator, true, false, false, false}),
                         [](const auto& p) { return std::string(ColorShortName(p.param.color)); });

}  // namespace
}  // namespace carline::test
