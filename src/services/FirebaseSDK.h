#pragma once

#include <string>

namespace carline {

// The crash reporter: custom keys attached to the next crash report.
class FirebaseSDK {
  public:
    static constexpr const char* kClass = "com.carline.sdk.CrashReport";

    static void Initialize();
    static void LogCrashCustomKey(const std::string& key, const std::string& value);
};

}  // namespace carline
