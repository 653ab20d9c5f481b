/*
 * Checks what a contact does to a car: whether it is thrown, in which direction and how hard, and
 * what follows from that, such as the reset button, the impact count, the crash effect and the
 * fire. Most tests bring a car into a state with Into and then hand a built contact to
 * OnCollisionEnter themselves, so the outcome depends on the rule and not on how the physics finds
 * contacts. One test lets two cars really drive into each other. Level counters and the HUD
 * outlive a single contact, so the table test notes or resets them just before it.
 */
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "CarSceneFixture.h"

namespace carline::test {
namespace {

constexpr glm::vec3 kUp{0.f, 1.f, 0.f};

class CarContactTest : public CarSceneTest {
  protected:
    // Uses the red line's draw height whatever the colour of the car; these tests place their
    // paths by x and z.
    static glm::vec3 At(float x, float z) { return {x, ULine::DrawHeight(EColorType::ect_red), z}; }

    // Puts a car into a state the way the game does.
    void Into(UCar& car, ECarState state) {
        // A line straight ahead, so the drive keeps the car's heading.
        const glm::vec3 s = car.StartPosition();
        // The line follows the car's present forward, not a fixed axis: a car at z = -10 facing +z
        // gets points at z = -10 and z = 10, while one facing +x gets a line along +x.
        const glm::vec3 ahead = s + car.GetTransform().Forward() * 20.f;
        car.Line()->SetPoints({At(s.x, s.z), At(ahead.x, ahead.z)});
        // Stop is called on a car that is already driving, so the stopped state is reached through
        // a drive. Parking and throwing are entered directly, without a drive before them.
        switch (state) {
            case ECarState::ecs_idle:
                break;
            case ECarState::ecs_run:
                car.Move();
                break;
            case ECarState::ecs_stop:
                car.Move();
                car.Stop();
                break;
            case ECarState::ecs_arrive:
                car.ReachTheEnd();
                break;
            case ECarState::ecs_collision:
                // The object behind this throw is a bare one without a layer, collider or body. It
                // stays in the scene afterwards.
                car.AddCollisionForce(ContactWith(Scene().CreateObject("Box"), s));
                break;
        }
        // A fatal assertion needs a function that returns void and leaves just this helper; the
        // calling test runs on after a failure here.
        ASSERT_EQ(car.State(), state);
    }

    // Builds a contact with a single point and an upward normal. The collision refers to the
    // object by pointer, so the object must outlive the call it is passed to. Its collider and
    // body are looked up on the object itself, so a plain box brings no rigidbody.
    static platform::Collision ContactWith(platform::GameObject& other, glm::vec3 point) {
        platform::Collision c;
        c.gameObject = &other;
        c.collider = other.GetComponent<platform::Collider>();
        c.rigidbody = other.GetComponent<platform::Rigidbody>();
        c.contacts.push_back({point, {0.f, 1.f, 0.f}, 0.f});
        return c;
    }

    // The car's own sound, from the game's real assets.
    void CopyCarSound() {
        // Binary mode keeps the bytes of the sound unchanged on each platform. If the file cannot
        // be opened the iterators are equal at once and an empty asset is written, with no error
        // at this point.
        std::ifstream in(platform::AssetReader::FindFolder() / "Audio/Car_Fire.ogg", std::ios::binary);
        WriteAsset("Audio/Car_Fire.ogg", std::string(std::istreambuf_iterator<char>(in), {}));
    }

    // Floating cars (no gravity) so an impulse is the only motion.
    UCar& FloatingCar(glm::vec3 start, EDirection dir = EDirection::edir_up) {
        // The target lies 20 units along +z whatever the direction of the car; the heading comes
        // from dir alone.
        return AddCar(
            {.dir = dir, .start = start, .end = start + glm::vec3(0.f, 0.f, 20.f), .gravity = false});
    }
};

// Each row puts two cars into their states, delivers one contact to the first car and compares its
// velocity before and after. The second car never receives the contact, so a throw adds one
// impact, not two.
TEST_F(CarContactTest, ACarContactThrowsByTheTableOfBothCarsStates) {
    enum class Dir { OtherForward, AwayFromContact, MinusOwnForward, None };
    struct Case {
        const char* name;
        ECarState self;
        std::optional<ECarState> other;  // empty: an object on "Car" without a car
        Dir dir;
        // Whether the impulse acts at the contact point instead of the car's position. The test
        // sees the difference as spin.
        bool atContactPoint;
        // Kept apart from dir because the two can differ: touching a body without a car changes
        // the state and shows the reset button, yet gives no push.
        bool thrown;
    };
    const Case cases[] = {
        {"idle hit by a driver", ECarState::ecs_idle, ECarState::ecs_run, Dir::OtherForward, false, true},
        {"stopped touched by a standing car", ECarState::ecs_stop, ECarState::ecs_idle, Dir::AwayFromContact,
         false, true},
        {"driver hits a driver", ECarState::ecs_run, ECarState::ecs_run, Dir::OtherForward, true, true},
        {"driver hits a stopped car", ECarState::ecs_run, ECarState::ecs_stop, Dir::MinusOwnForward, true,
         true},
        {"driver hits a parked car", ECarState::ecs_run, ECarState::ecs_arrive, Dir::MinusOwnForward, true,
         true},
        {"idle touches a car body without a car", ECarState::ecs_idle, std::nullopt, Dir::None, false, true},
        {"parked car is never thrown", ECarState::ecs_arrive, ECarState::ecs_run, Dir::None, false, false},
        {"thrown car is not thrown again", ECarState::ecs_collision, ECarState::ecs_run, Dir::None, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // AddCar enters its cars in the level's list, so the list is reset before the cars of this
        // row join it.
        LevelManager::Instance().ForgetCars();
        UCar& self = FloatingCar({0.f, kGround, -10.f});
        // The other car points along +x, so its heading differs from ours.
        UCar* other = nullptr;
        platform::GameObject* otherObj = nullptr;
        if (c.other) {
            other = &FloatingCar({3.f, kGround, -10.f}, EDirection::edir_right);
            otherObj = &other->GetGameObject();
        } else {
            otherObj = &Box("CarBody", {3.f, 10.f, -10.f}, {1.f, 1.f, 1.f}, "Car");
        }
        Run(2);
        Into(self, c.self);
        if (other) Into(*other, *c.other);
        // Contacts arrive inside a physics step, with the bodies where the cars are.
        platform::PhysicsWorld::For(Scene()).SyncTransforms();
        platform::Rigidbody& rb = *self.GetRigidbody();
        const glm::vec3 velBefore = rb.Velocity();
        // Read after Into, because bringing a car into the thrown state may itself count as an
        // impact. The button is hidden at this point for the same reason, so that both checks
        // below concern this one contact.
        const int impactsBefore = LevelManager::Instance().ImpactTime();
        hud->HideBtnReset();
        const glm::vec3 pos = self.GetTransform().Position();
        // The offset (0.6, 0, 0.8) has length 1, so the direction away from the contact is exactly
        // (-0.6, 0, -0.8). It is off both axes, which keeps it distinct from either car's heading.
        const glm::vec3 contact = pos + glm::vec3(0.6f, 0.f, 0.8f);  // ahead and to the right

        self.OnCollisionEnter(ContactWith(*otherObj, contact));

        const glm::vec3 dv = rb.Velocity() - velBefore;
        glm::vec3 dir(0.f);
        switch (c.dir) {
            case Dir::OtherForward:
                dir = {1.f, 0.f, 0.f};
                break;
            case Dir::AwayFromContact:
                dir = glm::normalize(glm::vec3(-0.6f, 0.f, -0.8f));
                break;
            case Dir::MinusOwnForward:
                dir = {0.f, 0.f, -1.f};
                break;
            case Dir::None:
                break;
        }
        if (c.dir == Dir::None) {
            // Holds for cars that are not thrown and also for the one that is thrown without a
            // push: no change of velocity and no impact counted.
            EXPECT_NEAR(glm::length(dv), 0.f, 1e-5f);
            EXPECT_EQ(LevelManager::Instance().ImpactTime(), impactsBefore);
        } else {
            // Unit mass: the velocity change is the impulse (dir + up) x 6.
            const glm::vec3 expected = (dir + kUp) * GameGlobal::CarCollisionForce;
            EXPECT_NEAR(glm::distance(dv, expected), 0.f, 1e-3f);
            EXPECT_EQ(LevelManager::Instance().ImpactTime(), impactsBefore + 1);
            // Off-centre pushes spin the car; pushes at its position do not.
            EXPECT_EQ(glm::length(rb.AngularVelocity()) > 1e-3f, c.atContactPoint);
        }
        if (c.thrown) {
            EXPECT_EQ(self.State(), ECarState::ecs_collision);
            EXPECT_TRUE(hud->mBtnResetShown);
        } else {
            EXPECT_EQ(self.State(), c.self);
            EXPECT_FALSE(hud->mBtnResetShown);
        }
        self.Destroy();
        if (other) other->Destroy();
        Run(1);
    }
}

// Runs the whole path from drive to physics contact to throw, with no contact built by hand. Both
// cars start 8 units from the crossing on lines of equal length, which makes them arrive together.
TEST_F(CarContactTest, TwoCarsMeetingHeadOnAreThrownAlongTheOthersHeading) {
    // Red drives +z and yellow +x; both reach the crossing at the same time.
    UCar& red = AddCar({.start = {0.f, kGround, -8.f}, .end = {0.f, kGround, 20.f}});
    UCar& yellow = AddCar({.color = EColorType::ect_yellow,
                           .dir = EDirection::edir_right,
                           .start = {-8.f, kGround, 0.f},
                           .end = {20.f, kGround, 0.f}});
    Run(60);  // both have landed
    red.Line()->SetPoints({At(0.f, -8.f), At(0.f, 8.f)});
    yellow.Line()->SetPoints({At(-8.f, 0.f), At(8.f, 0.f)});
    red.Move();
    yellow.Move();
    // Ends as soon as neither car is driving, so the velocities are read soon after the throw,
    // before gravity has used up the upward part. The limit of 40 frames keeps a miss from looping
    // forever; the assertions below then report it.
    for (int i = 0; i < 40 && (red.State() == ECarState::ecs_run || yellow.State() == ECarState::ecs_run);
         ++i)
        engine->Tick();
    ASSERT_EQ(red.State(), ECarState::ecs_collision);
    ASSERT_EQ(yellow.State(), ECarState::ecs_collision);
    // Each car counts its own throw, hence 2, although the pair shares a single crash effect.
    EXPECT_EQ(LevelManager::Instance().ImpactTime(), 2);
    // Thrown sideways along the other's heading, and upwards.
    const glm::vec3 redV = red.GetRigidbody()->Velocity();
    const glm::vec3 yellowV = yellow.GetRigidbody()->Velocity();
    // Red was driving along z, so its speed along x comes from yellow's heading. The bound of 2 is
    // well below the impulse of 6, as the physics step acts on the touching bodies too.
    EXPECT_GT(redV.x, 2.f) << redV.x << "," << redV.z;
    EXPECT_GT(yellowV.z, 2.f) << yellowV.x << "," << yellowV.z;
    EXPECT_GT(redV.y, 0.f);
    EXPECT_GT(yellowV.y, 0.f);
    EXPECT_TRUE(hud->mBtnResetShown);
    // Both sides report the same contact: one crash effect.
    EXPECT_EQ(LevelManager::Instance().CollisionEffectPoints().size(), 1u);
}

TEST_F(CarContactTest, ObstaclesThrowCarsBackWithResetAndPauseTheExcavator) {
    UCar& car = FloatingCar({0.f, kGround, -10.f});
    Run(2);
    platform::GameObject& box = Box("BoxObstacle", {0.f, kGround, -8.f}, {1.f, 1.f, 1.f}, "RigidbodyObs");
    Into(car, ECarState::ecs_run);
    car.OnCollisionEnter(ContactWith(box, {0.f, kGround, -9.f}));
    EXPECT_EQ(car.State(), ECarState::ecs_collision);
    const glm::vec3 v = car.GetRigidbody()->Velocity();
    // Backwards within 30 degrees of straight back, and up.
    EXPECT_NEAR(v.y, GameGlobal::CarCollisionForce, 1e-3f);
    // The cosine of 30 degrees is about 0.866, so with a force of 6 the speed along z must be
    // below about -5.2. The exact angle within that cone is left open.
    EXPECT_LT(v.z, -GameGlobal::CarCollisionForce * std::cos(glm::radians(30.f)) + 1e-3f);
    // Thrown off the road it can only go back to its start.
    EXPECT_TRUE(hud->mBtnResetShown);
    EXPECT_TRUE(car.PointStart()->ClickObj()->ActiveSelf());

    UCar& excavator = AddCar({.color = EColorType::ect_excavator,
                              .start = {-6.f, kGround, -10.f},
                              .end = {-6.f, kGround, 10.f},
                              .gravity = false});
    Into(excavator, ECarState::ecs_run);
    // The same box is reused although it stands at x = 0; the handler is given the contact point
    // directly, so the two need not touch. The excavator pauses instead of being thrown.
    excavator.OnCollisionEnter(ContactWith(box, {-6.f, kGround, -9.f}));
    EXPECT_EQ(excavator.State(), ECarState::ecs_stop);
    // The wait of 0.02 s is longer than one frame of 1/60 s and shorter than two (0.033 s), so two
    // frames are enough for it to drive again.
    EXPECT_FLOAT_EQ(excavator.WaitExcavatorRb(), 0.02f);
    Run(2);
    EXPECT_EQ(excavator.State(), ECarState::ecs_run);
}

// Follows the fire along a time line counted from the landing: at 25 frames (0.42 s) there is no
// effect, at 35 (0.58 s) it burns without sound, and at 70 (1.17 s) the sound plays as well.
TEST_F(CarContactTest, AThrownCarCatchesFireHalfASecondAfterLandingTillReset) {
    // The effect is loaded by this path, so a prefab with nothing but a name is enough to give the
    // car an effect object.
    WriteAsset("Effect/Prefabs_3d/3D_03_Car_explosion.prefab.json", R"({"name":"Fire"})");
    CopyCarSound();
    UCar& car = FloatingCar({0.f, kGround, -10.f});
    Run(2);
    platform::GameObject& road = *Scene().Find("RoadA");

    car.OnCollisionEnter(ContactWith(road, car.GetTransform().Position()));
    EXPECT_FALSE(car.BombFire()) << "a car that was not thrown does not burn";

    Into(car, ECarState::ecs_collision);
    car.OnCollisionEnter(ContactWith(road, car.GetTransform().Position()));
    EXPECT_TRUE(car.BombFire());
    Run(25);
    EXPECT_EQ(car.BombFireFx(), nullptr);
    Run(10);
    ASSERT_NE(car.BombFireFx(), nullptr);
    // As a child of the car the fire moves along with it.
    EXPECT_EQ(car.BombFireFx()->GetGameObject().Parent(), &car.GetGameObject());
    EXPECT_FALSE(car.AudioPlaying());
    Run(35);
    EXPECT_TRUE(car.AudioPlaying());

    // Going back has to end all three parts: the burning flag, the effect object and the sound.
    car.RegressionStartPoint(false);
    EXPECT_FALSE(car.BombFire());
    EXPECT_EQ(car.BombFireFx(), nullptr);
    EXPECT_FALSE(car.AudioPlaying());
}

TEST_F(CarContactTest, AFireThatWasDueAfterTheCarWentBackNeverStarts) {
    WriteAsset("Effect/Prefabs_3d/3D_03_Car_explosion.prefab.json", R"({"name":"Fire"})");
    UCar& car = FloatingCar({0.f, kGround, -10.f});
    Run(2);
    Into(car, ECarState::ecs_collision);
    // Starts the countdown directly, without a landing. The car goes back in the same frame, and
    // the 60 frames that follow are a full second, well past the half second at which the fire
    // would have appeared.
    car.TriggerBombFire();
    car.RegressionStartPoint(false);
    Run(60);
    EXPECT_EQ(car.BombFireFx(), nullptr);
    EXPECT_FALSE(car.BombFire());
}

}  // namespace
}  // namespace carline::test
