/*
 * Checks the in-level HUD, from its counters, fuel gauge and booster buttons to its tutorial
 * finger, against a game run headless through automation commands. Most tests set item counts or
 * progress, enter a level, act by a click or a direct HUD call, and then read the visible nodes,
 * the JSON state and the managers behind them. The managers are shared singletons, so counts such
 * as video or shop requests add up within a test. Effects that take time, such as flying coins,
 * the flicker or the guide finger, are checked only after stepping frames or waiting.
 */
#include <string>

#include <gtest/gtest.h>

#include "../devtools/automation/AutomationFixture.h"
#include "economy/items/ItemManager.h"
#include "economy/items/PlayerHelper.h"
#include "economy/shop/ShopManager.h"
#include "flow/GlobalManager.h"
#include "foundation/save/StoragePlayer.h"
#include "gameplay/car/UCar.h"
#include "gameplay/car/ULine.h"
#include "gameplay/fuel/GasDialog.h"
#include "gameplay/fuel/GasManager.h"
#include "gameplay/guide/GuideManager.h"
#include "gameplay/level/LevelEvents.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/support/GameHelper.h"
#include "level_ui/UIHud.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Image.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "services/AdvertisingProxy.h"
#include "ui_toolkit/ToastCpt.h"

namespace carline::test {
namespace {

using platform::Json;

// A level entered headless through the automation, with the HUD's layout
// looked up the way a player's tap finds it: only visible nodes count. The
// install has had its starting items, so the counts are the test's own.
class UIHudTest : public AutomationTest {
  public:
    // The base SetUp has to be called by hand, as an override replaces it. It runs before the
    // starting items are skipped.
    void SetUp() override {
        AutomationTest::SetUp();
        SkipStartingItems();
    }
    // Item counts set before this call are what the HUD shows when it opens. The reference lasts
    // as long as the HUD does, so it must not be used after the HUD is destroyed.
    UIHud& Enter(int level) {
        Ok({{"cmd", "level"}, {"n", level}});
        UIHud* hud = UIHud::Instance();
        EXPECT_NE(hud, nullptr);
        return *hud;
    }
    platform::UiSystem& Ui() { return *host->GetEngine().GetSystem<platform::UiSystem>(); }
    platform::GameObject* Visible(const std::string& name) { return Ui().FindVisible(name); }
    // Gives a marker text instead of failing on a hidden node or one without a text component, so
    // a failed comparison tells which of the two it was.
    std::string VisibleText(const std::string& name) {
        platform::GameObject* node = Visible(name);
        if (!node) return "<hidden>";
        auto* text = node->GetComponent<platform::Text>();
        return text ? text->GetText() : "<no text>";
    }
    void Click(const std::string& node) { Ok({{"cmd", "click"}, {"node", node}}); }
    void Frames(int n) { Ok({{"cmd", "step"}, {"frames", n}}); }
};

// The level browser's fallback pictures: one per background number the
// level data uses, each a picture that loads, none shown on the HUD.
TEST_F(UIHudTest, MapBackgroundsComeFromTheLayoutAndLoad) {
    UIHud& hud = Enter(1);
    // MapBg() counts from 1 while the list holds six entries, so 1 to 6 are valid and the numbers
    // just outside, 0 and 7, give an empty string.
    ASSERT_EQ(hud.mMapBgs.size(), 6u);
    auto& resources = host->GetEngine().GetResources();
    for (int n = 1; n <= 6; ++n) {
        const std::string picture = hud.MapBg(n);
        EXPECT_EQ(picture, "Texture/MapBg/MapBg_" + std::to_string(n));
        auto image = resources.LoadImage(picture);
        ASSERT_TRUE(image) << picture;
        EXPECT_EQ(image->width, 270) << picture;
        EXPECT_EQ(image->height, 480) << picture;
        EXPECT_EQ(Visible("MapBg_" + std::to_string(n)), nullptr);
    }
    for (int outside : {0, 7, -1})
        EXPECT_EQ(hud.MapBg(outside), "") << outside;
}

TEST_F(UIHudTest, InitShowsLevelCoinsAndKeysOnTheLayout) {
    ItemManager::Instance().SetNum(ItemID::Gold, 1234);
    ItemManager::Instance().SetNum(ItemID::Key, 2);
    UIHud& hud = Enter(5);
    EXPECT_EQ(VisibleText("TextLevel"), "LV.5");
    EXPECT_EQ(VisibleText("TextCoin"), "1234");
    EXPECT_NE(Visible("Key1"), nullptr);
    EXPECT_NE(Visible("Key2"), nullptr);
    EXPECT_EQ(Visible("Key3"), nullptr);

    const Json h = State()["hud"];
    EXPECT_EQ(h["level_text"], "LV.5");
    EXPECT_EQ(h["coin_text"], "1234");
    EXPECT_EQ(h["key_icons"], 2);

    struct Case {
        int keys, icons;
    };
    // The row has three icons, so the key count is held between 0 and 3: 7 keys light three icons
    // and -1 lights none.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{7, 3}, Case{-1, 0}}) {
        hud.SetKey(c.keys);
        EXPECT_EQ(hud.ShownKeyIcons(), c.icons) << c.keys << " keys";
    }
    // Sets the label directly. The item count stays at 1234, so the counter shows what it was last
    // told and not what is owned.
    hud.SetCoin(40);
    EXPECT_EQ(VisibleText("TextCoin"), "40");
}

TEST_F(UIHudTest, ResetButtonShowsAfterACrashAndAClickStartsAFreshAttempt) {
    UIHud& hud = Enter(3);
    EXPECT_EQ(Visible("BtnReset"), nullptr);
    EXPECT_FALSE(State()["hud"]["reset_button"]);

    hud.ShowBtnReset();
    ASSERT_NE(Visible("BtnReset"), nullptr);
    const Json buttons = State()["hud"]["buttons"];
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "BtnReset"), buttons.end());

    // Only the difference is checked, so the test does not depend on how many retries were counted
    // on entering the level.
    const int retries = LevelManager::Instance().RetryTime();
    Click("BtnReset");
    EXPECT_EQ(LevelManager::Instance().RetryTime(), retries + 1);
    // The level's reset hides the button again.
    EXPECT_EQ(Visible("BtnReset"), nullptr);

    hud.ShowBtnReset();
    hud.HideBtnReset();
    EXPECT_EQ(Visible("BtnReset"), nullptr);
    // A click on a hidden button has to be refused, hence Send and not Ok. The default of true
    // makes an answer without the field fail the check.
    EXPECT_EQ(Send({{"cmd", "click"}, {"node", "BtnReset"}}).value("ok", true), false);
}

// Like the helicopter's, the tips button stays for the level with its count
// (or the video offer at 0); once the paths show, another press says so
// and spends nothing.
TEST_F(UIHudTest, TipsWithAnOwnedTipSpendItShowTheGuidePathsAndKeepTheButton) {
    ItemManager::Instance().SetNum(ItemID::Tips, 2);
    Enter(3);
    EXPECT_EQ(VisibleText("TextTipsNum"), "2");
    EXPECT_EQ(Visible("ObjTipsAds"), nullptr);
    EXPECT_EQ(Visible("ObjTipsCoin"), nullptr);

    // The first press takes the owned tip, 2 down to 1, and shows the paths without asking for a
    // video.
    Click("BtnTips");
    EXPECT_EQ(ItemManager::Instance().GetNum(ItemID::Tips), 1);
    EXPECT_TRUE(LevelManager::Instance().IsTips());
    EXPECT_EQ(GlobalManager::Instance().mRewardVideoRequests, 0);
    EXPECT_NE(Visible("BtnTips"), nullptr);
    EXPECT_EQ(VisibleText("TextTipsNum"), "1");

    // Clears the toast state first, so the text read below can only come from this second press.
    ToastCpt::ResetForTests();
    Click("BtnTips");
    Frames(20);
    EXPECT_EQ(ItemManager::Instance().GetNum(ItemID::Tips), 1)
        << "a second tip spent for paths already shown";
    EXPECT_EQ(VisibleText("Toast/Bubble/Text"), "The guide paths are already shown");

    ItemManager::Instance().SetNum(ItemID::Tips, 0);
    // The count was changed in the item manager alone, so the HUD is told to redraw its booster
    // buttons before they are checked.
    UIHud::Instance()->SetProp();
    EXPECT_NE(Visible("BtnTips"), nullptr);
    EXPECT_NE(Visible("ObjTipsAds"), nullptr);
    EXPECT_EQ(Visible("ObjTipsNum"), nullptr);
    Click("BtnTips");
    EXPECT_EQ(GlobalManager::Instance().mRewardVideoRequests, 0) << "a video offered for paths already shown";
}

// A hint bought in the level's shop shows on the tips button at once.
TEST_F(UIHudTest, BoostersBoughtInTheShopShowOnTheirButtons) {
    // Progress of 3 opens the shop; at 2 its button gives only a toast.
    PlayerHelper::SetMaxPassLevel(3);
    Enter(3);
    Ok({{"cmd", "set_item"}, {"item", "Gold"}, {"count", 5000}});
    EXPECT_EQ(Visible("ObjTipsNum"), nullptr);
    Click("BtnShop");
    Frames(90);
    Click("Tips1/Root/BtnBuy");
    EXPECT_EQ(ItemManager::Instance().GetNum(ItemID::Tips), 1);
    // The rewards dialog shows the purchase over the shop; the back key closes it.
    for (int i = 0; i < 5 && State()["dialogs"].dump().find("RewardsDialog") != std::string::npos; ++i) {
        // At most five rounds of waiting and going back, so a rewards dialog that stays open leads
        // to a failed check further down and not to an endless loop.
        Frames(60);
        Ok({{"cmd", "back"}});
    }
    Click("ShopDialog/SafeArea/Top/BtnClose");
    Frames(60);
    EXPECT_EQ(VisibleText("TextTipsNum"), "1");
    EXPECT_EQ(Visible("ObjTipsAds"), nullptr);
}

TEST_F(UIHudTest, TipsWithoutATipAskForAVideoAndKeepTheCount) {
    Enter(3);
    EXPECT_NE(Visible("ObjTipsAds"), nullptr);
    EXPECT_EQ(Visible("ObjTipsNum"), nullptr);

    // The development SDK with a video loaded.
    AdvertisingProxy::Initialize("Admob");
    Ok({{"cmd", "video"}, {"action", "load"}});
    Click("BtnTips");
    EXPECT_EQ(GlobalManager::Instance().mRewardVideoRequests, 1);
    EXPECT_EQ(GlobalManager::Instance().mLastPlacement, "AdTips");
    // The video grants the paths themselves, not an item, so the count stays at 0 throughout.
    EXPECT_EQ(ItemManager::Instance().GetNum(ItemID::Tips), 0);
    // Granted only once the video was watched to the end.
    EXPECT_FALSE(LevelManager::Instance().IsTips());
    // Finishing and closing the video are separate steps, and the paths are checked after both.
    Ok({{"cmd", "video"}, {"action", "finish"}});
    Ok({{"cmd", "video"}, {"action", "close"}});
    EXPECT_TRUE(LevelManager::Instance().IsTips());
    EXPECT_NE(Visible("BtnTips"), nullptr);
}

TEST_F(UIHudTest, TheTipsTutorialMakesTheFirstUseFree) {
    ItemManager::Instance().SetNum(ItemID::Tips, 1);
    Enter(5);
    // Set after entering, as the tutorial would have it at the moment of the press. The click
    // clears the flag and shows the paths, while the one owned tip stays.
    GuideManager::Instance().mOpenPromptPropGuide = true;
    Click("BtnTips");
    EXPECT_FALSE(GuideManager::Instance().mOpenPromptPropGuide);
    EXPECT_EQ(ItemManager::Instance().GetNum(ItemID::Tips), 1);
    EXPECT_TRUE(LevelManager::Instance().IsTips());
}

// The fuel dialog is titled for what it offers: a top-up when opened from
// the gauge with fuel left, a rescue when the tank ran dry.
TEST_F(UIHudTest, TheFuelDialogIsTitledForWhatItOffers) {
    Enter(3);
    Click("BtnGas");
    EXPECT_EQ(VisibleText("GasDialog/Panel/Header/TextTitle"), GasDialog::kTitleMoreFuel);
    Click("BtnClose");
    // The first dialog must be closed here, otherwise the title read below could still be the one
    // from the gauge.
    ASSERT_EQ(State()["hud"]["buy_gas_dialog"], false);

    GasManager& gas = GasManager::Instance();
    // Uses the whole tank, so the same dialog now opens with nothing left and has to change its
    // title.
    gas.ConsumeGas(gas.mTotalLength);
    UIHud::Instance()->ShowBuyGasDialog();
    EXPECT_EQ(VisibleText("GasDialog/Panel/Header/TextTitle"), GasDialog::kTitleOutOfFuel);
}

TEST_F(UIHudTest, GaugeFollowsTheTankAndTruncatesItsPercentage) {
    UIHud& hud = Enter(3);
    GasManager& gas = GasManager::Instance();
    // The fill is a division by this length, so an empty tank size stops the test here.
    ASSERT_GT(gas.mTotalLength, 0.f);
    EXPECT_EQ(VisibleText("GasText_Progress"), "100%");

    gas.ConsumeGas(gas.mTotalLength * 0.37f);
    const float fill = gas.mCurrentLength / gas.mTotalLength;
    // Worked out with the same float steps as the fill and not written as 63%: rounding can put
    // the product just under 63, and cutting off the decimals would then give 62.
    const std::string expected = std::to_string(int(fill * 100.f)) + "%";
    EXPECT_EQ(VisibleText("GasText_Progress"), expected);
    EXPECT_EQ(State()["hud"]["gas_text"], expected);
    auto* bar = Visible("GasImage_Progress")->GetComponent<platform::UiImage>();
    EXPECT_NEAR(bar->fillAmount, fill, 1e-5f);

    struct Case {
        float f;
        const char* text;
        float bar;
    };
    // The text cuts and the bar caps: 0.199 gives 19.9 and so "19%", while 1.2 reads "120%" on a
    // bar that stops at 1.
    for (Case c : {Case{0.199f, "19%", 0.199f}, Case{0.f, "0%", 0.f}, Case{1.2f, "120%", 1.f}}) {
        hud.SetGasImageFillAmount(c.f);
        EXPECT_EQ(VisibleText("GasText_Progress"), c.text) << c.f;
        EXPECT_NEAR(bar->fillAmount, c.bar, 1e-5f) << c.f;
    }
}

// The fuel rules announce their changes on the level's bus; a HUD that is
// gone leaves no listener behind for them to reach.
TEST_F(UIHudTest, AFreedHudStopsListeningToTheFuel) {
    UIHud& hud = Enter(3);
    constexpr int kOneArg = LevelEvents::Constant::EVENT_1_PARAM;
    // Exactly one listener: none would leave the gauge still, and a second would handle each
    // change twice.
    ASSERT_EQ(LevelEvents::Instance().ListenerCount(kOneArg, ELevelEvent::FuelGaugeChanged), 1u);
    platform::Engine::Destroy(hud);
    // The HUD is checked after a frame has passed, since destruction is completed by the engine
    // and not by the call alone.
    Frames(1);
    EXPECT_EQ(UIHud::Instance(), nullptr);
    EXPECT_EQ(LevelEvents::Instance().ListenerCount(kOneArg, ELevelEvent::FuelGaugeChanged), 0u);
    EXPECT_EQ(LevelEvents::Instance().ListenerCount(kOneArg, ELevelEvent::FuelRanOut), 0u);
    GasManager& gas = GasManager::Instance();
    // Changes the fuel with the HUD gone, which has to work without a listener. Half the tank
    // remains, so the length stays above zero.
    gas.ConsumeGas(gas.mTotalLength * 0.5f);
    EXPECT_GT(gas.mCurrentLength, 0.f);
}

TEST_F(UIHudTest, UnlimitedFuelSwapsTheIconAndShowsTheTimer) {
    UIHud& hud = Enter(3);
    EXPECT_EQ(Visible("GasTimeObj"), nullptr);
    EXPECT_NE(Visible("GasSp_NoTimeIcon"), nullptr);

    hud.ShowGasTime();
    // 3725 seconds are 3600 + 120 + 5, which gives 1 hour, 2 minutes and 5 seconds.
    hud.SetGasTextTime(GameHelper::GetFormatTimeFromFloat(3725.f));
    EXPECT_EQ(VisibleText("GasText_Time"), "01:02:05");
    EXPECT_NE(Visible("GasSp_TimeIcon"), nullptr);
    EXPECT_EQ(Visible("GasSp_NoTimeIcon"), nullptr);
    EXPECT_EQ(State()["hud"]["gas_time"], "01:02:05");

    hud.HideGasTime();
    EXPECT_EQ(Visible("GasTimeObj"), nullptr);
    EXPECT_TRUE(State()["hud"]["gas_time"].is_null());
}

TEST_F(UIHudTest, LowFuelFlickersOnceUntilTheGaugeRecoversAndEndsInItsOwnColour) {
    UIHud& hud = Enter(3);
    auto* bar = Visible("GasImage_Progress")->GetComponent<platform::UiImage>();
    // Kept before the flicker starts, as the colour the bar has to return to exactly.
    const glm::vec4 rest = bar->color;
    hud.SetGasImageFillAmount(0.1f);
    hud.GasProgressFlicker();
    // The second call comes while the gauge is still at 0.1 and must not count, so the counter
    // stays at 1.
    hud.GasProgressFlicker();
    EXPECT_EQ(hud.mGasFlickerCount, 1);
    Frames(2);
    EXPECT_NE(bar->color, rest);
    Frames(40);
    EXPECT_EQ(bar->color, rest);

    // Raising the gauge to 0.2 arms the flicker again, so the next call counts as the second.
    hud.SetGasImageFillAmount(0.2f);
    hud.GasProgressFlicker();
    EXPECT_EQ(hud.mGasFlickerCount, 2);
}

TEST_F(UIHudTest, EveryButtonIsReachableByNameAndAnswersAClick) {
    Enter(3);
    // Visibility alone would not prove a button works, so each node also needs a Button component.
    // The clicks follow below, apart from the tips button, which has its own tests.
    for (const char* name : {"BtnTips", "BtnHelicopter", "BtnShop", "BtnGas", "BtnSetting"}) {
        platform::GameObject* node = Visible(name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_NE(node->GetComponent<platform::Button>(), nullptr) << name;
    }

    Click("BtnGas");
    EXPECT_TRUE(UIHud::Instance()->IsShowBuyGasDialog());
    EXPECT_TRUE(State()["hud"]["buy_gas_dialog"]);
    UIHud::Instance()->HideBuyGasDialog();

    // Before its unlock level the shop button says when the shop opens instead.
    PlayerHelper::SetMaxPassLevel(2);
    Click("BtnShop");
    EXPECT_EQ(Visible("ShopDialog"), nullptr);
    EXPECT_NE(Visible("Toast"), nullptr);
    PlayerHelper::SetMaxPassLevel(3);
    Click("BtnShop");
    // Counts both presses, the one answered with a toast and the one that opened the shop.
    EXPECT_EQ(ShopManager::Instance().mShopRequests, 2);
    // The shop covers the level; its close button takes it away again.
    EXPECT_NE(Visible("ShopDialog"), nullptr);
    Frames(30);
    Click("ShopDialog/SafeArea/Top/BtnClose");
    Frames(60);
    EXPECT_EQ(Visible("ShopDialog"), nullptr);

    // The gear pauses the level under the pause dialog; its close lifts the pause.
    Click("BtnSetting");
    EXPECT_TRUE(State()["pause"]);
    EXPECT_NE(Visible("PauseDialog"), nullptr);
    // The path names the parent too, because other dialogs also have a BtnClose.
    Click("Panel/BtnClose");
    Frames(1);
    EXPECT_FALSE(State()["pause"]);

    // The helicopter marks the cars; nothing is spent before one is chosen.
    ItemManager::Instance().SetNum(ItemID::Helicopter, 2);
    Click("BtnHelicopter");
    EXPECT_TRUE(State()["helicopter"]["mode"]);
    EXPECT_EQ(ItemManager::Instance().GetNum(ItemID::Helicopter), 2);
    EXPECT_EQ(GlobalManager::Instance().mRewardVideoRequests, 0);
}

TEST_F(UIHudTest, FuelButtonDoesNothingOnceFuelWasBought) {
    Enter(3);
    // Set by hand in place of a purchase. The button stays clickable, so the click itself succeeds
    // and only the dialog stays away.
    GasManager::Instance().mIsBuyGas = true;
    Click("BtnGas");
    EXPECT_FALSE(UIHud::Instance()->IsShowBuyGasDialog());
}

TEST_F(UIHudTest, TheMaskAfterAWinSwallowsTaps) {
    ItemManager::Instance().SetNum(ItemID::Tips, 1);
    Enter(3);
    UIHud::Instance()->OpenMask();
    ASSERT_NE(Visible("BtnMask"), nullptr);
    EXPECT_TRUE(State()["hud"]["mask"]);
    // The refusal has to name BtnMask, which shows that the mask is the reason and not a missing
    // or hidden tips button.
    const Json refused = Send({{"cmd", "click"}, {"node", "BtnTips"}});
    EXPECT_FALSE(refused["ok"]) << refused;
    EXPECT_NE(refused.value("error", "").find("BtnMask"), std::string::npos) << refused;
    // A finger on the button reaches the mask, not the button.
    const glm::vec2 tips = platform::RectTransform::ScreenRectOf(*Visible("BtnTips")).Center();
    for (const char* action : {"press", "release"})
        Ok({{"cmd", "pointer"}, {"action", action}, {"x", tips.x}, {"y", tips.y}});
    EXPECT_EQ(ItemManager::Instance().GetNum(ItemID::Tips), 1);
    EXPECT_FALSE(LevelManager::Instance().IsTips());
}

// Coins from the shop's video during a level reach the HUD's counter too,
// once they have flown into the shop's; after the win the counter is the
// payout's alone.
TEST_F(UIHudTest, TheCoinCounterFollowsCoinsWonDuringTheLevelAsTheyLand) {
    PlayerHelper::SetMaxPassLevel(3);
    Enter(4);
    // The starting coins are kept as a base, so the checks hold for any amount owned on entering.
    const int before = ItemManager::Instance().GetNum(ItemID::Gold);
    ASSERT_EQ(State()["hud"]["coin"], before);
    Click("BtnShop");
    Ok({{"cmd", "wait"}, {"seconds", 1.5}});
    Click("FreeCoins/Root/BtnBuy");
    Ok({{"cmd", "video"}, {"action", "finish"}});
    Ok({{"cmd", "video"}, {"action", "close"}});
    // The item manager has the 100 coins at once, while the HUD still shows the old amount until
    // they land.
    EXPECT_EQ(ItemManager::Instance().GetNum(ItemID::Gold), before + 100);
    EXPECT_EQ(State()["hud"]["coin"], before) << "still on their way";
    Ok({{"cmd", "wait"}, {"seconds", 2}});
    EXPECT_EQ(State()["hud"]["coin"], before + 100);

    UIHud::Instance()->OpenMask();
    // With the mask open the 7 coins go to the item manager only: it then holds 107 more than at
    // the start, and the HUD stays at 100 more.
    ItemManager::Instance().Obtain(ItemID::Gold, 7, Placement::Victory);
    Frames(1);
    EXPECT_EQ(State()["hud"]["coin"], before + 100);
}

TEST_F(UIHudTest, HelicopterFingersMarkOnlyColouredCars) {
    UIHud& hud = Enter(3);
    EXPECT_TRUE(hud.IsHideAllHelicopterFinger());
    auto cars = LevelManager::Instance().Cars();
    ASSERT_FALSE(cars.empty());
    hud.ShowHelicopterFinger(cars.front());
    // Holds for either kind of car: a coloured one gets a finger, so not all are hidden, and for
    // any other the call changes nothing.
    EXPECT_EQ(hud.IsHideAllHelicopterFinger(), !cars.front()->IsColor());
    hud.HideAllHelicopterFinger();
    EXPECT_TRUE(hud.IsHideAllHelicopterFinger());
}

TEST_F(UIHudTest, TutorialFingerSlidesAndTheDemonstrationLineGrowsToTheCarsTarget) {
    UIHud& hud = Enter(1);
    LevelManager& level = LevelManager::Instance();
    ASSERT_TRUE(level.IsHaveGPLineR());
    hud.ShowGuideObj();
    bool arrived = false;
    // The move takes half a second. Ten frames must not finish it, and the sixty after them must.
    // The callback writes to a local of this test, so it has to run before the test ends.
    hud.SetGuideFingerMove({-100.f, -200.f, 0.f}, {150.f, 300.f, 0.f}, 0.5f, [&] { arrived = true; });
    Frames(10);
    EXPECT_FALSE(arrived);
    // Kept as a size, so the later count can prove that the line grew while the finger moved.
    const size_t early = level.GPLineR()->Points().size();
    EXPECT_GT(early, 0u);
    Frames(60);
    EXPECT_TRUE(arrived);
    auto* finger = Visible("GuideFinger")->GetComponent<platform::RectTransform>();
    EXPECT_NEAR(finger->anchoredPosition.x, 150.f, 1e-3f);
    EXPECT_NEAR(finger->anchoredPosition.y, 300.f, 1e-3f);

    // The line has to end at the car's target in x and z, but at its own height of 2.6 and not at
    // the target's.
    const auto points = level.GPLineR()->Points();
    ASSERT_GT(points.size(), early);
    const glm::vec3 end = level.Cars().front()->EndPosition();
    EXPECT_NEAR(points.back().x, end.x, 1e-3f);
    EXPECT_NEAR(points.back().z, end.z, 1e-3f);
    EXPECT_NEAR(points.back().y, 2.6f, 1e-4f);
    EXPECT_LE(hud.mMLTime, 0.f);

    hud.StopGuideFingerMoveLine();
    EXPECT_TRUE(level.GPLineR()->Points().empty());

    // A looping tap reports its first completion only.
    int taps = 0;
    hud.PlayGuideAnim("click", true, [&] { ++taps; });
    Frames(120);
    EXPECT_EQ(taps, 1);
    // A looping animation goes on until it is stopped, and its callback refers to the local
    // counter above.
    hud.StopGuideAnim();
}

}  // namespace
}  // namespace carline::test
