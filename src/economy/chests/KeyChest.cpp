/*
 * Draws chest prizes and first prizes by weight. The tables are loaded once, Accumulate turns
 * weights into running sums, Roll takes a number below their total and Pick finds its entry. The
 * chest sums are made from the whole table, while the first-prize sums are rebuilt for each draw
 * because owned skins drop out.
 */
#include "economy/chests/KeyChest.h"

#include "economy/garage/SkinManager.h"
#include "economy/items/ItemManager.h"
#include "foundation/core/GameServices.h"
#include "foundation/data/ConfigManager.h"
#include "platform/device/Random.h"

namespace carline {

namespace {

template <class Row>
std::vector<KeyChestPrize<Row>> Records() {
    std::vector<KeyChestPrize<Row>> list;
    // Rows come in ID order, which is the table's order.
    for (const auto& [id, row] : ConfigManager::Instance().LoadConfig<Row>()) {
        KeyChestPrize<Row> prize;
        prize.Config = row;
        const auto rewards = ItemManager::Instance().ParseRewards(row.Rewards);
        // A row without rewards keeps a blank Info but stays in the draw with its weight.
        if (!rewards.empty()) prize.Info = rewards.front();
        list.push_back(std::move(prize));
    }
    return list;
}

}  // namespace

void KeyChest::Awake() {
    LoadConfigs();
    GetBasicWeighTable();
}

void KeyChest::LoadConfigs() {
    if (mLoaded) return;
    mLoaded = true;
    mRewardKeyChestList = Records<TKeyChest>();
    mRewardTKeyChestFirstPrizeList = Records<TKeyChestFirstPrize>();
}

void KeyChest::GetBasicWeighTable() {
    LoadConfigs();
    mTotalWeightTKeyChest = Accumulate(mRewardKeyChestList);
}

std::vector<RewardTKeyChestFirstPrize> KeyChest::GetFirstPrizeWeighTable() {
    LoadConfigs();
    std::vector<RewardTKeyChestFirstPrize> candidates;
    SkinManager& skins = SkinManager::Instance();
    for (const auto& prize : mRewardTKeyChestFirstPrizeList)
        if (prize.Config.Type != 5 || !skins.GetSkinTheIsUnlocked(prize.Info.ID)) candidates.push_back(prize);
    // Sums are made on the copies, so the stored list stays complete for the next draw.
    mTotalWeightTKeyChestFirstPrize = Accumulate(candidates);
    return candidates;
}

// Needs GetBasicWeighTable to have run, as Awake does; with a total of 0, Roll returns 0.
RewardKeyChest KeyChest::CalculateRandomRewardKeyChest() {
    LoadConfigs();
    return Pick(mRewardKeyChestList, Roll(mTotalWeightTKeyChest));
}

RewardTKeyChestFirstPrize KeyChest::CalculateRandomRewardKeyChestFirstPrize() {
    // Comes first because it also sets the total that Roll reads.
    const auto candidates = GetFirstPrizeWeighTable();
    return Pick(candidates, Roll(mTotalWeightTKeyChestFirstPrize));
}

int KeyChest::Roll(int total) {
    return total > 0 ? GameServices::Rand().Range(0, total) : 0;
}

}  // namespace carline
