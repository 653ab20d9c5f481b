/*
 * Checks the game clock as set from outside: first the --clock option on its own, then the
 * automation's clock command in a game started with that option. The command tests change the
 * time, step frames so that TimeManager notices it, and read the result from the reply, a day
 * counter and the stored FunctionTimer value. TimeManager needs Init and Run before those steps
 * can refresh a day.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../devtools/automation/AutomationFixture.h"
#include "foundation/clock/DateTimeEx.h"
#include "foundation/clock/TimeManager.h"

namespace carline::test {
namespace {

TEST(ClockOptionTest, ClockOptionTakesOneRealLocalDateTime) {
    const struct {
        std::vector<std::string> args;
        bool ok;
    } cases[] = {
        {{"--clock", "2024-03-07 23:59:58"}, true},
        {{"--clock", "2024-02-30 10:00:00"}, false},
        {{"--clock", "2024-03-07"}, false},
        // Dates the clock cannot count: refused rather than wrapped.
        {{"--clock", "9999-12-31 23:59:59"}, false},
        {{"--clock", "0001-01-01 00:00:00"}, false},
        {{"--clock", "1970-06-01 00:00:00"}, false},
        {{"--clock", "1971-01-01 00:00:00"}, true},
        {{"--clock", "2199-12-31 23:59:59"}, true},
        {{"--clock"}, false},
    };
    for (const auto& c : cases) {
        const CommandLine line = CommandLine::Parse(c.args);
        EXPECT_EQ(line.error.empty(), c.ok) << c.args.back();
        // The value is read only for accepted cases, because the last row has no args[1].
        if (c.ok) {
            EXPECT_EQ(line.clock, c.args[1]);
        }
    }
}

// A game started with --clock just before midnight, driven by the automation.
class ClockCommandTest : public AutomationTest {
  public:
    std::vector<std::string> ExtraOptions() const override { return {"--clock", "2024-03-07 23:59:50"}; }
    // Reads the engine's preference store directly, so the tests see what was saved and not what
    // TimeManager holds in memory.
    int StoredDay() {
        return host->GetEngine().GetService<platform::PreferenceStore>()->GetInt("FunctionTimer");
    }
};

TEST_F(ClockCommandTest, StartsAtTheGivenTimeAndSetsOrAdvancesIt) {
    // The clock runs on from the given time.
    const int64_t start = 63845366400 + 86390;
    // Advancing by zero leaves the time alone and serves as a way to read the clock.
    platform::Json now = Ok({{"cmd", "clock"}, {"advance", 0}});
    EXPECT_GE(now["stamp"].get<int64_t>(), start);
    // Real time passes between launch and request, so a few seconds of slack are allowed. The
    // start is 23:59:50, so even the upper bound, 23:59:55, is still on 7 March.
    EXPECT_LT(now["stamp"].get<int64_t>(), start + 5);
    EXPECT_EQ(now["date_code"], 20240307);

    int days = 0;
    TimeManager::Instance().Init();
    TimeManager::Instance().RegisterDateChangeCallBack([&] { ++days; });
    TimeManager::Instance().Run();
    Ok({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(days, 1);
    EXPECT_EQ(State()["clock"]["running"], true);
    EXPECT_EQ(StoredDay(), 20240307);

    now = Ok({{"cmd", "clock"}, {"set", "2024-03-07 23:59:59"}});
    EXPECT_EQ(now["local"].get<std::string>().substr(0, 17), "2024-03-07 23:59:");
    // 86390 + 9 = 86399 seconds into the day, which is 23:59:59.
    EXPECT_EQ(now["stamp"], start + 9);
    // Two seconds after 23:59:59 is 00:00:01 on 8 March, so the next step must refresh a second
    // day.
    now = Ok({{"cmd", "clock"}, {"advance", 2}});
    EXPECT_EQ(now["local"].get<std::string>().substr(0, 11), "2024-03-08 ");
    Ok({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(days, 2);
    EXPECT_EQ(StoredDay(), 20240308);

    // Back a day: no refresh for the earlier day.
    Ok({{"cmd", "clock"}, {"advance", -86400}});
    Ok({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(days, 2);
    // Forward again: the day that refreshed does not refresh twice.
    Ok({{"cmd", "clock"}, {"advance", 86400}});
    Ok({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(days, 2);
    EXPECT_EQ(StoredDay(), 20240308);

    // In turn: neither set nor advance, both at once, text that is no date, and an advance too
    // large to accept. The default of true makes a reply without an "ok" field fail the check too.
    for (const platform::Json& bad :
         {platform::Json{{"cmd", "clock"}},
          platform::Json{{"cmd", "clock"}, {"set", "2024-03-07 10:00:00"}, {"advance", 1}},
          platform::Json{{"cmd", "clock"}, {"set", "tomorrow"}},
          platform::Json{{"cmd", "clock"}, {"advance", 1e12}}})
        EXPECT_FALSE(Send(bad).value("ok", true)) << platform::WriteJson(bad);
}

TEST_F(ClockCommandTest, DatesOutsideTheSafeRangeAreRefusedAndNothingWraps) {
    const int64_t before = Ok({{"cmd", "clock"}, {"advance", 0}})["stamp"].get<int64_t>();
    // The last date is one second past 2199-12-31 23:59:59, the latest time the option test
    // accepts.
    for (const char* date : {"9999-12-31 23:59:59", "0001-01-01 00:00:00", "2200-01-01 00:00:00"}) {
        const platform::Json reply = Send({{"cmd", "clock"}, {"set", date}});
        EXPECT_FALSE(reply.value("ok", true)) << date;
        EXPECT_NE(platform::WriteJson(reply).find("outside the dates the game can keep"), std::string::npos)
            << platform::WriteJson(reply);
    }
    // From the last safe year, a century on would pass the end of what the clock can count.
    Ok({{"cmd", "clock"}, {"set", "2199-06-01 12:00:00"}});
    // The factors are doubles because 90 * 366 * 86400 = 2846016000 does not fit in a 32-bit int.
    // From mid-2199 this lands near 2289, and the -240 below lands near 1958, before the 1971 date
    // the option accepts.
    EXPECT_FALSE(Send({{"cmd", "clock"}, {"advance", 90.0 * 366 * 86400}}).value("ok", true));
    EXPECT_FALSE(Send({{"cmd", "clock"}, {"advance", -240.0 * 366 * 86400}}).value("ok", true));
    // Both refused advances must leave the clock where the last accepted set put it.
    const platform::Json now = Ok({{"cmd", "clock"}, {"advance", 0}});
    EXPECT_EQ(now["local"].get<std::string>().substr(0, 10), "2199-06-01");
    EXPECT_GT(now["stamp"].get<int64_t>(), before);

    TimeManager::Instance().Init();
    TimeManager::Instance().Run();
    Ok({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(StoredDay(), 21990601);
}

}  // namespace
}  // namespace carline::test
