/*
 * Rebuilds the star counts of an item record that could not be read, using the level grades and
 * the star chest claims, which are stored apart from it. Repair gathers those sources, CountStars
 * turns them into an earned and an owned figure, and Repair then writes both into the record,
 * saves it, notes the loss and logs a warning. Other entries of the record stay as they are.
 */
#include "economy/items/ItemRecordRepair.h"

#include <algorithm>

#include "economy/items/ItemTypes.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameServices.h"
#include "foundation/data/ConfigManager.h"
#include "foundation/save/GradeRecords.h"
#include "foundation/save/StorageItem.h"
#include "foundation/save/StorageManager.h"
#include "foundation/save/StorageStarChest.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace carline {

ItemRecordRepair::Stars ItemRecordRepair::CountStars(int earned, const std::map<int, TStarChest>& chests,
                                                     const StorageStarChest& claims) {
    Stars stars;
    stars.earned = std::max(earned, 0);
    long long spent = 0;
    bool allClaimed = !chests.empty();
    // A claimed chest took its price from the stars. With 50 earned and chests of 20 and 30, only
    // the first claimed, 30 stay owned.
    for (const auto& [id, row] : chests) {
        if (claims.GetStarChestAwardStatus(id))
            spent += std::max(row.Star, 0);
        else
            allClaimed = false;
    }
    stars.owned = int(std::max<long long>(stars.earned - spent, 0));
    if (!allClaimed) return stars;
    // With every chest claimed the star chest offers chest 1 again, or the
    // last one when there is no chest 1.
    auto again = chests.find(1);
    // Chest ids are taken to run from 1, so the table size doubles as the last id.
    if (again == chests.end()) again = chests.find(int(chests.size()));
    if (again != chests.end() && again->second.Star > 0) {
        // Later rounds each cost this one price, so only the remainder is certain: 75 earned less
        // 20 and 30 leaves 25, and 25 % 20 gives 5.
        stars.owned %= again->second.Star;
        stars.roundsUnknown = true;
    }
    return stars;
}

void ItemRecordRepair::Repair(StorageItem& record) {
    platform::PreferenceStore& prefs = GameServices::Prefs();
    StorageManager& storage = StorageManager::Instance();
    const Stars stars =
        CountStars(GradeRecords::BestGradeSum(prefs), ConfigManager::Instance().LoadConfig<TStarChest>(),
                   storage.LoadData<StorageStarChest>());
    // A reference into the record, so the assignment below changes the stored total itself.
    int& earned = record.dicOwnItems[int(ItemID::TotalStar)];
    // A total that did read may hold stars a level's score gave beyond its grades.
    earned = std::max(earned, stars.earned);
    record.dicOwnItems[int(ItemID::OwnStar)] = stars.owned;
    const bool saved = record.Save();
    storage.NoteLoss(kLostText);
    GameContext::Engine().GetLog().Warningf(
        "save: the item record could not be read; rebuilt {} stars earned and {} owned from the level "
        "grades{}; coins, keys and boosters that did not read are lost{}",
        earned, stars.owned, stars.roundsUnknown ? " (chest rounds after the first are not on record)" : "",
        saved ? "" : "; the rebuilt record is not saved yet");
}

}  // namespace carline
