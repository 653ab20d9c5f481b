/*
 * Forwards the social service's calls to the device SDK of the running game and keeps no state of
 * its own.
 */
#include "services/FacebookSDK.h"

#include "services/DeviceSdk.h"

namespace carline {

using platform::Json;

void FacebookSDK::Initialize() {
    DeviceSdk& sdk = DeviceSdk::Current();
    // With a null handler, messages sent to this receiver are dropped.
    sdk.EnsureReceiver(kReceiver, nullptr);
    sdk.Call(kClass, "initialize", Json::array());
}

void FacebookSDK::LogAppEvent(const std::string& name, const Json& props) {
    DeviceSdk& sdk = DeviceSdk::Current();
    sdk.Call(kClass, "logAppEvent", Json::array({name, sdk.Dictionary(props)}));
}

void FacebookSDK::SetEnabled(bool enabled) {
    DeviceSdk::Current().Call(kClass, "setEnabled", Json::array({enabled}));
}

}  // namespace carline
