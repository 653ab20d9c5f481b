/*
 * Checks how LevelDepth rates a level: it draws the lines an average player would try, in an
 * inside and a middle style, and a level needs thought when both fail. Small JSON maps are built
 * here, one with a bend and one with a crossing. The first tests look at the drawn and strayed
 * lines alone. The later ones write a map and its guide as level 13 into a private copy of the
 * assets and let Check play them. The files have to be written before Check is called, since it
 * works from what is in that folder.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "PrivateAssetsFixture.h"
#include "devtools/levels/LevelDepth.h"
#include "devtools/levels/SolverPathSearch.h"
#include "gameplay/map/MapBuilder.h"
#include "gameplay/map/MapValidation.h"

namespace carline::test {

using platform::Json;
namespace fs = std::filesystem;

namespace {

MapData ParseMap(const Json& json) {
    MapValidation validation;
    auto map = MapBuilder::Parse(json.dump(), "test", validation);
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros cannot be used in a function
    // that returns a value. The test goes on with an empty map and reports further failures from
    // there.
    EXPECT_TRUE(map) << "test map does not parse";
    return map ? *map : MapData{};
}

Json Start(const char* colour, glm::vec2 p, const char* heading) {
    // The prefix keeps the id apart from that of the End with the same colour.
    return {{"id", std::string("s_") + colour},
            {"color", colour},
            {"position", {p.x, p.y}},
            {"heading", heading}};
}

Json End(const char* colour, glm::vec2 p, const char* heading) {
    return {{"id", std::string("e_") + colour},
            {"color", colour},
            {"position", {p.x, p.y}},
            {"heading", heading}};
}

// Red drives north and turns east round a corner at the origin.
Json CornerMap() {
    // The road is 6 wide around its centre line, so it reaches 3 to either side and the bend's
    // inner corner falls on (3, -3). Start and end lie 2 units inside the road's ends.
    return {{"version", 1},
            {"terrain", {{"min", {-20, -24}}, {"max", {20, 24}}}},
            {"roads", {{{"id", "r"}, {"points", {{0, -18}, {0, 0}, {18, 0}}}, {"width", 6}}}},
            {"starts", {Start("red", {0, -16}, "up")}},
            {"ends", {End("red", {16, 0}, "right")}}};
}

// Red and blue start as far from the crossing as each other.
Json CrossingMap(bool withBlue) {
    // The lot is 12 by 8 around (-8, -9), so it covers x from -14 to -2 and y from -13 to -5. It
    // overlaps the north-south road, whose edge is at x = -3, by one unit and stays 2 units short
    // of the other road. Red can therefore use it as a loop, while blue has no access from its own
    // road.
    Json map = {{"version", 1},
                {"terrain", {{"min", {-20, -24}}, {"max", {20, 24}}}},
                {"roads",
                 {{{"id", "ns"}, {"points", {{0, -19}, {0, 19}}}, {"width", 6}},
                  {{"id", "we"}, {"points", {{-19, 0}, {19, 0}}}, {"width", 6}}}},
                {"areas", {{{"id", "lot"}, {"kind", "lot"}, {"center", {-8, -9}}, {"size", {12, 8}}}}},
                {"starts", {Start("red", {0, -16}, "up")}},
                {"ends", {End("red", {0, 16}, "up")}}};
    if (withBlue) {
        // Blue starts 16 units from the crossing, just like red, so on straight lines both arrive
        // together.
        map["starts"].push_back(Start("blue", {-16, 0}, "right"));
        map["ends"].push_back(End("blue", {16, 0}, "right"));
    }
    return map;
}

// Samples each segment in steps of 0.02, which on a 16-unit segment is one point every 0.32 units;
// the result can be slightly too large, and the limits in the tests leave room for that. A path
// with fewer than two points gives 1e9.
float ClosestTo(const std::vector<glm::vec2>& path, const glm::vec2& point) {
    float best = 1e9f;
    for (size_t i = 1; i < path.size(); ++i)
        for (float t = 0.f; t <= 1.f; t += 0.02f)
            best = std::min(best, glm::distance(glm::mix(path[i - 1], path[i], t), point));
    return best;
}

TEST(LevelDepth, InsideLinesCutTheCornerAndMiddleLinesKeepToTheLane) {
    const MapData map = ParseMap(CornerMap());
    std::string error;
    const auto inside = LevelDepth::NaivePaths(map, DrawStyle::Inside, error);
    const auto middle = LevelDepth::NaivePaths(map, DrawStyle::Middle, error);
    ASSERT_EQ(inside.size(), 1u) << error;
    ASSERT_EQ(middle.size(), 1u) << error;
    for (const auto* paths : {&inside, &middle}) {
        EXPECT_EQ(paths->front().color, "red");
        // Compared exactly: whatever the style does in between, a line has to begin at the start
        // and finish at the end.
        EXPECT_EQ(paths->front().points.front(), glm::vec2(0, -16));
        EXPECT_EQ(paths->front().points.back(), glm::vec2(16, 0));
    }
    // The inner corner of the bend is at (3, -3): the inside line passes it
    // at about the clearance a car keeps, the middle line at the lane's middle.
    const glm::vec2 innerCorner{3, -3};
    EXPECT_LT(ClosestTo(inside[0].points, innerCorner), SolverPathSearch::kEdgeClearance + 0.5f);
    EXPECT_GT(ClosestTo(middle[0].points, innerCorner), 2.5f);
    // Away from the corner the middle line runs down the centre line.
    for (const glm::vec2& p : middle[0].points)
        if (p.y < -5.f) {
            // The last units before the bend are left out, since the middle line may already begin
            // to turn there.
            EXPECT_NEAR(p.x, 0.f, 0.6f);
        }
    EXPECT_LT(SolverPathSearch::Length(inside[0].points), SolverPathSearch::Length(middle[0].points));
}

TEST(LevelDepth, JitterKeepsTheEndsAndStraysAtMostTheRadius) {
    // Red has two runs of 16 units, long enough to be split; blue is a single run of 2 units.
    const std::vector<SolverCarPath> guide{{"red", 0, {{0, -16}, {0, 0}, {16, 0}}},
                                           {"blue", 0, {{-16, 4}, {-14, 4}}}};
    // Seed 7 is used twice to show that the result depends on nothing but its arguments, and seed
    // 8 to show that the seed matters.
    const auto a = LevelDepth::Jittered(guide, 1.5f, 7);
    const auto b = LevelDepth::Jittered(guide, 1.5f, 7);
    const auto c = LevelDepth::Jittered(guide, 1.5f, 8);
    ASSERT_EQ(a.size(), 2u);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].points, b[i].points) << "same seed, same line";
        EXPECT_EQ(a[i].points.front(), guide[i].points.front());
        EXPECT_EQ(a[i].points.back(), guide[i].points.back());
    }
    EXPECT_NE(a[0].points, c[0].points) << "another seed, another line";
    // The two 16-unit runs get a wobbling middle each: start, mid, corner, mid, end.
    ASSERT_EQ(a[0].points.size(), 5u);
    // The middles lie halfway along each run, for example (0, -8) between (0, -16) and (0, 0). The
    // radius is measured from these points.
    const glm::vec2 ideal[] = {{0, -16}, {0, -8}, {0, 0}, {8, 0}, {16, 0}};
    for (size_t k = 0; k < 5; ++k)
        EXPECT_LE(glm::distance(a[0].points[k], ideal[k]), 1.5f + 1e-4f) << k;
    EXPECT_EQ(a[1].points, guide[1].points) << "a short line has no inner point to move";
}

// The game's own assets in a private folder, with test maps as level 13.
class DepthOnTestMap : public PrivateAssetsTest {
  protected:
    DepthOnTestMap() : PrivateAssetsTest("carline_depth_test_") {}
    void Write(int level, const Json& map, const Json& guide) {
        // Each stream is a temporary that is closed at the end of its statement, so both files are
        // complete when Write returns.
        std::ofstream(MapFile(level)) << map.dump(1);
        std::ofstream(GuideFile(level)) << guide.dump(1);
    }
};

Json GuideLine(const std::vector<glm::vec2>& points) {
    Json out = Json::array();
    for (const glm::vec2& p : points)
        out.push_back({{"X", p.x}, {"Y", 3.0}, {"Z", p.y}});
    return out;
}

TEST_F(DepthOnTestMap, ALevelNeedsThoughtOnlyWhenTheObviousLinesFailInBothStyles) {
    struct Case {
        const char* name;
        bool withBlue;
        Json guide;
        bool needsThought;
    };
    // With blue, the winning guide sends red round the parking lot so that
    // it reaches the crossing after blue has passed.
    const Json detour = {
        {"PositionsRed", GuideLine({{0, -16}, {-4, -9}, {-10, -9}, {-4, -6}, {0, 2}, {0, 16}})},
        {"PositionsBlue", GuideLine({{-16, 0}, {16, 0}})}};
    // On the detour red drives about 27 units before it is level with blue's road, while blue
    // needs 16 to reach the crossing, so blue is through first.
    const Case cases[] = {
        {"one car: the straight line wins", false, {{"PositionsRed", GuideLine({{0, -16}, {0, 16}})}}, false},
        {"two cars meet at the crossing", true, detour, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(13, CrossingMap(c.withBlue), c.guide);
        LevelDepth depth(mAssets.string());
        // Zero strayed plays are asked for, so only the two obvious styles decide the result and
        // jitterTried stays 0.
        const LevelDepthResult result = depth.Check(13, 0);
        ASSERT_TRUE(result.error.empty()) << result.error;
        EXPECT_EQ(result.colourCars, c.withBlue ? 2 : 1);
        EXPECT_EQ(result.NeedsThought(), c.needsThought)
            << result.insideReason << " / " << result.middleReason;
        if (c.needsThought) {
            // The reason is checked too, so that a line failing for something other than a crash
            // does not count as the expected result.
            EXPECT_NE(result.insideReason.find("thrown"), std::string::npos) << result.insideReason;
            EXPECT_NE(result.middleReason.find("thrown"), std::string::npos) << result.middleReason;
        }
        EXPECT_EQ(result.jitterTried, 0);
    }
}

TEST_F(DepthOnTestMap, ReportsAMissingMapAndCountsImpreciseGuidePlays) {
    // One LevelDepth serves both halves of the test: after the failed check it must still accept
    // the map that is written next.
    LevelDepth depth(mAssets.string());
    fs::remove(mAssets / "Map" / "Map_13.json");
    EXPECT_FALSE(depth.Check(13, 2).error.empty());

    Write(13, CrossingMap(false), {{"PositionsRed", GuideLine({{0, -16}, {0, 0}, {0, 16}})}});
    const LevelDepthResult result = depth.Check(13, 3);
    ASSERT_TRUE(result.error.empty()) << result.error;
    // The lot is listed although the single car drives straight past it: mechanics describes what
    // the map contains, not what the winning line uses.
    EXPECT_EQ(result.mechanics, std::vector<std::string>{"lot"});
    EXPECT_EQ(result.jitterTried, 3);
    // All three strayed guides must win; on an empty crossing a small wobble leaves red on the
    // road.
    EXPECT_EQ(result.jitterWon, 3) << result.jitterReason;
}

}  // namespace
}  // namespace carline::test
