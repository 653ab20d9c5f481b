#pragma once

#include <string>

#include "platform/json/Json.h"
#include "services/SdkMessageReceiver.h"

namespace carline {

// The attribution service. Its key comes from the setting resource
// "AppsflyerSetting" ("AppKey"); its receiver's messages go to the listener
// given to Initialize, if any (the game passes none).
class AppsflyerSDK {
  public:
    static constexpr const char* kClass = "com.carline.sdk.Attribution";
    static constexpr const char* kReceiver = "AppsflyerSDK";
    static constexpr const char* kSetting = "AppsflyerSetting";

    static void Initialize(SdkMessageReceiver::Handler listener);
    // Off: the service sends nothing more, its own automatic events included.
    static void SetEnabled(bool enabled);
    static void SendEvent(const std::string& name, const platform::Json& values);
};

}  // namespace carline
