/*
 * Checks that the camera fitted to each map keeps the whole board visible between the HUD's bars.
 * The bars are measured once, from the pictures drawn while level 1 is open; then each map is
 * loaded, fitted on a separate camera and its corners projected to screen pixels. Screen y grows
 * downwards, so the top bar gives the smallest allowed y and the bottom bar the largest.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../devtools/automation/AutomationFixture.h"
#include "gameplay/GameGlobal.h"
#include "gameplay/MapBuilder.h"
#include "gameplay/MapData.h"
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
    // An inactive node hides its whole subtree, so the walk stops here. A node without a picture
    // adds nothing itself, but its children are still visited.
    if (!node.ActiveInHierarchy()) return;
    if (node.GetComponent<platform::UiImage>()) out.push_back(platform::RectTransform::ScreenRectOf(node));
    for (const auto& child : node.Children())
        DrawnRects(*child, out);
}

// The whole board, its earth sides down to their foot included, stays
// between the HUD's top and bottom bars as they are drawn, on every map.
TEST_F(BoardFramingTest, EveryBoardCornerProjectsBetweenTheHudsDrawnBars) {
    Ok({{"cmd", "level"}, {"n", 1}});
    auto& ui = *host->GetEngine().GetSystem<platform::UiSystem>();
    platform::GameObject* top = ui.FindVisible("Top");
    platform::GameObject* bottom = ui.FindVisible("Bottom");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    std::vector<platform::UiRect> topBar, bottomBar;
    DrawnRects(*top, topBar);
    DrawnRects(*bottom, bottomBar);
    ASSERT_FALSE(topBar.empty());
    ASSERT_FALSE(bottomBar.empty());

    const platform::Screen& screen = host->GetEngine().GetScreen();
    // Below the top bar where it is drawn over a point, above the bottom tray.
    auto topBarFloor = [&](float x) {
        // The safe area is the limit where no part of the bar covers this x. Otherwise the lowest
        // covering edge counts, so a corner may sit higher in a gap between pictures.
        float floor = float(screen.safeTop);
        for (const auto& r : topBar)
            if (x >= r.min.x && x <= r.Max().x) floor = std::max(floor, r.Max().y);
        return floor;
    };
    // The bottom limit is the same for every x: the highest top edge among the pictures. With
    // edges at 900 and 950, nothing may go below 900, even beside the taller one.
    float bottomBarCeiling = float(screen.height - screen.safeBottom);
    for (const auto& r : bottomBar)
        bottomBarCeiling = std::min(bottomBarCeiling, r.min.y);

    // A camera of its own leaves the running level's view alone. It is refitted for each map.
    platform::GameObject& g = host->GetEngine().ActiveScene().CreateObject("FramingCamera");
    auto& camera = g.AddComponent<platform::Camera>();
    for (int n = 1; n <= GameGlobal::LevelCount; ++n) {
        MapValidation v;
        auto map = MapBuilder::Load(host->GetEngine().GetResources(), MapBuilder::ResourcePath(n), v);
        ASSERT_TRUE(map) << v.Text();
        MapBuilder::FitCamera(camera, *map, screen);
        const MapTerrain& board = map->terrain;
        // The terrain rectangle is flat, so its y is the world's z. Two x, two z and two heights
        // give the eight corners of the board.
        for (float x : {board.min.x, board.max.x})
            for (float z : {board.min.y, board.max.y})
                for (float y : {MapData::kBoardBottom, MapData::kTerrainHeight}) {
                    const glm::vec3 p = camera.WorldToScreenPoint({x, y, z});
                    SCOPED_TRACE("level " + std::to_string(n) + " corner " + std::to_string(x) + "," +
                                 std::to_string(y) + "," + std::to_string(z));
                    // A point behind the camera can still project to plausible pixels, so depth is
                    // checked before x and y.
                    EXPECT_GT(p.z, 0.f);
                    EXPECT_GE(p.x, float(screen.safeLeft));
                    EXPECT_LE(p.x, float(screen.width - screen.safeRight));
                    EXPECT_GE(p.y, topBarFloor(p.x));
                    EXPECT_LE(p.y, bottomBarCeiling);
                }
    }
}

}  // namespace
}  // namespace carline::test
