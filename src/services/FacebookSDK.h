#pragma once

#include <string>

#include "platform/json/Json.h"

namespace carline {

// The social service's app events.
class FacebookSDK {
  public:
    static constexpr const char* kClass = "com.carline.sdk.Social";
    static constexpr const char* kReceiver = "FacebookSDK";

    static void Initialize();
    // Off: the service sends nothing more, its own automatic events included.
    static void SetEnabled(bool enabled);
    static void LogAppEvent(const std::string& name, const platform::Json& props);
};

}  // namespace carline
