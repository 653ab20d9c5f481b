#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "foundation/save/StorageMetaData.h"
#include "platform/json/JsonBind.h"

namespace carline {

// The player's progress and the counters of rewarded videos. Stamps are
// DateTimeEx seconds. The four properties mirror fields under the names
// older texts used; they are written after the fields and win when read.
class StoragePlayer : public StorageMetaData {
  public:
    static constexpr const char* kClassName = "StoragePlayer";

    bool FirstEnterGame = true;
    bool ObtainInitialResourcesTag = false;
    int CurrentEnterLevel = 0;
    int MaxPassLevel = 0;
    int WatchAdsBuyGold = 0;
    int64_t WatchAdsBuyGoldStamp = 0;
    int64_t WatchAdsGetEnergyStamp = 0;
    int64_t WatchAdsBoostStamp = 0;
    int PushRateDialogCount = 0;

    int64_t GetWatchAdsObtainGoldStamp() const { return WatchAdsBuyGoldStamp; }
    void SetWatchAdsObtainGoldStamp(int64_t stamp);
    int64_t GetWatchAdsObtainEnergyStamp() const { return WatchAdsGetEnergyStamp; }
    void SetWatchAdsObtainEnergyStamp(int64_t stamp);
    int64_t GetWatchAdsStarGameWithBoostStamp() const { return WatchAdsBoostStamp; }
    void SetWatchAdsStarGameWithBoostStamp(int64_t stamp);
    bool GetIsFirstEnterGame() const { return FirstEnterGame; }
    void SetIsFirstEnterGame(bool first);

    void SetObtainInitialResourcesTag();
    bool GetObtainInitialResourcesTag() const { return ObtainInitialResourcesTag; }
    void SetEnterLevel(int level);
    void SetMaxPassLevel(int level);
    void AddWatchAdsBuyGoldCount();
    void ClearWatchAdsBuyGoldCount();

    std::string ClampCounts() override;

    // Not stored: whether this loaded record already took in the level kept
    // under the old key, so that look-up happens once per load, not per call.
    bool oldLevelKeyChecked = false;
};

constexpr auto ClJsonFields(platform::JsonTag<StoragePlayer>) {
    using P = StoragePlayer;
    return std::tuple_cat(
        CL_JSON_MEMBERS(P, FirstEnterGame, ObtainInitialResourcesTag, CurrentEnterLevel, MaxPassLevel,
                        WatchAdsBuyGold, WatchAdsBuyGoldStamp, WatchAdsGetEnergyStamp, WatchAdsBoostStamp,
                        PushRateDialogCount),
        std::make_tuple(
            platform::JsonProperty<P>("WatchAdsObtainGoldStamp", &P::GetWatchAdsObtainGoldStamp,
                                      &P::SetWatchAdsObtainGoldStamp),
            platform::JsonProperty<P>("WatchAdsObtainEnergyStamp", &P::GetWatchAdsObtainEnergyStamp,
                                      &P::SetWatchAdsObtainEnergyStamp),
            platform::JsonProperty<P>("WatchAdsStarGameWithBoostStamp", &P::GetWatchAdsStarGameWithBoostStamp,
                                      &P::SetWatchAdsStarGameWithBoostStamp),
            platform::JsonProperty<P>("IsFirstEnterGame", &P::GetIsFirstEnterGame, &P::SetIsFirstEnterGame)));
}

}  // namespace carline
