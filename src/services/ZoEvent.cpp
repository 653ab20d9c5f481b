/*
 * Collects an event's name and properties through chained Put calls. Each overload turns its value
 * into JSON and ends in PutValue, the one place that writes dicParams here and guards against
 * repeated keys.
 */
#include "services/ZoEvent.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "foundation/core/GameContext.h"
#include "platform/core/Engine.h"

namespace carline {

ZoEvent ZoEvent::Build(std::string name) {
    ZoEvent event;
    event.Name = std::move(name);
    return event;
}

ZoEvent& ZoEvent::Put(const std::string& key, const std::string& value) {
    return PutValue(key, value);
}

ZoEvent& ZoEvent::Put(const std::string& key, int value) {
    return PutValue(key, value);
}

ZoEvent& ZoEvent::Put(const std::string& key, float value) {
    // JSON has no form for NaN or infinity, so the key is kept with null.
    if (!std::isfinite(value)) return PutValue(key, nullptr);
    char digits[32];
    // Goes through text because widening 0.1f directly gives 0.10000000149011612, while its
    // shortest digits read back as 0.1. One byte is held back for the terminator that strtod
    // needs.
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits - 1, value);
    if (ec != std::errc()) return PutValue(key, double(value));
    *end = '\0';
    return PutValue(key, std::strtod(digits, nullptr));
}

ZoEvent& ZoEvent::Put(const std::string& key, double value) {
    return PutValue(key, value);
}

ZoEvent& ZoEvent::Put(const std::string& key, bool value) {
    return PutValue(key, value);
}

ZoEvent& ZoEvent::PutValue(const std::string& key, platform::Json value) {
    if (dicParams.contains(key)) {
        if (platform::Engine* engine = GameContext::TryEngine())
            engine->GetLog().Warningf("analytics {}: the property {} was put twice; the first value is kept",
                                      Name, key);
        return *this;
    }
    dicParams[key] = std::move(value);
    return *this;
}

}  // namespace carline
