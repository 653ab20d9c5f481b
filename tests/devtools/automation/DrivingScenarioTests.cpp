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

}  // namespace carline::test
