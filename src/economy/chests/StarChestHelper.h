#pragma once

#include <functional>
#include <vector>

#include "foundation/data/TStarChest.h"

namespace carline {

class StorageStarChest;

// The star chest: stars won in levels fill it; a full chest spends exactly
// its stars (the rest are kept), shows its drawn rewards in the rewards
// dialog (which credits them) and moves on to the first chest not claimed
// yet. Once every chest has been claimed the first one comes round again.
class StarChestHelper {
  public:
    StarChestHelper();
    ~StarChestHelper();
    StarChestHelper(const StarChestHelper&) = delete;
    StarChestHelper& operator=(const StarChestHelper&) = delete;

    static StarChestHelper* Live() { return sLive; }

    // Stars owned now (they are spent by claims).
    int GetStarCount() const;
    // Stars the current chest needs; 0 when the table is empty.
    int GetMaxStarCount() const;
    bool GetChestStatus() const;
    // Claims the current chest when enough stars are owned; false otherwise.
    bool ClaimReward();
    void RefreshStarChest();
    void RegisterChestChange(std::function<void()> callback) { onChestChange = std::move(callback); }
    // The row of the current chest, or null when the table is empty.
    const TStarChest* CurrentConfig() const;

    StorageStarChest* localData = nullptr;
    std::vector<TStarChest> allConfig;  // in table order
    std::function<void()> onChestChange;

  private:
    // The first chest not claimed yet; the first chest once all are.
    int FirstOpenChest() const;

    static inline StarChestHelper* sLive = nullptr;
};

}  // namespace carline
