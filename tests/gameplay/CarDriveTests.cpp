/*
 * Checks how a car follows its line: when Move accepts a line, how it picks the next point, how it
 * turns, where and in which state it ends, and how a pause or a return to the start affects it.
 * The tests set the points of a line directly and let the engine tick, so no pointer input is
 * involved. Expected times rest on frames of 1/60 s. Tests that loop over cases either remove the
 * car after each one or give each car a lane of its own.
 */
#include <cmath>
#include <vector>

#include "CarSceneFixture.h"

namespace carline::test {
namespace {

using Points = std::vector<glm::vec3>;

class CarDriveTest : public CarSceneTest {
  protected:
    // Drives until the car leaves the driving state; false if it never does.
    bool DriveToEnd(UCar& car, int maxFrames = 300) {
        // The default of 300 frames is five seconds. Leaving the driving state for whatever reason
        // counts as the end, a collision included, so callers check the final state themselves.
        for (int i = 0; i < maxFrames && car.State() == ECarState::ecs_run; ++i)
            engine->Tick();
        return car.State() != ECarState::ecs_run;
    }
    static glm::vec3 At(float x, float z) { return {x, ULine::DrawHeight(EColorType::ect_red), z}; }
};

// The same car is used for both lines, which also shows that a refused Move leaves it idle and
// ready for a later one.
TEST_F(CarDriveTest, OnlyALineOfTwoPointsOrMoreStartsADrive) {
    UCar& car = AddCar({});
    car.Line()->SetPoints({At(0.f, -10.f)});
    car.Move();
    EXPECT_EQ(car.State(), ECarState::ecs_idle);
    EXPECT_EQ(car.RunPosCount(), 0);

    car.Line()->SetPoints({At(0.f, -10.f), At(0.f, -5.f)});
    car.Move();
    EXPECT_EQ(car.State(), ECarState::ecs_run);
    EXPECT_EQ(car.RunPosCount(), 2);
}

TEST_F(CarDriveTest, PointsCloserThanAThousandthArePassedOverWithoutATurn) {
    struct Case {
        float offset;  // sideways distance of the second point from the first
        bool skipped;
    };
    // The two offsets lie on either side of 0.001. The second point is straight to the side, so a
    // car that did not pass over it would have to face +x first.
    for (Case c : {Case{0.0009f, true}, Case{0.002f, false}}) {
        SCOPED_TRACE(c.offset);
        UCar& car = AddCar({});
        car.Line()->SetPoints({At(0.f, -10.f), At(c.offset, -10.f), At(0.f, 0.f)});
        car.Move();
        if (c.skipped) {
            // Straight on to the far point: no 90 degree turn for the tiny step.
            EXPECT_EQ(car.RunPosIndex(), 2);
            EXPECT_NEAR(car.RunDir().z, 1.f, 1e-4f);
            EXPECT_EQ(car.TurnTotalTime(), 0.f);
            EXPECT_NEAR(car.GetTransform().Forward().z, 1.f, 1e-4f);
        } else {
            // At 0.002 the second point counts, so the drive aims at index 1 and along +x,
            // although the way there is tiny.
            EXPECT_EQ(car.RunPosIndex(), 1);
            EXPECT_NEAR(car.RunDir().x, 1.f, 1e-4f);
        }
        car.Destroy();
        LevelManager::Instance().ForgetCars();
        Run(1);
    }
}

TEST_F(CarDriveTest, TheEndOfADriveParksOnlyOnALockedLineOrForAWhiteCar) {
    struct Case {
        EColorType color;
        bool locked;
        ECarState expected;
    };
    const Case cases[] = {
        {EColorType::ect_red, true, ECarState::ecs_arrive},
        {EColorType::ect_red, false, ECarState::ecs_stop},
        {EColorType::ect_white, false, ECarState::ecs_arrive},
        {EColorType::ect_black, false, ECarState::ecs_stop},
        {EColorType::ect_excavator, false, ECarState::ecs_stop},
    };
    // The cars stay in the scene after their row, so each gets a lane 4 units further on, from x =
    // -8 to x = 8. The lines end one unit to the right, at most at x = 9, which keeps the cars
    // clear of each other and of the road edge.
    float x = -8.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(ColorEnumName(c.color));
        SCOPED_TRACE(c.locked);
        UCar& car = AddCar({.color = c.color, .start = {x, kGround, -10.f}, .end = {x, kGround, 10.f}});
        // The guide is shared by the rows; a pointer left over from the previous car would
        // otherwise be taken for this one's.
        GuideManager::Instance().HideClickReset();
        // The line ends at z = 2 while the target is at z = 10, so parking cannot come from
        // reaching the target; it depends on the lock and the colour.
        car.Line()->SetPoints({At(x, -10.f), At(x, -4.f), At(x + 1.f, 2.f)});
        if (c.locked) car.Line()->Lock();
        car.Move();
        ASSERT_TRUE(DriveToEnd(car));
        EXPECT_EQ(car.State(), c.expected);
        // It stands on the last point of its line.
        EXPECT_NEAR(car.GetTransform().Position().x, x + 1.f, 1e-3f);
        EXPECT_NEAR(car.GetTransform().Position().z, 2.f, 1e-3f);
        // A car that stopped short is pointed at, except the excavator and
        // the black car, which the player cannot tap.
        EXPECT_EQ(GuideManager::Instance().ClickTarget() == EGuideClick::e_car,
                  c.expected == ECarState::ecs_stop && IsColorCar(c.color));
        x += 4.f;
    }
}

// The time of a turn is 2.25 divided by the angle in degrees, so small turns take longer: 2.25 /
// 45 = 0.05 s, but 2.25 / 2 = 1.125 s. Both 0.5 and 120 degrees give a time of 0, and the snaps
// flag tells them apart: the first leaves the heading alone, the second changes it at once.
TEST_F(CarDriveTest, TurnsSnapAbove90SkipBelow1ElseTake2Point25OverTheAngle) {
    struct Case {
        float degrees;
        bool snaps;
        float turnTime;
    };
    const Case cases[] = {
        {0.5f, false, 0.f},    {120.f, true, 0.f},   {45.f, false, 0.05f},
        {10.f, false, 0.225f}, {2.f, false, 1.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        UCar& car = AddCar({.start = {0.f, kGround, -5.f}});
        const float a = glm::radians(c.degrees);
        // The angle is measured from +z towards +x, hence the sine in x and the cosine in z.
        const glm::vec3 dir{std::sin(a), 0.f, std::cos(a)};
        const glm::vec3 from = At(0.f, -5.f);
        car.Line()->SetPoints({from, from + dir * 15.f});
        car.Move();
        const glm::vec3 forward = car.GetTransform().Forward();
        EXPECT_NEAR(car.TurnTotalTime(), c.turnTime, 1e-4f * c.turnTime + 1e-6f);
        if (c.snaps) {
            EXPECT_NEAR(glm::dot(forward, dir), 1.f, 1e-4f);
        } else {
            // The heading is untouched for now (up is +z).
            EXPECT_NEAR(forward.z, 1.f, 1e-5f);
        }
        // For 10 degrees this runs ceil(0.225 x 60) + 1 = 15 frames. The 2 degree turn would need
        // 68 frames, and the car reaches the end of its 15 unit line before that.
        if (c.turnTime > 0.f && c.turnTime < 0.5f) {
            Run(int(std::ceil(c.turnTime * 60.f)) + 1);
            EXPECT_EQ(car.TurnTime(), 0.f);
            EXPECT_NEAR(glm::dot(car.GetTransform().Forward(), dir), 1.f, 1e-4f);
        }
        car.Destroy();
        LevelManager::Instance().ForgetCars();
        Run(1);
    }
}

TEST_F(CarDriveTest, APausedGameFreezesDrivingCarsWhileTimersRun) {
    UCar& car = AddCar({.start = {0.f, kGround, -20.f}});
    car.Line()->SetPoints({At(0.f, -20.f), At(0.f, 20.f)});
    car.Move();
    Run(10);
    const glm::vec3 before = car.GetTransform().Position();
    const float left = car.RunSTime();
    ASSERT_GT(before.z, -20.f + 3.f);

    int fired = 0;
    // Due after 6 frames, so it fires within the 20 paused ones. A repeating timer would fire more
    // than once in that time; the count of 1 shows it does not.
    TimerManager::Instance().AddTimer(0.1f, false, 0, [&](std::vector<std::any>) { ++fired; });
    // The flag is global and must be cleared again. The checks up to that point are EXPECT, so a
    // failing one does not leave the test with the game still paused.
    GameGlobal::GamePause = true;
    Run(20);
    // Only the physics of the still falling car may nudge it.
    EXPECT_NEAR(car.GetTransform().Position().z, before.z, 1e-3f);
    EXPECT_FLOAT_EQ(car.RunSTime(), left);
    EXPECT_EQ(car.State(), ECarState::ecs_run);
    EXPECT_EQ(fired, 1);

    GameGlobal::GamePause = false;
    Run(10);
    // Measured from the position before the pause, so exactly ten frames of travel means that the
    // paused frames were not caught up.
    EXPECT_NEAR(car.GetTransform().Position().z - before.z, 10.f * GameGlobal::MoveSpeed / 60.f, 1e-3f);
}

TEST_F(CarDriveTest, ReturningToTheStartResetsThePoseAndOptionallyTheLine) {
    UCar& car = AddCar({.start = {2.f, kGround, -10.f}});
    car.Line()->SetPoints({At(2.f, -10.f), At(2.f, 0.f), At(8.f, 0.f)});
    car.Move();
    Run(30);
    // Makes sure the car has really left its start, since the checks below would pass for a car
    // that never moved.
    ASSERT_NE(car.GetTransform().Position().z, -10.f);

    car.RegressionStartPoint(false);
    EXPECT_EQ(car.State(), ECarState::ecs_idle);
    EXPECT_EQ(car.GetTransform().Position(), glm::vec3(2.f, kGround, -10.f));
    EXPECT_NEAR(car.GetTransform().Forward().z, 1.f, 1e-5f);
    EXPECT_EQ(car.Line()->PointCount(), 3);

    // The car is already at its start, so this second call differs just in the line, which is now
    // cleared together with the points of the drive.
    car.RegressionStartPoint(true);
    EXPECT_EQ(car.Line()->PointCount(), 0);
    EXPECT_EQ(car.RunPosCount(), 0);
}

}  // namespace
}  // namespace carline::test
