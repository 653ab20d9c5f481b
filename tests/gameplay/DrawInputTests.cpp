/*
 * Checks how pointer input becomes a car's line: which press selects a car, which moves add a
 * point, when the line is complete and what a release starts. The input goes through the camera
 * and the engine's frames, as in play, apart from the tests that call the boundary search or a
 * line's drawing methods directly. Many tests first run 60 frames, so that the cars have landed
 * before they are pressed. The fuel, the HUD and the input mode are shared state that the drawing
 * rules depend on.
 */
#include <vector>

#include "CarSceneFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace carline::test {
namespace {

class DrawInputTest : public CarSceneTest {
  protected:
    // Pixels per world unit of the fixture's camera (orthographic, 60 units high).
    float PixelsPerUnit() const { return camera->TargetSize().y / 60.f; }
    glm::vec2 Px(glm::vec3 world) const { return ScreenOf(world); }
    void DragPx(glm::vec2 px) { PointerAt(platform::PointerAction::Move, px); }
    // The fuel that is left, in units of line length: it goes down as a line is drawn and back up
    // when the line is cleared.
    float Gas() const { return GasManager::Instance().mCurrentLength; }
};

// The press alone already gives the line its first point, at the car's own x and z. A drag then
// adds to it.
TEST_F(DrawInputTest, PressingACarSelectsItAndStartsItsLineAtTheCar) {
    UCar& car = AddCar({});
    Run(60);
    Press(car.GetTransform().Position());
    ASSERT_EQ(InputManager::Instance().SelectCar(), &car);
    ASSERT_EQ(car.Line()->PointCount(), 1);
    EXPECT_NEAR(car.Line()->Point(0).x, 0.f, 1e-3f);
    EXPECT_NEAR(car.Line()->Point(0).z, -10.f, 1e-3f);
    EXPECT_FLOAT_EQ(car.Line()->Point(0).y, GameGlobal::LineHeight + 0.8f);
}

TEST_F(DrawInputTest, OnlyPointerMovesOverTheDragLimitAddPoints) {
    struct Case {
        glm::vec2 move;  // pixels from the last accepted sample
        bool adds;
    };
    // The limit applies to the squared distance and lies at about 500 px^2: 22.36 squared is
    // 499.97 and is refused, 22.4 squared is 501.76 and is accepted. The diagonal rows show that
    // both axes are added up, not checked one by one.
    const Case cases[] = {
        {{15.f, 15.f}, false},   // 450 px^2
        {{22.f, 0.f}, false},    // 484 px^2
        {{0.f, 22.36f}, false},  // 499.97 px^2
        {{22.4f, 0.f}, true},    // 501.76 px^2
        {{16.f, 16.f}, true},    // 512 px^2
    };
    UCar& car = AddCar({});
    Run(60);
    Press(car.GetTransform().Position());
    ASSERT_EQ(InputManager::Instance().SelectCar(), &car);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << "," << c.move.y);
        const int before = car.Line()->PointCount();
        // In pixels, and read anew for each row, because an accepted move shifts the reference
        // while a refused one leaves it.
        const glm::vec2 last(InputManager::Instance().InputWPos());
        DragPx(last + c.move);
        EXPECT_EQ(car.Line()->PointCount() - before, c.adds ? 1 : 0);
        // Only an accepted sample becomes the reference for the next one.
        EXPECT_EQ(glm::vec2(InputManager::Instance().InputWPos()), c.adds ? last + c.move : last);
    }
}

// The targets are 2 by 2 units. The blue one covers x from 3 to 5 and z from -1 to 1, so (4.5,
// 0.5) lies inside it and is still taken as it is. The point (0.6, 10.4) lies inside red's own
// target and is replaced by the centre (0, 10).
TEST_F(DrawInputTest, OnlyTheCarsOwnTargetLocksTheLineAnotherColoursTargetIsRoad) {
    UCar& red = AddCar({.start = {0.f, kGround, -10.f}, .end = {0.f, kGround, 10.f}});
    AddCar({.color = EColorType::ect_blue, .start = {-6.f, kGround, -10.f}, .end = {4.f, kGround, 0.f}});
    Run(60);
    Press(red.GetTransform().Position());
    DragTo({0.f, kGround, -5.f});
    // Over the blue target, off its centre: a plain road point.
    DragTo({4.5f, kGround, 0.5f});
    ASSERT_EQ(red.Line()->PointCount(), 3);
    EXPECT_NEAR(red.Line()->Point(2).x, 4.5f, 1e-2f);
    EXPECT_NEAR(red.Line()->Point(2).z, 0.5f, 1e-2f);
    EXPECT_FALSE(red.Line()->IsLock());

    // Over its own target: the target's centre, and the line is complete.
    DragTo({0.6f, kGround, 10.4f});
    ASSERT_EQ(red.Line()->PointCount(), 4);
    EXPECT_NEAR(red.Line()->Point(3).x, 0.f, 1e-3f);
    EXPECT_NEAR(red.Line()->Point(3).z, 10.f, 1e-3f);
    EXPECT_TRUE(red.Line()->IsLock());

    const float gas = Gas();
    const float length = red.Line()->Length();
    // The fuel used equals the measured length, including the last piece to the target's centre.
    EXPECT_NEAR(GasManager::Instance().mTotalLength - gas, length, 1e-3f);
    // A locked line ignores the rest of the drag: no points, no length and no fuel.
    DragTo({0.f, kGround, 15.f});
    DragTo({5.f, kGround, 20.f});
    EXPECT_EQ(red.Line()->PointCount(), 4);
    EXPECT_FLOAT_EQ(Gas(), gas);
    EXPECT_FLOAT_EQ(red.Line()->Length(), length);
}

TEST_F(DrawInputTest, ReleaseStartsCarsOnlyForTwoPointPathsAndNoBuyGasDialog) {
    struct Case {
        const char* name;
        bool drag;
        bool dialogOpen;
        bool starts;
    };
    const Case cases[] = {
        {"a drawn path", true, false, true},
        {"a press without a drag", false, false, false},
        {"a drawn path with the buy-gas dialog open", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelManager::Instance().ForgetCars();
        UCar& car = AddCar({.start = {-4.f, kGround, -10.f}, .end = {-4.f, kGround, 10.f}});
        UCar& other = AddCar({.color = EColorType::ect_green, .start = {4.f, kGround, -10.f}});
        Run(60);
        // The second car gets its path without any input, to show that a release acts on all cars
        // and not just on the pressed one.
        other.Line()->SetPoints({{4.f, 2.6f, -10.f}, {4.f, 2.6f, 0.f}});
        if (c.dialogOpen) hud->ShowBuyGasDialog();
        Press(car.GetTransform().Position());
        if (c.drag) DragTo({-4.f, kGround, -4.f});
        Release();
        EXPECT_EQ(InputManager::Instance().SelectCar(), nullptr);
        const ECarState expected = c.starts ? ECarState::ecs_run : ECarState::ecs_idle;
        EXPECT_EQ(car.State(), expected);
        EXPECT_EQ(other.State(), expected) << "every car with a path starts";
        // A path of two points stays even when the dialog keeps the cars from starting, while the
        // single point of a press without a drag is removed.
        EXPECT_EQ(car.Line()->PointCount(), c.drag ? 2 : 0);
        // The HUD is the same for all rows, so an open dialog would hold back the cars of the next
        // one.
        hud->HideBuyGasDialog();
        car.Destroy();
        other.Destroy();
        Run(1);
    }
}

TEST_F(DrawInputTest, APressOnAHudButtonDrawsNothingEvenWhenDraggedOntoTheRoad) {
    // This test needs the UI system so that a button can take the press; the fixture does not add
    // it.
    engine->AddSystem<platform::UiSystem>(*engine);
    platform::GameObject& canvas = Scene().CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    canvas.AddComponent<platform::RectTransform>();
    UCar& car = AddCar({});
    Run(60);
    // A button right over the car.
    const glm::vec2 carPx = Px(car.GetTransform().Position());
    platform::GameObject& button = Scene().CreateObject("BtnReset", &canvas);
    auto& rt = button.AddComponent<platform::RectTransform>();
    rt.anchorMin = rt.anchorMax = glm::vec2(0.f, 1.f);  // top left, like screen pixels
    // Anchored positions grow upwards from the top left corner while the pixels grow downwards,
    // hence the minus sign.
    rt.anchoredPosition = {carPx.x, -carPx.y};
    rt.sizeDelta = {200.f, 200.f};
    button.AddComponent<platform::UiImage>();
    button.AddComponent<platform::Button>();

    PointerAt(platform::PointerAction::Press, carPx);
    // If the button did not take the press, the checks below would say nothing about it, so the
    // test stops here.
    ASSERT_TRUE(input->PointerConsumed());
    // The pointer leaves the button for open road, yet the press decides for the whole gesture and
    // nothing is drawn until the next one.
    DragTo({0.f, kGround, -4.f});
    DragTo({0.f, kGround, 0.f});
    EXPECT_EQ(InputManager::Instance().SelectCar(), nullptr);
    EXPECT_EQ(car.Line()->PointCount(), 0);
    Release();
    EXPECT_EQ(car.State(), ECarState::ecs_idle);
}

TEST_F(DrawInputTest, APressOnAStartRestartsThatCarAndSendsTheOthersBack) {
    UCar& red = AddCar({.start = {-4.f, kGround, -10.f}});
    UCar& green = AddCar({.color = EColorType::ect_green, .start = {4.f, kGround, -10.f}});
    UCar& white = AddCar({.color = EColorType::ect_white, .start = {8.f, kGround, -10.f}});
    Run(60);
    red.Line()->SetPoints({{-4.f, 3.2f, -10.f}, {-4.f, 3.2f, 10.f}});
    green.Line()->SetPoints({{4.f, 2.6f, -10.f}, {4.f, 2.6f, 10.f}});
    red.Move();
    green.Move();
    // In ten frames the car moves more than 3 units. Its back end is then past z = -8, clear of
    // the start marker, which reaches to z = -9.
    Run(10);

    // The car has left: the press lands on its start marker.
    Press({-4.f, kGround, -10.f});
    EXPECT_EQ(InputManager::Instance().SelectCar(), &red);
    // Red's old path of two points is replaced by the one point of this press. Green goes back as
    // well but keeps its path, so it can drive again.
    EXPECT_EQ(red.Line()->PointCount(), 1);
    EXPECT_EQ(green.State(), ECarState::ecs_idle);
    EXPECT_EQ(green.Line()->PointCount(), 2);
    EXPECT_EQ(LevelManager::Instance().RetryTime(), 1);
    Release();

    // A white car's start does not select it, and neither does the car.
    Press({8.f, kGround, -10.f});
    EXPECT_EQ(InputManager::Instance().SelectCar(), nullptr);
    EXPECT_EQ(white.Line()->PointCount(), 0);
}

TEST_F(DrawInputTest, HelicopterModeTurnsDrawingOffAndOnlyAColourCarIsChosen) {
    UCar& car = AddCar({});
    UCar& white = AddCar({.color = EColorType::ect_white, .start = {8.f, kGround, -10.f}});
    Run(60);
    InputManager::Instance().SetInputType(EInputType::e_helicopter);
    // A drag from the road and a press on a white car draw nothing and choose nothing.
    Press({0.f, kGround, 0.f});
    DragTo({0.f, kGround, -4.f});
    Release();
    Press(white.GetTransform().Position());
    Release();
    EXPECT_EQ(InputManager::Instance().SelectCar(), nullptr);
    EXPECT_EQ(car.Line()->PointCount(), 0);
    EXPECT_EQ(car.State(), ECarState::ecs_idle);
    // Neither press removed a car, and the mode is still on afterwards: a press that chooses
    // nothing does not use it up.
    EXPECT_EQ(LevelManager::Instance().Cars().size(), 2u);
    EXPECT_EQ(InputManager::Instance().InputType(), EInputType::e_helicopter);
}

TEST_F(DrawInputTest, BoundaryDetectionTakesTheNearestEdgeWithinRange) {
    // Edges around the terrain strip: road A's at x = 10, road B's at x = 18.
    struct Case {
        const char* name;
        glm::vec3 last;
        glm::vec3 hit;
        bool ok;
        glm::vec3 out;
    };
    const float g = kGround;
    const Case cases[] = {
        {"nearer to road A's edge", {8.f, g, 0.f}, {12.f, g, 0.f}, true, {10.f, g, 0.f}},
        {"nearer to road B's edge", {17.f, g, 3.f}, {12.f, g, 3.f}, true, {18.f, g, 3.f}},
        {"the edge point is the last point", {10.f, g, 1.f}, {12.f, g, 1.f}, false, {10.f, g, 1.f}},
        {"edge just over the minimum", {9.8f, g, 1.f}, {12.f, g, 1.f}, true, {10.f, g, 1.f}},
        {"edge too far", {-1.f, g, 0.f}, {12.f, g, 0.f}, false, {10.f, g, 0.f}},
        {"a tie goes to the earlier ray (-x before +x)",
         {14.f, g, 5.f},
         {14.f, g, 0.f},
         true,
         {10.f, g, 0.f}},
        {"no edge around the point", {14.f, g, 36.f}, {14.f, g, 40.f}, false, {0.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at a value that no row expects, which shows that the result is written even when
        // the call returns false: either the edge that was refused, or zero if there is none.
        glm::vec3 out(-99.f);
        EXPECT_EQ(InputManager::Instance().BoundaryDetection(c.last, c.hit, out), c.ok);
        EXPECT_NEAR(glm::distance(out, c.out), 0.f, 1e-3f);
    }
}

// Drags one line from road A onto the terrain (x from 10 to 18), over to road B and back. The
// steps build on each other, as each one starts from the last accepted point and from the across
// check left by the step before.
TEST_F(DrawInputTest, APathOntoTheTerrainFollowsTheEdgeAndMayNotJumpTheGap) {
    UCar& car = AddCar({.start = {6.f, kGround, -10.f}, .end = {22.f, kGround, 10.f}});
    Run(60);
    Press(car.GetTransform().Position());
    DragTo({8.f, kGround, -6.f});
    ASSERT_EQ(car.Line()->PointCount(), 2);

    // Onto the terrain: the path takes road A's edge point.
    DragTo({12.f, kGround, -4.f});
    EXPECT_TRUE(InputManager::Instance().CheckAcross());
    ASSERT_EQ(car.Line()->PointCount(), 3);
    EXPECT_NEAR(car.Line()->Point(2).x, 10.f, 1e-2f);
    EXPECT_NEAR(car.Line()->Point(2).z, -4.f, 1e-2f);

    // Across the gap onto road B: refused, and the check stays on.
    DragTo({20.f, kGround, -4.f});
    // A refused move adds no point, so the path still ends at the edge (10, -4), and the next drag
    // is judged from there.
    EXPECT_EQ(car.Line()->PointCount(), 3);
    EXPECT_TRUE(InputManager::Instance().CheckAcross());

    // Back onto road A: reachable without crossing terrain.
    DragTo({7.f, kGround, -2.f});
    EXPECT_EQ(car.Line()->PointCount(), 4);
    EXPECT_FALSE(InputManager::Instance().CheckAcross());
}

TEST_F(DrawInputTest, ClearingALineRefundsFuelAndKeepsWhiteAndBlackRoutes) {
    UCar& red = AddCar({.start = {-4.f, kGround, -10.f}});
    UCar& black = AddCar({.color = EColorType::ect_black, .start = {4.f, kGround, -10.f}});
    ULine& line = *red.Line();
    line.StartDraw({-4.f, 0.f, -10.f});
    line.Draw({-4.f, 0.f, -7.f});
    line.Draw({0.f, 0.f, -4.f});
    // The first piece is 3 long and the second, with 4 along x and 3 along z, is 5, which makes 8.
    // Fuel falls by the same amount and comes back in full when the line is cleared.
    EXPECT_FLOAT_EQ(line.Length(), 8.f);
    EXPECT_FLOAT_EQ(Gas(), 1000.f - 8.f);
    line.ClearDraw();
    EXPECT_EQ(line.PointCount(), 0);
    EXPECT_FLOAT_EQ(Gas(), 1000.f);

    black.Line()->SetPoints({{4.f, 2.2f, -10.f}, {4.f, 2.2f, 10.f}});
    // The argument asks for the line to be cleared, but the black car's route is set by the level
    // and not drawn by the player, so it stays.
    black.RegressionStartPoint(true);
    EXPECT_EQ(black.Line()->PointCount(), 2);

    // Unlimited fuel: nothing is measured, nothing charged or refunded.
    GasManager::Instance().mInfiniteActive = true;
    // The line was cleared above, so its length starts from 0 and stays there although 10 units
    // are drawn.
    line.StartDraw({-4.f, 0.f, -10.f});
    line.Draw({-4.f, 0.f, 0.f});
    EXPECT_FLOAT_EQ(line.Length(), 0.f);
    EXPECT_FLOAT_EQ(Gas(), 1000.f);
}

}  // namespace
}  // namespace carline::test
