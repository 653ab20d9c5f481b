/*
 * Checks that item amounts such as "30 min" or "x100" have one form in AmountText, the shop table,
 * the shop screen and the wheel. The first test pins the rule with fixed numbers. The later ones
 * take AmountText's own answer as the expected text, so they prove agreement with the rule and not
 * the rule itself. For that they parse reward texts through ItemManager and compare the result
 * with the table's descriptions or with what the running game reports in State().
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../devtools/automation/AutomationFixture.h"
#include "economy/items/AmountText.h"
#include "economy/items/ItemManager.h"
#include "economy/items/PlayerHelper.h"
#include "foundation/data/ConfigManager.h"
#include "foundation/data/TShop.h"

namespace carline::test {
namespace {

using platform::Json;

// The tables' amounts as the screens show them: one rule for every
// duration, one form for every count.
class AmountTextTest : public AutomationTest {
  protected:
    void SetUp() override {
        AutomationTest::SetUp();
        Ok({{"cmd", "start"}});
    }
    // One timed reward is enough, so a bundle that mixes time with plain goods counts as timed.
    static bool Timed(const std::vector<ItemInfo>& rewards) {
        for (const ItemInfo& r : rewards)
            if (AmountText::IsTimed(r.ID)) return true;
        return false;
    }
};

TEST_F(AmountTextTest, DurationsAndCountsFollowOneRule) {
    struct Case {
        int id, count;
        const char* text;
    };
    // One timed item is worth 30 minutes here. Five give 150 minutes and still read "2 h", because
    // hours are whole and rounded down.
    const Case cases[] = {
        {int(ItemID::InfiniteGas), 1, "30 min"},
        {int(ItemID::InfiniteGas), 2, "60 min"},
        {int(ItemID::InfiniteGas), 3, "90 min"},
        {int(ItemID::InfiniteGas), 4, "2 h"},
        {int(ItemID::InfiniteGas), 5, "2 h"},
        {int(ItemID::InfiniteGas), 6, "3 h"},
        {int(ItemID::UnLimitEnergy), 1, "30 min"},
        {int(ItemID::UnLimitEnergy), 2, "60 min"},
        {int(ItemID::UnLimitEnergy), 4, "2 h"},
        {int(ItemID::Tips), 1, "x1"},
        {int(ItemID::Key), 2, "x2"},
        {int(ItemID::Gold), 100, "x100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AmountText::Of(c.id, c.count), c.text) << c.id << " x" << c.count;
    // The switch from minutes to hours comes at 120, not at 60: 119 stays "119 min", and 179 drops
    // its 59 spare minutes.
    for (auto [minutes, text] : {std::pair{0, "0 min"}, std::pair{119, "119 min"}, std::pair{120, "2 h"},
                                 std::pair{179, "2 h"}, std::pair{180, "3 h"}})
        EXPECT_EQ(AmountText::Duration(minutes), text) << minutes;
}

// Every shop row that grants time says it by the rule, on its card, on a
// bundle's icons and in its description; no row writes "hour".
TEST_F(AmountTextTest, EveryShopRowWritesItsTimeByTheRule) {
    ItemManager& items = ItemManager::Instance();
    int timedRows = 0;
    for (const auto& [id, row] : ConfigManager::Instance().LoadConfig<TShop>()) {
        SCOPED_TRACE("shop row " + std::to_string(id) + " \"" + row.Desc + "\"");
        EXPECT_EQ(row.Desc.find("hour"), std::string::npos);
        const std::vector<ItemInfo> rewards = items.ParseRewards(row.Content);
        if (!Timed(rewards)) continue;
        ++timedRows;
        // A single timed good names its time first; a bundle only by its name.
        if (rewards.size() == 1) {
            // With a start position of 0, rfind can match only at the very beginning, so this is a
            // "starts with" test.
            EXPECT_EQ(row.Desc.rfind(AmountText::Of(rewards[0].ID, rewards[0].Count), 0), 0u);
        }
    }
    // Without a lower bound the loop could skip each row as untimed and the test would pass having
    // checked nothing.
    EXPECT_GE(timedRows, 4);

    PlayerHelper::SetMaxPassLevel(3);
    Ok({{"cmd", "shop"}, {"action", "open"}});
    Ok({{"cmd", "wait"}, {"seconds", 1.5}});
    const Json shop = State()["shop"];
    ASSERT_FALSE(shop.is_null());
    int shown = 0;
    for (const Json& card : shop["rows"]) {
        const TShop& row = ConfigManager::Instance().LoadConfig<TShop>().at(card["id"].get<int>());
        SCOPED_TRACE("shop card " + row.Name);
        const std::vector<ItemInfo> rewards = items.ParseRewards(row.Content);
        ASSERT_FALSE(rewards.empty());
        // A card with "items" has one count per reward in the table's order. Other cards have a
        // single count, which is compared with the first reward.
        if (card.contains("items")) {
            ASSERT_EQ(card["items"].size(), rewards.size());
            for (size_t i = 0; i < rewards.size(); ++i)
                EXPECT_EQ(card["items"][i]["count"], AmountText::Of(rewards[i].ID, rewards[i].Count)) << i;
        } else {
            EXPECT_EQ(card["count"], AmountText::Of(rewards[0].ID, rewards[0].Count));
        }
        shown += Timed(rewards);
    }
    EXPECT_GE(shown, 3) << "the shop shows fewer timed goods than the table has";
}

// The wheel's fuel slots read as the time they give.
TEST_F(AmountTextTest, TheWheelWritesFuelByTheRule) {
    Ok({{"cmd", "open"}, {"dialog", "TurntableDialog"}});
    const Json wheel = State()["turntable"];
    ASSERT_FALSE(wheel.is_null());
    int fuel = 0;
    for (const Json& slot : wheel["slots"]) {
        // Slots of other types are passed over; the count after the loop makes sure at least one
        // was compared.
        if (slot["type"] != 4) continue;
        const std::vector<ItemInfo> rewards = ItemManager::Instance().ParseRewards(slot["rewards"]);
        ASSERT_FALSE(rewards.empty());
        EXPECT_EQ(slot["text"], AmountText::Of(rewards[0].ID, rewards[0].Count)) << slot["rewards"];
        ++fuel;
    }
    EXPECT_GE(fuel, 1);
}

}  // namespace
}  // namespace carline::test
