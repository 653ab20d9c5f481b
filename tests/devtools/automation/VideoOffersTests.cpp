/*
 * Plays rewarded videos through the automation's "video" command and checks that a reward is paid
 * only after a finished one. The "mode" setting decides how the next video behaves, and the
 * actions "load", "finish" and "close" move it along. Each test compares counts taken before and
 * after the offer, so the totals the player starts with do not matter. The mode outlives a single
 * case, which is why the loops put it back to "normal" at the end of each round.
 */
#include "AutomationFixture.h"
#include "economy/items/PlayerHelper.h"
#include "flow/GlobalManager.h"
#include "foundation/save/StoragePlayer.h"
#include "level_ui/SettlementManager.h"
#include "level_ui/VictoryDialog.h"
#include "services/AdvertisingProxy.h"

namespace carline::test {

using platform::Json;

namespace {

// The level's booster offers when no booster is owned, on every way a
// video can end.
class VideoOffersTest : public AutomationTest {
  protected:
    void SetUp() override {
        AutomationTest::SetUp();
        // Leaves the player without starting items, so pressing a booster button leads to the
        // video offer instead of using up a booster.
        SkipStartingItems();
    }
    void EnterLevel(int level) {
        Ok({{"cmd", "level"}, {"n", level}});
        AdvertisingProxy::Initialize("Admob");
        // Loads a video up front, so a case that ends without a reward does so because of its mode
        // and not because nothing was loaded.
        Ok({{"cmd", "video"}, {"action", "load"}});
    }

    // A running total kept in the player's data; the tests look only at how much it grows.
    static int Watched() { return PlayerHelper::Data().WatchAdsBuyGold; }
};

TEST_F(VideoOffersTest, ABoosterVideoNotWatchedToTheEndGrantsNothing) {
    const struct {
        const char* button;
        const char* placement;
    } offers[] = {{"BtnTips", "AdTips"}, {"BtnHelicopter", "AdHelicopter"}};
    for (const auto& offer : offers) {
        for (const char* ending : {"skipped", "failed", "unavailable"}) {
            SCOPED_TRACE(std::string(offer.button) + " " + ending);
            // The level is entered again for each ending, so a hint or helicopter left by one
            // round cannot affect the next.
            EnterLevel(3);
            // A skipped video is an ordinary one that gets closed without "finish", so it runs in
            // "normal" mode; the other two endings are modes of their own.
            const std::string mode = std::string(ending) == "skipped"  ? "normal"
                                     : std::string(ending) == "failed" ? "fail"
                                                                       : "unavailable";
            Ok({{"cmd", "video"}, {"mode", mode}});
            const int watched = Watched();
            const Json before = State();
            Ok({{"cmd", "click"}, {"node", offer.button}});
            // Only in this mode is a video showing that has to be closed; the others end by
            // themselves.
            if (mode == "normal") Ok({{"cmd", "video"}, {"action", "close"}});
            Ok({{"cmd", "step"}, {"frames", 2}});
            const Json after = State();
            // The placement is recorded as soon as the offer is made, even if no video can be
            // shown.
            EXPECT_EQ(GlobalManager::Instance().mLastPlacement, offer.placement);
            EXPECT_EQ(after["items"], before["items"]) << "no count may change";
            EXPECT_EQ(Watched(), watched);
            EXPECT_FALSE(LevelManager::Instance().IsTips());
            EXPECT_EQ(InputManager::Instance().InputType(), EInputType::e_normal) << "no helicopter";
            const Json& dialogs = after["dialogs"];
            const bool toast = std::find(dialogs.begin(), dialogs.end(), "Toast") != dialogs.end();
            EXPECT_EQ(toast, mode == "unavailable") << "\"Ads Loading.\" only when no video is ready";
            // Restored before the next round, whose EnterLevel loads a video again.
            Ok({{"cmd", "video"}, {"mode", "normal"}});
        }
    }
}

// The victory's coin video through the development SDK: watched to the
// end it multiplies the coins; any other ending leaves them and takes the
// offer away for this dialog.
TEST_F(VideoOffersTest, TheVictoryCoinVideoPaysOnlyWhenWatched) {
    for (const char* mode : {"watched", "normal", "fail", "unavailable"}) {
        SCOPED_TRACE(mode);
        EnterLevel(3);
        const bool watched = std::string(mode) == "watched";
        // "watched" is a name of this test and no mode of the SDK: it plays as "normal" and
        // differs only by the "finish" sent below.
        Ok({{"cmd", "video"}, {"mode", watched ? "normal" : mode}});
        SettlementManager::Instance().Victory(
            3, 0, 40, "20m", 3, ETRecordBreaking::e_trb_null, [] {}, [] {}, [] {});
        // Gives the victory dialog 40 frames to come up; its state is null until then.
        Ok({{"cmd", "step"}, {"frames", 40}});
        ASSERT_FALSE(State()["victory_dialog"].is_null());
        // Read once the dialog is up, so the difference below holds only what the video adds.
        const int gold = ItemManager::Instance().GetNum(ItemID::Gold);
        Ok({{"cmd", "click"}, {"node", "Btn_ad"}});
        // The multiplier under the bar's arrow when the button was pressed ("X3").
        const int multiple = std::stoi(State()["victory_dialog"]["multiplier"].get<std::string>().substr(1));
        if (std::string(mode) == "normal" || watched) {
            if (watched) Ok({{"cmd", "video"}, {"action", "finish"}});
            Ok({{"cmd", "video"}, {"action", "close"}});
        }
        Ok({{"cmd", "step"}, {"frames", 2}});
        // The video pays the part beyond the basic 40 coins: at "X3" a watched one adds 40 * 2 =
        // 80, any other ending 0.
        EXPECT_EQ(ItemManager::Instance().GetNum(ItemID::Gold) - gold, watched ? 40 * (multiple - 1) : 0);
        if (!watched) {
            const Json dialog = State()["victory_dialog"];
            EXPECT_EQ(dialog["coins"], "40");
            // Btn_ad is missing from the list, so the offer cannot be pressed a second time.
            EXPECT_EQ(dialog["buttons"], Json::array({"Btn_Continue", "Btn_ReturnHome", "Btn_Again"}));
        }
        // Closed by hand so that the next round's Victory starts without this dialog.
        if (auto* victory = SettlementManager::Instance().GetVictoryDialog()) victory->Close();
        Ok({{"cmd", "video"}, {"mode", "normal"}});
        Ok({{"cmd", "step"}, {"frames", 2}});
    }
}

// Two offers pressed quickly: the video of the first is playing, so no
// second one is ready; the second offer says so and fails, and the close
// pays one handler once.
TEST_F(VideoOffersTest, TwoOffersPressedQuicklyPayOneHandlerOnce) {
    EnterLevel(3);
    GlobalManager& global = GlobalManager::Instance();
    int first = 0, second = 0, secondFailed = 0;
    const int watched = Watched();
    global.ShowRewardVideo("AdTips", [&] { ++first; }, {});
    global.ShowRewardVideo(
        "AdKeyChest", [&] { ++second; }, [&] { ++secondFailed; });
    // Checked before any frame is stepped: the second offer is refused inside the call itself, not
    // when the first video ends.
    EXPECT_EQ(secondFailed, 1);
    Ok({{"cmd", "video"}, {"action", "finish"}});
    Ok({{"cmd", "video"}, {"action", "close"}});
    Ok({{"cmd", "step"}, {"frames", 2}});
    // The sum leaves open which of the two handlers is paid, but it rules out both and neither.
    EXPECT_EQ(first + second, 1);
    EXPECT_EQ(Watched(), watched + 1);
}

}  // namespace
}  // namespace carline::test
