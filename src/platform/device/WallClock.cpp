/*
 * The time reported is a base, either the fixed moment or the system clock, plus mOffset. Setting
 * or clearing the override zeroes the offset, so an earlier shift does not carry over.
 */
#include "platform/device/WallClock.h"

#include <ctime>

namespace platform {

WallClock::TimePoint WallClock::Now() const {
    return (mFixed ? *mFixed : std::chrono::system_clock::now()) + mOffset;
}

LocalTime WallClock::ToLocal(TimePoint point) {
    // Floor to whole seconds so a moment just before midnight is not rounded into the next day.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(point.time_since_epoch());
    const std::time_t t = std::time_t(seconds.count());
    std::tm tm{};
    LocalTime local;
    local.point = point;
    // On failure the calendar fields keep their zeros and only the point is set, so month 0 marks
    // a failed conversion.
    if (!localtime_r(&t, &tm)) return local;
    // The tm structure counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    local.year = tm.tm_year + 1900;
    local.month = tm.tm_mon + 1;
    local.day = tm.tm_mday;
    local.hour = tm.tm_hour;
    local.minute = tm.tm_min;
    local.second = tm.tm_sec;
    local.weekday = tm.tm_wday;
    local.utcOffsetSeconds = tm.tm_gmtoff;
    return local;
}

void WallClock::SetOverride(TimePoint point) {
    mFixed = point;
    mOffset = Duration::zero();
}

void WallClock::Advance(Duration by) {
    if (mFixed)
        *mFixed += by;
    else
        mOffset += by;
}

void WallClock::ClearOverride() {
    mFixed.reset();
    mOffset = Duration::zero();
}

}  // namespace platform
