#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/WallClock.h"

namespace carline {

// The one source of "now" for the meta game. Everything the game stores
// about time is a stamp: whole seconds since 0001-01-01 00:00:00 of the
// device's local calendar (not Unix time), so records compare with plain
// integers. It reads the engine's WallClock, which tests, --clock and the
// automation `clock` command can pin or shift; with no engine it reads the
// system clock.
class DateTimeEx {
  public:
    using TimePoint = platform::WallClock::TimePoint;

    // The current local date-time; Get() is the same.
    static platform::LocalTime Now();
    static platform::LocalTime Get() { return Now(); }
    static int64_t NowTimeStamp();
    static TimePoint NowPoint();

    // Days from 0001-01-01 to the given proleptic Gregorian date.
    static int64_t DaysFromCivil(int year, int month, int day);
    // Stamp of the calendar fields (the time zone is already applied in them).
    static int64_t ToTimeStamp(const platform::LocalTime& local);
    static int64_t ToTimeStamp(TimePoint point) { return ToTimeStamp(platform::WallClock::ToLocal(point)); }
    // Calendar fields of a stamp; `point` and `utcOffsetSeconds` are left empty.
    static platform::LocalTime FromTimeStamp(int64_t stamp);
    // The moment at which the local clock shows these fields; nullopt when the
    // C library cannot place it.
    static std::optional<TimePoint> ToTimePoint(const platform::LocalTime& local);

    // year * 10000 + month * 100 + day, e.g. 20240307.
    static int DateCode(const platform::LocalTime& local) {
        return local.year * 10000 + local.month * 100 + local.day;
    }
    static int TodayDateCode() { return DateCode(Now()); }

    // The dates the clock may be set to: well inside what the system clock
    // can count, so that no conversion wraps and no wrapped stamp is stored.
    static constexpr int kFirstYear = 1971;
    static constexpr int kLastYear = 2199;
    static bool IsSafe(const platform::LocalTime& local) {
        return local.year >= kFirstYear && local.year <= kLastYear;
    }
    // `point` moved by `shift`, judged without forming the moved point (that
    // could overflow the clock's tick count itself).
    static bool IsSafe(TimePoint point, std::chrono::seconds shift = std::chrono::seconds(0));
    // "1971-01-01 00:00:00 to 2199-12-31 23:59:59", for messages.
    static std::string SafeRangeText();

    // Shifts `clock` so it shows `local` now; a running clock keeps running
    // from there, a pinned one stays pinned. False when `local` cannot be
    // placed or is outside the safe range.
    static bool MoveClockTo(platform::WallClock& clock, const platform::LocalTime& local);

    // "YYYY-MM-DD HH:MM:SS" with a real calendar date and time of day.
    static std::optional<platform::LocalTime> Parse(std::string_view text);
    static std::string Format(const platform::LocalTime& local);
};

}  // namespace carline
