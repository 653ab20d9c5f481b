#pragma once

#include <cstdint>
#include <functional>

namespace carline {

// One pending action of the process clock: due at `stamp` (a DateTimeEx
// stamp) and, when `cycle` is positive, due again every `cycle` seconds.
struct TimeEvent {
    std::function<void()> fnAction;
    int64_t stamp = 0;
    int cycle = 0;
    // Handle for TimeManager::RemoveTimeEvent; unique within the process.
    uint64_t id = 0;
    bool removed = false;

    bool IsOnce() const { return cycle <= 0; }
};

}  // namespace carline
