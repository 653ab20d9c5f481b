/*
 * Plays the part of a device SDK inside the game process: calls are recorded, analytics calls are
 * checked against their service's state, and advertising calls drive one simulated rewarded video.
 * That video goes from loading to ready to shown and back to loading, and the first advertising
 * initialize starts the cycle. Apart from the ready poll, results leave as messages through the
 * sink and not as return values. A ticker object drives the load timer; it and the overlay hold
 * callbacks into this bridge, which must be cut before the bridge dies.
 */
#include "services/DevSdkBridge.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "services/AdvertisingProxy.h"
#include "services/AppsflyerSDK.h"
#include "services/DevSdkTicker.h"
#include "services/DeviceSdk.h"
#include "services/FacebookSDK.h"
#include "services/ThinkingAnalyticsSDK.h"

namespace carline {

using platform::Json;

DevSdkBridge::DevSdkBridge(platform::Engine& engine, DevSdkSettings settings)
    : mEngine(engine), mSettings(std::move(settings)) {
    // Reads mSettings because the parameter has been moved from. With no data folder the path
    // stays empty, and Record then keeps calls in memory only.
    if (!engine.Config().dataDir.empty()) mCallsPath = engine.Config().dataDir / mSettings.callsFile;
    // The ticker sits in the survivor scene so that a load goes on across a scene change.
    platform::GameObject& ticker = engine.Scenes().Survivors().CreateObject("DevSdk");
    ticker.AddComponent<DevSdkTicker>([this](float dt) { Tick(dt); });
    mTicker = &ticker;
}

DevSdkBridge::~DevSdkBridge() {
    // Only when replaced at run time: at shutdown the scenes are gone first.
    if (auto* overlay = mOverlay.Get()) {
        // The close callback captures this bridge, so it is dropped before the object is
        // destroyed. A video cut off this way sends no close message.
        overlay->Detach();
        platform::Engine::Destroy(overlay->GetGameObject());
    }
    if (auto* ticker = mTicker.Get()) {
        if (auto* hook = ticker->GetComponent<DevSdkTicker>()) hook->Detach();
        platform::Engine::Destroy(*ticker);
    }
}

Json DevSdkBridge::CallStatic(std::string_view className, std::string_view method, const Json& args) {
    // The ready poll runs on every read of an offer's state; it would bury the rest.
    if (method != "isReadyRewardAd") Record(className, method, args);
    if (className == AdvertisingProxy::kClass) return Advertising(method, args);
    FollowAnalytics(className, method, args);
    return nullptr;
}

void DevSdkBridge::FollowAnalytics(std::string_view className, std::string_view method, const Json& args) {
    if (className != ThinkingAnalyticsSDK::kClass && className != AppsflyerSDK::kClass &&
        className != FacebookSDK::kClass)
        return;
    // A service first seen here counts as not initialised but enabled. An existing entry is left
    // alone, so setEnabled(false) followed by initialize ends as "stopped", not "running".
    auto [it, added] = mAnalytics.try_emplace(std::string(className), false, true);
    auto& [initialised, enabled] = it->second;
    if (method == "initialize") {
        initialised = true;
        return;
    }
    // The attribution service takes the user id before its initialise.
    if (method == "setCustomerUserId") return;
    if (method == "setEnabled") {
        // A missing or non-boolean argument counts as false and stops the service.
        enabled = args.size() > 0 && args[0].is_boolean() && args[0].get<bool>();
        return;
    }
    if (!initialised || !enabled)
        mEngine.GetLog().Warningf("sdk: {}.{} reached a service that is {}", className, method,
                                  initialised ? "stopped" : "not initialised");
}

const char* DevSdkBridge::AnalyticsServiceState(std::string_view className) const {
    auto it = mAnalytics.find(className);
    if (it == mAnalytics.end() || !it->second.first) return "off";
    return it->second.second ? "running" : "stopped";
}

void DevSdkBridge::Record(std::string_view className, std::string_view method, const Json& args) {
    Json line{{"seq", ++mSeq},
              {"frame", mEngine.Time().frameCount},
              {"class", className},
              {"method", method},
              {"args", args}};
    if (!mCallsPath.empty()) {
        // Opened at the first recorded call and appended to, so lines of earlier runs stay while
        // seq starts again at 1. A failed open is tried again on the next call, but the warning is
        // logged once.
        if (!mCalls.is_open()) mCalls.open(mCallsPath, std::ios::app);
        if (mCalls) {
            // Flushed per line: the file is read while the game runs.
            mCalls << platform::WriteJson(line) << '\n' << std::flush;
        } else if (!mCallsProblemLogged) {
            mCallsProblemLogged = true;
            mEngine.GetLog().Warningf("sdk: cannot write {}", mCallsPath.string());
        }
    }
    mRecent.push_back(std::move(line));
    // The 257th call pushes out the oldest, whether or not a file is written.
    if (mRecent.size() > kRecentCalls) mRecent.pop_front();
}

Json DevSdkBridge::Advertising(std::string_view method, const Json& args) {
    if (method == "initialize") {
        // A repeated initialize changes nothing, so the ad unit from the first one stays.
        if (!mAdsInitialized) {
            mAdsInitialized = true;
            platform::JsonErrors errors;
            // The argument is a string that itself holds JSON. If it is absent or does not parse,
            // the unit stays empty and loading starts all the same.
            if (args.size() > 0 && args[0].is_string())
                if (auto init = platform::ParseJson(args[0].get<std::string>(), "ads init", errors))
                    mRewardUnit = SdkStringField(*init, "RewardUnitID");
            StartLoading();
        }
        return nullptr;
    }
    // Unavailable mode hides a loaded video without using it up, so switching back to normal makes
    // it ready again.
    if (method == "isReadyRewardAd") return mReady && mSettings.videoMode != DevVideoMode::Unavailable;
    if (method == "showRewardAds") {
        Show(args.size() > 0 && args[0].is_string() ? args[0].get<std::string>() : std::string());
        return nullptr;
    }
    mEngine.GetLog().Warningf("sdk: unknown advertising call {}", method);
    return nullptr;
}

void DevSdkBridge::SendClose(const std::string& placement, const char* status) {
    Json close{{"Placement", placement}, {"Status", status}, {"Mediation", kMediation}};
    mLastClose = close;
    SendMessage(AdvertisingProxy::kReceiver, "OnRewardAdClose", platform::WriteJson(close));
}

void DevSdkBridge::Show(const std::string& placement) {
    // This also answers a second show during playback; the running video goes on undisturbed.
    if (mOverlay || !mReady || mSettings.videoMode == DevVideoMode::Unavailable) {
        // Nothing to play: the caller's pending callback still hears back.
        SendClose(placement, "not_ready");
        return;
    }
    // The loaded video is used up here even if it then fails, so the next show has to wait for a
    // new load.
    mReady = false;
    if (mSettings.videoMode == DevVideoMode::Fail) {
        SendClose(placement, "failed");
        StartLoading();
        return;
    }
    Json impression{{"AdsType", "RewardedVideo"}, {"Mediation", kMediation},
                    {"AdUnit", mRewardUnit},      {"Value", mSettings.impressionValue},
                    {"Precision", "estimated"},   {"Placement", placement},
                    {"CurrencyCode", "USD"}};
    // Sent before the overlay opens, so the impression goes out ahead of the close message.
    SendMessage(AdvertisingProxy::kReceiver, "OnRewardAdImpression", platform::WriteJson(impression));
    mOverlay = &DevRewardVideoOverlay::Open(
        mEngine, placement, mSettings.videoSeconds, [this, placement](bool watched) {
            // The placement is captured by copy because this runs after Show has returned.
            // Clearing the reference first means the bridge no longer counts as playing when the
            // close goes out.
            mOverlay.Reset();
            SendClose(placement, watched ? AdvertisingProxy::kSucceeded : "skipped");
            StartLoading();
        });
}

void DevSdkBridge::StartLoading() {
    // A load under way keeps its remaining time instead of starting over.
    if (mReady || mLoading) return;
    mLoading = true;
    mLoadLeft = mSettings.loadSeconds;
}

void DevSdkBridge::FinishLoading() {
    // With nothing left to wait for, a tick of zero length completes the load. If no load is
    // running, the tick returns at once.
    if (mLoading) mLoadLeft = 0.f;
    Tick(0.f);
}

void DevSdkBridge::Tick(float unscaledDt) {
    if (!mLoading) return;
    // With 0.5 seconds to load and ticks of 0.2, the rest goes 0.3, 0.1, -0.1, so the video is
    // ready on the third tick.
    mLoadLeft -= unscaledDt;
    if (mLoadLeft > 0.f) return;
    mLoading = false;
    mReady = true;
    SendMessage(AdvertisingProxy::kReceiver, "OnRewardAdLoaded",
                "dev-reward-" + std::to_string(++mLoadedCount));
}

void DevSdkBridge::SetVideoMode(DevVideoMode mode) {
    // Takes effect at the next poll or show; a video already playing is not changed.
    mSettings.videoMode = mode;
}

Json DevSdkBridge::Describe() const {
    Json video = nullptr;
    if (const DevRewardVideoOverlay* overlay = mOverlay.Get())
        video = {{"placement", overlay->Placement()},
                 {"remaining", overlay->Remaining()},
                 {"finished", overlay->Finished()},
                 {"countdown", overlay->CountdownText()}};
    return {{"mode", DevSdkSettings::ModeName(mSettings.videoMode)},
            {"ready", mReady && mSettings.videoMode != DevVideoMode::Unavailable},
            {"loading", mLoading},
            {"playing", std::move(video)},
            {"last_close", mLastClose},
            {"analytics",
             {{"TK", AnalyticsServiceState(ThinkingAnalyticsSDK::kClass)},
              {"AF", AnalyticsServiceState(AppsflyerSDK::kClass)},
              {"FB", AnalyticsServiceState(FacebookSDK::kClass)}}},
            {"calls_file", mCallsPath.string()}};
}

}  // namespace carline
