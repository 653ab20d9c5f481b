#pragma once

#include <string>

#include "foundation/core/Singleton.h"
#include "services/AdManager.h"
#include "services/ZoEvent.h"
#include "services/ZoLogEventData.h"
#include "services/ZoTrack.h"

namespace carline {

// The catalogue of analytics events: one operation per event, each building
// its event, adding the common properties ("IsNew", "Level_ID") and routing
// it through ZoTrack. It keeps the install record (ZoLogEventData) from
// which several properties come, and the level of the latest level start.
// The static operations are what the game calls; they reach the instance.
class ZoLogEvent : public Singleton<ZoLogEvent> {
  public:
    // Start-up: reads the install record and reports the launch.
    static void Init();

    static void TrackStartLogin();
    static void TrackLoginDailyFirstDay();
    // The loading page has finished.
    static void TrackEnterGamePlay();
    static void TrackLevelStart(int currentLevel, int enterLevel);
    // The first path drawn in a level.
    static void TrackLevelClick();
    static void TrackLevelQuit();
    static void TrackLevelVictory(int currentLevel, int retryTime, bool isVideo, float fullLength,
                                  float length, int impactTime);
    // A button of the victory dialog: "Continue", "Home" or "AdStarDouble".
    static void TrackVictoryButton(const std::string& buttonType);
    // The victory dialog's play-again action.
    static void TrackVictoryRetryTime();
    // The HUD's settings button opened the pause dialog with its level browser.
    static void TrackChangelevelin();
    // A level picked in the level browser, with its best grade.
    static void TrackChangeLevel(int changeLevelId, int changeLevelIdStar);
    // Rewarded videos: an offer pressed, a video closed, an impression paid.
    static void TrackRewardAdsClick(const std::string& adsType, const std::string& openUIPlacement);
    static void TrackRewardAdsReturn(const std::string& adsType, const std::string& openUIPlacement);
    static void TrackRewardAdsSuccess(const AdManager::AdImpressionData& impressionData,
                                      const std::string& openUIPlacement);
    // Every item gain and spending of the ledger: the item's name, the count and the placement.
    static void TrackItemGet(const std::string& itemType, int itemNum, const std::string& obtainType);
    static void TrackItemUse(const std::string& itemType, int itemNum, const std::string& consumeType);
    // The garage opened, and closed with whether and how often the player bought.
    static void TrackCarShopIN();
    static void TrackCarShopOUT(bool isBuy, int buyCount);
    // The key chest: opened with its first prize, and left.
    static void TrackKeyRaffleIn(int firstPrizeId);
    static void TrackLeaveTheKeyChest(bool isAds, bool isFirstPrize, int firstPrizeId, int useKeyCount,
                                      int getCoinCount);
    // The lucky wheel: opened, and closed (with whether its video key was used).
    static void TrackRaffleIn();
    static void TrackRaffleOut(bool watchVideo);

    // Milestones, sent to attribution ("af") and then social ("fb").
    static void TrackAdRewardAD(int count);
    static void TrackLevel(int count);

    // Adds the common properties and sends.
    static void TrackEventWithNew(ZoEvent& event, ZoTrack::DoTrackTarget target);

    const ZoLogEventData& Data() const { return mLocalData; }
    int EnterLevel() const { return m_enterLevel; }

  private:
    void InitData();
    void Launch();
    void Save();
    static ZoEvent WithEnterLevel(std::string name);
    static void Milestone(const char* baseName, const char* format, int count, const int* listed,
                          int listedCount);

    ZoLogEventData mLocalData;
    int m_enterLevel = 0;
    bool mLoaded = false;
};

}  // namespace carline
