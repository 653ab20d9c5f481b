#pragma once

#include <chrono>
#include <optional>

namespace platform {

// A moment broken down into the device's local calendar time.
struct LocalTime {
    int year = 0;
    int month = 0;  // 1-12
    int day = 0;    // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;            // 0 = Sunday
    long utcOffsetSeconds = 0;  // local time minus UTC, daylight saving included
    std::chrono::system_clock::time_point point;
};

// The wall clock in local time. Tests and automation can pin it to a moment,
// or shift it, to exercise daily refreshes and timers without waiting.
class WallClock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Duration = std::chrono::system_clock::duration;

    TimePoint Now() const;
    LocalTime NowLocal() const { return ToLocal(Now()); }
    static LocalTime ToLocal(TimePoint point);

    // Stops the clock at `point`; Advance moves it from there.
    void SetOverride(TimePoint point);
    // Moves the clock; without an override the real clock keeps running, shifted.
    void Advance(Duration by);
    void ClearOverride();
    bool IsOverridden() const { return mFixed.has_value() || mOffset != Duration::zero(); }

  private:
    std::optional<TimePoint> mFixed;
    Duration mOffset = Duration::zero();
};

}  // namespace platform
