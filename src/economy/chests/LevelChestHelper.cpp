#include "economy/chests/LevelChestHelper.h"

#include <algorithm>

#include "economy/items/ItemManager.h"
#include "foundation/data/ConfigManager.h"
#include "foundation/save/StorageLevelChest.h"
#include "foundation/save/StorageManager.h"

namespace carline {

LevelChestHelper::LevelChestHelper() {
    sLive = this;
    localData = &StorageManager::Instance().LoadData<StorageLevelChest>();
    for (const auto& [id, row] : ConfigManager::Instance().LoadConfig<TLevelChest>())
        mRows.push_back(row);
    RefreshChestLevel();
}

LevelChestHelper::~LevelChestHelper() {
    if (sLive == this) sLive = nullptr;
}

bool LevelChestHelper::GetChestStatus(int currentLevel) const {
    return currentConfig.Level > 0 && currentLevel >= currentConfig.Level;
}

void LevelChestHelper::RefreshChestLevel() {
    bool found = false;
    for (const TLevelChest& row : mRows) {
        if (!localData->GetLevelChestAwardStatus(row.Level)) {
            currentConfig = row;
            found = true;
            break;
        }
    }
    const int n = int(mRows.size());
    if (!found && n > 0) {
        // Past the table: claimed chests beyond it count on from the last row.
        int claimed = 0;
        for (const auto& [level, done] : localData->levelChestAwardRecord)
            if (done) ++claimed;
        // The row with ID n repeats; a table whose IDs skip falls back to its last row.
        const TLevelChest* last = &mRows.back();
        for (const TLevelChest& row : mRows)
            if (row.ID == n) last = &row;
        currentConfig = *last;
        const int beyond = std::max(0, claimed - n);
        currentConfig.ID = n + beyond + 1;
        currentConfig.Level = beyond * kLevelsAfterTable + last->Level + kLevelsAfterTable;
    }
    if (onChestChange) onChestChange();
}

bool LevelChestHelper::ClaimAward(int currentLevel) {
    if (!GetChestStatus(currentLevel)) return false;
    if (localData->GetLevelChestAwardStatus(currentConfig.Level)) return false;
    const TLevelChest chest = currentConfig;
    ItemManager& items = ItemManager::Instance();
    // Marked in the commit that credits the rewards, before the dialog
    // shows them, so a second tap cannot claim it again.
    items.ClaimRewards(items.ParseChestReward(chest), Placement::LevelChest, AdType::AdLevelChest,
                       [&] { localData->SetLevelChestAward(chest.Level); });
    RefreshChestLevel();
    return true;
}

}  // namespace carline
