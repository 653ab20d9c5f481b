/*
 * Drives the wheel dialog with automation commands and judges it by the "turntable" part of the
 * state, which turns null once the dialog has closed. Most cases go through OpenWheel, which fixes
 * the key count, and then click, step frames and read the state again. State() hands back a
 * snapshot, so a test has to fetch it anew after each command to see the effect. Prizes are drawn
 * by the game, so several checks branch on whether a key was won. The last test needs no running
 * game and checks the weighted draw on hand-made rows.
 */
#include "AutomationFixture.h"
#include "economy/garage/TurntableCtrl.h"
#include "flow/GameRoot.h"

namespace carline::test {

using platform::Json;

namespace {

// The lucky wheel opened from the automation, as a hook of the game would.
class TurntableTest : public AutomationTest {
  protected:
    Json OpenWheel(int keys) {
        Ok({{"cmd", "level"}, {"n", 1}});
        // The key count is set after the level is entered and before the dialog opens, so the
        // first state read already shows it.
        ItemManager::Instance().SetNum(ItemID::Key, keys);
        Ok({{"cmd", "open"}, {"dialog", "TurntableDialog"}});
        return State()["turntable"];
    }

    // Spins and waits for the wheel to stop; returns the wheel's state then.
    Json Spin() {
        Ok({{"cmd", "click"}, {"node", "BtnUseKey"}});
        Json wheel = State()["turntable"];
        EXPECT_EQ(wheel["spinning"], true);
        // At most 400 rounds of 3 frames, 1200 in all, so a wheel that does not stop cannot hang
        // the run. The null check comes first because the dialog may close meanwhile, and a null
        // state has no "spinning" to convert to bool.
        for (int i = 0; i < 400 && !wheel.is_null() && wheel["spinning"].get<bool>(); ++i) {
            Ok({{"cmd", "step"}, {"frames", 3}});
            wheel = State()["turntable"];
        }
        // May be null when the wheel closed itself; callers that read fields from it have to allow
        // for that.
        return wheel;
    }

    static Json SlotOf(const Json& wheel, int id) {
        for (const Json& slot : wheel["slots"])
            if (slot["id"] == id) return slot;
        return nullptr;
    }
};

TEST_F(TurntableTest, ASpinSpendsAKeyPaysAtOnceAndStopsOnThePrize) {
    Json wheel = OpenWheel(2);
    ASSERT_FALSE(wheel.is_null());
    EXPECT_EQ(wheel["slots"].size(), 8u);
    EXPECT_EQ(wheel["lit_keys"], 2);
    // Taken before the click, so the difference later covers both the key spent and the prize.
    const std::map<int, int> before = ItemManager::Instance().OwnedCounts();

    Ok({{"cmd", "click"}, {"node", "BtnUseKey"}});
    wheel = State()["turntable"];
    EXPECT_EQ(wheel["keys"], 1);
    ASSERT_FALSE(wheel["prize"].is_null());
    // Paid before the wheel has shown anything.
    const auto prize =
        ItemManager::Instance().ParseRewards(wheel["prize"]["rewards"].get<std::string>()).front();
    // No frame is stepped between the click and this second count, which is what proves that the
    // payment does not wait for the animation.
    const std::map<int, int> after = ItemManager::Instance().OwnedCounts();
    // Fuel and unlimited energy are time, not counts.
    if (after.count(prize.ID) && prize.ID != int(ItemID::InfiniteGas) &&
        prize.ID != int(ItemID::UnLimitEnergy)) {
        // A won key is offset by the one just spent: a prize of 2 keys raises the count by only 1,
        // while 2 of another item raise it by 2.
        EXPECT_EQ(after.at(prize.ID) - before.at(prize.ID),
                  prize.ID == int(ItemID::Key) ? prize.Count - 1 : prize.Count);
    }

    for (int i = 0; i < 400 && wheel["spinning"].get<bool>(); ++i) {
        Ok({{"cmd", "step"}, {"frames", 3}});
        wheel = State()["turntable"];
    }
    ASSERT_FALSE(wheel["spinning"].get<bool>());
    // The slot is looked up by the pointer's position, independently of the prize, so the next
    // check compares what the player sees with what was paid.
    const Json shown = wheel["slots"][wheel["slot_under_pointer"].get<int>()];
    EXPECT_EQ(shown["id"], wheel["prize"]["id"]) << "the wheel stopped on another slot";
    EXPECT_NEAR(std::fmod(wheel["angle"].get<float>(), 360.f), 45.f * shown["slot"].get<float>() + 67.5f,
                0.01f);
}

// Out of keys: one video key per opening; once it is spent the wheel
// closes by itself after the last prize.
TEST_F(TurntableTest, OneVideoKeyPerOpeningThenTheWheelCloses) {
    OpenWheel(1);
    Json wheel = Spin();
    ASSERT_FALSE(wheel.is_null());
    // Skipped when the first prize was a key, because the wheel then still has something to spend
    // and makes no video offer.
    if (wheel["keys"] == 0) {  // no key won: the video offer shows
        Ok({{"cmd", "step"}, {"frames", 60}});
        EXPECT_EQ(State()["turntable"]["buttons"], Json::array({"BtnWatchVideo", "BtnThanks", "BtnClose"}));

        Ok({{"cmd", "click"}, {"node", "BtnWatchVideo"}});
        Ok({{"cmd", "video"}, {"action", "close"}});  // skipped: nothing
        EXPECT_EQ(State()["turntable"]["keys"], 0);
        EXPECT_EQ(State()["turntable"]["video_key_left"], true);

        // The skipped video is gone, so another has to be loaded before the button can play one.
        Ok({{"cmd", "video"}, {"action", "load"}});
        Ok({{"cmd", "click"}, {"node", "BtnWatchVideo"}});
        // Finishing comes before closing; a close alone is the skipped case tried above.
        Ok({{"cmd", "video"}, {"action", "finish"}});
        Ok({{"cmd", "video"}, {"action", "close"}});
        Ok({{"cmd", "step"}, {"frames", 30}});
        wheel = State()["turntable"];
        EXPECT_EQ(wheel["keys"], 1);
        EXPECT_EQ(wheel["video_key_left"], false);
        EXPECT_EQ(wheel["buttons"], Json::array({"BtnUseKey", "BtnClose"}));
    }
    // Spend what is left; the last stop closes the wheel 2 s later.
    for (int spins = 0; spins < 10 && !State()["turntable"].is_null() && State()["turntable"]["keys"] > 0;
         ++spins) {
        // The loop allows ten spins because a prize can be another key, which has to be spent as
        // well.
        Ok({{"cmd", "step"}, {"frames", 10}});
        Spin();
    }
    // Waits 0.2 s beyond the closing delay, so the check does not sit on its edge.
    Ok({{"cmd", "wait"}, {"seconds", 2.2}});
    EXPECT_TRUE(State()["turntable"].is_null()) << "the wheel must close after its video key is spent";
}

TEST_F(TurntableTest, FiveKeysLightThreeIconsUntilFewerThanThreeRemain) {
    Json wheel = OpenWheel(5);
    // The icons stop at three: 5 keys light 3, while the 2 keys of the first test light 2.
    EXPECT_EQ(wheel["lit_keys"], 3);
    wheel = Spin();
    if (wheel["keys"].get<int>() >= 3) {
        EXPECT_EQ(wheel["lit_keys"], 3);
    }
}

TEST_F(TurntableTest, WithoutAKeyTheSpinButtonOffersTheVideoKey) {
    OpenWheel(0);
    // With no key the click must not start a spin; it only brings up the other buttons, which get
    // 60 frames to appear.
    Ok({{"cmd", "click"}, {"node", "BtnUseKey"}});
    Ok({{"cmd", "step"}, {"frames", 60}});
    Json wheel = State()["turntable"];
    EXPECT_EQ(wheel["spinning"], false);
    EXPECT_EQ(wheel["buttons"], Json::array({"BtnWatchVideo", "BtnThanks", "BtnClose"}));
    Ok({{"cmd", "click"}, {"node", "BtnThanks"}});
    Step1();
    EXPECT_TRUE(State()["turntable"].is_null());
}

TEST_F(TurntableTest, ARowNoSlotShowsStopsAtTheFirstSlotAngle) {
    OpenWheel(1);
    auto* wheel = GameRoot::staticTopNode.Get()->GetComponentInChildren<TurntableCtrl>();
    ASSERT_NE(wheel, nullptr);
    // No row has the ID 999, so the lookup falls back to slot 0: 45 * 0 + 67.5 = 67.5.
    EXPECT_FLOAT_EQ(wheel->StopAngleFor(999), 67.5f);
    // Slots are 45 degrees apart, so the row at index 3 stops at 135 + 67.5 = 202.5.
    EXPECT_FLOAT_EQ(wheel->StopAngleFor(wheel->allRewardData[3].Config.ID), 45.f * 3 + 67.5f);
}

}  // namespace

// Running weights 1, 2, 3: r = 0 and 1 pick the first, 2 the second; the
// third never wins.
TEST(TurntableDraw, TheFirstRowReachingTheRollWins) {
    std::vector<TurntableCtrl::Reward> rows(3);
    for (int i = 0; i < 3; ++i)
        rows[i].CurrentWeight = i + 1;
    // A roll of 7 lies above the last running weight, 3, so no row reaches it and the draw falls
    // back to index 0.
    const std::pair<int, size_t> cases[] = {{0, 0}, {1, 0}, {2, 1}, {7, 0}};
    for (auto [r, index] : cases)
        EXPECT_EQ(TurntableCtrl::PickIndex(rows, r), index) << "r = " << r;
}

}  // namespace carline::test
