/*
 * Puts the star count for a lost item record through a table of cases: each row is turned into
 * chest data and a claim record, handed to CountStars, and its earned, owned and roundsUnknown
 * results are compared. No game is started, so a row holds everything its case depends on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "economy/items/ItemRecordRepair.h"
#include "foundation/data/TStarChest.h"
#include "foundation/save/StorageStarChest.h"

namespace carline::test {

namespace {

// Star chests by ID and the stars each needs.
std::map<int, TStarChest> Chests(const std::map<int, int>& stars) {
    std::map<int, TStarChest> chests;
    for (const auto& [id, star] : stars) {
        TStarChest row;
        row.ID = id;
        row.Star = star;
        chests[id] = row;
    }
    return chests;
}

}  // namespace

// What a lost item record's stars come back as: what the levels earned, less
// what the chests on record took, and never a chest that may be open already.
TEST(ItemRecordRepairTest, OwnedStarsAreEarnedLessClaimedChests) {
    const std::map<int, int> shipped{{1, 10}, {2, 20}, {3, 30}, {4, 45}, {5, 60}};
    struct Case {
        const char* what;
        int earned;
        std::map<int, int> chests;
        std::map<int, bool> claims;
        int owned;
        bool roundsUnknown;
    };
    // The five shipped chests cost 165 together, so 193 earned leaves 28, and two more rounds of
    // chest 1 at 10 leave 8. Without chest 1, 100 less 65 leaves 35, and one more round at 25
    // leaves 10. Only these two rows expect roundsUnknown; an empty chest table does not.
    const Case cases[] = {
        {"no chest claimed", 27, shipped, {}, 27, false},
        {"first chest claimed", 27, shipped, {{1, true}}, 17, false},
        {"a chest on record as not claimed", 27, shipped, {{1, false}}, 27, false},
        {"claimed chests took more than the levels earned", 12, shipped, {{1, true}, {2, true}}, 0, false},
        {"every chest claimed: what the last round of chest 1 left",
         193,
         shipped,
         {{1, true}, {2, true}, {3, true}, {4, true}, {5, true}},
         8,
         true},
        {"every chest claimed and no chest 1: the one comes round that the count names",
         100,
         {{2, 25}, {3, 40}},
         {{2, true}, {3, true}},
         10,
         true},
        {"no star chests at all", 14, {}, {}, 14, false},
        {"a negative earned count", -5, shipped, {}, 0, false},
    };
    for (const Case& c : cases) {
        StorageStarChest claims;
        claims.StarChestAwardRecord = c.claims;
        const ItemRecordRepair::Stars stars =
            ItemRecordRepair::CountStars(c.earned, Chests(c.chests), claims);
        // A negative earned count has to come back as 0, so -5 gives 0 earned as well as 0 owned.
        EXPECT_EQ(stars.earned, std::max(c.earned, 0)) << c.what;
        EXPECT_EQ(stars.owned, c.owned) << c.what;
        EXPECT_EQ(stars.roundsUnknown, c.roundsUnknown) << c.what;
    }
}

}  // namespace carline::test
