#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/core/Ref.h"
#include "platform/json/Json.h"
#include "services/DevRewardVideoOverlay.h"
#include "services/DevSdkSettings.h"
#include "services/DeviceSdkBridge.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace carline {

// The SDK of desktop and test builds. Every call except the ready poll is
// appended as one JSON line ({"seq","frame","class","method","args"}) to a
// file in the data folder, so analytics, attribution, social and crash
// calls can be inspected. Rewarded videos load for a while after start-up
// and after each show, then play as DevRewardVideoOverlay: the close
// message says "succ" when the countdown had ended, "skipped" when the
// player closed early, "failed" in Fail mode and "not_ready" when shown
// with none loaded. An impression message goes out as a video starts.
// It also follows whether each analytics service (event analytics,
// attribution, social) was initialised and is enabled, and logs a call that
// reaches one which is not: a real service would drop it.
class DevSdkBridge : public DeviceSdkBridge {
  public:
    static constexpr const char* kMediation = "DevSdk";
    static constexpr std::size_t kRecentCalls = 256;

    DevSdkBridge(platform::Engine& engine, DevSdkSettings settings);
    ~DevSdkBridge() override;

    platform::Json CallStatic(std::string_view className, std::string_view method,
                              const platform::Json& args) override;

    // Development controls (automation and tests).
    void SetVideoMode(DevVideoMode mode);
    DevVideoMode VideoMode() const { return mSettings.videoMode; }
    const DevSdkSettings& Settings() const { return mSettings; }
    bool IsVideoReady() const { return mReady; }
    bool AdsInitialized() const { return mAdsInitialized; }
    DevRewardVideoOverlay* PlayingVideo() const { return mOverlay.Get(); }
    // Loads the next video at once instead of waiting.
    void FinishLoading();
    const std::deque<platform::Json>& RecentCalls() const { return mRecent; }
    const std::filesystem::path& CallsFile() const { return mCallsPath; }
    // "off" (not initialised), "running" or "stopped" for an analytics service's class.
    const char* AnalyticsServiceState(std::string_view className) const;
    platform::Json Describe() const;

    void Tick(float unscaledDt);

  private:
    void Record(std::string_view className, std::string_view method, const platform::Json& args);
    void FollowAnalytics(std::string_view className, std::string_view method, const platform::Json& args);
    platform::Json Advertising(std::string_view method, const platform::Json& args);
    void Show(const std::string& placement);
    void StartLoading();
    void SendClose(const std::string& placement, const char* status);

    platform::Engine& mEngine;
    DevSdkSettings mSettings;
    std::filesystem::path mCallsPath;
    std::ofstream mCalls;
    bool mCallsProblemLogged = false;
    std::deque<platform::Json> mRecent;
    uint64_t mSeq = 0;
    // Per analytics class: initialised, and enabled.
    std::map<std::string, std::pair<bool, bool>, std::less<>> mAnalytics;

    bool mAdsInitialized = false;
    bool mReady = false;
    bool mLoading = false;
    float mLoadLeft = 0.f;
    int mLoadedCount = 0;
    std::string mRewardUnit;
    platform::Json mLastClose;  // the last close message sent
    platform::Ref<DevRewardVideoOverlay> mOverlay;
    platform::Ref<platform::GameObject> mTicker;
};

}  // namespace carline
