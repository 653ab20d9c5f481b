#pragma once

#include <string>

#include "services/AdManager.h"

namespace carline {

// Analytics events of the level. Interim: no analytics service yet, each
// event is written to the log.
class ZoLogEvent {
  public:
    // Start-up: reads the install record and reports the launch.
    static void Init();
    // The loading page has finished.
    static void TrackEnterGamePlay();
    static void TrackLevelClick();
    static void TrackLevelStart(int level, int mapLevel);
    static void TrackLevelVictory(int level, int retryTime, bool isVideo, float fullLength, float length,
                                  int impactTime);
    static void TrackLevelQuit();
    // A button of the victory dialog: "Continue", "Home" or "AdStarDouble".
    static void TrackVictoryButton(const std::string& buttonType);
    // The victory dialog's play-again action.
    static void TrackVictoryRetryTime();
    // Rewarded videos: an offer pressed, a video closed, an impression paid.
    // Every item gain and spending of the ledger: the item's name, the count and the placement.
    static void TrackItemGet(const std::string& itemType, int itemNum, const std::string& obtainType);
    static void TrackItemUse(const std::string& itemType, int itemNum, const std::string& consumeType);
    // The garage opens, and closes after `buyCount` purchases.
    static void TrackCarShopIN();
    static void TrackCarShopOUT(bool isBuy, int buyCount);
    static void TrackRewardAdsClick(const std::string& adsType, const std::string& openUIPlacement);
    static void TrackRewardAdsReturn(const std::string& adsType, const std::string& openUIPlacement);
    static void TrackRewardAdsSuccess(const AdManager::AdImpressionData& impressionData,
                                      const std::string& openUIPlacement);
    // The key chest: opened with its first prize, and left.
    static void TrackKeyRaffleIn(int firstPrizeId);
    static void TrackLeaveTheKeyChest(bool isAds, bool isFirstPrize, int firstPrizeId, int useKeyCount,
                                      int getCoinCount);
    // The lucky wheel: opened, and closed (with whether its video key was used).
    static void TrackRaffleIn();
    static void TrackRaffleOut(bool watchVideo);
};

}  // namespace carline
