#pragma once

namespace carline {

// The events of the game's bus, all without arguments except OnItemChange,
// ShopRefused and RewardsArriving. The numbers are fixed (6 to 8 are unused).
enum class GameEventName : int {
    RefreshNewDay = 0,
    RefreshItem = 1,
    RefreshEnergy = 2,
    RefreshLevel = 3,
    RefreshLevelChest = 4,
    RefreshStarChest = 5,
    OnItemChange = 9,  // one ItemManager::ItemInfo: the changed item and the change
    ShopOpened = 10,   // the shop was asked for and is unlocked
    ShopRefused = 11,  // one std::string: why a shop request or purchase was refused
    // One RewardsNotice: rewards credited (unless only shown) right after this, in the same call.
    RewardsArriving = 12,
    GarageOpened = 13,  // the garage stand is set up; its dialog opens
};

}  // namespace carline
