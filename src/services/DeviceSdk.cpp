/*
 * Connects the static SDK wrappers to the bridge of the running engine. Calls go from a wrapper
 * through Call to the bridge; replies take the other way, from the bridge's sink into the message
 * queue and on to a receiver object looked up by name. The analytics state kept here decides
 * whether the three consent-bound services are initialised, resumed or left alone, so starting and
 * stopping them has to go through StartAnalytics and StopAnalytics.
 */
#include "services/DeviceSdk.h"

#include "foundation/core/GameContext.h"
#include "foundation/core/GameServices.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/MessageQueue.h"
#include "services/AdvertisingProxy.h"
#include "services/AnalyticsConsent.h"
#include "services/AppsflyerSDK.h"
#include "services/DevSdkBridge.h"
#include "services/FacebookSDK.h"
#include "services/FirebaseSDK.h"
#include "services/ThinkingAnalyticsSDK.h"
#include "services/ZoUtils.h"

#ifdef CARLINE_ANDROID_JNI
#include "services/android/JniSdkBridge.h"
#endif

namespace carline {

using platform::Json;

std::string SdkStringField(const Json& object, std::string_view key) {
    if (!object.is_object()) return {};
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

DeviceSdk::DeviceSdk(platform::Engine& engine, std::unique_ptr<DeviceSdkBridge> bridge)
    : mEngine(engine), mBridge(std::move(bridge)) {
    platform::MessageQueue& queue = platform::MessageQueue::Ensure(engine);
    // The sink posts instead of calling the receiver, so a reply sent during a bridge call is not
    // handled in the middle of that call.
    mBridge->SetMessageSink([&queue](std::string receiver, std::string method, std::string payload) {
        queue.Post(std::move(receiver), std::move(method), std::move(payload));
    });
}

DeviceSdk::~DeviceSdk() {
    // The queue may outlive us for a moment while the engine shuts down.
    mBridge->SetMessageSink(nullptr);
}

DeviceSdk& DeviceSdk::Of(platform::Engine& engine) {
    if (auto* sdk = engine.GetService<DeviceSdk>()) return *sdk;
    // The first use installs a bridge if none is there yet, with the video mode left to the
    // settings.
    return Install(engine, MakePlatformBridge(engine, std::nullopt));
}

DeviceSdk& DeviceSdk::Current() {
    return Of(GameContext::Engine());
}

DeviceSdk& DeviceSdk::Install(platform::Engine& engine, std::unique_ptr<DeviceSdkBridge> bridge) {
    // The new object starts with no receivers or listeners and with analytics Off; nothing is
    // carried over from an earlier one.
    return engine.SetService(std::make_unique<DeviceSdk>(engine, std::move(bridge)));
}

std::unique_ptr<DeviceSdkBridge> DeviceSdk::MakePlatformBridge(platform::Engine& engine,
                                                               const std::optional<std::string>& sdkVideo) {
#ifdef CARLINE_ANDROID_JNI
    (void)sdkVideo;
    // A null result falls through to the development bridge below, so a bridge is returned in
    // either case.
    if (auto jni = JniSdkBridge::Create(engine.GetLog())) return jni;
    engine.GetLog().Error("sdk: no Java environment; using the development SDK");
#endif
    DevSdkSettings settings = DevSdkSettings::Load(engine);
    if (sdkVideo) {
        // Text that names no mode is ignored, and the mode from the settings stays.
        if (auto mode = DevSdkSettings::ParseMode(*sdkVideo)) settings.videoMode = *mode;
    }
    return std::make_unique<DevSdkBridge>(engine, settings);
}

void DeviceSdk::InitializeAll() {
    DeviceSdk& sdk = Current();
    // Allowed before start-up (or start-up run twice): the services are up already.
    const bool startAnalytics = AnalyticsConsent::IsAllowed() && sdk.mAnalytics == AnalyticsState::Off;
    ZoUtils::Initialize();
    if (startAnalytics) {
        ThinkingAnalyticsSDK::Initialize();
        AppsflyerSDK::Initialize(nullptr);
    }
    AdvertisingProxy::Initialize("Admob");
    FirebaseSDK::Initialize();
    if (startAnalytics) {
        FacebookSDK::Initialize();
        sdk.mAnalytics = AnalyticsState::Running;
    }
}

void DeviceSdk::StartAnalytics() {
    DeviceSdk& sdk = Current();
    // A paused service was already initialised in this run, so it is enabled again and not
    // initialised twice.
    switch (sdk.mAnalytics) {
        case AnalyticsState::Running:
            return;
        case AnalyticsState::Off:
            ThinkingAnalyticsSDK::Initialize();
            AppsflyerSDK::Initialize(nullptr);
            FacebookSDK::Initialize();
            break;
        case AnalyticsState::Paused:
            ThinkingAnalyticsSDK::SetEnabled(true);
            AppsflyerSDK::SetEnabled(true);
            FacebookSDK::SetEnabled(true);
            break;
    }
    sdk.mAnalytics = AnalyticsState::Running;
}

void DeviceSdk::StopAnalytics() {
    DeviceSdk& sdk = Current();
    // Off must stay Off here: if it became Paused, a later start would enable services that were
    // never initialised.
    if (sdk.mAnalytics != AnalyticsState::Running) return;
    ThinkingAnalyticsSDK::SetEnabled(false);
    AppsflyerSDK::SetEnabled(false);
    FacebookSDK::SetEnabled(false);
    sdk.mAnalytics = AnalyticsState::Paused;
}

Json DeviceSdk::Call(std::string_view className, std::string_view method, Json args) {
    // A single value becomes a list of one, so "a" is sent as ["a"]. An array is taken as the
    // whole argument list, so a call without arguments needs an empty array: null would be sent as
    // [null].
    if (!args.is_array()) args = Json::array({std::move(args)});
    return mBridge->CallStatic(className, method, args);
}

void DeviceSdk::EnsureReceiver(const std::string& name, MessageListener handler) {
    // While the receiver lives, a second handler for the same name is dropped. Once the object is
    // destroyed, a new one takes its place.
    if (HasReceiver(name)) return;
    platform::GameObject& object = mEngine.Scenes().Survivors().CreateObject(name);
    object.AddComponent<SdkMessageReceiver>(std::move(handler));
    mReceivers[name] = &object;
}

bool DeviceSdk::HasReceiver(const std::string& name) const {
    auto it = mReceivers.find(name);
    return it != mReceivers.end() && it->second && !it->second->IsDestroyed();
}

Json DeviceSdk::Dictionary(const Json& props) {
    if (props.is_object()) return props;
    // Null means no properties and gives an empty object without a log line. A value such as 5 is
    // logged and gives null.
    if (props.is_null()) return Json::object();
    mEngine.GetLog().Warningf("sdk: ThinkingAnalytics: unexpected exception: not a dictionary: {}",
                              platform::WriteJson(props));
    return nullptr;
}

Json DeviceSdk::Setting(std::string_view name) {
    const std::string path = "Settings/" + std::string(name);
    // A resource that loads but holds, say, an array is treated like a missing one.
    if (auto json = mEngine.GetResources().LoadJson(path); json && json->is_object()) return *json;
    mEngine.GetLog().Errorf("sdk: the setting {} is missing or not an object", path);
    return Json::object();
}

std::string DeviceSdk::DeviceId() {
    auto* info = mEngine.GetService<platform::DeviceInfo>();
    // Created at the first request and kept as an engine service, so later requests use the same
    // object.
    if (!info)
        info = &mEngine.SetService(
            std::make_unique<platform::DeviceInfo>(GameServices::Prefs(mEngine), mEngine.GetLog()));
    return info->Identifier();
}

}  // namespace carline
