/*
 * Follows the rewards dialog from opening to closing: when items are credited, how a chest opens,
 * how a video doubles the rewards, and how coins fly to the home screen. Most tests open it
 * through ShowCoins or a level chest claim, step time in seconds, and compare three things that
 * change at different moments: the owned balance, the dialog's own state and the number on the
 * home counter. Timing matters throughout, because a chest opens by itself after a second and the
 * dialog closes by itself after doubling.
 */
#include <gtest/gtest.h>

#include "MetaGameFixture.h"
#include "economy/chests/LevelChestHelper.h"
#include "economy/chests/RewardsDialog.h"
#include "economy/chests/RewardsItem.h"
#include "economy/home/HomePage.h"
#include "flow/GameRoot.h"
#include "flow/GlobalManager.h"
#include "platform/input/Input.h"
#include "ui_toolkit/FlyItemCpt.h"
#include "ui_toolkit/ItemFlight.h"

namespace carline::test {
namespace {

using platform::Json;

// Every test starts as a player with three levels won and no coins, so a Gold balance is exactly
// what the dialog has paid. Tests that claim the level chest raise the level to 5 first, where it
// falls due.
class RewardsDialogTest : public MetaGameTest {
  protected:
    void SetUp() override {
        MetaGameTest::SetUp();
        Launch(3);
        ItemManager::Instance().SetNum(ItemID::Gold, 0);
    }
    Json Dialog() { return State()["rewards_dialog"]; }
    // The placement matters: with "LevelChest" the rewards come in a chest that has to open first,
    // with the default they are shown straight away. justShow displays the rewards without
    // crediting them.
    void ShowCoins(int count, AdType video, bool justShow, const std::string& placement = "AdMoreEnergy") {
        ItemManager::Instance().ShowRewardsDialog({ItemInfo(int(ItemID::Gold), count)}, placement, video,
                                                  justShow, [this] { ++closed; });
    }
    // Counts runs of the dialog's close callback, so a test sees both a missing call and a doubled
    // one.
    int closed = 0;
};

TEST(RewardsDialogLayout, RewardsSpreadByTheirNumber) {
    EXPECT_EQ(RewardsDialog::RewardPosition(0, 1), glm::vec3(0.f));
    // Three rewards stand 160 apart around the centre, at -160, 0 and 160.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(RewardsDialog::RewardPosition(i, 3).x, -160.f + 160.f * float(i));
    EXPECT_EQ(RewardsDialog::RewardPosition(3, 5), glm::vec3(-150.f, -80.f, 0.f));
    // Index 5 of five is one past the last, and the answer is the centre, not a position beyond
    // the others.
    EXPECT_EQ(RewardsDialog::RewardPosition(5, 5), glm::vec3(0.f));  // out of range
}

TEST_F(RewardsDialogTest, CountsReadAsTheItemGivesThem) {
    struct Case {
        ItemID id;
        int count;
        const char* text;
    };
    // One unit of the timed items is worth 30 minutes. 3 units read as 90 min, 4 make 120 minutes
    // and switch to 2 h, and 5 make 150 minutes, which are rounded down to 2 h.
    const Case cases[] = {
        {ItemID::Gold, 50, "x50"},          {ItemID::Tips, 1, "x1"},
        {ItemID::InfiniteGas, 1, "30 min"}, {ItemID::InfiniteGas, 3, "90 min"},
        {ItemID::InfiniteGas, 4, "2 h"},    {ItemID::UnLimitEnergy, 1, "30 min"},
        {ItemID::UnLimitEnergy, 5, "2 h"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewardsItem::CountText(int(c.id), c.count), c.text) << int(c.id) << " x" << c.count;
}

TEST_F(RewardsDialogTest, PlainRewardsPopInCreditedOnceAndClaimCloses) {
    ShowCoins(50, AdType::None, false);
    Json d = Dialog();
    ASSERT_FALSE(d.is_null());
    EXPECT_EQ(d["chest"], false);
    // The credit is made as the dialog opens, before any frame is stepped. Claiming later only
    // closes it, so the balance is still 50 at the end.
    EXPECT_EQ(d["granted"], 1);
    EXPECT_EQ(Owned(ItemID::Gold), 50);
    EXPECT_EQ(d["counts"], Json::array({"x50"}));
    Seconds(0.6f);
    EXPECT_EQ(Dialog()["buttons"], Json::array({"BtnClaimWithoutAds"}));
    Click("BtnClaimWithoutAds");
    Frames(1);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Owned(ItemID::Gold), 50);
}

TEST_F(RewardsDialogTest, AShowOnlyDialogNeverCreditsEvenWhenDoubled) {
    ShowCoins(50, AdType::AdLevelChest, true);
    Seconds(0.6f);
    EXPECT_EQ(Dialog()["doubling_offered"], true);
    Click("BtnDoubleClaim");
    // A watched video takes two commands, finish and then close, before the dialog's outcome is
    // checked.
    Ok({{"cmd", "video"}, {"action", "finish"}});
    Ok({{"cmd", "video"}, {"action", "close"}});
    Seconds(1.5f);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(Owned(ItemID::Gold), 0);
    EXPECT_EQ(closed, 1);
}

// The chest stands closed for a second, but what it holds is owned from
// the tap: a game that dies meanwhile has lost nothing.
TEST_F(RewardsDialogTest, TheChestPaysAtTheTapAndOpensByItselfAfterASecond) {
    PlayerHelper::SetMaxPassLevel(5);
    const int coinsBefore = Owned(ItemID::Gold);
    ASSERT_TRUE(LevelChestHelper::Live()->ClaimAward(5));
    Json d = Dialog();
    EXPECT_EQ(d["granted"], 1);
    const Json rewards = d["rewards"];
    ASSERT_EQ(rewards.size(), 2u);  // the first chest draws two
    // The chest may draw coins in more than one entry, so the counts are added up.
    int coins = 0;
    for (const Json& r : rewards)
        if (r["id"] == int(ItemID::Gold)) coins += r["count"].get<int>();
    EXPECT_EQ(Owned(ItemID::Gold), coinsBefore + coins);
    // Half a second is inside the closed second; the 0.6 added below make 1.1 and take it past the
    // timer.
    Seconds(0.5f);
    d = Dialog();
    EXPECT_EQ(d["chest_opened"], false);
    EXPECT_EQ(d["buttons"], Json::array({"BtnOpenChest"}));
    // Taken after the credit and before the opening, and over all items, so a second payment of
    // anything would show.
    const std::map<int, int> before = ItemManager::Instance().OwnedCounts();
    Seconds(0.6f);
    d = Dialog();
    EXPECT_EQ(d["chest_opened"], true);
    Seconds(2.f);
    EXPECT_EQ(Dialog()["granted"], 1);
    EXPECT_EQ(Dialog()["buttons"], Json::array({"BtnDoubleClaim", "BtnClaim"}));
    EXPECT_EQ(ItemManager::Instance().OwnedCounts(), before) << "opening the chest pays nothing more";
}

// The chest's coins are credited when it opens but reach the home screen's
// counter only by flying there once their view has popped in; doubling
// them with the video flies the second lot too.
TEST_F(RewardsDialogTest, ChestCoinsFlyToTheHomeCounterWhichCountsThemAsTheyLand) {
    platform::Engine& engine = host->GetEngine();
    HomePage* home = HomePage::Find(engine);
    ASSERT_NE(home, nullptr);
    auto shown = [&] { return std::stoi(home->CoinText()); };
    // Counts the flying pieces under every root of the scene. Those inactive in the hierarchy add
    // 0, so landed pieces that are kept but switched off do not count.
    auto flying = [&] {
        int n = 0;
        for (const auto& root : engine.ActiveScene().Roots())
            for (FlyItemCpt* piece : root->GetComponentsInChildren<FlyItemCpt>())
                n += piece->GetGameObject().ActiveInHierarchy();
        return n;
    };
    PlayerHelper::SetMaxPassLevel(5);
    ASSERT_TRUE(LevelChestHelper::Live()->ClaimAward(5));
    Click("BtnOpenChest");
    const int coins = Owned(ItemID::Gold);
    ASSERT_GT(coins, 0) << "the first chest always holds coins";
    // The balance already holds the coins while the counter must hold them back until they land.
    EXPECT_EQ(shown(), 0) << "credited, not yet shown";
    Seconds(0.6f);
    EXPECT_EQ(flying(), RewardsDialog::kFlyCoins);
    EXPECT_EQ(shown(), 0);
    Seconds(2.f);
    EXPECT_EQ(flying(), 0);
    EXPECT_EQ(shown(), coins);

    // The video is loaded beforehand, so that the tap finds one ready to play.
    Ok({{"cmd", "video"}, {"action", "load"}});
    Click("BtnDoubleClaim");
    Ok({{"cmd", "video"}, {"action", "finish"}});
    Ok({{"cmd", "video"}, {"action", "close"}});
    Seconds(0.4f);
    // Three numbers part here: the balance is doubled, the counter still shows the first lot, and
    // the second lot is in the air.
    EXPECT_EQ(Owned(ItemID::Gold), 2 * coins);
    EXPECT_EQ(shown(), coins);
    // They land just before the dialog closes by itself.
    EXPECT_EQ(flying(), RewardsDialog::kFlyCoins);
    // Landing falls between 0.4 and 1.05 seconds after the video, and the dialog is gone by 1.45.
    Seconds(0.65f);
    EXPECT_EQ(flying(), 0);
    EXPECT_EQ(shown(), 2 * coins);
    Seconds(0.4f);
    EXPECT_EQ(Dialog(), nullptr);
    // Nothing may stay marked as on its way, or the counter could lag behind the balance for good.
    EXPECT_EQ(ItemFlight::InFlight(int(ItemID::Gold)), 0);
    EXPECT_EQ(shown(), 2 * coins);
}

TEST_F(RewardsDialogTest, TappingTheChestOpensItAtOnceAndTheTimerNotAgain) {
    PlayerHelper::SetMaxPassLevel(5);
    ASSERT_TRUE(LevelChestHelper::Live()->ClaimAward(5));
    // Still inside the closed second, so the tap comes before the timer. The 2 seconds stepped
    // later run well past the moment it would have fired.
    Seconds(0.3f);
    Click("BtnOpenChest");
    EXPECT_EQ(Dialog()["chest_opened"], true);
    EXPECT_EQ(Dialog()["granted"], 1);
    const size_t views = Dialog()["counts"].size();
    Seconds(2.f);
    EXPECT_EQ(Dialog()["granted"], 1);
    // A second opening would add its reward views to the first ones.
    EXPECT_EQ(Dialog()["counts"].size(), views);
    RewardsDialog* dialog = GameRoot::TopDialog()->GetComponent<RewardsDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(int(dialog->rewardsItems.size()), int(views));
}

TEST_F(RewardsDialogTest, TheVideoDoublesOnceAndAFailedVideoChangesNothing) {
    ShowCoins(50, AdType::AdLevelChest, false, "LevelChest");
    Click("BtnOpenChest");
    Seconds(1.5f);
    ASSERT_EQ(Owned(ItemID::Gold), 50);

    // A failed video must leave the balance at 50 and keep the offer, so that the player can try
    // again.
    Ok({{"cmd", "video"}, {"mode", "fail"}});
    Click("BtnDoubleClaim");
    Seconds(0.5f);
    EXPECT_EQ(Owned(ItemID::Gold), 50);
    EXPECT_EQ(Dialog()["doubling_offered"], true);

    Ok({{"cmd", "video"}, {"mode", "normal"}, {"action", "load"}});
    Click("BtnDoubleClaim");
    // What is recorded is the placement of the video, not the "LevelChest" the dialog was opened
    // with.
    EXPECT_EQ(GlobalManager::Instance().mLastPlacement, "AdLevelChest");
    Ok({{"cmd", "video"}, {"action", "finish"}});
    Ok({{"cmd", "video"}, {"action", "close"}});
    Seconds(0.5f);
    // Doubling rewrites the one view from x50 to x100 and adds no second view.
    EXPECT_EQ(Dialog()["counts"], Json::array({"x100"}));
    EXPECT_EQ(Dialog()["doubled"], true);
    EXPECT_EQ(Owned(ItemID::Gold), 100);
    Seconds(1.f);
    EXPECT_EQ(Dialog(), nullptr);  // closes by itself after doubling
    EXPECT_EQ(Owned(ItemID::Gold), 100);
    EXPECT_EQ(closed, 1);
}

TEST_F(RewardsDialogTest, TheBackKeyOpensTheChestThenTakesTheRewards) {
    ShowCoins(70, AdType::AdLevelChest, false, "LevelChest");
    Seconds(0.2f);
    // Sends the back key through the input system, as the platform would, then gives the game a
    // frame to act on it.
    auto back = [&] {
        host->GetEngine().GetSystem<platform::Input>()->onBack.Emit();
        Frames(1);
    };
    back();
    EXPECT_EQ(Dialog()["chest_opened"], true);
    EXPECT_EQ(Owned(ItemID::Gold), 70);
    back();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(closed, 1);
    // Long enough for the chest's one-second timer to have fired if it had outlived the dialog.
    Seconds(1.5f);
    EXPECT_EQ(Owned(ItemID::Gold), 70);  // the chest's own timer is gone with it
}

TEST_F(RewardsDialogTest, ADialogRemovedBeforeItsChestOpensStillCreditsTheRewards) {
    ShowCoins(70, AdType::AdLevelChest, false, "LevelChest");
    Seconds(0.2f);
    // Takes the dialog away without a claim, a tap or the chest's timer. The coins were credited
    // on showing, so they stay, and the close callback still has to run once.
    platform::Engine::Destroy(*GameRoot::TopDialog());
    Frames(1);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(Owned(ItemID::Gold), 70);
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace carline::test
