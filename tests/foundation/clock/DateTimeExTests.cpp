/*
 * Checks the conversions between local date-times, second stamps, day codes and text. The table
 * tests need no engine, while the last test pins the ClockTest clock and reads the current time
 * through it.
 */
#include "foundation/clock/DateTimeEx.h"

#include <gtest/gtest.h>

#include "ClockFixture.h"

namespace carline::test {
namespace {

// Holds the six fields that the tables spell out and compares them as a whole. The weekday is not
// among them, so it is checked separately.
struct Fields {
    int year, month, day, hour, minute, second;
    bool operator==(const Fields&) const = default;
};

Fields FieldsOf(const platform::LocalTime& t) {
    return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}

// The weekday is left unset, so a conversion from this value has to work from the six fields
// alone.
platform::LocalTime Make(const Fields& f) {
    platform::LocalTime t;
    t.year = f.year;
    t.month = f.month;
    t.day = f.day;
    t.hour = f.hour;
    t.minute = f.minute;
    t.second = f.second;
    return t;
}

// GoogleTest finds this by argument-dependent lookup and prints a readable date when a comparison
// fails.
void PrintTo(const Fields& f, std::ostream* os) {
    *os << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute << ":" << f.second;
}

// Expected stamps are (days between 0001-01-01 and the date) * 86400 plus the
// time of day, the day counts worked out separately from the proleptic
// Gregorian calendar.
TEST(DateTimeExTest, StampsCountSecondsFromYearOneAndConvertBack) {
    // For example, 0001-03-01 is 31 + 28 = 59 days on, and 59 * 86400 = 5097600. Weekdays count
    // Monday as 1, so three days past a whole number of weeks gives 4, a Thursday.
    const struct {
        Fields local;
        int64_t stamp;
        int weekday;
    } cases[] = {
        {{1, 1, 1, 0, 0, 0}, 0, 1},
        {{1, 3, 1, 0, 0, 0}, 5097600, 4},
        {{1970, 1, 1, 0, 0, 0}, 62135596800, 4},
        {{2000, 2, 29, 12, 0, 0}, 63087379200 + 43200, 2},
        {{2024, 3, 7, 0, 0, 0}, 63845366400, 4},
        {{2024, 3, 7, 23, 59, 59}, 63845366400 + 86399, 4},
        {{2100, 3, 1, 0, 0, 1}, 66243139200 + 1, 1},
        {{9999, 12, 31, 0, 0, 0}, 315537811200, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateTimeEx::ToTimeStamp(Make(c.local)), c.stamp);
        // Converts the expected stamp, not the computed one, so an error in one direction does not
        // hide or cause one in the other.
        const platform::LocalTime back = DateTimeEx::FromTimeStamp(c.stamp);
        EXPECT_EQ(FieldsOf(back), c.local);
        EXPECT_EQ(back.weekday, c.weekday);
    }
    EXPECT_EQ(DateTimeEx::DateCode(Make({2024, 3, 7, 10, 0, 0})), 20240307);
}

TEST(DateTimeExTest, ParseAcceptsOnlyRealDateTimes) {
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"2024-02-29 23:59:59", true},  {"2023-02-29 00:00:00", false}, {"2024-04-31 00:00:00", false},
        {"2024-13-01 00:00:00", false}, {"2024-03-07 24:00:00", false}, {"2024-03-07 10:60:00", false},
        {"2024-3-07 10:00:00", false},  {"2024-03-07T10:00:00", false}, {"2024-03-07 10:00:00x", false},
        {"0000-01-01 00:00:00", false}, {"+024-03-07 10:00:00", false}, {"", false},
    };
    for (const auto& c : cases) {
        auto parsed = DateTimeEx::Parse(c.text);
        EXPECT_EQ(parsed.has_value(), c.ok) << c.text;
        if (parsed) {
            // Formatting must give back the very same text, so a field parsed into the wrong place
            // would show up here.
            EXPECT_EQ(DateTimeEx::Format(*parsed), c.text);
        }
    }
}

TEST_F(ClockTest, NowFollowsTheEngineClockInLocalTime) {
    SetClock("2024-03-07 23:59:58");
    EXPECT_EQ(DateTimeEx::NowTimeStamp(), 63845366400 + 86398);
    EXPECT_EQ(DateTimeEx::TodayDateCode(), 20240307);
    EXPECT_EQ(DateTimeEx::Format(DateTimeEx::Get()), "2024-03-07 23:59:58");

    // 86398 + 3 = 86401, one second into the next day, so the day code must change as well.
    Advance(3);
    EXPECT_EQ(DateTimeEx::NowTimeStamp(), 63845366400 + 86401);
    EXPECT_EQ(DateTimeEx::TodayDateCode(), 20240308);

    // A pinned moment maps back to the same wall-clock fields.
    auto local = DateTimeEx::Parse("2025-07-01 08:30:00");
    // Stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(local);
    auto point = DateTimeEx::ToTimePoint(*local);
    ASSERT_TRUE(point);
    EXPECT_EQ(DateTimeEx::Format(platform::WallClock::ToLocal(*point)), "2025-07-01 08:30:00");
}

}  // namespace
}  // namespace carline::test
