/*
 * Follows the level solver from its parts to a complete solution. SolverPathSearch finds short
 * ways that keep clear of obstacles, SolverTimeline tells whether two cars on such ways meet, and
 * LevelSolver combines them and has a LevelVerifier play the result. The full test works on level
 * 13 in a private copy of the assets: it writes a map, solves it, writes the guide and plays the
 * level again after a reload. Expected lengths come from the maps' straight distances plus some
 * slack, so the tests do not depend on the exact points chosen.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "PrivateAssetsFixture.h"
#include "devtools/levels/LevelSolver.h"
#include "devtools/levels/LevelVerifier.h"
#include "devtools/levels/SolverPathSearch.h"
#include "devtools/levels/SolverTimeline.h"
#include "foundation/core/GameSingletons.h"
#include "gameplay/map/MapBuilder.h"
#include "gameplay/map/MapValidation.h"
#include "gameplay/support/GameGlobal.h"

namespace carline::test {

using platform::Json;
namespace fs = std::filesystem;

namespace {

MapData ParseMap(const Json& json) {
    MapValidation validation;
    auto map = MapBuilder::Parse(json.dump(), "test", validation);
    EXPECT_TRUE(map) << "test map does not parse";
    // A map that fails to parse is reported above and replaced by an empty one, so the caller does
    // not dereference an empty result.
    return map ? *map : MapData{};
}

// A straight road north with a parking lot glued to its east side.
Json RoadWithLot(const Json& boxes) {
    // The road is 7 wide and covers x from -3.5 to 3.5. The lot is 9 by 9 around (7.5, 4), so it
    // covers x from 3 to 12 and y from -0.5 to 8.5. The half unit both share is the seam a car has
    // to cross.
    return {{"version", 1},
            {"terrain", {{"min", {-20, -26}}, {"max", {20, 26}}}},
            {"roads", {{{"id", "main"}, {"points", {{0, -20}, {0, 20}}}, {"width", 7}}}},
            {"areas", {{{"id", "lot"}, {"kind", "lot"}, {"center", {7.5, 4}}, {"size", {9, 9}}}}},
            {"starts", {{{"id", "s"}, {"color", "red"}, {"position", {0, -18}}}}},
            {"ends", {{{"id", "e"}, {"color", "red"}, {"position", {0, 18}}}}},
            {"boxes", boxes}};
}

TEST(SolverPathSearch, KeepsClearOfEdgesAndBoxesAndFindsNoWayWhenBlocked) {
    struct Case {
        const char* name;
        Json boxes;
        glm::vec2 to;
        bool reachable;
        float minLength;
    };
    // The minimum lengths come from straight distances: 36 from y = -18 to 18, and just under the
    // 23.8 from (0, -18) to (9, 4). The barrier covers x from -3.75 to -0.25, which leaves the
    // right half open. The closing box spans the whole road at y = -8, below the lot, so there is
    // no way round it.
    const Case cases[] = {
        {"open road", Json::array(), {0, 18}, true, 36.f},
        // Half the road barred: the path swerves round the barrier.
        {"barrier", {{{"id", "b"}, {"position", {-2, 0}}, {"size", {3.5, 1.2, 1}}}}, {0, 18}, true, 36.2f},
        // From the road into the lot: across the seam where road and lot meet.
        {"into the lot", Json::array(), {9, 4}, true, 23.f},
        {"road closed", {{{"id", "b"}, {"position", {0, -8}}, {"size", {7, 1.2, 1}}}}, {0, 18}, false, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MapData map = ParseMap(RoadWithLot(c.boxes));
        SolverPathSearch search(map);
        const SolverPathSearch::Options options;
        std::vector<glm::vec2> path = search.Path({0, -18}, c.to, options);
        // An empty path is how the search reports that the goal cannot be reached.
        ASSERT_EQ(!path.empty(), c.reachable);
        if (!c.reachable) continue;
        EXPECT_EQ(path.front(), glm::vec2(0, -18));
        EXPECT_EQ(path.back(), c.to);
        EXPECT_GE(SolverPathSearch::Length(path), c.minLength);
        // Allows 15% above the minimum: for the open road, anything from 36 up to 41.4.
        EXPECT_LT(SolverPathSearch::Length(path), c.minLength * 1.15f) << "not the short way";
        // Away from the slots at both ends every point has room for a car.
        for (size_t i = 1; i < path.size(); ++i)
            for (float t = 0.f; t <= 1.f; t += 0.05f) {
                const glm::vec2 p = glm::mix(path[i - 1], path[i], t);
                // The 3 units around start and goal are exempt, because a car standing there may
                // be closer to an edge than Free allows.
                if (glm::distance(p, path.front()) > 3.f && glm::distance(p, path.back()) > 3.f) {
                    EXPECT_TRUE(search.Free(p, options)) << p.x << "," << p.y;
                }
            }
    }
}

TEST(SolverTimeline, SeesCarsMeetOnlyWhenTheyAreThereAtTheSameTime) {
    const float speed = GameGlobal::MoveSpeed;
    const SolverTimeline north({{0, -16}, {0, 16}}, {0, 1}, SolverTimeline::kCarHalf, speed);
    const SolverTimeline east({{-16, 0}, {16, 0}}, {1, 0}, SolverTimeline::kCarHalf, speed);
    // Starts 26 units from the crossing instead of 16. At 25 units a second the 10 extra units
    // take 0.4 s, or 24 frames, and by then the other car has passed.
    const SolverTimeline eastLate({{-26, 0}, {16, 0}}, {1, 0}, SolverTimeline::kCarHalf, speed);
    // A path of one point stands for a car that does not move but still takes up its place.
    const SolverTimeline parked({{0, 16}}, {0, 1}, SolverTimeline::kCarHalf, speed);
    EXPECT_TRUE(SolverTimeline::Conflict(north, east, 0.3f)) << "same distance to the crossing";
    EXPECT_FALSE(SolverTimeline::Conflict(north, eastLate, 0.3f)) << "10 units later is clear";
    // The parked car stands at (0, 16), 16 units away from the line this one drives along.
    EXPECT_FALSE(SolverTimeline::Conflict(east, parked, 0.f)) << "the bay is off its way";
    EXPECT_TRUE(SolverTimeline::Conflict(north, parked, 0.f)) << "drives into a parked car";
    // 25 units a second at 60 frames: 32 units take 77 frames.
    EXPECT_NEAR(north.Frames(), 32.f / speed * 60.f, 1.5f);
}

TEST(LevelSolver, GuideFileKeepsFixedRoutesAndHints) {
    // Yellow and white are in the old guide only, and they are treated differently: yellow is a
    // drawn line and is dropped when no path is given for it, while white is a list of lines, a
    // fixed route that is carried over.
    const Json previous = {
        {"PositionsYellow", {{{"X", 0}, {"Y", 2.8}, {"Z", 0}}, {{"X", 0}, {"Y", 2.8}, {"Z", 5}}}},
        {"PositionsWhite", {{{{"X", 8}, {"Y", 2.4}, {"Z", -4}}, {{"X", -9}, {"Y", 2.4}, {"Z", -4}}}}},
        {"Hints", {{"red", {{3, 4}}}}}};
    const Json guide = LevelSolver::GuideJson(
        previous, {{"red", 0, {{0, -10}, {3, 4}, {0, 10}}}, {"excavator", 0, {{-8, 4}, {7, 4}}}});
    EXPECT_FALSE(guide.contains("PositionsYellow")) << "no yellow car any more";
    EXPECT_EQ(guide["PositionsWhite"], previous["PositionsWhite"]);
    // Hints are copied unchanged, even though red's line is replaced.
    EXPECT_EQ(guide["Hints"], previous["Hints"]);
    ASSERT_EQ(guide["PositionsRed"].size(), 3u);
    EXPECT_FLOAT_EQ(guide["PositionsRed"][1]["X"].get<float>(), 3.f);
    EXPECT_FLOAT_EQ(guide["PositionsRed"][1]["Z"].get<float>(), 4.f);
    // The height is not taken from the old file but computed as LineHeight plus 0.8.
    EXPECT_NEAR(guide["PositionsRed"][0]["Y"].get<float>(), GameGlobal::LineHeight + 0.8f, 1e-4f);
    // The excavator's entry is a list of lines, so its one path sits a level deeper than red's,
    // whose points follow directly.
    ASSERT_EQ(guide["PositionsExcavator"].size(), 1u);
    EXPECT_EQ(guide["PositionsExcavator"][0].size(), 2u);
}

// The game's own assets in a private folder, with one test map as level 13.
class SolverOnTestMap : public PrivateAssetsTest {
  protected:
    SolverOnTestMap() : PrivateAssetsTest("carline_solver_test_") {}
    void WriteMap(int level, const Json& map) {
        std::ofstream(MapFile(level)) << map.dump(1);
        // The copied assets may hold a guide made for the real level 13, which would not fit the
        // new map. Removing a file that does not exist is no error here.
        fs::remove(GuideFile(level));
    }
};

// Red and blue are as far from the crossing as each other: on their
// shortest paths they meet in the middle, so one of them must take the
// parking lot on the way.
TEST_F(SolverOnTestMap, TimingConflictAtACrossingIsSolvedByADetour) {
    const Json map = {{"version", 1},
                      {"terrain", {{"min", {-20, -24}}, {"max", {20, 24}}}},
                      {"roads",
                       {{{"id", "ns"}, {"points", {{0, -19}, {0, 19}}}, {"width", 6}},
                        {{"id", "we"}, {"points", {{-19, 0}, {19, 0}}}, {"width", 6}}}},
                      {"areas", {{{"id", "lot"}, {"kind", "lot"}, {"center", {-8, -9}}, {"size", {12, 8}}}}},
                      {"starts",
                       {{{"id", "s_red"}, {"color", "red"}, {"position", {0, -16}}, {"heading", "up"}},
                        {{"id", "s_blue"}, {"color", "blue"}, {"position", {-16, 0}}, {"heading", "right"}}}},
                      {"ends",
                       {{{"id", "e_red"}, {"color", "red"}, {"position", {0, 16}}, {"heading", "up"}},
                        {{"id", "e_blue"}, {"color", "blue"}, {"position", {16, 0}}, {"heading", "right"}}}}};
    // Written before the verifier starts, so that it comes up with the test map in place.
    WriteMap(13, map);
    LevelVerifier verifier(mAssets.string());
    std::string error;
    ASSERT_TRUE(verifier.Start(error)) << error;

    // The straight ways crash, as the game plays them.
    const std::vector<SolverCarPath> straight{{"red", 0, {{0, -16}, {0, 16}}},
                                              {"blue", 0, {{-16, 0}, {16, 0}}}};
    // Shows that the map really poses the problem; without this crash, a detour found below would
    // prove nothing.
    VerifyOutcome crash = verifier.Play(13, straight, true);
    EXPECT_FALSE(crash.thrown.empty()) << crash.reason;

    LevelSolver solver(verifier);
    LevelSolveResult result = solver.Solve(13);
    ASSERT_TRUE(result.ok) << result.reason;
    ASSERT_EQ(result.paths.size(), 2u);
    const float total =
        SolverPathSearch::Length(result.paths[0].points) + SolverPathSearch::Length(result.paths[1].points);
    // Both straight ways are 32 units, 64 together, so a total above 64.5 means at least one car
    // left its line. The upper limit, 83.2, rejects needlessly long detours.
    EXPECT_GT(total, 64.5f) << "a detour was needed";
    EXPECT_LT(total, 64.f * 1.3f) << "but a short one";

    // Written out, the guide file wins the level as the game loads it.
    ASSERT_TRUE(solver.WriteGuide(result, error)) << error;
    // The verifier was started before the guide was written, so it has to reload to see the new
    // file.
    verifier.ReloadAssets();
    VerifyOutcome replay = verifier.Play(13, result.paths, false);
    EXPECT_TRUE(replay.Ok()) << replay.reason;
    EXPECT_EQ(replay.stars, 3);
    // The length comes from the guide as the game loaded it, so this ties the file's content to
    // the solved paths; the tolerance covers rounding in the file.
    EXPECT_NEAR(replay.guideLength, total, 0.05f);
}

TEST(LevelRange, ParsesOneLevelOrARange) {
    struct Case {
        const char* text;
        bool ok;
        int first, last;
    };
    // A single number gives a range of one level. Rejected are a range running backwards, one
    // starting at level 0, letters, and a dash with nothing after it.
    for (const Case& c : {Case{"7", true, 7, 7}, Case{"13-200", true, 13, 200}, Case{"5-3", false, 0, 0},
                          Case{"0-4", false, 0, 0}, Case{"a-b", false, 0, 0}, Case{"3-", false, 0, 0}}) {
        int first = 0, last = 0;
        EXPECT_EQ(ParseLevelRange(c.text, first, last), c.ok) << c.text;
        // The two numbers are compared only after a successful parse, so their values after a
        // failed one are left open.
        if (c.ok) {
            EXPECT_EQ(std::pair(first, last), std::pair(c.first, c.last)) << c.text;
        }
    }
}

}  // namespace
}  // namespace carline::test
