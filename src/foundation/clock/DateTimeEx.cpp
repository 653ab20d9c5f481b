/*
 * Converts between clock points, local calendar fields and stamps counted in whole seconds from
 * 0001-01-01. A reading starts at NowPoint, becomes local fields in Now and a stamp in
 * NowTimeStamp, so stamps follow the local calendar. DaysFromCivil and FromTimeStamp are inverses
 * and must change together: both count in 400-year blocks of years that begin in March. Parse and
 * MoveClockTo check their input before any result is returned or any clock is moved.
 */
#include "foundation/clock/DateTimeEx.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>

#include "foundation/core/GameContext.h"
#include "platform/core/Engine.h"

namespace carline {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` indexes the table and must be 1 to 12; Parse tests it before calling.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Floors toward minus infinity so stamps before 0001-01-01 still split correctly.
int64_t FloorDiv(int64_t a, int64_t b) {
    // Division alone truncates toward zero: -1 / 86400 is 0 with a remainder, and as the signs
    // differ 1 is taken off, giving day -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool ReadNumber(std::string_view text, size_t at, size_t digits, int& out) {
    if (at + digits > text.size()) return false;
    // Checking each character first refuses a minus sign, which from_chars would accept, and a
    // number that ends early.
    for (size_t i = at; i < at + digits; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return std::from_chars(text.data() + at, text.data() + at + digits, out).ec == std::errc{};
}

}  // namespace

// Falls back to the system clock both when there is no engine and when the engine offers no
// WallClock.
DateTimeEx::TimePoint DateTimeEx::NowPoint() {
    if (platform::Engine* engine = GameContext::TryEngine())
        if (auto* clock = engine->GetService<platform::WallClock>()) return clock->Now();
    return std::chrono::system_clock::now();
}

platform::LocalTime DateTimeEx::Now() {
    return platform::WallClock::ToLocal(NowPoint());
}

int64_t DateTimeEx::NowTimeStamp() {
    return ToTimeStamp(Now());
}

int64_t DateTimeEx::DaysFromCivil(int year, int month, int day) {
    // Shift the year to start in March so the leap day is the last day of it.
    const int64_t y = int64_t(year) - (month <= 2 ? 1 : 0);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // March becomes 0 and February 11.
    const int64_t mp = (month + 9) % 12;
    // (153 * mp + 2) / 5 is the number of days before month mp: 0 for March, 31 for April, 61 for
    // May.
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    // For 2024-03-07, era is 5, yoe 24 and doy 6, so doe is 8760 + 6 - 0 + 6 = 8772 and the result
    // 730485 + 8772 - 306 = 738951.
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 0000-03-01 is day 0 of this count; 0001-01-01 is 306 days later.
    return era * 146097 + doe - 306;
}

int64_t DateTimeEx::ToTimeStamp(const platform::LocalTime& local) {
    return DaysFromCivil(local.year, local.month, local.day) * kSecondsPerDay + local.hour * 3600 +
           local.minute * 60 + local.second;
}

platform::LocalTime DateTimeEx::FromTimeStamp(int64_t stamp) {
    // Flooring keeps secs within 0 to 86399: stamp -1 gives day -1 and 86399 seconds, which is
    // 23:59:59.
    const int64_t days = FloorDiv(stamp, kSecondsPerDay);
    const int64_t secs = stamp - days * kSecondsPerDay;
    // Inverse of DaysFromCivil, on the count that starts at 0000-03-01.
    const int64_t z = days + 306;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. On the last day of a block, doe 146096, this
    // is 145999 / 365 = 399; without the last term it would be 400, a year too far.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Undoes the month formula: day 30 gives 152 / 153 = 0, still March, and day 31 gives 157 /
    // 153 = 1, April.
    const int64_t mp = (5 * doy + 2) / 153;
    platform::LocalTime t;
    t.day = int(doy - (153 * mp + 2) / 5 + 1);
    t.month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    t.year = int(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
    t.hour = int(secs / 3600);
    t.minute = int(secs / 60 % 60);
    t.second = int(secs % 60);
    // 0001-01-01 was a Monday.
    t.weekday = int((days % 7 + 7 + 1) % 7);
    return t;
}

std::optional<DateTimeEx::TimePoint> DateTimeEx::ToTimePoint(const platform::LocalTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;  // let the C library decide daylight saving
    const std::time_t t = std::mktime(&tm);
    if (t == std::time_t(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(t);
}

bool DateTimeEx::IsSafe(TimePoint point, std::chrono::seconds shift) {
    // Counted in whole seconds so that a point near the end of what the
    // clock's own tick can hold is judged without overflowing; a day of
    // margin on each side covers every time zone.
    const int64_t seconds =
        std::chrono::duration_cast<std::chrono::seconds>(point.time_since_epoch()).count() + shift.count();
    const int64_t epoch = DaysFromCivil(1970, 1, 1);
    // Both bounds are in Unix seconds, pulled in by the day of margin: from 1971-01-02 00:00:00 up
    // to, but not including, 2199-12-31 00:00:00.
    const int64_t first = (DaysFromCivil(kFirstYear, 1, 1) - epoch + 1) * kSecondsPerDay;
    const int64_t last = (DaysFromCivil(kLastYear + 1, 1, 1) - epoch - 1) * kSecondsPerDay;
    return seconds >= first && seconds < last;
}

std::string DateTimeEx::SafeRangeText() {
    return fmt::format("{}-01-01 00:00:00 to {}-12-31 23:59:59", kFirstYear, kLastYear);
}

bool DateTimeEx::MoveClockTo(platform::WallClock& clock, const platform::LocalTime& local) {
    if (!IsSafe(local)) return false;
    const std::optional<TimePoint> target = ToTimePoint(local);
    if (!target) return false;
    // The shift is relative and may be negative; both failure returns come before it and leave the
    // clock untouched.
    clock.Advance(*target - clock.Now());
    return true;
}

std::optional<platform::LocalTime> DateTimeEx::Parse(std::string_view text) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    platform::LocalTime t;
    if (!ReadNumber(text, 0, 4, t.year) || !ReadNumber(text, 5, 2, t.month) ||
        !ReadNumber(text, 8, 2, t.day) || !ReadNumber(text, 11, 2, t.hour) ||
        !ReadNumber(text, 14, 2, t.minute) || !ReadNumber(text, 17, 2, t.second))
        return std::nullopt;
    // The month test must stand before DaysInMonth. Hour, minute and second need no lower bound
    // because ReadNumber takes digits only.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    // The text carries no weekday, so it is derived by a round trip through the stamp.
    t.weekday = FromTimeStamp(ToTimeStamp(t)).weekday;
    return t;
}

std::string DateTimeEx::Format(const platform::LocalTime& t) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute,
                       t.second);
}

}  // namespace carline
