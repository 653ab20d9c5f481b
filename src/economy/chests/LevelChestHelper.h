#pragma once

#include <functional>
#include <vector>

#include "foundation/data/TLevelChest.h"

namespace carline {

class StorageLevelChest;

// The level chest: the chest being approached is the first row of the
// level-chest table not yet claimed; once every row is claimed a chest comes
// every 10 levels after the last row's level, with the last row's rewards.
// A claim draws the rewards, shows them in the rewards dialog (which credits
// them), marks the chest's level claimed and moves on to the next chest.
class LevelChestHelper {
  public:
    static constexpr int kLevelsAfterTable = 10;

    LevelChestHelper();
    ~LevelChestHelper();
    LevelChestHelper(const LevelChestHelper&) = delete;
    LevelChestHelper& operator=(const LevelChestHelper&) = delete;

    static LevelChestHelper* Live() { return sLive; }

    const TLevelChest& GetCurrentConfig() const { return currentConfig; }
    // Whether the chest is due at `currentLevel` (the highest passed level).
    bool GetChestStatus(int currentLevel) const;
    // Claims the current chest when it is due and not claimed yet; false otherwise.
    bool ClaimAward(int currentLevel);
    void RefreshChestLevel();
    void RegisterChestChange(std::function<void()> callback) { onChestChange = std::move(callback); }

    StorageLevelChest* localData = nullptr;
    TLevelChest currentConfig;
    std::function<void()> onChestChange;

  private:
    std::vector<TLevelChest> mRows;  // in table order

    static inline LevelChestHelper* sLive = nullptr;
};

}  // namespace carline
