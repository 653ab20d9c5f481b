/*
 * Exercises the fuel tank of a level: how it is sized from the guide routes, charged and refunded
 * as lines are drawn, refilled for gold, and switched off by a timed grant of unlimited fuel.
 * Drawing goes from pointer events through a car's line to the gas manager, which passes the gauge
 * fill and the remaining time to the HUD. Most tests set the tank directly, so the expected
 * numbers follow from the lengths drawn. The manager is a shared instance, and grants live on in
 * the preference store, which lets a restart be played by replacing the manager alone. Time comes
 * from a clock the tests set by hand.
 */
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "CarSceneFixture.h"
#include "economy/shop/ShopManager.h"
#include "flow/GameRoot.h"
#include "foundation/core/GameServices.h"
#include "foundation/core/ScreenLayers.h"
#include "foundation/save/PrefKeys.h"
#include "gameplay/fuel/GasDialog.h"
#include "platform/device/WallClock.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"

namespace carline::test {
namespace {

using namespace std::chrono_literals;

class GasTest : public CarSceneTest {
  protected:
    void SetUp() override {
        CarSceneTest::SetUp();
        // The shop is a singleton, so a request counted by an earlier test would otherwise add to
        // the single one expected here.
        ShopManager::ResetInstance();
        platform::RegisterUiComponents(engine->Components());
        std::ifstream in(std::string(CARLINE_SOURCE_ASSETS) + "/Prefabs/UI/GasDialog.prefab.json");
        std::stringstream text;
        text << in.rdbuf();
        // The real prefab is copied among the test's own assets, so the dialog is opened with its
        // shipped layout and button bindings.
        WriteAsset("Prefabs/UI/GasDialog.prefab.json", text.str());
        clock = &engine->SetService(std::make_unique<platform::WallClock>());
        clock->SetOverride(At(10, 0));
    }

    // A moment today in local time.
    static platform::WallClock::TimePoint At(int hour, int minute, int second = 0) {
        // The day is fixed and just the time of day varies. The tm struct counts years from 1900
        // and months from zero, and -1 leaves it to mktime to decide on daylight saving.
        std::tm tm{};
        tm.tm_year = 2026 - 1900;
        tm.tm_mon = 5;
        tm.tm_mday = 10;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        tm.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&tm));
    }

    static GasManager& Gas() { return GasManager::Instance(); }
    static platform::PreferenceStore& Prefs() { return GameServices::Prefs(); }
    void Tank(float total) {
        // Writes the fields directly: the HUD is not told until the next charge or refund, and
        // mGasIsEmpty and mIsBuyGas keep their values.
        Gas().mTotalLength = Gas().mCurrentLength = total;
        Gas().mExtraLength = 0.f;
    }
    // A level start after the game was restarted: a fresh manager on the
    // same preference store.
    GasManager& Restart() {
        // Set the clock before calling this, as the time left is worked out here from the stored
        // date and the current time.
        GasManager::ResetInstance();
        Gas().Init();
        return Gas();
    }

    // What the HUD was last told; the HUD keeps these fields while it has no layout.
    bool HudFinger() const { return hud->mBuyGasFingerShown; }
    float HudFill() const { return hud->mGasFill; }
    const std::string& HudTime() const { return hud->GasTimeText(); }
    int HudCoin() const { return hud->mCoin; }

    // Presses the car and drags straight up the road, one segment per point.
    void DrawFrom(UCar& car, std::initializer_list<float> zs) {
        // A default car stands at z -10, so the points {-5, 0} make two segments of 5 units, 10
        // units of fuel in all.
        Press(car.GetTransform().Position());
        for (float z : zs)
            DragTo({car.GetTransform().Position().x, kGround, z});
    }

    GasDialog& OpenDialog() {
        platform::GameObject* root = ScreenLayers::AddTopNode("GasDialog");
        EXPECT_NE(root, nullptr);
        // Gives the new node a frame before the test reads its texts or clicks its buttons.
        engine->Tick();
        return *root->GetComponent<GasDialog>();
    }

    // Not owned: the engine holds the service, and this pointer serves to move the time.
    platform::WallClock* clock = nullptr;
};

TEST_F(GasTest, TankIsFiveGuideLengthsUpToLevelHundredAndOnePointThreeAfter) {
    // Two straight routes of 10 units each give a guide length of 20, hence a tank of 5 * 20 = 100
    // or 1.3 * 20 = 26. The level passed in later selects the factor; the routes stay those loaded
    // here.
    WriteAsset("MapGuidePaths/MGP_7.json",
               R"({"PositionsRed": [{"X":0,"Y":2,"Z":0},{"X":10,"Y":2,"Z":0}],
                   "PositionsBlue": [{"X":0,"Y":0,"Z":0},{"X":0,"Y":0,"Z":10}]})");
    LevelManager::Instance().LoadMapGuidePaths(7);
    const struct {
        int level;
        float tank;
    } cases[] = {{1, 100.f}, {100, 100.f}, {101, 26.f}, {250, 26.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Leftovers of a previous level are planted in each round, so the checks below prove that
        // entering a level clears them.
        Gas().mIsBuyGas = true;
        Gas().mExtraLength = 3.f;
        Gas().mGasIsEmpty = 2;
        hud->ShowGasTime();
        Gas().EnterLevelSetGas(c.level);
        EXPECT_FLOAT_EQ(Gas().mTipsLength, 20.f);
        EXPECT_FLOAT_EQ(Gas().mTotalLength, c.tank);
        EXPECT_FLOAT_EQ(Gas().mCurrentLength, c.tank);
        EXPECT_FALSE(Gas().mIsBuyGas);
        EXPECT_FLOAT_EQ(Gas().mExtraLength, 0.f);
        EXPECT_EQ(Gas().mGasIsEmpty, 0);
        EXPECT_FALSE(hud->mGasTimeShown);
        EXPECT_FLOAT_EQ(HudFill(), 1.f);
    }
}

TEST_F(GasTest, LevelWithoutGuideFileHasAnEmptyTankAndAGaugeThatStaysANumber) {
    Gas().EnterLevelSetGas(3);
    EXPECT_FLOAT_EQ(Gas().mTotalLength, 0.f);
    EXPECT_FALSE(Gas().HaveGas());
    // With a total of zero the refund is capped at zero, and the fill must come out as 0 rather
    // than the NaN that 0 / 0 would give.
    Gas().AddGas(4.f);
    EXPECT_FLOAT_EQ(Gas().mCurrentLength, 0.f);
    EXPECT_FLOAT_EQ(HudFill(), 0.f);
}

TEST_F(GasTest, ConsumingAndRefundingStayWithinTheTankAndTheBoughtExtra) {
    Tank(10.f);
    Gas().ConsumeGas(4.f);
    EXPECT_FLOAT_EQ(Gas().mCurrentLength, 6.f);
    EXPECT_FLOAT_EQ(HudFill(), 0.6f);
    Gas().AddGas(10.f);
    EXPECT_FLOAT_EQ(Gas().mCurrentLength, 10.f);

    // The purchase adds a fifth of the tank, 2 on 10, and raises the cap to 12. The gauge still
    // divides by the original total, so it reads 1.2.
    Gas().BuyGas(GameGlobal::GameGasBuy);
    EXPECT_FLOAT_EQ(Gas().mCurrentLength, 12.f);
    EXPECT_FLOAT_EQ(HudFill(), 1.2f);
    Gas().ConsumeGas(5.f);
    // 12 - 5 + 20 would be 27; the refund stops at the tank plus the bought extra.
    Gas().AddGas(20.f);
    EXPECT_FLOAT_EQ(Gas().mCurrentLength, 12.f);

    // The last segment may overdraw: the tank stops at zero and a dry tank takes nothing more.
    Gas().ConsumeGas(50.f);
    EXPECT_FLOAT_EQ(Gas().mCurrentLength, 0.f);
    // Remembered because running dry makes the gauge flicker, while charging a tank that is
    // already empty must not do so again.
    const int flickers = hud->mGasFlickerCount;
    EXPECT_GT(flickers, 0);
    Gas().ConsumeGas(1.f);
    EXPECT_EQ(hud->mGasFlickerCount, flickers);

    // With the operation check off (given routes) or unlimited fuel, nothing is charged.
    Tank(10.f);
    InputManager::Instance().SetCanOperate(false);
    Gas().ConsumeGas(3.f);
    InputManager::Instance().SetCanOperate(true);
    Gas().mInfiniteActive = true;
    Gas().ConsumeGas(3.f);
    // A negative refund is a charge in disguise, so unlimited fuel has to ignore it as well.
    Gas().AddGas(-3.f);
    EXPECT_FLOAT_EQ(Gas().mCurrentLength, 10.f);
}

TEST_F(GasTest, DryTankWhileDrawingOpensTheDialogOnceThenPointsAtTheFuelButton) {
    UCar& car = AddCar({});
    Run(60);
    // Seven units cover the first segment of 5 and leave 2, so the second one runs the tank dry in
    // the middle of the drawing.
    Tank(7.f);

    DrawFrom(car, {-5.f, 0.f});
    EXPECT_EQ(Gas().mGasIsEmpty, 1);
    EXPECT_TRUE(hud->IsShowBuyGasDialog());
    EXPECT_FALSE(HudFinger());
    Release();
    // Sending the car back clears its line and refunds it. The 10 units drawn return just 7, the
    // size of the tank, while mGasIsEmpty keeps counting across attempts.
    car.RegressionStartPoint(true);
    EXPECT_FLOAT_EQ(Gas().mCurrentLength, 7.f);

    DrawFrom(car, {-5.f, 0.f});
    EXPECT_EQ(Gas().mGasIsEmpty, 2);
    EXPECT_TRUE(HudFinger());
    Release();
    car.RegressionStartPoint(true);
    // Taken down by hand, so that the last check can tell whether the third dry tank shows the
    // finger anew.
    hud->HideBuyGasDialogFinger();

    // Once fuel is bought in the level, a dry tank offers nothing more.
    Gas().mIsBuyGas = true;
    DrawFrom(car, {-5.f, 0.f});
    EXPECT_EQ(Gas().mGasIsEmpty, 3);
    EXPECT_FALSE(HudFinger());
}

TEST_F(GasTest, DryTankWithoutAFingerOnACarOffersNothing) {
    Tank(2.f);
    // The tank is emptied without any press on a car: the event is still counted, but neither the
    // dialog nor the finger appears.
    Gas().ConsumeGas(5.f);
    EXPECT_EQ(Gas().mGasIsEmpty, 1);
    EXPECT_FALSE(hud->IsShowBuyGasDialog());
    EXPECT_FALSE(HudFinger());
}

TEST_F(GasTest, DialogShowsThePriceAndBuyingFillsTheGaugeTo120Percent) {
    UCar& car = AddCar({});
    Run(60);
    Tank(50.f);
    ItemManager::Instance().SetNum(ItemID::Gold, 150);
    DrawFrom(car, {-5.f, 0.f});
    Release();
    EXPECT_FLOAT_EQ(Gas().mCurrentLength, 40.f);

    GasDialog& dialog = OpenDialog();
    ASSERT_NE(dialog.mTextCoin.Get(), nullptr);
    EXPECT_EQ(dialog.mTextCoin->GetText(), "100");
    ASSERT_NE(dialog.mBtnBuy.Get(), nullptr);
    // Buying first resets the cars, which refunds the 10 units drawn and brings 40 back to 50,
    // then adds a fifth of 50. That makes 60; without the refund it would end at 50.
    dialog.mBtnBuy->Click();

    EXPECT_EQ(ItemManager::Instance().GetNum(ItemID::Gold), 50);
    EXPECT_EQ(HudCoin(), 50);
    EXPECT_EQ(car.Line()->PointCount(), 0);
    EXPECT_FLOAT_EQ(Gas().mCurrentLength, 60.f);
    EXPECT_FLOAT_EQ(Gas().mExtraLength, 10.f);
    EXPECT_FLOAT_EQ(HudFill(), 1.2f);
    EXPECT_TRUE(Gas().mIsBuyGas);
    EXPECT_FALSE(dialog.IsShown());
}

TEST_F(GasTest, TooFewCoinsForARefillResetsTheCarsAndAsksForTheShop) {
    UCar& car = AddCar({});
    Run(60);
    Tank(50.f);
    // One coin short of the price, the nearest amount that must be refused. The gold stays
    // untouched, yet the line is still cleared and its fuel refunded.
    ItemManager::Instance().SetNum(ItemID::Gold, GameGlobal::GameGasPrice - 1);
    DrawFrom(car, {-5.f, 0.f});
    Release();

    GasDialog& dialog = OpenDialog();
    dialog.mBtnBuy->Click();
    EXPECT_EQ(ItemManager::Instance().GetNum(ItemID::Gold), GameGlobal::GameGasPrice - 1);
    EXPECT_EQ(car.Line()->PointCount(), 0);
    EXPECT_FLOAT_EQ(Gas().mCurrentLength, 50.f);
    EXPECT_FALSE(Gas().mIsBuyGas);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(ShopManager::Instance().mShopRequests, 1);
}

TEST_F(GasTest, ClosingOrContinuingStartsTheDrawingItHeldBack) {
    for (bool viaContinue : {false, true}) {
        SCOPED_TRACE(viaContinue);
        // Cars of earlier rounds stay in the scene, so each round uses its own lane at x -4 or 4.
        UCar& car = AddCar({.start = {viaContinue ? 4.f : -4.f, kGround, -10.f},
                            .end = {viaContinue ? 4.f : -4.f, kGround, 10.f}});
        Run(60);
        hud->ShowBuyGasDialog();  // releasing with the dialog up must not start the car
        DrawFrom(car, {-5.f, 0.f});
        Release();
        ASSERT_EQ(car.State(), ECarState::ecs_idle);

        GasDialog& dialog = OpenDialog();
        (viaContinue ? dialog.mBtnContinue : dialog.mBtnClose)->Click();
        EXPECT_EQ(car.State(), ECarState::ecs_run);
        EXPECT_FALSE(dialog.IsShown());
        // Puts the car back and lowers the HUD's dialog flag, so the second round does not inherit
        // a running car.
        car.RegressionStartPoint(true);
        hud->HideBuyGasDialog();
    }
}

// Opened from the fuel gauge, the offer held back no release: a car that
// already holds a path (a fixed route) stays until the player lets go of a drawing.
TEST_F(GasTest, ClosingAnOfferFromTheGaugeStartsNoCar) {
    for (bool viaContinue : {false, true}) {
        SCOPED_TRACE(viaContinue);
        UCar& car = AddCar({.start = {viaContinue ? 4.f : -4.f, kGround, -10.f},
                            .end = {viaContinue ? 4.f : -4.f, kGround, 10.f}});
        Run(60);
        const float x = car.GetTransform().Position().x;
        // The path is set straight on the line, with no press or release, so there is no held-back
        // start for the dialog to carry out.
        car.Line()->SetPoints({{x, GameGlobal::LineHeight, -10.f}, {x, GameGlobal::LineHeight, 0.f}});
        GasDialog& dialog = OpenDialog();
        (viaContinue ? dialog.mBtnContinue : dialog.mBtnClose)->Click();
        EXPECT_EQ(car.State(), ECarState::ecs_idle);
        EXPECT_FALSE(dialog.IsShown());
        car.RegressionStartPoint(true);
    }
}

TEST_F(GasTest, UnlimitedFuelSurvivesARestartAndRunsOnInRealTime) {
    Gas().Init();
    Gas().ObtainInfiniteTiming(30 * 60);
    // Outside the level scene a grant is only stored.
    EXPECT_FALSE(Gas().IsInfinite());
    EXPECT_EQ(Prefs().GetInt(PrefKeys::kInfiniteTime), 1800);
    EXPECT_EQ(Prefs().GetString(PrefKeys::kInfiniteDate), GasManager::FormatDate(At(10, 0)));

    // Ten minutes pass while the game is closed: 1800 - 600 leaves 1200 seconds, shown as
    // 00:20:00.
    clock->SetOverride(At(10, 10));
    GasManager& gas = Restart();
    EXPECT_TRUE(gas.IsInfinite());
    EXPECT_TRUE(gas.HaveGas());
    EXPECT_FLOAT_EQ(gas.mInfiniteTime, 1200.f);
    EXPECT_TRUE(hud->mGasTimeShown);
    EXPECT_EQ(HudTime(), "00:20:00");

    // The level counts down and stores the remaining time once a second.
    gas.Update(0.6f);
    EXPECT_EQ(HudTime(), "00:20:00");
    // The two updates add up to 1.2 seconds, which passes the one-second mark. 1198.8 seconds
    // remain, and both the stored value and the text drop the fraction.
    gas.Update(0.6f);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::kInfiniteTime), 1198);
    EXPECT_EQ(HudTime(), "00:19:58");
    gas.Destroy();
    EXPECT_FALSE(gas.IsInfinite());

    // A second grant at 10:20 adds its time to the whole period from its own date.
    clock->SetOverride(At(10, 20));
    // The total becomes 1800 + 1800 = 3600 seconds counted from 10:20, so the period ends at
    // 11:20. One second before that it still runs; at 11:20 exactly it is over and the stored
    // values are cleared.
    Restart().ObtainInfiniteTiming(30 * 60);
    clock->SetOverride(At(11, 19, 59));
    EXPECT_FLOAT_EQ(Restart().mInfiniteTime, 1.f);
    clock->SetOverride(At(11, 20));
    EXPECT_FALSE(Restart().IsInfinite());
    EXPECT_EQ(Prefs().GetInt(PrefKeys::kInfiniteTotalTime), 0);
    EXPECT_EQ(Prefs().GetString(PrefKeys::kInfiniteDate), "");
}

TEST_F(GasTest, GrantInsideTheLevelSceneFreesDrawingAtOnceAndClearsTheLines) {
    engine->Scenes().RegisterScene("Game", [](platform::Scene&) {});
    engine->Scenes().LoadScene("Game");
    // The load takes effect on this tick and removes the old scene together with its HUD, so the
    // fixture's pointer has to be replaced below.
    engine->Tick();
    ASSERT_EQ(UIHud::Instance(), nullptr);
    hud = &Scene().CreateObject("Hud").AddComponent<UIHud>();
    Tank(20.f);
    // The new scene is empty and has no road to carry the car, so gravity is off.
    UCar& car = AddCar({.gravity = false});
    ULine& line = *car.Line();
    line.StartDraw({0.f, 0.f, -10.f});
    // Six units drawn from a tank of 20 leave 14. The line is driven directly, without pointer
    // input.
    line.Draw({0.f, 0.f, -4.f});
    ASSERT_FLOAT_EQ(Gas().mCurrentLength, 14.f);

    Gas().ObtainInfiniteTiming(600);
    EXPECT_TRUE(Gas().IsInfinite());
    EXPECT_FLOAT_EQ(Gas().mInfiniteTime, 600.f);
    EXPECT_TRUE(hud->mGasTimeShown);
    EXPECT_EQ(HudTime(), "00:10:00");
    EXPECT_EQ(line.PointCount(), 0);
    // Cleared under unlimited fuel: nothing comes back, the tank waits for the next level.
    EXPECT_FLOAT_EQ(Gas().mCurrentLength, 14.f);
}

TEST_F(GasTest, UnlimitedFuelThatRunsOutInALevelStaysFreeToItsEnd) {
    Gas().Init();
    Gas().ObtainInfiniteTiming(2);
    GasManager& gas = Restart();
    ASSERT_TRUE(gas.IsInfinite());
    // The step overshoots the 2 seconds left, so the time stops at zero. The stored period is
    // cleared at once, but the running level keeps its free fuel until the next restart.
    gas.Update(2.5f);
    EXPECT_FLOAT_EQ(gas.mInfiniteTime, 0.f);
    EXPECT_TRUE(gas.IsInfinite());
    EXPECT_EQ(HudTime(), "00:00:00");
    EXPECT_EQ(Prefs().GetInt(PrefKeys::kInfiniteTime), 0);
    EXPECT_EQ(Prefs().GetString(PrefKeys::kInfiniteDate), "");

    EXPECT_FALSE(Restart().IsInfinite());
}

TEST_F(GasTest, UnreadableStoredDateMeansNoPeriodAndIsLogged) {
    // In order: no date at all, a month and day out of range, a day its month does not have,
    // trailing text after a valid date, and a different layout.
    for (const char* text : {"garbage", "13/40/2026 10:00:00", "02/31/2026 10:00:00",
                             "06/10/2026 10:00:00 PM", "2026-06-10 10:00:00"}) {
        SCOPED_TRACE(text);
        logs.clear();
        // Both durations are valid, so the date alone can make the period be refused.
        Prefs().SetInt(PrefKeys::kInfiniteTime, 3600);
        Prefs().SetInt(PrefKeys::kInfiniteTotalTime, 3600);
        Prefs().SetString(PrefKeys::kInfiniteDate, text);
        EXPECT_FALSE(Restart().IsInfinite());
        EXPECT_EQ(CountLogs("unreadable GMD_InfiniteTime_Date"), 1);
        EXPECT_EQ(Prefs().GetInt(PrefKeys::kInfiniteTime), 0);
        EXPECT_EQ(Prefs().GetString(PrefKeys::kInfiniteDate), "");
    }
    // The form written is the form read back.
    EXPECT_EQ(GasManager::ParseDate(GasManager::FormatDate(At(23, 59, 58))), At(23, 59, 58));
}

}  // namespace
}  // namespace carline::test
