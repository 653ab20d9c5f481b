#pragma once

#include <algorithm>
#include <vector>

#include "economy/items/ItemInfo.h"
#include "foundation/data/TKeyChest.h"
#include "foundation/data/TKeyChestFirstPrize.h"
#include "platform/core/Component.h"

namespace carline {

// One prize row ready for a weighted draw: the row, its first reward and the
// running sum of the weights up to and including it.
template <class Row>
struct KeyChestPrize {
    Row Config;
    ItemInfo Info;
    int CurrentWeight = 0;
};
using RewardKeyChest = KeyChestPrize<TKeyChest>;
using RewardTKeyChestFirstPrize = KeyChestPrize<TKeyChestFirstPrize>;

// The prize tables of the key chest dialog. Chest prizes are drawn from the
// whole chest table; the first prize of a visit from the first-prize table
// without the car skins the player already owns, so a visit never offers
// something that cannot be won.
class KeyChest : public platform::Component {
  public:
    void Awake() override;

    void LoadConfigs();
    void GetBasicWeighTable();
    // The first-prize candidates, with their running weights and total.
    std::vector<RewardTKeyChestFirstPrize> GetFirstPrizeWeighTable();
    RewardKeyChest CalculateRandomRewardKeyChest();
    RewardTKeyChestFirstPrize CalculateRandomRewardKeyChestFirstPrize();

    // The first entry whose running weight reaches r (so r = 0 takes the
    // first); the first entry when none does; a blank one for an empty list.
    template <class Prize>
    static Prize Pick(const std::vector<Prize>& list, int r) {
        auto it =
            std::find_if(list.begin(), list.end(), [r](const Prize& p) { return p.CurrentWeight >= r; });
        if (it != list.end()) return *it;
        return list.empty() ? Prize{} : list.front();
    }
    // Running sums in place; returns the total. A negative weight counts 0.
    template <class Prize>
    static int Accumulate(std::vector<Prize>& list) {
        int total = 0;
        for (Prize& p : list) {
            total += std::max(p.Config.Weight, 0);
            p.CurrentWeight = total;
        }
        return total;
    }
    // A uniform integer in [0, total), 0 for an empty total.
    static int Roll(int total);

    std::vector<RewardKeyChest> mRewardKeyChestList;
    std::vector<RewardTKeyChestFirstPrize> mRewardTKeyChestFirstPrizeList;
    int mTotalWeightTKeyChest = 0;
    int mTotalWeightTKeyChestFirstPrize = 0;

  private:
    bool mLoaded = false;
};

}  // namespace carline
