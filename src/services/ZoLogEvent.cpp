#include "services/ZoLogEvent.h"

#include "app/core/GameContext.h"
#include "platform/core/Engine.h"

namespace carline {

void ZoLogEvent::Init() {
    GameContext::Engine().GetLog().Info("ZoLogEvent (interim): Init");
}

void ZoLogEvent::TrackEnterGamePlay() {
    GameContext::Engine().GetLog().Info("ZoLogEvent (interim): TrackEnterGamePlay");
}

void ZoLogEvent::TrackLevelClick() {
    GameContext::Engine().GetLog().Info("ZoLogEvent (interim): TrackLevelClick");
}

void ZoLogEvent::TrackLevelStart(int level, int mapLevel) {
    GameContext::Engine().GetLog().Infof("ZoLogEvent (interim): TrackLevelStart level={} map={}", level,
                                         mapLevel);
}

void ZoLogEvent::TrackLevelVictory(int level, int retryTime, bool isVideo, float fullLength, float length,
                                   int impactTime) {
    GameContext::Engine().GetLog().Infof(
        "ZoLogEvent (interim): TrackLevelVictory level={} retry={} video={} fullLength={} length={} "
        "impact={}",
        level, retryTime, isVideo, fullLength, length, impactTime);
}

void ZoLogEvent::TrackLevelQuit() {
    GameContext::Engine().GetLog().Info("ZoLogEvent (interim): TrackLevelQuit");
}

void ZoLogEvent::TrackVictoryButton(const std::string& buttonType) {
    GameContext::Engine().GetLog().Infof("ZoLogEvent (interim): TrackVictoryButton {}", buttonType);
}

void ZoLogEvent::TrackVictoryRetryTime() {
    GameContext::Engine().GetLog().Info("ZoLogEvent (interim): TrackVictoryRetryTime");
}

void ZoLogEvent::TrackCarShopIN() {
    GameContext::Engine().GetLog().Info("ZoLogEvent (interim): CarShop_IN");
}

void ZoLogEvent::TrackCarShopOUT(bool isBuy, int buyCount) {
    GameContext::Engine().GetLog().Infof("ZoLogEvent (interim): CarShop_OUT IsBuy={} BuyCount={}", isBuy,
                                         buyCount);
}

void ZoLogEvent::TrackItemGet(const std::string& itemType, int itemNum, const std::string& obtainType) {
    GameContext::Engine().GetLog().Infof("ZoLogEvent (interim): Item_Get ItemType={} ItemNum={} Type={}",
                                         itemType, itemNum, obtainType);
}

void ZoLogEvent::TrackItemUse(const std::string& itemType, int itemNum, const std::string& consumeType) {
    GameContext::Engine().GetLog().Infof("ZoLogEvent (interim): Item_Use ItemType={} ItemNum={} Type={}",
                                         itemType, itemNum, consumeType);
}

void ZoLogEvent::TrackRewardAdsClick(const std::string& adsType, const std::string& openUIPlacement) {
    GameContext::Engine().GetLog().Infof("ZoLogEvent (interim): Ads_Click AdsType={} OpenUi={}", adsType,
                                         openUIPlacement);
}

void ZoLogEvent::TrackRewardAdsReturn(const std::string& adsType, const std::string& openUIPlacement) {
    GameContext::Engine().GetLog().Infof("ZoLogEvent (interim): Ads_Return AdsType={} OpenUi={}", adsType,
                                         openUIPlacement);
}

void ZoLogEvent::TrackRewardAdsSuccess(const AdManager::AdImpressionData& impressionData,
                                       const std::string& openUIPlacement) {
    GameContext::Engine().GetLog().Infof(
        "ZoLogEvent (interim): Ads_Suc AdsType={} adNetwork={} precision={} value={} currency={} OpenUi={}",
        impressionData.Placement, impressionData.Mediation, impressionData.Precision,
        impressionData.Value / 1'000'000.f, impressionData.CurrencyCode, openUIPlacement);
}

void ZoLogEvent::TrackKeyRaffleIn(int firstPrizeId) {
    GameContext::Engine().GetLog().Infof("ZoLogEvent (interim): Key_Raffle_in First_Prise_ID={}",
                                         firstPrizeId);
}

void ZoLogEvent::TrackLeaveTheKeyChest(bool isAds, bool isFirstPrize, int firstPrizeId, int useKeyCount,
                                       int getCoinCount) {
    GameContext::Engine().GetLog().Infof(
        "ZoLogEvent (interim): key_Raffle_out IS_ADS={} IS_First_Prise={} First_Prise_ID={} Use_Key_Count={} "
        "Get_Coin_Count={}",
        isAds, isFirstPrize, firstPrizeId, useKeyCount, getCoinCount);
}

void ZoLogEvent::TrackRaffleIn() {
    GameContext::Engine().GetLog().Info("ZoLogEvent (interim): Raffle_In");
}

void ZoLogEvent::TrackRaffleOut(bool watchVideo) {
    GameContext::Engine().GetLog().Infof("ZoLogEvent (interim): Raffle_Quit IsVideo={}", watchVideo);
}

}  // namespace carline
