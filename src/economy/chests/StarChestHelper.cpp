/*
 * Keeps track of which star chest is being filled and carries out its claim. The table rows are
 * copied once at construction, while the current chest id and the claimed marks live in the saved
 * StorageStarChest. Status and claim both go through CurrentConfig, so they judge the same row,
 * and the star count is read from ItemManager each time.
 */
#include "economy/chests/StarChestHelper.h"

#include "economy/items/ItemManager.h"
#include "foundation/data/ConfigManager.h"
#include "foundation/save/StorageManager.h"
#include "foundation/save/StorageStarChest.h"

namespace carline {

StarChestHelper::StarChestHelper() {
    sLive = this;
    localData = &StorageManager::Instance().LoadData<StorageStarChest>();
    for (const auto& [id, row] : ConfigManager::Instance().LoadConfig<TStarChest>())
        allConfig.push_back(row);
    // The first chest is known from the table; it is stored with the first claim.
    if (localData->CurrentChestId == 0) {
        localData->CurrentChestId = FirstOpenChest();
        if (onChestChange) onChestChange();
    }
}

StarChestHelper::~StarChestHelper() {
    // A newer helper may have registered itself meanwhile, and its pointer must survive the end of
    // this one.
    if (sLive == this) sLive = nullptr;
}

const TStarChest* StarChestHelper::CurrentConfig() const {
    for (const TStarChest& row : allConfig)
        if (row.ID == localData->CurrentChestId) return &row;
    return nullptr;
}

int StarChestHelper::GetStarCount() const {
    return ItemManager::Instance().GetNum(ItemID::OwnStar);
}

int StarChestHelper::GetMaxStarCount() const {
    const TStarChest* row = CurrentConfig();
    return row ? row->Star : 0;
}

bool StarChestHelper::GetChestStatus() const {
    const TStarChest* row = CurrentConfig();
    return row && GetStarCount() >= row->Star;
}

// Takes the first unclaimed row in table order. If chests 1, 2 and 3 are all claimed, the id stays
// 1 and the round restarts. An empty table gives 0, for which CurrentConfig returns null.
int StarChestHelper::FirstOpenChest() const {
    int id = 1;
    for (const TStarChest& row : allConfig) {
        if (!localData->GetStarChestAwardStatus(row.ID)) {
            id = row.ID;
            break;
        }
    }
    bool known = false;
    for (const TStarChest& row : allConfig)
        known = known || row.ID == id;
    if (!known) id = int(allConfig.size());
    return id;
}

void StarChestHelper::RefreshStarChest() {
    localData->SetChestId(FirstOpenChest());
    if (onChestChange) onChestChange();
}

bool StarChestHelper::ClaimReward() {
    if (!GetChestStatus()) return false;
    const TStarChest chest = *CurrentConfig();
    ItemManager& items = ItemManager::Instance();
    // The callback captures locals by reference, so it is valid only while this call runs.
    items.ClaimRewards(items.ParseChestReward(chest), Placement::StarChest, AdType::AdStarChest, [&] {
        items.Cost(ItemID::OwnStar, chest.Star, Placement::StarChest);
        // The mark must be set before RefreshStarChest, whose search skips claimed chests; the
        // other way round it would pick this chest again.
        localData->SetStarChesAward(chest.ID);
        RefreshStarChest();
    });
    return true;
}

}  // namespace carline
