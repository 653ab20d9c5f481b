/*
 * Forwards start-up and crash key/value pairs to the device's SDK as argument arrays, keeping no
 * copy here.
 */
#include "services/FirebaseSDK.h"

#include "services/DeviceSdk.h"

namespace carline {

using platform::Json;

void FirebaseSDK::Initialize() {
    DeviceSdk::Current().Call(kClass, "initialize", Json::array());
}

void FirebaseSDK::LogCrashCustomKey(const std::string& key, const std::string& value) {
    DeviceSdk::Current().Call(kClass, "logCrash", Json::array({key, value}));
}

}  // namespace carline
