/*
 * Holds the mutators of the player's save record and the repair of its counts. Each mutator writes
 * one field and calls Save() straight away, so a change is never left waiting for a later call.
 * The stamp setters and SetIsFirstEnterGame are also bound as JSON properties in the header.
 */
#include "foundation/save/StoragePlayer.h"

#include <algorithm>
#include <limits>

#include "foundation/data/LevelNumber.h"

namespace carline {

void StoragePlayer::SetWatchAdsObtainGoldStamp(int64_t stamp) {
    WatchAdsBuyGoldStamp = stamp;
    Save();
}

void StoragePlayer::SetWatchAdsObtainEnergyStamp(int64_t stamp) {
    WatchAdsGetEnergyStamp = stamp;
    Save();
}

void StoragePlayer::SetWatchAdsStarGameWithBoostStamp(int64_t stamp) {
    WatchAdsBoostStamp = stamp;
    Save();
}

void StoragePlayer::SetIsFirstEnterGame(bool first) {
    FirstEnterGame = first;
    Save();
}

void StoragePlayer::SetObtainInitialResourcesTag() {
    ObtainInitialResourcesTag = true;
    Save();
}

void StoragePlayer::SetEnterLevel(int level) {
    CurrentEnterLevel = level;
    Save();
}

void StoragePlayer::SetMaxPassLevel(int level) {
    MaxPassLevel = level;
    Save();
}

void StoragePlayer::AddWatchAdsBuyGoldCount() {
    ++WatchAdsBuyGold;
    Save();
}

void StoragePlayer::ClearWatchAdsBuyGoldCount() {
    WatchAdsBuyGold = 0;
    Save();
}

// Raises negative counts to 0 and cuts the two levels to LevelNumber::kMax. The result lists each
// correction, for example "MaxPassLevel -3 -> 0", joined by commas, and is empty when all were in
// range. It does not call Save().
std::string StoragePlayer::ClampCounts() {
    std::string changed;
    auto clamp = [&](const char* name, int& value, int max) {
        const int held = std::clamp(value, 0, max);
        if (held == value) return;
        changed += (changed.empty() ? "" : ", ") + std::string(name) + " " + std::to_string(value) + " -> " +
                   std::to_string(held);
        value = held;
    };
    clamp("MaxPassLevel", MaxPassLevel, LevelNumber::kMax);
    clamp("CurrentEnterLevel", CurrentEnterLevel, LevelNumber::kMax);
    // With the largest int as the upper bound, only a negative count can change here.
    clamp("WatchAdsBuyGold", WatchAdsBuyGold, std::numeric_limits<int>::max());
    clamp("PushRateDialogCount", PushRateDialogCount, std::numeric_limits<int>::max());
    return changed;
}

}  // namespace carline
