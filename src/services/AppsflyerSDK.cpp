/*
 * Forwards attribution calls to the device SDK, with Initialize setting up the listener and
 * receiver before the service itself starts.
 */
#include "services/AppsflyerSDK.h"

#include "services/DeviceSdk.h"

namespace carline {

using platform::Json;

void AppsflyerSDK::Initialize(SdkMessageReceiver::Handler listener) {
    DeviceSdk& sdk = DeviceSdk::Current();
    sdk.AttributionListener() = std::move(listener);
    // The listener is looked up at each message, so the receiver follows a later replacement, and
    // an empty listener drops the message.
    sdk.EnsureReceiver(kReceiver, [](std::string_view method, std::string_view payload) {
        if (auto& forward = DeviceSdk::Current().AttributionListener()) forward(method, payload);
    });
    // The device id is handed over before the service is initialized.
    sdk.Call(kClass, "setCustomerUserId", Json::array({sdk.DeviceId()}));
    sdk.Call(kClass, "initialize", Json::array({SdkStringField(sdk.Setting(kSetting), "AppKey")}));
}

void AppsflyerSDK::SendEvent(const std::string& name, const Json& values) {
    DeviceSdk& sdk = DeviceSdk::Current();
    sdk.Call(kClass, "sendEvent", Json::array({name, sdk.Dictionary(values)}));
}

void AppsflyerSDK::SetEnabled(bool enabled) {
    DeviceSdk::Current().Call(kClass, "setEnabled", Json::array({enabled}));
}

}  // namespace carline
