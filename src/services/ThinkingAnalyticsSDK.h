#pragma once

#include <string>

#include "platform/json/Json.h"

namespace carline {

// The event-analytics service: named events with properties, user
// properties and timed events. Keys come from the setting resource
// "ThinkingAnalyticsSetting" ("AppKey", "ServerUrl").
class ThinkingAnalyticsSDK {
  public:
    static constexpr const char* kClass = "com.carline.sdk.Analytics";
    static constexpr const char* kSetting = "ThinkingAnalyticsSetting";

    static void Initialize();
    // Off: the service sends nothing more, its own automatic events included.
    static void SetEnabled(bool enabled);
    static void Track(const std::string& name, const platform::Json& props);
    static void UserSet(const platform::Json& props);
    static void UserSetOnce(const platform::Json& props);
    static void UserAdd(const std::string& key, int value);
    static void TimeEvent(const std::string& name);
};

}  // namespace carline
