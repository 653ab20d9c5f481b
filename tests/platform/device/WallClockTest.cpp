/*
 * Checks that the wall clock can be pinned to a moment, shifted and released again, and that its
 * local calendar fields match the point in time they came from. Expected values are written as
 * local dates and converted by mktime, so no particular time zone is assumed.
 */
#include "platform/device/WallClock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace platform {
namespace {

using namespace std::chrono_literals;

// A moment given in local calendar time, as the player's device shows it.
WallClock::TimePoint Local(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so December 2024 becomes 124 and 11.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // Lets mktime decide whether summer time applies. A zero would claim standard time and could
    // shift a summer date by an hour.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

struct Fields {
    int year, month, day, hour, minute, second;
    bool operator==(const Fields&) const = default;
};

Fields FieldsOf(const LocalTime& t) {
    return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}

// GoogleTest finds this through argument-dependent lookup and prints a readable date when a
// comparison fails.
void PrintTo(const Fields& f, std::ostream* os) {
    *os << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute << ":" << f.second;
}

TEST(WallClockTest, OverrideHoldsAndAdvancesAcrossCalendarBoundaries) {
    // Weekdays count from Sunday as 0, so Wednesday, 1 January 2025, is 3. The February cases
    // cover a leap year, which has a 29th, and an ordinary one, which goes on to 1 March.
    const struct {
        Fields start;
        std::chrono::seconds advance;
        Fields expected;
        int weekday;
    } cases[] = {
        {{2024, 12, 31, 23, 59, 30}, 45s, {2025, 1, 1, 0, 0, 15}, 3},
        {{2024, 2, 28, 23, 0, 0}, 2h, {2024, 2, 29, 1, 0, 0}, 4},
        {{2023, 2, 28, 23, 0, 0}, 2h, {2023, 3, 1, 1, 0, 0}, 3},
        {{2025, 3, 1, 0, 0, 5}, -10s, {2025, 2, 28, 23, 59, 55}, 5},
    };
    for (const auto& c : cases) {
        WallClock clock;
        const auto& s = c.start;
        clock.SetOverride(Local(s.year, s.month, s.day, s.hour, s.minute, s.second));
        EXPECT_EQ(FieldsOf(clock.NowLocal()), s);
        clock.Advance(c.advance);
        const LocalTime now = clock.NowLocal();
        EXPECT_EQ(FieldsOf(now), c.expected);
        EXPECT_EQ(now.weekday, c.weekday);
        // Exact equality works because an overridden clock stands still between the two readings.
        EXPECT_EQ(now.point, clock.Now());
    }
}

TEST(WallClockTest, FractionalSecondsDoNotRoundIntoTheNextDay) {
    // Rounding to the nearest second would give 1 July, 00:00:00, so the fraction has to be cut
    // off.
    const LocalTime t = WallClock::ToLocal(Local(2024, 6, 30, 23, 59, 59) + 999ms);
    EXPECT_EQ(FieldsOf(t), (Fields{2024, 6, 30, 23, 59, 59}));
}

TEST(WallClockTest, AdvanceWithoutOverrideShiftsTheRunningClock) {
    WallClock clock;
    EXPECT_FALSE(clock.IsOverridden());
    clock.Advance(24h);
    const auto shifted = clock.Now() - std::chrono::system_clock::now();
    // The slack covers the time between the two clock readings.
    EXPECT_NEAR(std::chrono::duration<double>(shifted).count(), 86400.0, 5.0);
    EXPECT_TRUE(clock.IsOverridden());

    clock.SetOverride(Local(2030, 1, 1, 12, 0, 0));
    clock.ClearOverride();
    EXPECT_FALSE(clock.IsOverridden());
    // Both the fixed moment and the earlier 24-hour shift must be gone, or the difference would be
    // far from zero.
    EXPECT_NEAR(std::chrono::duration<double>(clock.Now() - std::chrono::system_clock::now()).count(), 0.0,
                5.0);
}

}  // namespace
}  // namespace platform
