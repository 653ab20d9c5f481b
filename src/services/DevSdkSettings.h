#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Engine;
}

namespace carline {

// How the development SDK's rewarded videos behave: played to the end or
// skipped by the player (Normal), never available, or failing to play.
enum class DevVideoMode { Normal, Unavailable, Fail };

// Settings of the development SDK, from the resource
// "Settings/DevSdkSetting": video length and load time in seconds, the
// video mode, the revenue reported per impression and the file in the data
// folder that receives one JSON line per SDK call.
struct DevSdkSettings {
    static constexpr const char* kResource = "Settings/DevSdkSetting";
    static constexpr const char* kDefaultCallsFile = "sdk_calls.jsonl";

    float videoSeconds = 5.f;
    float loadSeconds = 0.5f;
    DevVideoMode videoMode = DevVideoMode::Normal;
    double impressionValue = 12000.0;
    std::string callsFile = kDefaultCallsFile;

    // Reads the resource; missing or wrong fields keep their defaults (logged).
    static DevSdkSettings Load(platform::Engine& engine);
    static std::optional<DevVideoMode> ParseMode(std::string_view text);
    static const char* ModeName(DevVideoMode mode);
};

}  // namespace carline
