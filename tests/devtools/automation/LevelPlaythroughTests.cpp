/*
 * Plays each level from 1 to LevelCount through the automation commands and checks the outcome.
 * The first test enters a level, draws the lines stored in its guide file, steps the game until a
 * victory is reported, then checks stars, line length, dialogs, parked cars and the mechanisms of
 * certain levels. The order matters: coins are read before drawing, and the checks on the win use
 * the state sampled at that moment, while later waits take fresh states. The second test projects
 * the starts and ends of the map to the screen and checks their place and width.
 */
#include <cmath>

#include "AutomationFixture.h"
#include "gameplay/GameGlobal.h"
#include "platform/core/Resources.h"

namespace carline::test {

using platform::Json;

namespace {

// Every level drawn along its guide paths, as a player who knows the way.
class LevelPlaythrough : public AutomationTest, public ::testing::WithParamInterface<int> {
  protected:
    bool HasMap(int level) {
        return host->GetEngine().GetResources().Exists("Map/Map_" + std::to_string(level));
    }

    // A missing file is recorded with EXPECT, since gtest's ASSERT cannot be used in a function
    // that returns a value. The empty object returned then makes DrawGuide draw nothing.
    Json Guide(int level) {
        auto guide = host->GetEngine().GetResources().LoadJson("MapGuidePaths/MGP_" + std::to_string(level));
        EXPECT_TRUE(guide) << "level " << level << " has no guide file";
        return guide ? *guide : Json::object();
    }

    static Json PlanePoints(const Json& path) {
        Json points = Json::array();
        // The first point is left out, so a path of four points gives three pairs of X and Z.
        // Starting at 1 also means an empty path or one with a single point gives an empty array.
        for (size_t i = 1; i < path.size(); ++i)
            points.push_back({path[i]["X"], path[i]["Z"]});
        return points;
    }

    // Sends the coloured car lines first, requiring each to report that it locked, then the
    // excavator lines. An excavator has no such check, as its line need not end on a target here.
    void DrawGuide(const Json& guide) {
        const std::pair<const char*, const char*> colours[] = {{"PositionsRed", "red"},
                                                               {"PositionsYellow", "yellow"},
                                                               {"PositionsGreen", "green"},
                                                               {"PositionsBlue", "blue"}};
        for (auto [key, colour] : colours) {
            // A level need not use all four colours. The guide is const, so the key must be known
            // to exist before it is used as an index.
            if (!guide.contains(key)) continue;
            Json drawn = Ok({{"cmd", "draw"}, {"color", colour}, {"points", PlanePoints(guide[key])}});
            EXPECT_EQ(drawn["locked"], true) << colour << " did not reach its target";
        }
        int index = 0;
        // Several excavators share one colour name, so the index tells them apart: 0 for the first
        // path in the file, 1 for the second. With no such key the loop runs over an empty array.
        for (const Json& path : guide.value("PositionsExcavator", Json::array()))
            Ok({{"cmd", "draw"}, {"color", "excavator"}, {"index", index++}, {"points", PlanePoints(path)}});
    }
};

TEST_P(LevelPlaythrough, GuidePathsWinThreeStarsWithNoContact) {
    const int level = GetParam();
    ASSERT_TRUE(HasMap(level)) << "level " << level << " has no map";
    Json entered = Ok({{"cmd", "level"}, {"n", level}});
    ASSERT_EQ(entered["map"], level);
    // Read after entering the level and before drawing, so that the difference taken later covers
    // this run alone.
    const int coinsBefore = State()["coins"];
    DrawGuide(Guide(level));

    std::vector<std::string> thrown;
    Json state = State();
    // At most 200 rounds of 3 frames, 600 frames in all, so a level that is never won ends the
    // loop instead of hanging. A car that stays in the collision state is added again at each
    // sample.
    for (int i = 0; i < 200 && state["last_victory"].is_null(); ++i) {
        Ok({{"cmd", "step"}, {"frames", 3}});
        state = State();
        for (const Json& car : state["cars"])
            if (car["state"] == "ecs_collision") thrown.push_back(car["color"].get<std::string>());
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(thrown.empty()) << "thrown: " << thrown.front();
    // This has to stop the test, because the next checks index into the victory record.
    ASSERT_FALSE(state["last_victory"].is_null()) << "level " << level << " was not won";
    EXPECT_EQ(state["last_victory"]["level"], level);
    EXPECT_EQ(state["last_victory"]["stars"], 3);
    // With a guide length of 50 the drawn lines must total less than 55.
    EXPECT_LT(state["drawn_length"].get<float>(), 1.1f * state["gas"]["guide_length"].get<float>())
        << "the guide path is not the short way";
    // Within the tank: above level 100 it holds only 1.3 times the guide.
    EXPECT_LE(state["drawn_length"].get<float>(), state["gas"]["total"].get<float>());
    EXPECT_EQ(state["hud"]["buy_gas_dialog"], false);
    EXPECT_EQ(state["hud"]["reset_button"], false);
    for (const Json& car : state["cars"]) {
        const std::string colour = car["color"];
        if (colour == "black" || colour == "excavator") continue;  // never park
        EXPECT_EQ(car["state"], "ecs_arrive") << colour;
    }
    // A parked car stays on the end of its line once physics has settled it.
    Ok({{"cmd", "wait"}, {"seconds", 1}});
    // Held in a name: a loop over a part of a temporary outlives the temporary.
    const Json settled = State();
    for (const Json& car : settled["cars"]) {
        // Cars that did not arrive, or that have no line, have no end point to be compared with.
        if (car["state"] != "ecs_arrive" || car["line"].empty()) continue;
        const Json& end = car["line"].back();
        // Positions are x, y, z, so entries 0 and 2 give the distance on the ground and height is
        // ignored. An offset of 0.01 on both axes is about 0.014 and passes.
        const float dx = car["position"][0].get<float>() - end[0].get<float>();
        const float dz = car["position"][2].get<float>() - end[2].get<float>();
        EXPECT_LT(std::hypot(dx, dz), 0.02f) << car["color"] << " moved off its parking spot";
    }

    // What each mechanism level must have done on the way.
    const Json& objects = state["objects"];
    // These checks read the state sampled at the victory, not the settled one.
    switch (level) {
        case 4:
            EXPECT_EQ(state["coins"].get<int>() - coinsBefore, 4);
            EXPECT_EQ(state["keys"], 2);
            break;
        case 6:
            ASSERT_EQ(objects["lifts"].size(), 1u);
            EXPECT_EQ(objects["lifts"][0]["state"], "rise") << "the gate did not rise behind the car";
            break;
        case GameGlobal::GuideDrawLineExcavator: {
            ASSERT_EQ(objects["containers"].size(), 1u);
            const float x = objects["containers"][0]["position"][0];
            // The container's x must end above 4.7.
            EXPECT_GT(x, 3.5f + 1.2f) << "the container was not pushed off the road";
            EXPECT_EQ(CarOf(state, "excavator")["state"], "ecs_stop");
            break;
        }
        case GameGlobal::GuideDrawLineWhiteCar:
            // The loop over the cars passes when there is no white car at all; here it is looked
            // up by its colour.
            EXPECT_EQ(CarOf(state, "white")["state"], "ecs_arrive");
            break;
        case 9: {
            const Json black = CarOf(state, "black");
            EXPECT_EQ(black["state"], "ecs_stop");
            EXPECT_NEAR(black["position"][0].get<float>(), -10.f, 0.3f);
            break;
        }
        default:
            break;
    }

    // Pushed containers come to rest on the board, however hard they were shoved.
    if (objects["containers"].empty()) return;
    auto map = host->GetEngine().GetResources().LoadJson("Map/Map_" + std::to_string(level));
    ASSERT_TRUE(map);
    // A reference into the loaded map, which must stay alive until the loop ends. The corners hold
    // two numbers, so entry 1 is compared with entry 2 of a position, its z.
    const Json& terrain = (*map)["terrain"];
    Ok({{"cmd", "wait"}, {"seconds", 2}});
    const Json containers = State()["objects"]["containers"];
    for (const Json& container : containers) {
        const Json& p = container["position"];
        EXPECT_GE(p[0].get<float>(), terrain["min"][0].get<float>()) << "container left the board";
        EXPECT_LE(p[0].get<float>(), terrain["max"][0].get<float>()) << "container left the board";
        EXPECT_GE(p[2].get<float>(), terrain["min"][1].get<float>()) << "container left the board";
        EXPECT_LE(p[2].get<float>(), terrain["max"][1].get<float>()) << "container left the board";
        EXPECT_GT(p[1].get<float>(), 2.f) << "container fell below the road";
    }
}

// Cars and their targets must be on a portrait phone screen and large
// enough to touch: the 3.4 units of a start or parking bay at least 80 pixels.
TEST_P(LevelPlaythrough, FitsAPortraitScreen) {
    const int level = GetParam();
    ASSERT_TRUE(HasMap(level)) << "level " << level << " has no map";
    Ok({{"cmd", "level"}, {"n", level}});
    auto map = host->GetEngine().GetResources().LoadJson("Map/Map_" + std::to_string(level));
    ASSERT_TRUE(map);
    for (const char* list : {"starts", "ends"})
        for (const Json& point : (*map)[list]) {
            // A map point stores x and z only; the height of 2.05 is supplied here for both
            // projected edges.
            const float x = point["position"][0], z = point["position"][1];
            Json a = Ok({{"cmd", "world_to_screen"}, {"x", x - 1.7f}, {"y", 2.05f}, {"z", z}});
            Json b = Ok({{"cmd", "world_to_screen"}, {"x", x + 1.7f}, {"y", 2.05f}, {"z", z}});
            const std::string id = point["id"];
            for (const Json& p : {a, b}) {
                EXPECT_GT(p["x"].get<float>(), 0.f) << id;
                EXPECT_LT(p["x"].get<float>(), 1080.f) << id;
                EXPECT_GT(p["y"].get<float>(), 80.f) << id;
                EXPECT_LT(p["y"].get<float>(), 1840.f) << id;
            }
            // The difference is signed, so edges that come out swapped on the screen fail as well.
            EXPECT_GT(b["x"].get<float>() - a["x"].get<float>(), 80.f) << id;
        }
}

// The end of Range is exclusive, hence the + 1 that brings in the last level.
INSTANTIATE_TEST_SUITE_P(AllLevels, LevelPlaythrough, ::testing::Range(1, GameGlobal::LevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& param) {
                             // Names a case by its level, such as Level7, so one level can be
                             // picked with a test filter.
                             return "Level" + std::to_string(param.param);
                         });

}  // namespace
}  // namespace carline::test
