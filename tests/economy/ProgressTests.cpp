/*
 * Plays the progress rules in a launched game: starting items, video offers, feature unlocks,
 * level chests and star chests. Each test launches at a chosen level, moves levels, balances,
 * claims or the clock, and reads the result from the helpers or from the State() snapshot. The
 * Live() helpers are fetched after the launch and checked for null before use. Timed rules are
 * driven by the clock command, so no test waits in real time.
 */
#include <gtest/gtest.h>

#include "MetaGameFixture.h"
#include "economy/chests/LevelChestHelper.h"
#include "economy/chests/RewardsDialog.h"
#include "economy/chests/StarChestHelper.h"
#include "economy/items/FunctionHelper.h"
#include "foundation/data/ConfigManager.h"
#include "foundation/data/TLevelChest.h"
#include "foundation/save/StorageLevelChest.h"
#include "foundation/save/StorageStarChest.h"

namespace carline::test {
namespace {

using platform::Json;

class ProgressTest : public MetaGameTest {};

TEST_F(ProgressTest, AFreshInstallGetsItsStartingItemsOnce) {
    Launch(0);
    // A snapshot: what is granted after this point shows up only in a fresh read, which is why the
    // later checks ask Owned.
    const Json items = State()["items"];
    EXPECT_EQ(items["Gold"], 200);
    EXPECT_EQ(items["Tips"], 2);
    EXPECT_EQ(items["Helicopter"], 1);
    EXPECT_TRUE(PlayerHelper::Data().ObtainInitialResourcesTag);

    // A later launch, or any second call, gives nothing more.
    PlayerHelper::ObtainInitialResources();
    // A second grant would make this 400 Gold and 4 Tips.
    EXPECT_EQ(Owned(ItemID::Gold), 200);
    EXPECT_EQ(Owned(ItemID::Tips), 2);
}

TEST_F(ProgressTest, VideoOffersCoolDownAndTheDailyCountResets) {
    Launch(3);
    // Never watched: both offers are available.
    EXPECT_TRUE(PlayerHelper::IsWatchAdsGetGoldValid());
    EXPECT_TRUE(PlayerHelper::IsWatchAdsGetEnergyValid());
    PlayerHelper::SetWatchAdsGetGoldStamp();
    PlayerHelper::SetWatchAdsGetEnergyStamp();
    EXPECT_EQ(PlayerHelper::GetWatchAdsGetGoldValidTime(), 600);    // ADSCoin
    EXPECT_EQ(PlayerHelper::GetWatchAdsGetEnergyValidTime(), 300);  // ADSEnergys
    EXPECT_FALSE(PlayerHelper::IsWatchAdsGetGoldValid());
    // 301 seconds are past the 300 of the energy offer but leave the gold offer 299 to go. The
    // next 300 make 601, just past its 600.
    Ok({{"cmd", "clock"}, {"advance", 301}});
    EXPECT_TRUE(PlayerHelper::IsWatchAdsGetEnergyValid());
    EXPECT_FALSE(PlayerHelper::IsWatchAdsGetGoldValid());
    Ok({{"cmd", "clock"}, {"advance", 300}});
    EXPECT_TRUE(PlayerHelper::IsWatchAdsGetGoldValid());

    PlayerHelper::AddWatchAdsBuyGoldCount();
    PlayerHelper::AddWatchAdsBuyGoldCount();
    EXPECT_EQ(PlayerHelper::GetWatchAdsBuyGoldCount(), 2);
    // A jump of 24 hours reaches the next day whatever hour the clock stood at. The two frames
    // after it let the running game see the new time before the count is read.
    Ok({{"cmd", "clock"}, {"advance", 86400}});
    Frames(2);
    EXPECT_EQ(PlayerHelper::GetWatchAdsBuyGoldCount(), 0);
}

TEST_F(ProgressTest, FeaturesOpenAtTheirLevelAndOneWithoutARowStaysLocked) {
    // One level short of the 3 that Store needs, so a single step shows the change from locked to
    // open.
    Launch(2);
    FunctionHelper* functions = FunctionHelper::Live();
    ASSERT_NE(functions, nullptr);
    EXPECT_EQ(functions->GetUnLockValue(FunctionName::Store), 3);
    EXPECT_FALSE(functions->IsUnLock(FunctionName::Store));
    PlayerHelper::SetMaxPassLevelNoEvent(3);
    EXPECT_TRUE(functions->IsUnLock(FunctionName::Store));
    EXPECT_FALSE(functions->IsUnLock(FunctionName::ConsumeEnergy));
    // Json arrays compare by order and length, so this also fails when a further feature is
    // unlocked at level 3.
    EXPECT_EQ(State()["unlocked"], Json::array({"Store", "Novice_Bundle"}));

    // A table without the row: locked (and logged), never an exception.
    functions->configs.erase(int(FunctionName::Store));
    // The player still stands at level 3, which opened Store a moment ago, so the lock can only
    // come from the missing row. The level asked for then reads -1.
    EXPECT_FALSE(functions->IsUnLock(FunctionName::Store));
    EXPECT_EQ(functions->GetUnLockValue(FunctionName::Store), -1);
}

TEST_F(ProgressTest, LevelChestsFollowTheTableThenComeEveryTenLevels) {
    Launch(1);
    LevelChestHelper* chest = LevelChestHelper::Live();
    ASSERT_NE(chest, nullptr);
    const auto& rows = ConfigManager::Instance().LoadConfig<TLevelChest>();
    ASSERT_GE(rows.size(), 2u);
    const int n = int(rows.size());
    // The map is sorted by ID, so this is the level of the row with the highest ID, from which the
    // chests beyond the table are counted.
    const int lastLevel = rows.rbegin()->second.Level;
    EXPECT_EQ(chest->GetCurrentConfig().Level, rows.begin()->second.Level);

    // Claims are kept by chest level, not by row ID. Marking every row's level uses the table up.
    StorageLevelChest& record = StorageManager::Instance().LoadData<StorageLevelChest>();
    for (const auto& [id, row] : rows)
        record.SetLevelChestAward(row.Level);
    struct Case {
        int extraClaims, id, level;
    };
    // With n rows claimed, the next chest has ID n + 1 and lies 10 levels past the last row. Each
    // further claim adds one to the ID and 10 to the level.
    for (Case c :
         {Case{0, n + 1, lastLevel + 10}, Case{1, n + 2, lastLevel + 20}, Case{2, n + 3, lastLevel + 30}}) {
        // The claims are written straight into the record, so the helper has to be told to look
        // for its chest again.
        chest->RefreshChestLevel();
        EXPECT_EQ(chest->GetCurrentConfig().ID, c.id) << c.extraClaims;
        EXPECT_EQ(chest->GetCurrentConfig().Level, c.level) << c.extraClaims;
        // Chests past the table have no row of their own and hand out the last row's rewards.
        EXPECT_EQ(chest->GetCurrentConfig().Rewards, rows.rbegin()->second.Rewards);
        // Without this claim the next pass would find the same chest again.
        record.SetLevelChestAward(c.level);
    }
}

TEST_F(ProgressTest, ALevelChestIsClaimedOnceWhenDueAndTheWidgetMovesOn) {
    Launch(4);
    LevelChestHelper* chest = LevelChestHelper::Live();
    ASSERT_NE(chest, nullptr);
    const int first = chest->GetCurrentConfig().Level;
    ASSERT_EQ(first, 5);
    EXPECT_EQ(State()["level_chest"]["widget"]["text"], "4/5");
    EXPECT_FALSE(chest->ClaimAward(4));  // not due: no dialog
    EXPECT_EQ(State()["rewards_dialog"], nullptr);

    PlayerHelper::SetMaxPassLevel(5);
    // Read again after the level change, because the snapshot taken before still holds 4/5.
    Json widget = State()["level_chest"]["widget"];
    EXPECT_EQ(widget["text"], "FULL");
    EXPECT_EQ(widget["finish"], true);
    Click("LevelChestCpt/BtnClick");
    const Json dialog = State()["rewards_dialog"];
    ASSERT_FALSE(dialog.is_null());
    EXPECT_EQ(dialog["placement"], "LevelChest");
    EXPECT_EQ(dialog["chest"], true);
    // The helper moves on at the claim, while the rewards dialog is still open.
    EXPECT_EQ(State()["level_chest"]["level"], 10);
    EXPECT_EQ(State()["level_chest"]["widget"]["text"], "5/10");
    // Level 5 is still passed, so the refusal comes from the claim already made and not from the
    // level.
    EXPECT_FALSE(chest->ClaimAward(5));  // the same chest never pays twice
}

TEST_F(ProgressTest, AStarChestSpendsExactlyItsStarsAndComesRoundAgain) {
    Launch(3);
    StarChestHelper* chest = StarChestHelper::Live();
    ASSERT_NE(chest, nullptr);
    ASSERT_EQ(chest->allConfig.size(), 5u);
    // One star short of the first chest, so the claim must fail and the widget stays at 9/10.
    ItemManager::Instance().Obtain(ItemID::OwnStar, 9, Placement::Victory);
    EXPECT_FALSE(chest->ClaimReward());  // 10 needed
    EXPECT_EQ(State()["star_chest"]["widget"]["text"], "9/10");

    ItemManager::Instance().SetNum(ItemID::OwnStar, 45);
    int stars = 45;
    for (const TStarChest& row : chest->allConfig) {
        // Tops up when the stars fall short, always to 5 more than the price, so that a claim
        // which emptied the balance would be noticed. The assignment inside the call keeps the
        // expected count equal to the real one.
        if (stars < row.Star) ItemManager::Instance().SetNum(ItemID::OwnStar, stars = row.Star + 5);
        // Chests must be offered in the order of allConfig, or the price deducted below belongs to
        // another chest.
        ASSERT_EQ(chest->CurrentConfig()->ID, row.ID);
        ASSERT_TRUE(chest->ClaimReward()) << row.ID;
        stars -= row.Star;
        EXPECT_EQ(Owned(ItemID::OwnStar), stars) << row.ID;
        // Each claim opens its own dialog; close it as the player would.
        Seconds(2.5f);
        // By now the chest has opened on its own one-second timer and its claim button is out.
        Click("BtnClaim");
        Frames(1);
    }
    // Every chest claimed: the first one is offered again.
    EXPECT_EQ(chest->CurrentConfig()->ID, 1);
    // The saved record must point back to chest 1 too, not just the helper.
    EXPECT_EQ(StorageManager::Instance().LoadData<StorageStarChest>().CurrentChestId, 1);
}

}  // namespace
}  // namespace carline::test
