/*
 * Connects rewarded videos to the rest of the game. A show request goes through the readiness
 * check to AdvertisingProxy, which later hands the close status straight to the caller's callback.
 * Messages come back the other way: a loaded message becomes a crash-report key, and an impression
 * is parsed and passed to TrackRewardAdCallback. Those two arrive here after Init has registered
 * the listeners; showing a video does not depend on Init.
 */
#include "services/AdManager.h"

#include <optional>

#include "foundation/core/GameContext.h"
#include "platform/core/Engine.h"
#include "platform/json/Json.h"
#include "services/AdvertisingProxy.h"
#include "services/DeviceSdk.h"
#include "services/FirebaseSDK.h"

namespace carline {

using platform::Json;

bool AdManager::AdImpressionData::Parse(std::string_view text, AdImpressionData& out) {
    platform::JsonErrors errors;
    std::optional<Json> json = platform::ParseJson(text, "OnRewardAdImpression", errors);
    if (!json || !json->is_object()) return false;
    out.AdsType = SdkStringField(*json, "AdsType");
    out.Mediation = SdkStringField(*json, "Mediation");
    out.AdUnit = SdkStringField(*json, "AdUnit");
    out.Precision = SdkStringField(*json, "Precision");
    out.Placement = SdkStringField(*json, "Placement");
    out.CurrencyCode = SdkStringField(*json, "CurrencyCode");
    // A Value sent as text, such as "1200", is not a number and leaves out.Value as the caller had
    // it.
    if (auto it = json->find("Value"); it != json->end() && it->is_number()) out.Value = it->get<float>();
    return true;
}

void AdManager::Init() {
    // Twice would report every impression twice.
    if (mInitialized) return;
    mInitialized = true;
    AdvertisingProxy::RegisterRewardListener(
        [](const std::string& responseID) {
            AdManager::Instance().SetCrashlyticsResponseID(responseID, "rewarded");
        },
        [](const std::string& text) {
            AdManager& ads = AdManager::Instance();
            AdImpressionData data;
            if (!AdImpressionData::Parse(text, data)) {
                GameContext::Engine().GetLog().Warningf("ads: unreadable impression: {}", text);
                return;
            }
            // Looked up at each impression, so it may be set after Init; while it is empty,
            // impressions are dropped.
            if (ads.TrackRewardAdCallback) ads.TrackRewardAdCallback(data);
        });
}

bool AdManager::bRewardedVideoOk() const {
    return AdvertisingProxy::IsReadyRewardAd();
}

void AdManager::ShowRewardedVideo(FinishCallback finishCallback, const std::string& placement) {
    DebugLog("ShowRewardedVideo", " placement " + placement);
    if (!bRewardedVideoOk()) return;
    AdvertisingProxy::ShowRewardAds(std::move(finishCallback), placement);
}

void AdManager::SetCrashlyticsResponseID(const std::string& responseID, const std::string& type) {
    // The type "rewarded" gives the key "rewarded_ad_response_id".
    FirebaseSDK::LogCrashCustomKey(type + "_ad_response_id", responseID);
}

void AdManager::DebugLog(std::string_view operation, std::string_view message) const {
    GameContext::Engine().GetLog().Infof("ads: {}{}", operation, message);
}

}  // namespace carline
