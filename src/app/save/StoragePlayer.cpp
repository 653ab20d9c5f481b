/*
 * The player record's setters: each changes one member in memory and then has Save() write the
 * whole record, so several calls in a row mean several full writes.
 */
#include "app/save/StoragePlayer.h"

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

// Stores the level as given, even one below the current value; a caller that wants to keep the
// highest must compare first.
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

}  // namespace carline
