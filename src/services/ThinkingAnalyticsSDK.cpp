/*
 * Forwards each analytics operation as a named call on the device-side class kClass, its arguments
 * packed by position in a JSON array. Nothing is kept here: every operation fetches
 * DeviceSdk::Current() afresh. Track, UserSet and UserSetOnce pass their properties through
 * Dictionary before handing them over.
 */
#include "services/ThinkingAnalyticsSDK.h"

#include "services/DeviceSdk.h"

namespace carline {

using platform::Json;

void ThinkingAnalyticsSDK::Initialize() {
    DeviceSdk& sdk = DeviceSdk::Current();
    const Json setting = sdk.Setting(kSetting);
    // The array is positional: AppKey first, then ServerUrl.
    sdk.Call(kClass, "initialize",
             Json::array({SdkStringField(setting, "AppKey"), SdkStringField(setting, "ServerUrl")}));
    // Follows initialize and precedes enableAutoTrack, so the device id is given before automatic
    // events are switched on.
    sdk.Call(kClass, "identify", Json::array({sdk.DeviceId()}));
    sdk.Call(kClass, "enableAutoTrack", Json::array());
}

void ThinkingAnalyticsSDK::Track(const std::string& name, const Json& props) {
    DeviceSdk& sdk = DeviceSdk::Current();
    sdk.Call(kClass, "track", Json::array({name, sdk.Dictionary(props)}));
}

void ThinkingAnalyticsSDK::UserSet(const Json& props) {
    DeviceSdk& sdk = DeviceSdk::Current();
    sdk.Call(kClass, "userSet", Json::array({sdk.Dictionary(props)}));
}

void ThinkingAnalyticsSDK::UserSetOnce(const Json& props) {
    DeviceSdk& sdk = DeviceSdk::Current();
    sdk.Call(kClass, "userSetOnce", Json::array({sdk.Dictionary(props)}));
}

void ThinkingAnalyticsSDK::UserAdd(const std::string& key, int value) {
    // Builds a one-entry object: key "coins" with value 5 becomes {"coins": 5}.
    Json props = Json::object();
    props[key] = value;
    DeviceSdk::Current().Call(kClass, "userAdd", Json::array({std::move(props)}));
}

void ThinkingAnalyticsSDK::TimeEvent(const std::string& name) {
    DeviceSdk::Current().Call(kClass, "timeEvent", Json::array({name}));
}

void ThinkingAnalyticsSDK::SetEnabled(bool enabled) {
    DeviceSdk::Current().Call(kClass, "setEnabled", Json::array({enabled}));
}

}  // namespace carline
