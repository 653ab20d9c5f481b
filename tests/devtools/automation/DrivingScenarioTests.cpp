#include <algorithm>
#include <cmath>

#include "AutomationFixture.h"

namespace carline::test {

using platform::Json;

namespace {

float X(const Json& p) {
    return p[0].get<float>();
}
float Z(const Json& p) {
    return p[2].get<float>();
}

// First frame (counted from now) at which `test` holds for the state, or -1.
template <class Test>
int FramesUntil(AutomationTest& t, Json (AutomationTest::*state)(), int limit, Test test) {
    for (int frame = 0; frame < limit; ++frame) {
        if (test((t.*state)())) return frame;
        t.Step1();
    }
    return -1;
}

}  // namespace

class DrivingScenario : public AutomationTest {};

// Red drives north while blue turns onto red's road and comes south: both
// are thrown, the reset button shows, each burns half a second after it
// lands, and the reset puts them back on their starts with cleared lines
// and the fuel refunded.
TEST_F(DrivingScenario, HeadOnCrashThrowsBurnsAndResets) {
    Ok({{"cmd", "level"}, {"n", 2}});
    const Json before = State();
    Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{0, 16}}}});
    Ok({{"cmd", "draw"}, {"color", "blue"}, {"points", {{0, 0}, {0, -14}}}});

    const int crash = FramesUntil(*this, &AutomationTest::State, 120, [](const Json& s) {
        return CarOf(s, "red")["state"] == "ecs_collision" && CarOf(s, "blue")["state"] == "ecs_collision";
    });
    ASSERT_GE(crash, 0) << "the cars never met";
    Json state = State();
    EXPECT_EQ(state["hud"]["reset_button"], true);
    EXPECT_EQ(state["victory"], false);

    // Per car: the frame it lands (fire armed) and the frame the flames show.
    std::map<std::string, int> landed, burning;
    for (int frame = 0; frame < 240 && burning.size() < 2; ++frame) {
        for (const Json& car : state["cars"]) {
            const std::string colour = car["color"];
            if (car["fire"] == true && !landed.count(colour)) landed[colour] = frame;
            if (car["burning"] == true && !burning.count(colour)) burning[colour] = frame;
        }
        Step1();
        state = State();
    }
    for (const char* colour : {"red", "blue"}) {
        ASSERT_TRUE(landed.count(colour) && burning.count(colour)) << colour << " never burned";
        EXPECT_GT(landed[colour], 3) << colour << " caught fire in the air";
        EXPECT_NEAR(burning[colour] - landed[colour], 30, 2) << colour;
    }

    Ok({{"cmd", "reset"}});
    state = State();
    for (const char* colour : {"red", "blue"}) {
        const Json car = CarOf(state, colour), start = CarOf(before, colour);
        EXPECT_EQ(car["state"], "ecs_idle") << colour;
        EXPECT_NEAR(X(car["position"]), X(start["position"]), 0.05f) << colour;
        EXPECT_NEAR(Z(car["position"]), Z(start["position"]), 0.05f) << colour;
        EXPECT_EQ(car["line"], Json::array()) << colour;
        EXPECT_EQ(car["burning"], false) << colour;
    }
    EXPECT_EQ(state["hud"]["reset_button"], false);
    EXPECT_FLOAT_EQ(state["gas"]["current"].get<float>(), state["gas"]["total"].get<float>());
    EXPECT_EQ(Send({{"cmd", "reset"}})["ok"], false) << "the button is hidden again";
}

// A finger that leaves the road drags the path along the road's edge
// instead of onto the terrain.
TEST_F(DrivingScenario, PathDraggedOffTheRoadFollowsItsEdge) {
    Ok({{"cmd", "level"}, {"n", 1}});  // road x in [-4, 4]
    Json drawn = Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{0, -8}, {9, -4}, {9, 4}}}});
    EXPECT_EQ(drawn["locked"], false);
    const Json line = CarOf(State(), "red")["line"];
    int onEdge = 0;
    for (const Json& p : line) {
        EXPECT_LE(std::abs(X(p)), 4.05f) << "a point left the road at x=" << X(p);
        if (X(p) > 3.7f) ++onEdge;
    }
    EXPECT_GE(onEdge, 4) << "the path did not run along the edge";
    EXPECT_GT(Z(line.back()), 0.f) << "the edge points stopped following the finger";
}

// The lake between the road ends must be driven around: a path dragged
// straight across ends at the near bank and never reaches the target.
TEST_F(DrivingScenario, PathAcrossATerrainGapIsRefused) {
    Ok({{"cmd", "level"}, {"n", 10}});  // south road z=-16, north road z=16, lake between
    Json drawn = Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{2, 16}}}});
    EXPECT_EQ(drawn["locked"], false);
    Json state = State();
    const Json line = CarOf(state, "red")["line"];  // a copy: the loop must not walk a temporary
    for (const Json& p : line)
        EXPECT_LT(Z(p), -12.f) << "the path jumped the lake";
    Ok({{"cmd", "wait"}, {"seconds", 2}});
    state = State();
    EXPECT_NE(CarOf(state, "red")["state"], "ecs_arrive");
    EXPECT_EQ(state["victory"], false);
}

// Blue crosses the junction while red drives up towards it and stops short:
// blue never moves backwards, keeps on its line and parks on the line's end.
TEST_F(DrivingScenario, ADrivingCarFollowsItsLineAndParksOnItsEnd) {
    Ok({{"cmd", "level"}, {"n", 2}});
    Ok({{"cmd", "draw"}, {"color", "blue"}, {"points", {{0, 0}, {10, 0}}}});
    Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{0, -8}}}});
    float lastX = X(CarOf(State(), "blue")["position"]);
    Json blue;
    for (int frame = 0; frame < 240; ++frame) {
        Step1();
        blue = CarOf(State(), "blue");
        const float x = X(blue["position"]);
        EXPECT_GE(x, lastX - 1e-3f) << "blue went backwards in frame " << frame;
        EXPECT_NEAR(Z(blue["position"]), 0.f, 0.05f) << "blue left its line in frame " << frame;
        lastX = x;
        if (blue["state"] != "ecs_run") break;
    }
    EXPECT_EQ(blue["state"], "ecs_arrive");
    Ok({{"cmd", "wait"}, {"seconds", 1}});
    blue = CarOf(State(), "blue");
    EXPECT_NEAR(X(blue["position"]), X(blue["line"].back()), 0.02f) << "blue parked off its line's end";
    EXPECT_NEAR(Z(blue["position"]), Z(blue["line"].back()), 0.02f);
}

// The car of map 1 parks at the target at the road's end cap and stays
// there while it settles onto the road: it does not slide back.
TEST_F(DrivingScenario, AParkedCarStaysWhereItParked) {
    Ok({{"cmd", "level"}, {"n", 1}});  // red from (0, -13) to its target at (0, 13)
    Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{0, 13}}}});
    const int parked = FramesUntil(*this, &AutomationTest::State, 180,
                                   [](const Json& s) { return CarOf(s, "red")["state"] == "ecs_arrive"; });
    ASSERT_GE(parked, 0) << "the car never parked";
    for (int frame = 0; frame < 120; ++frame) {
        const Json red = CarOf(State(), "red");
        ASSERT_EQ(red["state"], "ecs_arrive");
        ASSERT_NEAR(X(red["position"]), 0.f, 0.01f) << "frame " << frame << " after parking";
        ASSERT_NEAR(Z(red["position"]), 13.f, 0.01f) << "frame " << frame << " after parking";
        Step1();
    }
    EXPECT_NEAR(CarOf(State(), "red")["position"][1].get<float>(), 1.98f, 0.02f) << "not settled on the road";
}

// A car whose line ends short of its target offers the reset once the drive
// is over (not while it still drives), and the reset sends it back.
TEST_F(DrivingScenario, ACarStoppedShortOffersTheReset) {
    Ok({{"cmd", "level"}, {"n", 1}});  // red from (0, -13) to its target at (0, 13)
    const Json start = CarOf(State(), "red")["position"];
    Json drawn = Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{0, 0}}}});
    ASSERT_EQ(drawn["locked"], false);
    EXPECT_EQ(State()["hud"]["reset_button"], false) << "shown while the car drives";
    Ok({{"cmd", "wait"}, {"seconds", 1.5}});
    Json state = State();
    ASSERT_EQ(CarOf(state, "red")["state"], "ecs_stop");
    EXPECT_EQ(state["hud"]["reset_button"], true);

    Ok({{"cmd", "reset"}});
    state = State();
    EXPECT_EQ(state["hud"]["reset_button"], false);
    EXPECT_EQ(CarOf(state, "red")["state"], "ecs_idle");
    EXPECT_NEAR(Z(CarOf(state, "red")["position"]), Z(start), 0.05f);
}

// A line straight into the barrier of map 5 throws the car back, where it
// burns: the reset button and the finger on it show the way on, and the
// reset brings the car back to try the way round.
TEST_F(DrivingScenario, ACarThrownByAnObstacleOffersTheReset) {
    Ok({{"cmd", "level"}, {"n", 5}});  // barrier across the left lane at z=0
    Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{-2, 15}}}});
    const int thrown = FramesUntil(*this, &AutomationTest::State, 120,
                                   [](const Json& s) { return CarOf(s, "red")["state"] == "ecs_collision"; });
    ASSERT_GE(thrown, 0) << "the car never met the barrier";
    Ok({{"cmd", "wait"}, {"seconds", 3}});
    Json state = State();
    ASSERT_EQ(CarOf(state, "red")["state"], "ecs_collision");
    EXPECT_EQ(CarOf(state, "red")["burning"], true);
    EXPECT_EQ(state["hud"]["reset_button"], true);
    const Json& prompts = state["guide"]["prompts"];
    EXPECT_NE(std::find(prompts.begin(), prompts.end(), "click_reset"), prompts.end());
    ASSERT_FALSE(state["guide"]["finger"].is_null());
    EXPECT_EQ(state["guide"]["finger"]["animation"], "Vfx_common_finger1");

    Ok({{"cmd", "reset"}});
    state = State();
    EXPECT_EQ(CarOf(state, "red")["state"], "ecs_idle");
    EXPECT_EQ(state["hud"]["reset_button"], false);
    EXPECT_TRUE(state["guide"]["finger"].is_null());
    Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{2, -5}, {2, 5}, {-2, 15}}}});
    Ok({{"cmd", "wait"}, {"seconds", 3}});
    EXPECT_EQ(State()["victory"], true);
}

// The fuel offer opened from the gauge on map 16 and closed, by its button or
// the back key, leaves every car where it stands (the black car holds its
// route from the start); the next release of a drawing sends them all.
TEST_F(DrivingScenario, ClosingTheFuelOfferStartsNoCar) {
    Ok({{"cmd", "level"}, {"n", 16}});
    for (const char* way : {"button", "back"}) {
        SCOPED_TRACE(way);
        Ok({{"cmd", "click"}, {"node", "BtnGas"}});
        ASSERT_EQ(State()["hud"]["buy_gas_dialog"], true);
        if (std::string(way) == "button")
            Ok({{"cmd", "click"}, {"node", "GasDialog/BtnContinue"}});
        else
            Ok({{"cmd", "back"}});
        Ok({{"cmd", "wait"}, {"seconds", 1}});
        const Json state = State();
        EXPECT_EQ(state["hud"]["buy_gas_dialog"], false);
        for (const Json& car : state["cars"])
            EXPECT_EQ(car["state"], "ecs_idle") << car["color"];
    }
    const Json yellow = CarOf(State(), "yellow");
    Ok({{"cmd", "draw"},
        {"color", "yellow"},
        {"points", {{X(yellow["position"]), Z(yellow["position"]) + 3}}}});
    EXPECT_EQ(CarOf(State(), "black")["state"], "ecs_run");
}

// The fuel offer opened from the gauge while a car drives holds the car where
// it is for as long as it is open; closed, the car drives on to its target.
TEST_F(DrivingScenario, TheFuelOfferHoldsDrivingCarsUntilItCloses) {
    Ok({{"cmd", "level"}, {"n", 1}});  // red from (0, -13) to its target at (0, 13)
    Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{0, 13}}}});
    Ok({{"cmd", "step"}, {"frames", 10}});
    ASSERT_EQ(CarOf(State(), "red")["state"], "ecs_run");

    Ok({{"cmd", "click"}, {"node", "BtnGas"}});
    ASSERT_EQ(State()["hud"]["buy_gas_dialog"], true);
    const Json held = CarOf(State(), "red")["position"];
    for (int frame = 0; frame < 60; ++frame) {
        Step1();
        const Json state = State();
        ASSERT_EQ(state["pause"], true) << "frame " << frame;
        const Json red = CarOf(state, "red");
        ASSERT_EQ(red["state"], "ecs_run") << "frame " << frame;
        ASSERT_NEAR(X(red["position"]), X(held), 1e-4f) << "frame " << frame;
        ASSERT_NEAR(Z(red["position"]), Z(held), 1e-4f) << "frame " << frame;
    }

    Ok({{"cmd", "click"}, {"node", "GasDialog/BtnContinue"}});
    Ok({{"cmd", "step"}, {"frames", 10}});
    Json state = State();
    EXPECT_EQ(state["hud"]["buy_gas_dialog"], false);
    EXPECT_EQ(state["pause"], false);
    EXPECT_GT(Z(CarOf(state, "red")["position"]), Z(held) + 0.5f) << "the car did not drive on";
    Ok({{"cmd", "wait"}, {"seconds", 3}});
    EXPECT_EQ(CarOf(State(), "red")["state"], "ecs_arrive");
}

// A tank that runs dry mid-drawing opens the offer under the finger: the
// level still hears the release, holds it while the offer is open and starts
// the drawing when the offer closes, by its button or the back key.
TEST_F(DrivingScenario, ADrawingThatRanDryWaitsUnderTheOfferAndStartsWhenItCloses) {
    for (const char* way : {"button", "back"}) {
        SCOPED_TRACE(way);
        Ok({{"cmd", "level"}, {"n", 1}});
        GasManager::Instance().mCurrentLength = 8.f;
        const Json drawn = Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{0, 13}}}});
        EXPECT_EQ(drawn["locked"], false);
        Step1();
        Json state = State();
        ASSERT_EQ(state["hud"]["buy_gas_dialog"], true);
        EXPECT_EQ(state["pause"], true) << "the released drawing waits under the offer";
        EXPECT_EQ(CarOf(state, "red")["state"], "ecs_idle");

        if (std::string(way) == "button")
            Ok({{"cmd", "click"}, {"node", "GasDialog/BtnContinue"}});
        else
            Ok({{"cmd", "back"}});
        Ok({{"cmd", "step"}, {"frames", 10}});
        state = State();
        EXPECT_EQ(state["hud"]["buy_gas_dialog"], false);
        EXPECT_EQ(state["pause"], false);
        EXPECT_EQ(CarOf(state, "red")["state"], "ecs_run");
    }
}

// A path too long to draw is refused before the finger goes down: no
// frame passes, and the next draw starts clean.
TEST_F(DrivingScenario, OverlongPathIsRefusedAtOnce) {
    Ok({{"cmd", "level"}, {"n", 1}});
    const uint64_t before = host->GetEngine().Time().frameCount;
    const struct {
        const char* name;
        Json points;
    } cases[] = {
        {"many points", Json(std::vector<Json>(500'000, Json::array({0, 16})))},
        {"back and forth",
         [] {
             Json points = Json::array();
             for (int i = 0; i < 20'000; ++i)
                 points.push_back(Json::array({0, i % 2 ? 16 : -16}));
             return points;
         }()},
    };
    for (const auto& c : cases) {
        const Json reply = Send({{"cmd", "draw"}, {"color", "red"}, {"points", c.points}});
        EXPECT_EQ(reply["ok"], false) << c.name;
        EXPECT_NE(reply.value("error", std::string()).find("too long"), std::string::npos) << c.name;
    }
    EXPECT_EQ(host->GetEngine().Time().frameCount, before);
    const Json drawn = Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{0, 16}}}});
    EXPECT_GT(drawn["points"].get<int>(), 1);
}

}  // namespace carline::test
