/*
 * Passes ad requests to the device SDK and sorts the messages that come back. The state lives in
 * DeviceSdk's Ads(): lists of loaded and impression listeners, and one pending close callback.
 * ShowRewardAds fills that callback and OnMessage takes it out again when the close message
 * arrives, which is also how IsShowingRewardAd knows a video is open.
 */
#include "services/AdvertisingProxy.h"

#include "platform/core/Engine.h"
#include "services/DeviceSdk.h"

namespace carline {

using platform::Json;

namespace {

// Used by the calls whose results come back as messages; IsReadyRewardAd gets its answer as a
// return value and goes without it.
void EnsureReceiver(DeviceSdk& sdk) {
    sdk.EnsureReceiver(AdvertisingProxy::kReceiver, &AdvertisingProxy::OnMessage);
}

}  // namespace

bool AdResponseConfig::Parse(std::string_view text, AdResponseConfig& out) {
    platform::JsonErrors errors;
    std::optional<Json> json = platform::ParseJson(text, "OnRewardAdClose", errors);
    if (!json || !json->is_object()) return false;
    out.Placement = SdkStringField(*json, "Placement");
    out.Status = SdkStringField(*json, "Status");
    out.Mediation = SdkStringField(*json, "Mediation");
    return true;
}

void AdvertisingProxy::Initialize(const std::string& mediation) {
    DeviceSdk& sdk = DeviceSdk::Current();
    EnsureReceiver(sdk);
    const Json setting = sdk.Setting(kSetting);
    // Without an Android record the four keys below are still sent, with empty strings.
    const Json android =
        setting.is_object() && setting.contains("Android") ? setting["Android"] : Json::object();
    Json init = Json::object();
    for (const char* key : {"AppID", "RewardUnitID", "InterstitialID", "BannerID"})
        init[key] = SdkStringField(android, key);
    // The keys travel as JSON text inside the argument array, not as a nested object.
    sdk.Call(kClass, "initialize", Json::array({platform::WriteJson(init), mediation}));
}

bool AdvertisingProxy::IsReadyRewardAd() {
    const Json ready = DeviceSdk::Current().Call(kClass, "isReadyRewardAd", Json::array());
    return ready.is_boolean() && ready.get<bool>();
}

void AdvertisingProxy::ShowRewardAds(TextCallback callback, const std::string& placement) {
    DeviceSdk& sdk = DeviceSdk::Current();
    EnsureReceiver(sdk);
    // Stored before the call, so a close message that arrives during the call already finds its
    // callback.
    sdk.Ads().pendingClose = std::move(callback);
    sdk.Call(kClass, "showRewardAds", Json::array({placement}));
}

bool AdvertisingProxy::IsShowingRewardAd(platform::Engine& engine) {
    // Asked every frame: it must not install an SDK where none is yet.
    DeviceSdk* sdk = engine.GetService<DeviceSdk>();
    // The callback doubles as the "showing" flag, so a video shown with an empty callback is not
    // reported here.
    return sdk && sdk->Ads().pendingClose != nullptr;
}

void AdvertisingProxy::RegisterRewardListener(TextCallback onLoaded, TextCallback onImpression) {
    DeviceSdk& sdk = DeviceSdk::Current();
    EnsureReceiver(sdk);
    if (onLoaded) sdk.Ads().loaded.push_back(std::move(onLoaded));
    if (onImpression) sdk.Ads().impression.push_back(std::move(onImpression));
}

void AdvertisingProxy::OnMessage(std::string_view method, std::string_view payload) {
    DeviceSdk& sdk = DeviceSdk::Current();
    DeviceSdk::AdListeners& ads = sdk.Ads();
    const std::string text(payload);
    if (method == "OnRewardAdLoaded") {
        // Copied: a listener may register another.
        auto listeners = ads.loaded;
        for (auto& listener : listeners)
            listener(text);
    } else if (method == "OnRewardAdImpression") {
        auto listeners = ads.impression;
        for (auto& listener : listeners)
            listener(text);
    } else if (method == "OnRewardAdClose") {
        AdResponseConfig response;
        // An unreadable message still ends the wait: Status stays empty, which is not "succ", so
        // the callback runs without granting the reward.
        if (!AdResponseConfig::Parse(payload, response))
            sdk.GetEngine().GetLog().Warningf("ads: unreadable close message: {}", text);
        // Taken before the call, so a callback that shows the next video
        // keeps its own callback pending.
        TextCallback callback = std::move(ads.pendingClose);
        // A moved-from std::function has an unspecified value; clearing it makes IsShowingRewardAd
        // turn false reliably.
        ads.pendingClose = nullptr;
        if (callback) callback(response.Status);
    } else {
        sdk.GetEngine().GetLog().Warningf("ads: unknown message {}", method);
    }
}

}  // namespace carline
