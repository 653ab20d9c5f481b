/*
 * Keeps the item counts in one map and routes each gain by item: plain items are added up, gold
 * and stars also raise a running total, and energy goes to EnergyHelper. The Placement overloads
 * turn the value into its name and forward to the string ones, which do the work. Spending gold
 * raises a total of its own through Obtain.
 */
#include "economy/ItemManager.h"

#include <algorithm>

#include "app/GameContext.h"
#include "economy/EnergyHelper.h"
#include "platform/core/Engine.h"

namespace carline {

int ItemManager::GetNum(ItemID id) const {
    // Uses find, so asking about an item never obtained gives 0 and adds no entry.
    auto it = mCounts.find(id);
    return it == mCounts.end() ? 0 : it->second;
}

void ItemManager::Obtain(ItemID itemID, int num, Placement placement) {
    Obtain(itemID, num, PlacementName(placement));
}

void ItemManager::Obtain(ItemID itemID, int num, const std::string& placement) {
    GameContext::Engine().GetLog().Infof("【ItemManager】 Obtain {0} by {1}:{2}+{3}", ItemIDName(itemID),
                                         placement, GetNum(itemID), num);
    switch (itemID) {
        case ItemID::Gold:
            // The total takes the default branch, so the recursion ends after one step and logs
            // its own line. Obtaining 50 gold adds 50 to both counts.
            Obtain(ItemID::TotalCoin, num, placement);
            mCounts[itemID] += num;
            break;
        case ItemID::OwnStar:
            Obtain(ItemID::TotalStar, num, placement);
            mCounts[itemID] += num;
            break;
        case ItemID::Key:
            // The key chest holds three; more are not kept.
            if (GetNum(ItemID::Key) <= 2) mCounts[itemID] += num;
            break;
        case ItemID::Energy:
            EnergyHelper::AddEnergyByObtain(num);
            break;
        case ItemID::InfiniteGas:
        case ItemID::UnLimitEnergy:
            GameContext::Engine().GetLog().Warningf("ItemManager: timed item {} is not granted yet (interim)",
                                                    ItemIDName(itemID));
            break;
        default:
            mCounts[itemID] += num;
            break;
    }
}

void ItemManager::Cost(ItemID itemID, int num, Placement placement) {
    Cost(itemID, num, PlacementName(placement));
}

void ItemManager::Cost(ItemID itemID, int num, const std::string& placement) {
    GameContext::Engine().GetLog().Infof("【ItemManager Cost】 {0} by {1}:{2}-{3}", ItemIDName(itemID),
                                         placement, GetNum(itemID), num);
    if (itemID == ItemID::Gold) Obtain(ItemID::TotalUsedCoin, num, placement);
    // Held at zero: with 3 owned, a cost of 5 leaves 0 and not -2. Nothing here refuses a short
    // payment, so a caller that must do so has to ask IsEnough first.
    mCounts[itemID] = std::max(0, GetNum(itemID) - num);
}

}  // namespace carline
