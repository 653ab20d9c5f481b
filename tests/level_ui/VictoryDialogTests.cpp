#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../devtools/automation/AutomationFixture.h"
#include "economy/items/ItemManager.h"
#include "foundation/core/GameServices.h"
#include "level_ui/LeftRightMoveAdsCtl.h"
#include "level_ui/SettlementManager.h"
#include "level_ui/UIHud.h"
#include "level_ui/VictoryDialog.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui_toolkit/FlyItemCpt.h"
#include "ui_toolkit/ItemFlight.h"

namespace carline::test {
namespace {

using platform::Json;

// A level entered headless through the automation, then the victory dialog
// opened as the level flow opens it, with actions that count their runs.
class VictoryDialogTest : public AutomationTest {
  public:
    void SetUp() override {
        AutomationTest::SetUp();
        Ok({{"cmd", "level"}, {"n", 1}});
    }
    VictoryDialog* Open(int coin = 40, ETRecordBreaking record = ETRecordBreaking::e_trb_gg, int score = 1) {
        SettlementManager::Instance().Victory(
            6, score, coin, "37.8m", 2, record, [this] { ++continues; }, [this] { ++homes; },
            [this] { ++agains; });
        return SettlementManager::Instance().GetVictoryDialog();
    }
    void Frames(int n) { Ok({{"cmd", "step"}, {"frames", n}}); }
    Json Dialog() { return State()["victory_dialog"]; }
    int DialogRoots() {
        // Dialogs live below the interface root's top layer.
        int n = 0;
        std::vector<const platform::GameObject*> open;
        for (const auto& root : host->GetEngine().ActiveScene().Roots())
            open.push_back(root.get());
        while (!open.empty()) {
            const platform::GameObject* node = open.back();
            open.pop_back();
            if (node->IsDestroyed()) continue;
            if (node->Name() == "VictoryDialog") ++n;
            for (const auto& child : node->Children())
                open.push_back(child.get());
        }
        return n;
    }
    int Gold() { return ItemManager::Instance().GetNum(ItemID::Gold); }
    int HudCoin() { return State()["hud"]["coin"].get<int>(); }
    int CoinsFlying() {
        int n = 0;
        for (const auto& root : host->GetEngine().ActiveScene().Roots())
            for (FlyItemCpt* piece : root->GetComponentsInChildren<FlyItemCpt>())
                n += piece->GetGameObject().ActiveInHierarchy();
        return n;
    }

    int continues = 0, homes = 0, agains = 0;
};

TEST_F(VictoryDialogTest, OpensOnceWithTheResultAndTakesTapsAfterPoppingIn) {
    ASSERT_NE(Open(), nullptr);
    // A second request while it is open changes nothing.
    SettlementManager::Instance().Victory(9, 5, 99, "1m", 1, ETRecordBreaking::e_trb_null, {}, {}, {});
    Json d = Dialog();
    EXPECT_EQ(d["level"], "Level 6");
    EXPECT_EQ(d["score"], "1");
    EXPECT_EQ(d["coins"], "40");
    EXPECT_EQ(d["length"], "37.8m");
    EXPECT_EQ(d["stars"], 2);
    EXPECT_EQ(d["multiplier"], "X2");
    EXPECT_EQ(d["interactive"], false);
    EXPECT_TRUE(d["buttons"].empty());
    // A tap while it pops in does nothing.
    Send({{"cmd", "click"}, {"node", "Btn_Continue"}});
    EXPECT_EQ(continues, 0);
    Frames(30);
    d = Dialog();
    EXPECT_EQ(d["interactive"], true);
    EXPECT_EQ(d["buttons"], Json::array({"Btn_Continue", "Btn_ReturnHome", "Btn_Again", "Btn_ad"}));
    EXPECT_EQ(DialogRoots(), 1);
}

TEST_F(VictoryDialogTest, RecordBadgeSlidesInOnlyForABrokenRecord) {
    struct Case {
        ETRecordBreaking record;
        bool shown;
    };
    for (Case c : {Case{ETRecordBreaking::e_trb_null, false}, Case{ETRecordBreaking::e_trb_grade, true},
                   Case{ETRecordBreaking::e_trb_gas, true}, Case{ETRecordBreaking::e_trb_gg, true}}) {
        VictoryDialog* dialog = Open(40, c.record);
        ASSERT_NE(dialog, nullptr);
        Frames(30);  // past the 0.35 s slide
        EXPECT_EQ(Dialog()["record"], c.shown) << int(c.record);
        if (c.shown) {
            platform::GameObject* badge = dialog->GetGameObject().FindDeep(VictoryDialog::kRecord);
            ASSERT_NE(badge, nullptr);
            EXPECT_NEAR(badge->GetTransform().LocalPosition().x, VictoryDialog::kRecordToX, 0.01f);
            EXPECT_NEAR(badge->GetTransform().LocalPosition().y, VictoryDialog::kRecordY, 0.01f);
            // Beside the length value, never over it.
            const platform::GameObject* length = dialog->GetGameObject().FindDeep("Text_Gas");
            ASSERT_NE(length, nullptr);
            const platform::UiRect b = platform::RectTransform::ScreenRectOf(*badge);
            const platform::UiRect l = platform::RectTransform::ScreenRectOf(*length);
            EXPECT_GE(b.min.x, l.Max().x) << "the badge covers the length";
            EXPECT_LT(b.min.y, l.Max().y) << "the badge left the length's row";
            EXPECT_GT(b.Max().y, l.min.y) << "the badge left the length's row";
        }
        dialog->Close();
        Frames(1);
    }
}

// "99.9m" is the widest length text the level can write; the badge and its
// star keep a clear gap to its right.
TEST_F(VictoryDialogTest, RecordBadgeKeepsAGapToTheLongestLength) {
    SettlementManager::Instance().Victory(6, 1, 40, "99.9m", 2, ETRecordBreaking::e_trb_gas, {}, {}, {});
    VictoryDialog* dialog = SettlementManager::Instance().GetVictoryDialog();
    ASSERT_NE(dialog, nullptr);
    Frames(30);
    const platform::GameObject* length = dialog->GetGameObject().FindDeep("Text_Gas");
    platform::GameObject* badge = dialog->GetGameObject().FindDeep(VictoryDialog::kRecord);
    ASSERT_TRUE(length && badge);
    const auto* text = length->GetComponent<platform::Text>();
    ASSERT_NE(text, nullptr);
    const platform::UiRect box = platform::RectTransform::ScreenRectOf(*length);
    const float scale = box.size.y / length->GetComponent<platform::RectTransform>()->Size().y;
    const float textRight = box.min.x + text->PreferredSize().x * scale;
    float badgeLeft = platform::RectTransform::ScreenRectOf(*badge).min.x;
    for (const auto& child : badge->Children())
        badgeLeft = std::min(badgeLeft, platform::RectTransform::ScreenRectOf(*child).min.x);
    EXPECT_GE(badgeLeft - textRight, 16.f * scale)
        << "text ends at " << textRight << ", badge at " << badgeLeft;
}

// Without the stars row the box loses a row and what is below moves up: the
// margins around the box stay those of a dialog with the row.
TEST_F(VictoryDialogTest, AHiddenStarsRowLeavesNoEmptyBand) {
    struct Gaps {
        float aboveBox, belowBox, belowHome, body;
    };
    auto measure = [this](int score) {
        VictoryDialog* dialog = Open(40, ETRecordBreaking::e_trb_null, score);
        Frames(30);
        auto rect = [dialog](const char* name) {
            const platform::GameObject* node = dialog->GetGameObject().FindDeep(name);
            EXPECT_NE(node, nullptr) << name;
            return node ? platform::RectTransform::ScreenRectOf(*node) : platform::UiRect{};
        };
        const platform::UiRect body = rect("Body"), box = rect("Stats"),
                               bar = rect(VictoryDialog::kMultiplierStrip),
                               home = rect(VictoryDialog::kBtnReturnHome);
        Gaps g{box.min.y - body.min.y, bar.min.y - box.Max().y, home.min.y - body.Max().y, body.size.y};
        dialog->Close();
        Frames(1);
        return g;
    };
    const Gaps with = measure(1), without = measure(0);
    EXPECT_NEAR(without.aboveBox, with.aboveBox, 1.f);
    EXPECT_NEAR(without.belowBox, with.belowBox, 1.f);
    EXPECT_NEAR(without.belowHome, with.belowHome, 1.f);
    EXPECT_LT(without.body, with.body - 20.f) << "the panel did not shrink";
}

TEST_F(VictoryDialogTest, EachButtonRunsItsActionOnceAndCloses) {
    struct Case {
        const char* button;
        int continues, homes, agains;
    };
    for (Case c :
         {Case{"Btn_Continue", 1, 0, 0}, Case{"Btn_ReturnHome", 0, 1, 0}, Case{"Btn_Again", 0, 0, 1}}) {
        continues = homes = agains = 0;
        VictoryDialog* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        Frames(30);
        Ok({{"cmd", "click"}, {"node", c.button}});
        EXPECT_EQ(SettlementManager::Instance().GetVictoryDialog(), nullptr) << c.button;
        EXPECT_EQ(continues, c.continues) << c.button;
        EXPECT_EQ(homes, c.homes) << c.button;
        EXPECT_EQ(agains, c.agains) << c.button;
        EXPECT_EQ(DialogRoots(), 0) << c.button;
        EXPECT_TRUE(State()["victory_dialog"].is_null());
    }
}

TEST_F(VictoryDialogTest, ASecondTapInTheSameFrameDoesNotRunTheActionTwice) {
    VictoryDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Frames(30);
    dialog->OnClickContinue();
    dialog->OnClickAgain();
    dialog->OnClickContinue();
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(agains, 0);
    // Once closed a new win may open a dialog again.
    Frames(1);
    EXPECT_NE(Open(), nullptr);
}

// The dialog's own sounds and the button wiring must not both click.
TEST_F(VictoryDialogTest, AButtonClicksOnceAndOnlyWhenItTakesTheTap) {
    platform::AudioSystem& audio = GameServices::Audio();
    VictoryDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    platform::Button* button =
        dialog->GetGameObject().FindDeep("Btn_Continue")->GetComponent<platform::Button>();
    ASSERT_NE(button, nullptr);
    button->Click();  // still popping in
    EXPECT_EQ(audio.PlayingCount("Audio/Cars_button"), 0);
    Frames(30);
    button->Click();
    button->Click();  // same frame, the dialog is already closing
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(audio.PlayingCount("Audio/Cars_button"), 1);
}

TEST_F(VictoryDialogTest, CoinVideoPaysTheMultipliedCoinsOnceAndOnlyWhenWatched) {
    struct Case {
        const char* name;
        int coins, multiple;
        int successReports;  // 0: the video failed
        int gained;
        std::string shown;
    };
    for (const Case& c : {Case{"watched", 40, 3, 1, 80, "120"}, Case{"reported twice", 40, 2, 2, 40, "80"},
                          Case{"failed", 40, 3, 0, 0, "40"}}) {
        continues = 0;
        VictoryDialog* dialog = Open(c.coins);
        ASSERT_NE(dialog, nullptr);
        // A fixed multiplier instead of the sliding bar's.
        if (LeftRightMoveAdsCtl* bar = dialog->MultipleBar()) bar->SetStop();
        dialog->SetMultiple(c.multiple);
        int requests = 0;
        std::string placement;
        dialog->SetVideoRequest(
            [&](const std::string& p, VictoryDialog::Action success, VictoryDialog::Action fail) {
                ++requests;
                placement = p;
                if (c.successReports == 0) fail();
                for (int i = 0; i < c.successReports; ++i)
                    success();
            });
        Frames(30);
        const int before = Gold();
        Ok({{"cmd", "click"}, {"node", "Btn_ad"}});
        Send({{"cmd", "click"}, {"node", "Btn_ad"}});
        EXPECT_EQ(requests, 1) << c.name;
        EXPECT_EQ(placement, "AdStarDouble") << c.name;
        EXPECT_EQ(Gold() - before, c.gained) << c.name;
        if (c.successReports == 0) {
            // The collected coins stay and the video is not offered again.
            Frames(120);
            Json d = Dialog();
            EXPECT_EQ(d["coins"], c.shown) << c.name;
            EXPECT_EQ(d["buttons"], Json::array({"Btn_Continue", "Btn_ReturnHome", "Btn_Again"})) << c.name;
            EXPECT_EQ(continues, 0) << c.name;
            dialog->Close();
            Frames(1);
            continue;
        }
        // The count-up takes 1 s; Continue follows 0.5 s after it.
        Frames(80);
        EXPECT_EQ(Dialog()["coins"], c.shown) << c.name;
        EXPECT_EQ(continues, 0) << c.name;
        Frames(15);
        EXPECT_EQ(continues, 1) << c.name;
        EXPECT_EQ(SettlementManager::Instance().GetVictoryDialog(), nullptr) << c.name;
        EXPECT_EQ(Gold() - before, c.gained) << c.name;
        Frames(1);
    }
}

// A level that paid no coins has nothing to multiply: neither the coin video
// nor its multiplier bar is offered.
TEST_F(VictoryDialogTest, NoCoinsNoCoinVideo) {
    VictoryDialog* dialog = Open(0);
    ASSERT_NE(dialog, nullptr);
    Frames(30);
    EXPECT_EQ(Dialog()["buttons"], Json::array({"Btn_Continue", "Btn_ReturnHome", "Btn_Again"}));
    const platform::GameObject* strip = dialog->GetGameObject().FindDeep(VictoryDialog::kMultiplierStrip);
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->ActiveInHierarchy());
    EXPECT_EQ(Send({{"cmd", "click"}, {"node", "Btn_ad"}})["ok"], false);
}

// The whole way from the last car parking: the payout 0.6 s later, then the
// dialog, which takes taps once it has popped in.
TEST_F(VictoryDialogTest, AWinOpensTheDialogAfterThePayout) {
    Frames(40);
    const int goldBefore = Gold();
    Ok({{"cmd", "draw"}, {"color", "red"}, {"points", Json::array({Json::array({0, 13})})}});
    int frames = 0;
    while (!State()["victory"].get<bool>() && frames++ < 600)
        Frames(1);
    ASSERT_TRUE(State()["victory"].get<bool>());
    int toOpen = 0, toInteractive = 0;
    while (State()["victory_dialog"].is_null() && toOpen < 600) {
        Frames(1);
        ++toOpen;
    }
    Json d = Dialog();
    ASSERT_FALSE(d.is_null());
    const int collected = State()["last_victory"]["gold"].get<int>();
    EXPECT_EQ(Gold(), goldBefore + collected);  // paid before the dialog shows the coins
    EXPECT_EQ(d["coins"], std::to_string(collected));
    EXPECT_EQ(d["level"], "Level 2");
    EXPECT_EQ(d["record"], false);  // a first win has no stored record to beat
    while (!Dialog()["interactive"].get<bool>() && toInteractive < 600) {
        Frames(1);
        ++toInteractive;
    }
    // 0.6 s to the payout, then 0.4 s of popping in, at 60 frames a second.
    EXPECT_NEAR(toOpen, 36, 2);
    EXPECT_NEAR(toOpen + toInteractive, 60, 3);
    RecordProperty("frames_to_dialog", toOpen);
    RecordProperty("frames_to_interactive", toOpen + toInteractive);
}

// The coins of a win are in the store before the dialog opens; they fly to
// the HUD's counter once the dialog stands, and the counter counts each as
// it lands.
TEST_F(VictoryDialogTest, WonCoinsFlyToTheHudCounterWhichShowsThemAsTheyLand) {
    Frames(40);
    const int goldBefore = Gold();
    Ok({{"cmd", "draw"}, {"color", "red"}, {"points", Json::array({Json::array({0, 13})})}});
    int frames = 0;
    while (Dialog().is_null() && frames++ < 600)
        Frames(1);
    const int collected = State()["last_victory"]["gold"].get<int>();
    ASSERT_GT(collected, 0) << "level 1's path collects coins";
    ASSERT_EQ(Gold(), goldBefore + collected);
    EXPECT_EQ(HudCoin(), goldBefore) << "the counter waits for the coins";
    EXPECT_EQ(CoinsFlying(), 0) << "nothing flies while the dialog pops in";

    Frames(26);
    EXPECT_EQ(CoinsFlying(), std::min(collected, VictoryDialog::kFlyPieces));
    EXPECT_EQ(ItemFlight::InFlight(int(ItemID::Gold)), collected);
    EXPECT_EQ(HudCoin(), goldBefore);
    Frames(40);
    EXPECT_GT(HudCoin(), goldBefore);
    Frames(60);
    EXPECT_EQ(CoinsFlying(), 0);
    EXPECT_EQ(HudCoin(), Gold()) << "every coin landed, each counted once";
}

// Coins the HUD already shows (after the key chest) do not fly again; the
// video's extra coins do.
TEST_F(VictoryDialogTest, OnlyCoinsTheCounterDoesNotShowYetFly) {
    // As after a win: the HUD is masked and no longer follows the store.
    ASSERT_NE(UIHud::Instance(), nullptr);
    UIHud::Instance()->OpenMask();
    const int shown = HudCoin();
    ASSERT_EQ(shown, Gold());
    VictoryDialog* dialog = Open(40);
    ASSERT_NE(dialog, nullptr);
    if (LeftRightMoveAdsCtl* bar = dialog->MultipleBar()) bar->SetStop();
    dialog->SetMultiple(3);
    dialog->SetVideoRequest(
        [](const std::string&, VictoryDialog::Action success, VictoryDialog::Action) { success(); });
    Frames(30);
    EXPECT_EQ(CoinsFlying(), 0);
    EXPECT_EQ(HudCoin(), shown);

    Ok({{"cmd", "click"}, {"node", "Btn_ad"}});
    EXPECT_EQ(Gold(), shown + 80);
    EXPECT_EQ(CoinsFlying(), VictoryDialog::kFlyPieces);
    EXPECT_EQ(HudCoin(), shown);
    Frames(80);
    EXPECT_EQ(CoinsFlying(), 0);
    EXPECT_EQ(HudCoin(), shown + 80);
}

// Owned stars, which fill the star chest, grow by what a win adds to the
// level's best grade: three for a first three-star win, none for a replay.
TEST_F(VictoryDialogTest, AWinCreditsTheStarsItAddsToTheLevelsBestGrade) {
    auto stars = [] { return ItemManager::Instance().GetNum(ItemID::OwnStar); };
    auto win = [this] {
        Frames(40);
        Ok({{"cmd", "draw"}, {"color", "red"}, {"points", Json::array({Json::array({0, 13})})}});
        for (int frames = 0; State()["victory_dialog"].is_null() && frames < 900; ++frames)
            Frames(1);
        ASSERT_EQ(State()["last_victory"]["stars"], 3);
    };
    const int before = stars();
    win();
    EXPECT_EQ(stars(), before + 3);
    Ok({{"cmd", "level"}, {"n", 1}});
    win();
    EXPECT_EQ(stars(), before + 3);
}

}  // namespace
}  // namespace carline::test
