/*
 * Plays real level maps by ticking the engine and checks how they end, in a win or in a crash.
 * Build creates the session, hangs it on a component that updates it each frame, and loads the
 * map; a test then gives cars their paths, calls Move and ticks until the outcome shows or a frame
 * limit is reached. The parameterized test plays the same two ways again while a log on the level
 * bus counts which car reported what. Paths must be set before Move, and the log must exist before
 * the cars start.
 */
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessGameFixture.h"
#include "gameplay/car/UCar.h"
#include "gameplay/car/ULine.h"
#include "gameplay/fuel/GasManager.h"
#include "gameplay/guide/GuideManager.h"
#include "gameplay/level/LevelEvents.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/LevelSession.h"
#include "gameplay/support/GameGlobal.h"
#include "gameplay/support/GameplayComponents.h"
#include "gameplay/support/TimerManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace carline::test {

// Ticks a session every frame, as the level scene does.
class SessionDriver : public platform::Component {
  public:
    // The pointer is filled in after the component has been added, so it can be null until then.
    void Update(float dt) override {
        if (session) session->Update(dt);
    }
    // Not owned: the fixture holds the session and has to keep it alive for as long as the engine
    // ticks this component.
    LevelSession* session = nullptr;
};

// A level session built from one of the game's maps and nothing else: no
// level scene, no HUD. Cars are given their paths and driven.
class SessionPlayTest : public HeadlessGameTest {
  protected:
    // The engine comes first because the gameplay components are registered with the registry it
    // owns.
    void SetUp() override {
        StartEngine(5);
        RegisterGameplayComponents(engine->Components());
    }
    // The session is ended and freed before the base class tears down. It is null when a test
    // stopped before calling Build.
    void TearDown() override {
        if (session) session->End();
        session.reset();
        HeadlessGameTest::TearDown();
    }

    // The map of `level` with its cars, its guide paths and a full tank.
    LevelManager& Build(int level) {
        // Call Build once per test: a second call would free the session that the first driver
        // still points to.
        session = std::make_unique<LevelSession>();
        auto& driver = engine->ActiveScene().CreateObject("Driver").AddComponent<SessionDriver>();
        driver.session = session.get();
        LevelManager& lm = session->Level();
        lm.BeginLevel(level);
        lm.CreateLevelMap(level);
        lm.CreateOperableCar();
        lm.LoadMapGuidePaths(level);
        // With this much fuel, a car that stops does so because of its path or a crash and not
        // because of an empty tank.
        session->Fuel().FillTank(1000.f);
        return lm;
    }

    // The cars keep the level's order, which the crash tests rely on when they take the first as
    // the runner and the second as its obstacle. The level still owns them.
    static std::vector<UCar*> ColourCars(const LevelManager& lm) {
        std::vector<UCar*> cars;
        for (UCar* car : lm.Cars())
            if (car->IsColor()) cars.push_back(car);
        return cars;
    }

    // The path a player draws: points at the line's height, locked when it
    // ends on the car's target.
    static void GivePath(UCar& car, const std::vector<glm::vec3>& points, bool toTarget) {
        ULine* line = car.Line();
        // A fatal assertion leaves only this helper, not the test that called it, and it requires
        // the function to return void.
        ASSERT_NE(line, nullptr);
        // Only x and z of each point are kept. The height is replaced by the one for the car's
        // colour, so callers can pass guide points or car positions as they are.
        std::vector<glm::vec3> drawn;
        for (glm::vec3 p : points)
            drawn.emplace_back(p.x, ULine::DrawHeight(car.ColorType()), p.z);
        line->SetPoints(drawn);
        if (toTarget) line->Lock();
    }

    // Needs the guide paths to be loaded, which Build does, since the pointer is dereferenced
    // unchecked. The result refers to the level's own data, and a colour without a case of its own
    // gets the red paths.
    static const std::vector<GPath>& GuideOf(const LevelManager& lm, EColorType color) {
        const GuidePath& g = *lm.MapGuidePath();
        switch (color) {
            case EColorType::ect_yellow:
                return g.PositionsYellow;
            case EColorType::ect_green:
                return g.PositionsGreen;
            case EColorType::ect_blue:
                return g.PositionsBlue;
            default:
                return g.PositionsRed;
        }
    }

    std::unique_ptr<LevelSession> session;
};

TEST_F(SessionPlayTest, CarsDrivenAlongTheirGuidePathsWinTheLevel) {
    LevelManager& lm = Build(1);
    const std::vector<UCar*> cars = ColourCars(lm);
    ASSERT_FALSE(cars.empty());
    for (UCar* car : cars) {
        std::vector<glm::vec3> points;
        for (const GPath& p : GuideOf(lm, car->ColorType()))
            points.push_back(p.ToVector());
        ASSERT_GE(points.size(), 2u);
        GivePath(*car, points, true);
    }
    // No tick runs between giving the paths and these calls, so the cars all set off in the same
    // frame.
    for (UCar* car : cars)
        car->Move();
    // The limit turns a level that is never won into a failed expectation instead of an endless
    // loop.
    for (int frame = 0; frame < 1200 && !lm.IsVictory(); ++frame)
        engine->Tick();
    EXPECT_TRUE(lm.IsVictory());
    for (UCar* car : cars)
        EXPECT_EQ(car->State(), ECarState::ecs_arrive);
    EXPECT_EQ(lm.ImpactTime(), 0);
    EXPECT_FALSE(lm.IsStoppedShort());
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SessionPlayTest, ACarDrivenIntoAnotherThrowsBothAndOffersTheReset) {
    LevelManager& lm = Build(2);
    const std::vector<UCar*> cars = ColourCars(lm);
    ASSERT_GE(cars.size(), 2u);
    UCar& runner = *cars[0];
    UCar& standing = *cars[1];
    const glm::vec3 from = runner.GetTransform().Position();
    const glm::vec3 to = standing.GetTransform().Position();
    // The path runs straight through the other car's position, by way of the midpoint: from (0, 0,
    // 0) to (4, 0, 2) that is (2, 0, 1). It stays unlocked because it does not end on the runner's
    // target.
    GivePath(runner, {from, (from + to) * 0.5f, to}, false);
    runner.Move();
    ASSERT_EQ(runner.State(), ECarState::ecs_run);
    for (int frame = 0; frame < 600 && runner.State() == ECarState::ecs_run; ++frame)
        engine->Tick();
    // The loop stops on the runner's state alone; the extra frames leave time for the standing car
    // and the level to follow.
    engine->RunFrames(5);
    EXPECT_EQ(runner.State(), ECarState::ecs_collision);
    EXPECT_EQ(standing.State(), ECarState::ecs_collision);
    EXPECT_GE(lm.ImpactTime(), 1);
    EXPECT_FALSE(lm.CollisionEffectPoints().empty());
    // This is the level's own flag. The IntoAnother case below expects no CarStoppedShort report
    // from either car in such a crash.
    EXPECT_TRUE(lm.IsStoppedShort());
    EXPECT_FALSE(lm.IsVictory());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Every car report on the level bus, counted by event and car.
class CarEventLog {
  public:
    CarEventLog() {
        // These four events pass just the car, so one handler serves them all; it captures the
        // event by value because the loop variable is gone when it runs.
        for (ELevelEvent event : {ELevelEvent::CarArrived, ELevelEvent::CarThrown,
                                  ELevelEvent::CarStoppedShort, ELevelEvent::CarDriveEnded})
            Keep(event, LevelEvents::Instance().AddEvent(event, [this, event](UCar* car) {
                ++counts[{event, car}];
            }));
        // A crash also passes a position, the other car and whether the reset is offered, so it
        // needs a handler of its own.
        Keep(ELevelEvent::CarCrashed,
             LevelEvents::Instance().AddEvent(ELevelEvent::CarCrashed,
                                              [this](UCar* car, glm::vec3, UCar* other, bool offerReset) {
                                                  ++counts[{ELevelEvent::CarCrashed, car}];
                                                  crashedInto[car] = other;
                                                  if (!offerReset) ++resetWithheld;
                                              }));
    }
    // The bus is shared and its handlers point into this object, so they must be removed before it
    // goes away.
    ~CarEventLog() {
        for (const auto& [event, id] : mIds)
            LevelEvents::Instance().RemoveEvent(event, id);
    }
    // A copy would hold the same listener ids and remove them a second time, while the handlers
    // went on counting in the original.
    CarEventLog(const CarEventLog&) = delete;
    CarEventLog& operator=(const CarEventLog&) = delete;

    int Count(ELevelEvent event, UCar* car) const {
        // Looking the pair up without inserting keeps the method const; an event the car never
        // reported counts as 0.
        auto it = counts.find({event, car});
        return it == counts.end() ? 0 : it->second;
    }

    std::map<std::pair<ELevelEvent, UCar*>, int> counts;
    std::map<UCar*, UCar*> crashedInto;
    int resetWithheld = 0;

  private:
    void Keep(ELevelEvent event, EventListenerId id) { mIds.emplace_back(event, id); }
    std::vector<std::pair<ELevelEvent, EventListenerId>> mIds;
};

// How often each driven car reports an event in one way of playing a level.
struct CarEventCase {
    const char* name;
    bool crash;  // the first car driven into the second, else all along their guide paths
    // The counts apply to each driven car, not to all of them together.
    int arrived, thrown, crashed, stoppedShort, driveEnded;
};

class SessionCarEventTest : public SessionPlayTest, public ::testing::WithParamInterface<CarEventCase> {};

TEST_P(SessionCarEventTest, EachCarReportsWhatHappened) {
    const CarEventCase& c = GetParam();
    LevelManager& lm = Build(c.crash ? 2 : 1);
    std::vector<UCar*> cars = ColourCars(lm);
    ASSERT_GE(cars.size(), c.crash ? 2u : 1u);
    // Created after Build and before the first Move, so reports made while the map loads are left
    // out and those from the drive are counted.
    CarEventLog log;
    if (c.crash) {
        // Keeps just the runner and the car it hits, so the checks per car and the total below
        // cover exactly these two.
        cars.resize(2);
        const glm::vec3 from = cars[0]->GetTransform().Position();
        const glm::vec3 to = cars[1]->GetTransform().Position();
        GivePath(*cars[0], {from, (from + to) * 0.5f, to}, false);
        cars[0]->Move();
        for (int frame = 0; frame < 600 && cars[0]->State() == ECarState::ecs_run; ++frame)
            engine->Tick();
        engine->RunFrames(5);
    } else {
        for (UCar* car : cars) {
            std::vector<glm::vec3> points;
            for (const GPath& p : GuideOf(lm, car->ColorType()))
                points.push_back(p.ToVector());
            GivePath(*car, points, true);
        }
        for (UCar* car : cars)
            car->Move();
        for (int frame = 0; frame < 1200 && !lm.IsVictory(); ++frame)
            engine->Tick();
    }
    for (UCar* car : cars) {
        SCOPED_TRACE(ColorEnumName(car->ColorType()));
        EXPECT_EQ(log.Count(ELevelEvent::CarArrived, car), c.arrived);
        EXPECT_EQ(log.Count(ELevelEvent::CarThrown, car), c.thrown);
        EXPECT_EQ(log.Count(ELevelEvent::CarCrashed, car), c.crashed);
        EXPECT_EQ(log.Count(ELevelEvent::CarStoppedShort, car), c.stoppedShort);
        EXPECT_EQ(log.Count(ELevelEvent::CarDriveEnded, car), c.driveEnded);
    }
    // No car other than the driven ones reports anything.
    const int perCar = c.arrived + c.thrown + c.crashed + c.stoppedShort + c.driveEnded;
    // In the crash case each car reports 2 events, one throw and one crash, so two cars make 4; a
    // report from a third car would raise the total and fail the test.
    int total = 0;
    for (const auto& entry : log.counts)
        total += entry.second;
    EXPECT_EQ(total, perCar * int(cars.size()));
    if (c.crash) {
        // Each side of the crash names the other, and the reset is offered.
        EXPECT_EQ(log.crashedInto[cars[0]], cars[1]);
        EXPECT_EQ(log.crashedInto[cars[1]], cars[0]);
        EXPECT_EQ(log.resetWithheld, 0);
    }
}

// A winning car arrives once and ends its drive once. In a crash both cars are thrown and crash
// once, and neither reports an arrival or the end of a drive.
const CarEventCase kCarEventCases[] = {
    {"GuidePathsWin", false, 1, 0, 0, 0, 1},
    {"IntoAnother", true, 0, 1, 1, 0, 0},
};

// The case names become part of the test names, so they must be unique and made only of characters
// that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Plays, SessionCarEventTest, ::testing::ValuesIn(kCarEventCases),
                         [](const ::testing::TestParamInfo<CarEventCase>& row) { return row.param.name; });

}  // namespace carline::test
