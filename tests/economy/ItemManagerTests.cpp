/*
 * Tests the item ledger over the game's item table: gains and costs, special items, the parsing of
 * reward texts, chest draws and the rewards dialog. ItemManager changes the count, writes a log
 * line, reports to analytics and calls the event bus; the fixture records the bus calls so that
 * tests can check their number and order. Reward texts become ItemInfo lists, which chest draws
 * choose from by weighted score. ShowRewardsDialog announces a notice first, then credits the
 * items, and runs the close callback unless a listener has taken it.
 */
#include <gtest/gtest.h>

#include "../services/SentAnalytics.h"
#include "services/AnalyticsConsent.h"

#include <functional>
#include <string>
#include <vector>

#include "../foundation/clock/ClockFixture.h"
#include "economy/items/ItemManager.h"
#include "economy/items/RewardsNotice.h"
#include "foundation/core/GameEvent.h"
#include "foundation/data/TLevelChest.h"
#include "foundation/data/TStarChest.h"
#include "foundation/save/StorageManager.h"
#include "gameplay/fuel/GasManager.h"
#include "platform/device/Random.h"

namespace carline::test {

// The ledger over the game's item table, with the bus calls recorded.
class ItemManagerTest : public ClockTest {
  protected:
    // The fixed seed makes the chest draws repeat from run to run, so limits on how often a reward
    // comes up do not fail by chance.
    void SetUp() override {
        ClockTest::SetUp();
        engine->SetService(std::make_unique<platform::Random>(11));
        auto& bus = GameEvent::Instance();
        bus.AddEvent(GameEventName::RefreshItem, [this] { ++refreshes; });
        bus.AddEvent(GameEventName::OnItemChange, [this](const ItemInfo& info) { changes.push_back(info); });
    }
    ItemManager& Items() { return ItemManager::Instance(); }
    // The saved text itself, read past the ledger, so a test can tell what was really stored from
    // what is only held in memory.
    std::string StoredItems() { return prefs->GetString("Project.Storage.StorageItem"); }

    int refreshes = 0;
    std::vector<ItemInfo> changes;
};

// A coin gain contains a second gain of the running total, so one Obtain gives two log lines, two
// reports and two events: 100 + 50 = 150 coins and 400 + 50 = 450 in total.
TEST_F(ItemManagerTest, CoinsKeepTheirTotalsAndEveryStepIsLoggedAndAnnounced) {
    Items().SetNum(ItemID::Gold, 100);
    Items().SetNum(ItemID::TotalCoin, 400);
    logs.clear();
    AnalyticsConsent::Set(true);

    Items().Obtain(ItemID::Gold, 50, Placement::Victory);
    EXPECT_EQ(Items().GetNum(ItemID::Gold), 150);
    EXPECT_EQ(Items().GetNum(ItemID::TotalCoin), 450);
    EXPECT_EQ(CountLogs("items: gained TotalCoin by Victory: 400 + 50"), 1);
    EXPECT_EQ(CountLogs("items: gained Gold by Victory: 100 + 50"), 1);
    EXPECT_EQ(CountSentAnalytics(*engine, "TK Item_Get ItemType=TotalCoin ItemNum=50 Type=Victory"), 1);
    EXPECT_EQ(CountSentAnalytics(*engine, "TK Item_Get ItemType=Gold ItemNum=50 Type=Victory"), 1);
    // The counter was not reset after the SetNum calls above, so exactly 2 also shows that SetNum
    // announces nothing.
    EXPECT_EQ(refreshes, 2);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], ItemInfo(int(ItemID::TotalCoin), 50));
    EXPECT_EQ(changes[1], ItemInfo(int(ItemID::Gold), 50));
    // The coin line is written before the gain is applied, so before the total's;
    // the total's event and report come first.
    auto at = [&](const std::string& part) {
        for (size_t i = 0; i < logs.size(); ++i)
            if (logs[i].find(part) != std::string::npos) return i;
        return logs.size();
    };
    EXPECT_LT(at("gained Gold"), at("gained TotalCoin"));
    const std::vector<std::string> sent = SentAnalytics(*engine);
    auto sentAt = [&](const std::string& part) {
        for (size_t i = 0; i < sent.size(); ++i)
            if (sent[i].find(part) != std::string::npos) return i;
        return sent.size();
    };
    EXPECT_LT(sentAt("Item_Get ItemType=TotalCoin"), sentAt("Item_Get ItemType=Gold"));

    refreshes = 0;
    changes.clear();
    // Costs more than is held: 150 - 500 stops at 0 coins, yet the used total, the log, the report
    // and the event all carry the full 500.
    Items().Cost(ItemID::Gold, 500, "BuyGas");
    EXPECT_EQ(Items().GetNum(ItemID::Gold), 0);
    EXPECT_EQ(Items().GetNum(ItemID::TotalUsedCoin), 500);
    EXPECT_EQ(CountLogs("items: spent Gold by BuyGas: 150 - 500"), 1);
    EXPECT_EQ(CountSentAnalytics(*engine, "TK Item_Use ItemType=Gold ItemNum=500 Type=BuyGas"), 1);
    EXPECT_EQ(refreshes, 2);  // the spent total is an Obtain
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1], ItemInfo(int(ItemID::Gold), -500));

    // Saved at once, across a relaunch.
    StorageManager::ResetInstance();
    // Both singletons are dropped, so the numbers below can come only from the preference store.
    ItemManager::ResetInstance();
    EXPECT_EQ(Items().GetNum(ItemID::TotalCoin), 450);
    EXPECT_EQ(Items().GetNum(ItemID::TotalUsedCoin), 500);
}

TEST_F(ItemManagerTest, KeysStopGrowingOnceAFullSetIsHeld) {
    // The limit looks at the keys held before the gain, not at the sum. With 3 held nothing is
    // added, but 2 + 3 gives 5 and is not cut back to 3.
    const struct { int owned, gained, after; } cases[] = {{3, 1, 3}, {2, 3, 5}, {0, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owned);
        Items().SetNum(ItemID::Key, c.owned);
        refreshes = 0;
        Items().Obtain(ItemID::Key, c.gained, Placement::Victory);
        EXPECT_EQ(Items().GetNum(ItemID::Key), c.after);
        EXPECT_EQ(refreshes, 1);  // announced even when nothing was added
    }
}

TEST_F(ItemManagerTest, TimedAndEnergyItemsGoToTheirOwnersNotTheCount) {
    Items().Obtain(ItemID::Energy, 5, Placement::Test);
    EXPECT_EQ(Items().GetNum(ItemID::Energy), 0);
    EXPECT_EQ(CountLogs("items: gained Energy by Test: 0 + 5"), 1);

    // The timer is compared by difference, since it need not start at zero. At 30 minutes apiece,
    // two items would add 2 * 30 * 60 = 3600 seconds.
    const int before = prefs->GetInt("GMD_InfiniteTime", 0);
    Items().Obtain(ItemID::InfiniteGas, 2, Placement::Test);
    EXPECT_EQ(Items().GetNum(ItemID::InfiniteGas), 0);
    const int minutes = std::stoi(Items().LoadItemConfig(int(ItemID::InfiniteGas)).Param);
    EXPECT_EQ(prefs->GetInt("GMD_InfiniteTime", 0) - before, 2 * minutes * 60);

    Items().Obtain(ItemID::UnLimitEnergy, 1, Placement::Test);
    EXPECT_EQ(Items().GetNum(ItemID::UnLimitEnergy), 0);
}

// An unknown ID is ignored without a log line, an event or a saved entry. It counts as zero held,
// so asking for 0 is still "enough" while asking for 1 is not.
TEST_F(ItemManagerTest, ItemsWithoutATableRowLeaveNoTrace) {
    logs.clear();
    Items().Obtain(4242, 10, "Test");
    Items().Cost(4242, 1, "Test");
    EXPECT_EQ(Items().GetNum(4242), 0);
    EXPECT_FALSE(Items().IsEnough(4242, 1));
    EXPECT_TRUE(Items().IsEnough(4242, 0));
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(CountLogs("items: "), 0);
    EXPECT_EQ(StoredItems().find("4242"), std::string::npos);
    // Its info falls back to the coin row.
    EXPECT_EQ(ItemInfo(4242, 1).config.ID, int(ItemID::Gold));
    EXPECT_EQ(ItemInfo(int(ItemID::Key), 1).Sprite(), "Item/" + Items().LoadItemConfig(1006).Icon);
}

TEST_F(ItemManagerTest, RewardTextsParseInOrderAndBadEntriesAreLeftOut) {
    auto rewards = Items().ParseRewards("1001|200&1009|1");
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0], ItemInfo(1001, 200));
    EXPECT_EQ(rewards[1], ItemInfo(1009, 1));

    // An entry needs exactly two numbers, ID and count, joined by "|"; entries are separated by
    // "&". A bad entry is dropped alone, so the good neighbour in the third case survives. Even a
    // trailing "&" or an empty text must leave a log line, and a leading space spoils the ID.
    const struct {
        const char* text;
        size_t kept;
    } bad[] = {{"", 0}, {"1001", 0}, {"1001|x&1007|1", 1}, {"1001|2|3", 0}, {"1001|5&", 1}, {" 1001|5", 0}};
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        logs.clear();
        EXPECT_EQ(Items().ParseRewards(c.text).size(), c.kept);
        EXPECT_GE(CountLogs("items: "), 1);
    }
}

// A score runs from the weight up to less than the weight plus the sum of weights. With 90 and 10
// that is 90 to 189 against 10 to 109, so the lighter reward can win only in the small overlap
// from 90 to 109. That is why the small prize must dominate while the large one must still turn
// up.
TEST_F(ItemManagerTest, ChestDrawFavoursTheHeavierRewardButCanGiveEither) {
    TStarChest chest;
    chest.Type = 1;
    chest.Rewards = "1001|100&1001|300";
    chest.Probability = "90|10";
    int small = 0, large = 0;
    for (int i = 0; i < 400; ++i) {
        auto drawn = Items().ParseChestReward(chest);
        ASSERT_EQ(drawn.size(), 1u);
        (drawn[0].Count == 100 ? small : large)++;
    }
    EXPECT_GT(small, 300);
    EXPECT_GT(large, 0);

    TLevelChest all;
    all.Type = 3;
    all.Rewards = "1001|10&1007|1&1009|1";
    all.Probability = "1|1|1";
    // Type is the number of rewards drawn. With three of three the order is still random, so the
    // IDs are compared by their sum.
    auto drawn = Items().ParseChestReward(all);
    ASSERT_EQ(drawn.size(), 3u);
    int sum = 0;
    for (auto& d : drawn)
        sum += d.ID;
    EXPECT_EQ(sum, 1001 + 1007 + 1009);
}

// Two faults in one row: a weight is missing, and three rewards are asked for where two are
// listed. Each gets its own log line, and both listed rewards are still given.
TEST_F(ItemManagerTest, BrokenChestRowsGiveWhatTheyCanAndSaySo) {
    TLevelChest row;
    row.Rewards = "1001|10&1007|1";
    row.Probability = "5";  // one weight short
    row.Type = 3;           // more than listed
    logs.clear();
    auto drawn = Items().ParseChestReward(row);
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_EQ(CountLogs("weights for 2 rewards"), 1);
    EXPECT_EQ(CountLogs("gives 3 rewards but lists 2"), 1);

    // A weight with trailing text weighs 0, not its leading digits: the
    // other reward (weight 10) then always scores higher.
    TStarChest partly;
    partly.Rewards = "1001|100&1001|300";
    partly.Probability = "10x|10";
    partly.Type = 1;
    logs.clear();
    // Weights 0 and 10 give scores below 10 against scores from 10 up. The ranges never meet, so
    // all 50 draws must give 300; reading "10x" as 10 would make it an even match.
    for (int i = 0; i < 50; ++i) {
        auto one = Items().ParseChestReward(partly);
        ASSERT_EQ(one.size(), 1u);
        EXPECT_EQ(one[0].Count, 300);
    }
    EXPECT_EQ(CountLogs("\"10x\" of \"10x|10\" is not a number; it weighs 0"), 50);
}

TEST_F(ItemManagerTest, WeightedShuffleKeepsEveryEntryAndScoresAboveTheWeight) {
    using Reward = ItemManager::RandomReward<int>;
    std::vector<Reward> list{{1, 0}, {2, 5}, {3, 50}};
    auto out = RandomWeight::GetRandomList(list);
    ASSERT_EQ(out.size(), 3u);
    for (size_t i = 0; i + 1 < out.size(); ++i)
        EXPECT_GE(out[i].curWeight, out[i + 1].curWeight);
    // 55 is the sum of the weights 0, 5 and 50. The entry of weight 5, for example, scores from 5
    // to below 60.
    for (auto& r : out) {
        EXPECT_GE(r.curWeight, r.initWeight);
        EXPECT_LT(r.curWeight, r.initWeight + 55);
    }
    // All weights 0: still a permutation, scores 0.
    auto zero = RandomWeight::GetRandomList(std::vector<Reward>{{1, 0}, {2, 0}});
    ASSERT_EQ(zero.size(), 2u);
    EXPECT_EQ(zero[0].curWeight + zero[1].curWeight, 0);
    // The upper end belongs to the range: 4 is inside and 5 is not.
    const RandomWeight::RandomItem range{0, 0, 2, 4};
    EXPECT_TRUE(range.InValue(4));
    EXPECT_FALSE(range.InValue(5));
}

TEST_F(ItemManagerTest, RewardsDialogCreditsUnlessOnlyShown) {
    bool closed = false;
    Items().ShowRewardsDialog("1007|2&1009|1", Placement::LevelChest, AdType::AdLevelChest, false,
                              [&] { closed = true; });
    EXPECT_TRUE(closed);
    EXPECT_EQ(Items().GetNum(ItemID::Tips), 2);
    EXPECT_EQ(Items().GetNum(ItemID::Helicopter), 1);
    // The last argument asks for display only, so the tips stay at 2 instead of rising to 4.
    Items().ShowRewardsDialog("1007|2", "Store", AdType::None, true);
    EXPECT_EQ(Items().GetNum(ItemID::Tips), 2);
}

}  // namespace carline::test

namespace carline::test {

// A rewards screen hears of the rewards before the store does, so it can hold
// what it will fly; what it does not take of the notice the ledger finishes.
TEST_F(ItemManagerTest, RewardsAreAnnouncedBeforeTheCreditAndTrimmedToOneScreen) {
    // Each notice adds one entry to both lists, so comparing them with one-element lists also
    // proves that a single notice was sent. The 0 in the first shows it came before the credit.
    std::vector<int> tipsWhenAnnounced;
    std::vector<size_t> announcedCounts;
    bool keepClose = false;
    std::function<void()> kept;
    GameEvent::Instance().AddEvent(GameEventName::RewardsArriving, [&](const RewardsNotice& notice) {
        tipsWhenAnnounced.push_back(Items().GetNum(ItemID::Tips));
        announcedCounts.push_back(notice.rewards.size());
        // Taking the close moves the duty to run it to the listener; the ledger then leaves it
        // alone.
        if (keepClose) kept = notice.TakeClose();
    });
    int closed = 0;
    // Seven single tips are asked for. The notice and the credit must be cut to the same
    // kMaxRewards, or a screen would show a different amount from the one given.
    Items().ShowRewardsDialog("1007|1&1007|1&1007|1&1007|1&1007|1&1007|1&1007|1", "Store", AdType::None,
                              false, [&] { ++closed; });
    EXPECT_EQ(tipsWhenAnnounced, std::vector<int>{0});
    EXPECT_EQ(announcedCounts, std::vector<size_t>{size_t(RewardsNotice::kMaxRewards)});
    EXPECT_EQ(Items().GetNum(ItemID::Tips), RewardsNotice::kMaxRewards) << "only what fits is given";
    EXPECT_EQ(closed, 1) << "nobody took the close: it runs once credited";

    keepClose = true;
    // The counter stays at 1 after this call and reaches 2 only when the kept callback is run by
    // hand.
    Items().ShowRewardsDialog("1007|1", "Store", AdType::None, false, [&] { ++closed; });
    EXPECT_EQ(closed, 1) << "the screen that took it runs it when it closes";
    ASSERT_TRUE(kept);
    kept();
    EXPECT_EQ(closed, 2);
}

// The second take comes back empty even though the first callback has not run yet, so two
// listeners cannot both close. It works on a const notice, which is how listeners receive it.
TEST(RewardsNoticeTest, TheCloseCallbackIsTakenOnce) {
    int closed = 0;
    const RewardsNotice notice({}, "Store", AdType::None, false, [&] { ++closed; });
    auto first = notice.TakeClose();
    EXPECT_FALSE(notice.TakeClose());
    ASSERT_TRUE(first);
    first();
    EXPECT_EQ(closed, 1);
}

}  // namespace carline::test
