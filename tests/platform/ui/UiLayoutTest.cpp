/*
 * Checks how anchors, pivots, sizes and the canvas scale turn into rectangles, and how safe-area
 * insets turn into anchors and canvas units. The layout tests build nodes in a UiTestScene and
 * compare what RectTransform returns with values worked out by hand, in canvas units with y up and
 * in screen pixels with y down. One table of cases runs against two screen sizes, so its
 * expectations are functions of the canvas size. The safe-area tests need no scene: they parse
 * text into a Screen and convert from there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "UiTestScene.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/SafeAreaInsets.h"

namespace platform::test {
namespace {

// Expected rectangles in canvas units as linear functions of the canvas
// size (W, H): value = w * W + h * H + c, for min.x, min.y, size.x, size.y.
struct Linear {
    float w, h, c;
    float At(glm::vec2 canvas) const { return w * canvas.x + h * canvas.y + c; }
};
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    Linear x, y, width, height;
};

// Along each axis the size is the anchor span times the canvas plus the case's own size, and the
// pivot decides which part of the rectangle sits at the anchored position. For the top left corner
// the span is zero, so the height is 96 and min.y is H - 60 - 96 = H - 156. The stretched case is
// W - 100 wide and centred, which leaves 50 on either side.
const LayoutCase kCases[] = {
    {"centred box",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {0.5f, 0, -100},
     {0, 0.5f, -50},
     {0, 0, 200},
     {0, 0, 100}},
    {"top left corner",
     {0, 1},
     {0, 1},
     {0, 1},
     {40, -60},
     {320, 96},
     {0, 0, 40},
     {0, 1, -156},
     {0, 0, 320},
     {0, 0, 96}},
    {"stretched with insets",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-100, -200},
     {0, 0, 50},
     {0, 0, 100},
     {1, 0, -100},
     {0, 1, -200}},
    {"bottom bar",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 30},
     {0, 200},
     {0, 0, 0},
     {0, 0, 30},
     {1, 0, 0},
     {0, 0, 200}},
    {"right edge, centred vertically",
     {1, 0.5f},
     {1, 0.5f},
     {1, 0.5f},
     {-20, 0},
     {100, 100},
     {1, 0, -120},
     {0, 0.5f, -50},
     {0, 0, 100},
     {0, 0, 100}},
    {"upper half, offset pivot",
     {0, 0.5f},
     {1, 1},
     {0, 0},
     {10, 0},
     {-20, 0},
     {0, 0, 10},
     {0, 0.5f, 0},
     {1, 0, -20},
     {0, 0.5f, 0}},
};

class UiLayoutTest : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(UiLayoutTest, AnchoredRectsFollowTheScreen) {
    const glm::ivec2 screenSize = GetParam();
    UiTestScene s(screenSize.x, screenSize.y);
    const float scale = s.canvas->ScaleFactor();
    EXPECT_NEAR(scale, float(screenSize.x) / 1080.f, 1e-5f);  // the reference width fills the screen
    // At 720x1560 the scale is 2/3, so the canvas is 1080 by 2340 units: the width stays at the
    // reference and the height absorbs the different aspect ratio.
    const glm::vec2 canvasSize = s.canvas->Size();
    EXPECT_NEAR(canvasSize.x, 1080.f, 1e-3f);

    for (const LayoutCase& c : kCases) {
        SCOPED_TRACE(c.name);
        GameObject& g = s.Node(c.name, nullptr, c.anchorMin, c.anchorMax, c.position, c.size, c.pivot);
        auto* rt = g.GetComponent<RectTransform>();
        const UiRect r = rt->CanvasRect();
        EXPECT_NEAR(r.min.x, c.x.At(canvasSize), 0.01f);
        EXPECT_NEAR(r.min.y, c.y.At(canvasSize), 0.01f);
        EXPECT_NEAR(r.size.x, c.width.At(canvasSize), 0.01f);
        EXPECT_NEAR(r.size.y, c.height.At(canvasSize), 0.01f);
        // Screen pixels: scaled, with y running down from the top.
        const UiRect px = rt->ScreenRect();
        EXPECT_NEAR(px.min.x, r.min.x * scale, 0.05f);
        // The flip turns the upper edge in canvas units into the smallest pixel y. For the top
        // left corner at 720x1560, Max().y is 2280, so px.min.y is 1560 - 2280 * 2/3 = 40, which
        // is the 60 unit offset scaled.
        EXPECT_NEAR(px.min.y, float(screenSize.y) - r.Max().y * scale, 0.05f);
        EXPECT_NEAR(px.size.x, r.size.x * scale, 0.05f);
        EXPECT_NEAR(px.size.y, r.size.y * scale, 0.05f);
    }
}

// At 1080x1920 the scale is 1, where a forgotten scale factor would go unnoticed; the 720 wide
// screen exposes it.
INSTANTIATE_TEST_SUITE_P(Screens, UiLayoutTest,
                         ::testing::Values(glm::ivec2(1080, 1920), glm::ivec2(720, 1560)), [](const auto& p) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique, hence "720x1560" with a plain x.
                             return std::to_string(p.param.x) + "x" + std::to_string(p.param.y);
                         });

TEST(UiLayout, CanvasScaleBlendsWidthAndHeight) {
    UiTestScene s(720, 1560);
    s.canvas->matchWidthOrHeight = 0.f;
    EXPECT_NEAR(s.canvas->ScaleFactor(), 720.f / 1080.f, 1e-5f);
    s.canvas->matchWidthOrHeight = 1.f;
    EXPECT_NEAR(s.canvas->ScaleFactor(), 1560.f / 1920.f, 1e-5f);
    s.canvas->matchWidthOrHeight = 0.5f;
    // The blend is a geometric mean: sqrt(0.6667 * 0.8125) is about 0.7360, while the arithmetic
    // mean would be about 0.7396, well outside the tolerance.
    EXPECT_NEAR(s.canvas->ScaleFactor(), std::sqrt(720.f / 1080.f * 1560.f / 1920.f), 1e-5f);
}

TEST(UiLayout, NestedNodesApplyScaleRotationAndPositionAboutThePivot) {
    UiTestScene s;
    GameObject& parent = s.Box("Parent", nullptr, {0, 0}, {400, 200});
    GameObject& child = s.Node("Child", &parent, {1, 1}, {1, 1}, {0, 0}, {40, 20}, {1, 1});
    // The child's upper right corner sits at the parent's upper right corner.
    UiRect r = child.GetComponent<RectTransform>()->CanvasRect();
    EXPECT_NEAR(r.Max().x, 540.f + 200.f, 0.01f);
    EXPECT_NEAR(r.Max().y, 960.f + 100.f, 0.01f);

    // Half scale about the parent's pivot (its centre) halves the offsets.
    parent.GetTransform().SetLocalScale({0.5f, 0.5f, 1.f});
    r = child.GetComponent<RectTransform>()->CanvasRect();
    // The parent's right edge moves from 200 to 100 units off its centre at 540, and the child
    // inherits the scale, so its width drops from 40 to 20.
    EXPECT_NEAR(r.Max().x, 540.f + 100.f, 0.01f);
    EXPECT_NEAR(r.size.x, 20.f, 0.01f);

    // A quarter turn swaps width and height on the screen.
    parent.GetTransform().SetLocalScale({1.f, 1.f, 1.f});
    // Scale is reset first, otherwise the turned box would measure 100x200 instead of 200x400.
    parent.GetTransform().SetLocalEulerAngles({0.f, 0.f, 90.f});
    const UiRect pr = parent.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(pr.size.x, 200.f, 0.05f);
    EXPECT_NEAR(pr.size.y, 400.f, 0.05f);

    // The Transform's local position adds to the anchored position.
    parent.GetTransform().SetLocalEulerAngles({0.f, 0.f, 0.f});
    // Canvas y runs up, so -40 lowers the box: min.y goes from 860 to 820.
    parent.GetTransform().SetLocalPosition({30.f, -40.f, 0.f});
    r = parent.GetComponent<RectTransform>()->CanvasRect();
    EXPECT_NEAR(r.min.x, 540.f - 200.f + 30.f, 0.01f);
    EXPECT_NEAR(r.min.y, 960.f - 100.f - 40.f, 0.01f);
}

TEST(UiLayout, ScreenToLocalUndoesRotation) {
    UiTestScene s(720, 1280);
    GameObject& box = s.Box("Box", nullptr, {100, 50}, {300, 100});
    box.GetTransform().SetLocalEulerAngles({0.f, 0.f, 30.f});
    auto* rt = box.GetComponent<RectTransform>();
    // Local points are measured from the box's pivot at its centre. With half extents of 150 and
    // 50, the last two lie just inside the corners, where a wrong rotation or scale would show
    // first.
    for (glm::vec2 local : {glm::vec2(0.f), glm::vec2(140.f, 45.f), glm::vec2(-149.f, -49.f)}) {
        const glm::vec2 back = rt->ScreenToLocal(rt->LocalToScreen(local));
        EXPECT_NEAR(back.x, local.x, 1e-3f);
        EXPECT_NEAR(back.y, local.y, 1e-3f);
        EXPECT_TRUE(rt->ContainsScreenPoint(rt->LocalToScreen(local)));
    }
    // The point is 10 units above the top edge. After the 30 degree turn it lies near (-30, 52)
    // from the centre, still within the axis-aligned bounds of the turned box, so only a test in
    // local space rejects it.
    EXPECT_FALSE(rt->ContainsScreenPoint(rt->LocalToScreen({0.f, 60.f})));
}

TEST(UiLayout, SetSizeAccountsForStretchedAnchors) {
    UiTestScene s;
    GameObject& g = s.Node("Bar", nullptr, {0, 0}, {1, 0}, {0, 0}, {0, 100});
    auto* rt = g.GetComponent<RectTransform>();
    // SetSize takes the resulting size, not the offset from the anchors. The bar already spans
    // 1080 units across, so a width of 500 needs an offset of -580, while the unstretched height
    // is simply 80.
    rt->SetSize({500.f, 80.f});
    EXPECT_NEAR(rt->Size().x, 500.f, 0.01f);
    EXPECT_NEAR(rt->Size().y, 80.f, 0.01f);
}

// The insets are listed in the order of the text: top, bottom, left, right. Rejected cases leave
// them out; they become zero and are not compared.
struct SafeCase {
    const char* text;
    bool ok;
    int top, bottom, left, right;
};

TEST(SafeArea, ParsesFourInsetsAndRejectsBadInput) {
    // The two cases that use up the whole screen do so exactly, 1000 + 920 = 1920 and 540 + 540 =
    // 1080, so a remainder of zero already counts as an error. The last number does not fit a
    // 32-bit int.
    const SafeCase cases[] = {
        {"88,34,0,0", true, 88, 34, 0, 0},
        {" 10 , 20 ,30, 40 ", true, 10, 20, 30, 40},
        {"0,0,0,0", true, 0, 0, 0, 0},
        {"88,34,0", false},
        {"88,34,0,0,5", false},
        {"88,-1,0,0", false},
        {"88,x,0,0", false},
        {"88.5,0,0,0", false},
        {"", false},
        {"88,,0,0", false},
        {"1000,920,0,0", false},  // nothing left of a 1920 pixel screen
        {"0,0,540,540", false},
        {"99999999999,0,0,0", false},
    };
    for (const SafeCase& c : cases) {
        SCOPED_TRACE(c.text);
        Screen screen;
        // No case has a top inset of 7, so a parser that stored the first number before failing on
        // a later one would be caught.
        screen.safeTop = 7;
        const std::string error = ParseSafeArea(c.text, screen);
        EXPECT_EQ(error.empty(), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(screen.safeTop, c.top);
            EXPECT_EQ(screen.safeBottom, c.bottom);
            EXPECT_EQ(screen.safeLeft, c.left);
            EXPECT_EQ(screen.safeRight, c.right);
        } else {
            EXPECT_EQ(screen.safeTop, 7) << "a rejected value must leave the screen unchanged";
        }
    }
}

TEST(SafeArea, ConvertsToAnchorsAndCanvasUnits) {
    Screen screen;
    screen.width = 720;
    screen.height = 1600;
    // The screen size is set before parsing because the insets are judged against it, and an empty
    // string means success.
    ASSERT_EQ(ParseSafeArea("80,40,20,0", screen), "");
    const SafeAreaAnchors a = SafeAreaAnchorsOf(screen);
    EXPECT_FLOAT_EQ(a.anchorMin.x, 20.f / 720.f);
    EXPECT_FLOAT_EQ(a.anchorMin.y, 40.f / 1600.f);  // y up: the bottom inset raises the lower anchor
    EXPECT_FLOAT_EQ(a.anchorMax.x, 1.f);
    EXPECT_FLOAT_EQ(a.anchorMax.y, 1.f - 80.f / 1600.f);

    const float scale = 720.f / 1080.f;
    // Dividing pixels by the scale of 2/3 gives canvas units: left 20 becomes 30, bottom 40
    // becomes 60 and top 80 becomes 120. The canvas is 2400 high, so the safe area ends at 2280.
    const UiRect r = SafeAreaInCanvas(screen, scale);
    EXPECT_NEAR(r.min.x, 30.f, 1e-3f);
    EXPECT_NEAR(r.min.y, 60.f, 1e-3f);
    EXPECT_NEAR(r.Max().y, 1600.f / scale - 120.f, 1e-2f);
    EXPECT_NEAR(SafeInsetsInCanvas(screen, scale).x, 120.f, 1e-3f);
}

}  // namespace
}  // namespace platform::test
