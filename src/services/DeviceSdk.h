#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/json/Json.h"
#include "services/DeviceSdkBridge.h"
#include "services/SdkMessageReceiver.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace carline {

// The device SDK of one running engine (an engine service): the bridge, the
// persistent receiver objects of the wrappers and the wrappers' listeners.
// The static wrappers (ZoUtils, ThinkingAnalyticsSDK, AppsflyerSDK,
// AdvertisingProxy, FirebaseSDK, FacebookSDK) reach it through Current(),
// so their state ends with the engine. Messages from the device go through
// the engine's MessageQueue and so arrive on the main thread.
class DeviceSdk {
  public:
    using TextListener = std::function<void(const std::string&)>;
    using MessageListener = SdkMessageReceiver::Handler;

    // What AdvertisingProxy keeps between its calls and its messages.
    struct AdListeners {
        TextListener pendingClose;
        std::vector<TextListener> loaded;
        std::vector<TextListener> impression;
    };

    DeviceSdk(platform::Engine& engine, std::unique_ptr<DeviceSdkBridge> bridge);
    ~DeviceSdk();
    DeviceSdk(const DeviceSdk&) = delete;
    DeviceSdk& operator=(const DeviceSdk&) = delete;

    // The engine's SDK: the installed one, else a development SDK made now.
    static DeviceSdk& Of(platform::Engine& engine);
    // The running game's SDK.
    static DeviceSdk& Current();
    // Installs `bridge` as the engine's SDK.
    static DeviceSdk& Install(platform::Engine& engine, std::unique_ptr<DeviceSdkBridge> bridge);
    // The bridge for this build: JNI on Android, else the development SDK,
    // its video mode overridden by `sdkVideo` (the --sdk-video option) when set.
    static std::unique_ptr<DeviceSdkBridge> MakePlatformBridge(platform::Engine& engine,
                                                               const std::optional<std::string>& sdkVideo);
    // The start-up step: every wrapper's Initialize, in order. The analytics,
    // attribution and social services are left alone unless the player has
    // allowed analytics (AnalyticsConsent); they start when allowed later.
    static void InitializeAll();
    // The player allowed analytics: the three services start, or resume after
    // a stop in this run. Stopping tells them to send nothing more, their own
    // automatic events included. Both do nothing when already so.
    static void StartAnalytics();
    static void StopAnalytics();

    // Off: never started in this run; Paused: started, then stopped.
    enum class AnalyticsState { Off, Running, Paused };
    AnalyticsState Analytics() const { return mAnalytics; }

    platform::Engine& GetEngine() { return mEngine; }
    DeviceSdkBridge& Bridge() { return *mBridge; }
    platform::Json Call(std::string_view className, std::string_view method, platform::Json args);

    // Creates the persistent root object `name` once; its messages go to `handler`.
    void EnsureReceiver(const std::string& name, MessageListener handler);
    bool HasReceiver(const std::string& name) const;

    // A dictionary argument: `props` when it is a JSON object, else null
    // with the problem logged (the device side cannot build a dictionary).
    platform::Json Dictionary(const platform::Json& props);
    // A setting resource "Settings/<name>" as a JSON object (empty, logged, when missing).
    platform::Json Setting(std::string_view name);
    // The install's device identifier.
    std::string DeviceId();

    AdListeners& Ads() { return mAds; }
    MessageListener& AttributionListener() { return mAttributionListener; }

  private:
    platform::Engine& mEngine;
    std::unique_ptr<DeviceSdkBridge> mBridge;
    std::map<std::string, platform::Ref<platform::GameObject>> mReceivers;
    AdListeners mAds;
    MessageListener mAttributionListener;
    AnalyticsState mAnalytics = AnalyticsState::Off;
};

// Reads a string field of a JSON object; anything else gives "".
std::string SdkStringField(const platform::Json& object, std::string_view key);

}  // namespace carline
