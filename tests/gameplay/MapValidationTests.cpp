/*
 * Checks that a map description is accepted when sound and that a broken one is reported with the
 * file, the item and the reason. GoodMap supplies a fresh sound map, and each table entry damages
 * its own copy through a function before MapBuilder::Validate looks at it. The remaining tests
 * cover layouts close to the rules that must still pass, and faults already met while turning JSON
 * text into a map. Expected texts are matched in part, so rewording a message or renaming an item
 * path in the builder can fail a case here.
 */
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/map/MapBuilder.h"

namespace carline::test {
namespace {

// One straight road with a red pair, a coin and a tree: sound as it stands.
MapData GoodMap() {
    // The broken cases edit entries by index, such as starts[0] or roads[0], so each of these
    // lists needs its one item. Moving an item can also change which rule a case breaks.
    MapData m;
    m.terrain.min = {-12.f, -20.f};
    m.terrain.max = {12.f, 20.f};
    // The road runs along x = 0 and is 7 wide, so its edges lie at x = -3.5 and 3.5. The positions
    // in the cases below are chosen against these edges.
    m.roads.push_back({"main", {{0.f, -16.f}, {0.f, 16.f}}, 7.f, true});
    m.starts.push_back({"s_red", "red", {0.f, -12.f}, "up"});
    m.ends.push_back({"e_red", "red", {0.f, 12.f}, "up"});
    m.pickups.push_back({"coin", "coin", {0.f, 0.f}, 0.f});
    // At x = -8 the tree stands 4.5 beyond the road's edge and 4 inside the terrain's.
    m.scenery.push_back({"tree", "tree", {-8.f, 0.f}, 0.f, 1.f, ""});
    return m;
}

struct BrokenCase {
    const char* name;
    std::function<void(MapData&)> breakIt;
    const char* item;  // part of the reported item
    const char* what;  // part of the message
};

// A suite of its own, because GoogleTest does not let TEST and TEST_P share a suite name.
class MapValidationCases : public ::testing::TestWithParam<BrokenCase> {};

// The baseline for the table: if the undamaged map had issues, a broken case could fail validation
// for a reason other than its own damage.
TEST(MapValidation, GoodMapHasNoIssues) {
    const MapValidation v = MapBuilder::Validate(GoodMap(), "Map/Map_good");
    EXPECT_TRUE(v.Ok()) << v.Text();
}

TEST_P(MapValidationCases, Reported) {
    // Extra errors beside the expected one are allowed, since one change may break several rules,
    // but each must carry the file name given to Validate.
    const BrokenCase& c = GetParam();
    MapData map = GoodMap();
    c.breakIt(map);
    const MapValidation v = MapBuilder::Validate(map, "Map/Map_bad");
    ASSERT_FALSE(v.Ok()) << c.name;
    EXPECT_TRUE(v.Has(c.item, c.what)) << c.name << " reported:\n" << v.Text();
    for (const auto& e : v.errors) {
        EXPECT_EQ(e.file, "Map/Map_bad");
        EXPECT_NE(e.Text().find("Map/Map_bad: "), std::string::npos);
    }
}

// To add a case, append an entry: the suite reads the whole array. The name must stay unique after
// its punctuation becomes underscores.
const BrokenCase kBroken[] = {
    {"unknown colour", [](MapData& m) { m.starts[0].color = "pink"; }, "starts[0] \"s_red\"",
     "\"pink\" is not a car colour"},
    {"grey has no car", [](MapData& m) { m.starts[0].color = m.ends[0].color = "grey"; }, "starts[0]",
     "not a car colour"},
    {"unknown heading", [](MapData& m) { m.ends[0].heading = "north"; }, "ends[0] \"e_red\"",
     "heading \"north\""},
    {"start without end", [](MapData& m) { m.ends.clear(); }, "starts[0]", "has no end point"},
    {"pair of two colours", [](MapData& m) { m.ends[0].color = "blue"; }, "starts[0]",
     "of colour \"blue\" instead of \"red\""},
    {"start off the road",
     [](MapData& m) {
         m.starts[0].position = {8.f, -12.f};
     },
     "starts[0]", "off the road"},
    {"end on the road's edge",
     [](MapData& m) {
         // The point itself is on the road, 3 against a half width of 3.5, yet it must be refused:
         // 0.5 to the edge is too little room.
         m.ends[0].position = {3.f, 12.f};
     },
     "ends[0]", "off the road"},
    {"no start at all",
     [](MapData& m) {
         // Both lists are emptied so that no end point is left without its start.
         m.starts.clear();
         m.ends.clear();
     },
     "starts", "no start point"},
    {"overlapping boxes",
     [](MapData& m) {
         m.boxes.push_back({"b1", "barrier", {0.f, 4.f}, {3.f, 1.f, 1.f}, 0.f});
         // b1 covers x -1.5 to 1.5 and b2 covers 0 to 2, and they also meet in y. The later box is
         // the one reported, naming the earlier.
         m.boxes.push_back({"b2", "crates", {1.f, 4.2f}, {2.f, 1.f, 2.f}, 0.f});
     },
     "boxes[1] \"b2\"", "overlaps boxes[0] \"b1\""},
    {"box on a start point",
     [](MapData& m) {
         // The box spans y -11.5 to -10.5 and does not reach the start's point at -12, so the
         // start must count as an area, not a point.
         m.boxes.push_back({"b1", "barrier", {0.f, -11.f}, {3.f, 1.f, 1.f}, 0.f});
     },
     "boxes[0]", "overlaps starts[0]"},
    {"container on a lift",
     [](MapData& m) {
         m.lifts.push_back({"l1", {0.f, 5.f}, 0.f, {{{0.f, 0.f}, {5.f, 0.8f}}}});
         m.containers.push_back({"c1", {0.f, 5.f}, 0.f, {2.4f, 2.4f, 5.f}, "orange"});
     },
     "containers[0]", "overlaps lifts[0] \"l1\".parts[0]"},
    {"turned boxes crossing",
     [](MapData& m) {
         // Both bars share a centre and are turned opposite ways, so they cross like an X.
         m.boxes.push_back({"b1", "barrier", {0.f, 4.f}, {4.f, 1.f, 0.6f}, 45.f});
         m.boxes.push_back({"b2", "barrier", {0.f, 4.f}, {4.f, 1.f, 0.6f}, -45.f});
     },
     "boxes[1]", "overlaps boxes[0]"},
    {"lift without parts",
     [](MapData& m) {
         m.lifts.push_back({"l1", {0.f, 5.f}, 0.f, {}});
     },
     "lifts[0]", "at least one part"},
    {"container off the road",
     [](MapData& m) {
         m.containers.push_back({"c1", {9.f, 0.f}, 0.f, {2.4f, 2.4f, 5.f}, "orange"});
     },
     "containers[0]", "off the road"},
    {"coin on the grass",
     [](MapData& m) {
         m.pickups[0].position = {7.f, 0.f};
     },
     "pickups[0] \"coin\"", "off the road"},
    {"key inside a box",
     [](MapData& m) {
         m.pickups[0].type = "key";
         m.boxes.push_back({"b1", "crates", {0.f, 0.f}, {2.f, 1.f, 2.f}, 0.f});
     },
     "pickups[0]", "lies inside boxes[0]"},
    {"unknown pick-up", [](MapData& m) { m.pickups[0].type = "gem"; }, "pickups[0]", "\"gem\""},
    {"road over water without a bridge",
     [](MapData& m) {
         // The river is as wide as the terrain, 24, and covers y 3.5 to 6.5, so the road has to
         // cross it.
         m.terrain.holes.push_back({"river", "water", {0.f, 5.f}, {24.f, 3.f}});
     },
     "roads[0]", "crosses hole \"river\""},
    {"unknown hole kind",
     [](MapData& m) {
         // Placed at x 7 to 9, clear of the road, so the kind is what is wrong and not a crossing.
         m.terrain.holes.push_back({"lava", "lava", {8.f, 8.f}, {2.f, 2.f}});
     },
     "terrain.holes[0]", "\"lava\""},
    {"tree on the road",
     [](MapData& m) {
         m.scenery[0].position = {1.f, 0.f};
     },
     "scenery[0] \"tree\"", "on the road"},
    {"unknown scenery", [](MapData& m) { m.scenery[0].kind = "castle"; }, "scenery[0]", "\"castle\""},
    {"scenery outside the terrain",
     [](MapData& m) {
         m.scenery[0].position = {30.f, 0.f};
     },
     "scenery[0]", "outside the terrain"},
    {"duplicate id", [](MapData& m) { m.ends[0].id = "s_red"; }, "ends[0]", "already used by starts[0]"},
    {"road too narrow", [](MapData& m) { m.roads[0].width = 1.f; }, "roads[0] \"main\"", "too narrow"},
    {"road point outside",
     [](MapData& m) {
         m.roads[0].points[1] = {0.f, 40.f};
     },
     "roads[0]", "point 1 (0, 40) is outside"},
    {"terrain upside down", [](MapData& m) { std::swap(m.terrain.min, m.terrain.max); }, "terrain",
     "must be below max"},
    {"unknown area kind",
     [](MapData& m) {
         m.areas.push_back({"a", "garden", {0.f, 0.f}, {6.f, 6.f}, 0.f});
     },
     "areas[0]", "\"garden\""},
    {"roundabout with no island",
     [](MapData& m) {
         // With a radius of 2 and a width of 6, the ring would leave no room in its middle.
         m.roundabouts.push_back({"r", {0.f, 0.f}, 2.f, 6.f});
     },
     "roundabouts[0]", "radius must exceed"},
    {"future format", [](MapData& m) { m.version = 2; }, "version", "unsupported"},
    // Beyond the format's limits: files like these once built levels that
    // ran out of memory, never answered or could not be driven.
    {"ten thousand cars",
     [](MapData& m) {
         m.starts.assign(10'000, m.starts[0]);
         m.ends.assign(10'000, m.ends[0]);
     },
     "starts", "10000 items, at most 12"},
    {"two cars on one start",
     [](MapData& m) {
         m.starts.push_back({"s_red2", "red", {0.f, -12.f}, "up"});
         // This end is 4 away from the first one, at y 8 instead of 12, so the clash is between
         // the starts.
         m.ends.push_back({"e_red2", "red", {0.f, 8.f}, "up"});
     },
     "starts[1] \"s_red2\"", "overlaps starts[0]"},
    {"terrain of ten million",
     [](MapData& m) {
         // Min is still below max here, so it is the size that must be refused, not the order.
         m.terrain.min = {-1e7f, -1e7f};
         m.terrain.max = {1e7f, 1e7f};
     },
     "terrain", "beyond the map limit"},
    {"five thousand roads", [](MapData& m) { m.roads.assign(5'000, m.roads[0]); }, "roads",
     "5000 items, at most 64"},
    {"roundabout of radius 1e30",
     [](MapData& m) {
         m.roundabouts.push_back({"r", {0.f, 0.f}, 1e30f, 6.f});
     },
     "roundabouts[0]", "must be at most 40"},
    {"road of one point", [](MapData& m) { m.roads[0].points.resize(1); }, "roads[0]",
     "needs 2 to 64 points"},
    {"start at infinity", [](MapData& m) { m.starts[0].position.x = std::numeric_limits<float>::infinity(); },
     "starts[0]", "beyond the map limit"},
    {"box as big as a town",
     [](MapData& m) {
         // The middle number of a box's size is its height; the footprint stays 3 by 1.
         m.boxes.push_back({"b1", "barrier", {0.f, 4.f}, {3.f, 500.f, 1.f}, 0.f});
     },
     "boxes[0]", "height 500 must be positive and at most 20"},
    {"giant tree", [](MapData& m) { m.scenery[0].scale = 1e9f; }, "scenery[0]", "scale 1e+09 is larger"},
    {"spinning coin", [](MapData& m) { m.pickups[0].rotation = 1e20f; }, "pickups[0]", "rotation"},
};

// GoogleTest accepts only letters, digits and underscores in these names, so "end on the road's
// edge" becomes "end_on_the_road_s_edge".
INSTANTIATE_TEST_SUITE_P(Broken, MapValidationCases, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenCase>& param) {
                             std::string n = param.param.name;
                             // The cast matters because isalnum is undefined for negative char
                             // values.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(MapValidation, TurnedBoxesWhoseBoundingBoxesOverlapAreAccepted) {
    // Two parallel diagonal bars 0.7 apart: their axis-aligned boxes overlap, they do not.
    MapData m = GoodMap();
    m.boxes.push_back({"b1", "barrier", {0.f, 4.f}, {4.f, 1.f, 0.6f}, 45.f});
    // The bars are 0.6 thick, so a gap of about 0.1 remains between them. Upright bounds would
    // span y 2.4 to 5.6 and 3.4 to 6.6, and a check using those would wrongly refuse the map.
    m.boxes.push_back({"b2", "barrier", {0.f, 5.f}, {4.f, 1.f, 0.6f}, 45.f});
    const MapValidation v = MapBuilder::Validate(m, "Map/Map_turned");
    EXPECT_TRUE(v.Ok()) << v.Text();
}

TEST(MapValidation, BridgeCarriesTheRoadOverWater) {
    MapData m = GoodMap();
    m.terrain.holes.push_back({"river", "water", {0.f, 5.f}, {24.f, 3.f}});
    // The same river as in the broken case. The bridge runs from y 3 to 7, passing both banks by
    // 0.5, and is as wide as the road.
    m.bridges.push_back({"bridge", {0.f, 3.f}, {0.f, 7.f}, 7.f});
    const MapValidation v = MapBuilder::Validate(m, "Map/Map_bridge");
    EXPECT_TRUE(v.Ok()) << v.Text();
}

TEST(MapValidation, ParseProblemsNameTheLineOrTheField) {
    MapValidation syntax;
    EXPECT_FALSE(MapBuilder::Parse("{\n  \"roads\": [\n  oops\n]}", "Map/Map_syntax", syntax));
    ASSERT_FALSE(syntax.Ok());
    EXPECT_EQ(syntax.errors[0].file, "Map/Map_syntax");
    EXPECT_EQ(syntax.errors[0].item, "line 3");

    MapValidation type;
    // Well-formed JSON with a wrong type has no line to blame, so the item is the path to the
    // field.
    EXPECT_FALSE(MapBuilder::Parse(R"({"roads": [{"id": "a", "width": "wide"}]})", "Map/Map_type", type));
    EXPECT_TRUE(type.Has("roads[0].width", "expected a number")) << type.Text();

    MapValidation empty;
    EXPECT_FALSE(MapBuilder::Parse("", "Map/Map_empty", empty));
    EXPECT_FALSE(empty.Ok());

    // A hole in a point must not read as 0.
    MapValidation hole;
    const auto holed =
        MapBuilder::Parse(R"({"roads": [{"points": [[0, -5], [0, null]]}]})", "Map/Map_null", hole);
    // Parse may return nothing or return a map along with errors; only a map without errors fails
    // here.
    EXPECT_FALSE(holed && hole.Ok()) << hole.Text();
    EXPECT_TRUE(hole.Has("roads[0].points", "")) << hole.Text();

    // A number too large for the game's floats is refused, not read as infinity.
    MapValidation huge;
    // The largest float is about 3.4e38, so 1e39 fits a double but not a float.
    const auto big = MapBuilder::Parse(R"({"starts": [{"position": [1e39, 0]}]})", "Map/Map_huge", huge);
    // Either Parse or Validate may do the refusing. The order matters: big is dereferenced only
    // once it is known to hold a map.
    EXPECT_FALSE(big && huge.Ok() && MapBuilder::Validate(*big, "Map/Map_huge").Ok());
}

}  // namespace
}  // namespace carline::test
