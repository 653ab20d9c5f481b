#pragma once

#include <cstdint>

namespace carline {

class StoragePlayer;

// The player's progress over the player record: the highest passed level
// and, from it, the next level to play; the starting items of a fresh
// install; and the bookkeeping of rewarded videos (the daily count of
// watched videos and the cool-downs of the coin and energy offers). A
// player record that could not be read is rebuilt from the level records
// and the starting-gift fact, so a returning player is never taken for a
// new one.
class PlayerHelper {
  public:
    static constexpr const char* kProgressLostText =
        "Your level progress could not be read and starts again at level 1.";

    // The live player record.
    static StoragePlayer& Data();

    // Saves the level and announces RefreshLevel. Levels are held to
    // LevelNumber's range here and when read.
    static void SetMaxPassLevel(int level);
    static void SetMaxPassLevelNoEvent(int level);
    static int GetMaxPassLevel();
    static int GetNextLevel() { return GetMaxPassLevel() + 1; }

    // Grants the starting-items table once per install; later calls do nothing.
    static void ObtainInitialResources();

    static int GetWatchAdsBuyGoldCount();
    static void AddWatchAdsBuyGoldCount();
    static void ClearWatchAdsBuyGoldCount();

    // The coins-for-video offer: its cool-down starts now.
    static void SetWatchAdsGetGoldStamp();
    // Seconds until the offer is available again (0 or less: available).
    static int GetWatchAdsGetGoldValidTime();
    static bool IsWatchAdsGetGoldValid();
    // The same for the energy-for-video offer.
    static void SetWatchAdsGetEnergyStamp();
    static int GetWatchAdsGetEnergyValidTime();
    static bool IsWatchAdsGetEnergyValid();

  private:
    static int CoolDown(int64_t stamp, int seconds);
    static void RestoreDamaged(StoragePlayer& data);
};

}  // namespace carline
