/*
 * Turns the settings resource into a DevSdkSettings, starting from the defaults and replacing a
 * field only when its value passes a check. A bad value costs a log line and never fails the load,
 * so the caller gets usable settings in any case.
 */
#include "services/DevSdkSettings.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace carline {

using platform::Json;

namespace {

// A plain file name: the setting must not steer writes out of the data folder.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

}  // namespace

// The match is exact and case-sensitive: "Normal" gives nullopt, and the caller then keeps the
// mode it had.
std::optional<DevVideoMode> DevSdkSettings::ParseMode(std::string_view text) {
    if (text == "normal") return DevVideoMode::Normal;
    if (text == "unavailable") return DevVideoMode::Unavailable;
    if (text == "fail") return DevVideoMode::Fail;
    return std::nullopt;
}

const char* DevSdkSettings::ModeName(DevVideoMode mode) {
    switch (mode) {
        case DevVideoMode::Unavailable:
            return "unavailable";
        case DevVideoMode::Fail:
            return "fail";
        case DevVideoMode::Normal:
            break;
    }
    // Reached for Normal and for a value outside the enum, so the result is never null.
    return "normal";
}

DevSdkSettings DevSdkSettings::Load(platform::Engine& engine) {
    DevSdkSettings s;
    platform::Log& log = engine.GetLog();
    auto json = engine.GetResources().LoadJson(kResource);
    if (!json || !json->is_object()) {
        log.Warningf("sdk: {} missing; using the defaults", kResource);
        return s;
    }
    // Both bounds are allowed, so a LoadSeconds of 0 or 600 is taken while 601 is logged and
    // leaves 0.5. An absent key keeps the default without a log line.
    auto number = [&](const char* key, auto& field, double low, double high) {
        auto it = json->find(key);
        if (it == json->end()) return;
        if (!it->is_number() || it->get<double>() < low || it->get<double>() > high) {
            log.Warningf("sdk: {} must be a number in {}..{}", key, low, high);
            return;
        }
        // The field arrives as a reference, so the reference is stripped to get the float or
        // double to cast to.
        field = static_cast<std::remove_reference_t<decltype(field)>>(it->get<double>());
    };
    number("VideoSeconds", s.videoSeconds, 0.0, 600.0);
    number("LoadSeconds", s.loadSeconds, 0.0, 600.0);
    number("ImpressionValue", s.impressionValue, 0.0, 1e12);
    if (auto it = json->find("VideoMode"); it != json->end()) {
        auto mode = it->is_string() ? ParseMode(it->get<std::string>()) : std::nullopt;
        if (mode)
            s.videoMode = *mode;
        else
            log.Warning("sdk: VideoMode must be normal, unavailable or fail");
    }
    // The name is later joined to the data folder, so "logs/calls.jsonl" is refused for its
    // separator and the default stays.
    if (auto it = json->find("CallsFile"); it != json->end()) {
        if (it->is_string() && IsPlainFileName(it->get<std::string>()))
            s.callsFile = it->get<std::string>();
        else
            log.Warningf("sdk: CallsFile must be a file name; using {}", kDefaultCallsFile);
    }
    return s;
}

}  // namespace carline
