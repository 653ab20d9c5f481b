/*
 * Checks that the camera framing leaves each map's important points visible between the HUD's
 * bars. The HUD is opened once with level 1 and all maps are loaded up front. For each screen
 * shape the test sets the screen, runs a step, and measures the pictures drawn under the "Top" and
 * "Bottom" nodes. It then fits one camera to each map in turn, projects the points from
 * PointsToSee, and compares them with the free area. The step must come before the measuring, or
 * the bars would still have the previous screen's layout.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../devtools/automation/AutomationFixture.h"
#include "gameplay/map/MapBuilder.h"
#include "gameplay/map/MapData.h"
#include "gameplay/support/GameGlobal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace carline::test {
namespace {

using BoardFramingTest = AutomationTest;

// Every drawn picture under a HUD bar, in screen pixels.
void DrawnRects(const platform::GameObject& node, std::vector<platform::UiRect>& out) {
    // An inactive node hides its whole subtree, so its children are not visited either.
    if (!node.ActiveInHierarchy()) return;
    // Only nodes with a picture count. A layout node without one takes no room from the board, but
    // its children are still searched.
    if (node.GetComponent<platform::UiImage>()) out.push_back(platform::RectTransform::ScreenRectOf(node));
    for (const auto& child : node.Children())
        DrawnRects(*child, out);
}

struct Point {
    glm::vec3 at;
    const char* what;
};

// The points a player must see: the board's corners with its earth sides
// down to their foot, every car, target, obstacle, road end and scenery.
std::vector<Point> PointsToSee(const MapData& map) {
    // Two x, two z and two heights give eight corner points. The map's plane is two-dimensional:
    // its y becomes the world's z.
    std::vector<Point> points;
    const MapTerrain& board = map.terrain;
    for (float x : {board.min.x, board.max.x})
        for (float z : {board.min.y, board.max.y})
            for (float y : {MapData::kBoardBottom, MapData::kTerrainHeight})
                points.push_back({{x, y, z}, "board corner"});
    const float ground = MapData::kTerrainHeight;
    // Adds an object's foot and its top, so a car gives one point on the ground and one 1.5 above
    // it. With height 0 both are the same point, which then counts twice if it fails.
    auto flat = [&](glm::vec2 p, float height, const char* what) {
        points.push_back({{p.x, ground, p.y}, what});
        points.push_back({{p.x, ground + height, p.y}, what});
    };
    for (const auto& p : map.starts)
        flat(p.position, 1.5f, "car");
    for (const auto& p : map.ends)
        flat(p.position, 0.f, "target");
    for (const auto& b : map.boxes)
        flat(b.position, b.size.y, "box");
    for (const auto& l : map.lifts)
        flat(l.position, 1.f, "lift");
    for (const auto& c : map.containers)
        flat(c.position, c.size.y, "container");
    for (const auto& s : map.scenery)
        flat(s.position, 0.f, "scenery");
    // A road without points has no ends, and front() and back() must not be called on an empty
    // list.
    for (const auto& r : map.roads)
        if (!r.points.empty()) {
            flat(r.points.front(), 0.f, "road end");
            flat(r.points.back(), 0.f, "road end");
        }
    return points;
}

struct ScreenCase {
    int width, height, safeTop, safeBottom;
};

// From 3:4 to 9:21, each with and without a notch (and a home bar below it).
constexpr ScreenCase kScreens[] = {
    {540, 960, 0, 0},   {540, 960, 66, 30},    {1080, 1920, 0, 0}, {1080, 1920, 132, 60},
    {720, 1600, 0, 0},  {720, 1600, 132, 0},   {1200, 1600, 0, 0}, {1200, 1600, 132, 60},
    {1080, 1620, 0, 0}, {1080, 1620, 132, 60}, {1080, 2340, 0, 0}, {1080, 2340, 132, 60},
    {1080, 2520, 0, 0}, {1080, 2520, 132, 60},
};

// Every car, target, obstacle and road end of every map stays between the
// HUD's top and bottom bars as they are drawn, on every screen shape.
TEST_F(BoardFramingTest, EveryMapProjectsBetweenTheHudsDrawnBarsOnEveryScreen) {
    Ok({{"cmd", "level"}, {"n", 1}});
    platform::Engine& engine = host->GetEngine();
    auto& ui = *engine.GetSystem<platform::UiSystem>();

    std::vector<MapData> maps;
    for (int n = 1; n <= GameGlobal::LevelCount; ++n) {
        MapValidation v;
        auto map = MapBuilder::Load(engine.GetResources(), MapBuilder::ResourcePath(n), v);
        // Stops at the first map that does not load, since the line below dereferences it. It also
        // keeps index i equal to level i + 1 for the report.
        ASSERT_TRUE(map) << "level " << n << ": " << v.Text();
        maps.push_back(std::move(*map));
    }

    platform::GameObject& g = engine.ActiveScene().CreateObject("FramingCamera");
    auto& camera = g.AddComponent<platform::Camera>();
    for (const ScreenCase& sc : kScreens) {
        platform::Screen& screen = engine.GetScreen();
        screen.width = sc.width;
        screen.height = sc.height;
        screen.safeTop = sc.safeTop;
        screen.safeBottom = sc.safeBottom;
        Step1();  // the HUD follows the new screen
        const std::string shape = std::to_string(sc.width) + "x" + std::to_string(sc.height) + " notch " +
                                  std::to_string(sc.safeTop) + "," + std::to_string(sc.safeBottom);

        platform::GameObject* top = ui.FindVisible("Top");
        platform::GameObject* bottom = ui.FindVisible("Bottom");
        ASSERT_NE(top, nullptr) << shape;
        ASSERT_NE(bottom, nullptr) << shape;
        std::vector<platform::UiRect> topBar, bottomBar;
        DrawnRects(*top, topBar);
        DrawnRects(*bottom, bottomBar);
        // With no pictures found, only the safe area would limit the points and the test would
        // pass too easily.
        ASSERT_FALSE(topBar.empty()) << shape;
        ASSERT_FALSE(bottomBar.empty()) << shape;
        // Below the top bar where it is drawn over a point, above the bottom tray.
        auto topBarFloor = [&](float x) {
            // Screen y grows downwards, so the bar's lower edge is its largest y, and it depends
            // on x. With a safe top of 66 and one picture over x 0 to 200 that ends at y 150, a
            // point at x 100 must lie at 150 or below, and a point at x 300 at 66 or below.
            float floor = float(screen.safeTop);
            for (const auto& r : topBar)
                if (x >= r.min.x && x <= r.Max().x) floor = std::max(floor, r.Max().y);
            return floor;
        };
        // Unlike the top, one limit holds for the full width: the highest edge of any bottom
        // picture. For 1920 with a home bar of 60 it starts at 1860, and a picture beginning at
        // 1700 lowers it to 1700.
        float bottomBarCeiling = float(screen.height - screen.safeBottom);
        for (const auto& r : bottomBar)
            bottomBarCeiling = std::min(bottomBarCeiling, r.min.y);

        int failures = 0;
        std::string first;
        for (size_t i = 0; i < maps.size(); ++i) {
            MapBuilder::FitCamera(camera, maps[i], screen);
            for (const Point& point : PointsToSee(maps[i])) {
                const glm::vec3 p = camera.WorldToScreenPoint(point.at);
                // A point whose p.z is not positive counts as outside, whatever its x and y say.
                const bool inside = p.z > 0.f && p.x >= float(screen.safeLeft) &&
                                    p.x <= float(screen.width - screen.safeRight) &&
                                    p.y >= topBarFloor(p.x) && p.y <= bottomBarCeiling;
                if (inside) continue;
                // All failures are counted but only the first eight are described, which keeps the
                // report for one screen readable.
                if (failures++ < 8)
                    first += "  level " + std::to_string(i + 1) + " " + point.what + " at (" +
                             std::to_string(point.at.x) + ", " + std::to_string(point.at.z) +
                             ") on screen (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")\n";
            }
        }
        EXPECT_EQ(failures, 0) << shape << ": points outside the free area between the HUD's bars\n" << first;
    }
}

}  // namespace
}  // namespace carline::test
