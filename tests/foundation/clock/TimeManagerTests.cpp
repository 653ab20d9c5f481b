#include "foundation/clock/TimeManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClockFixture.h"
#include "flow/GlobalManager.h"
#include "foundation/clock/ClockRewind.h"
#include "foundation/save/PrefKeys.h"

namespace carline::test {
namespace {

class TimeManagerTest : public ClockTest {
  protected:
    // Start-up as the game does it: init, a date-change action, run.
    TimeManager& Start() {
        TimeManager& time = TimeManager::Instance();
        time.Init();
        time.RegisterDateChangeCallBack([this] { newDays.push_back(DateTimeEx::TodayDateCode()); });
        time.Run();
        return time;
    }
    // A later launch on the same stored preferences.
    TimeManager& Restart() {
        TimeManager::ResetInstance();
        return Start();
    }
    // One tick per second for `seconds` seconds.
    void TickSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            Advance(1);
            TimeManager::Instance().Tick();
        }
    }
    int StoredDay() const { return prefs->GetInt(PrefKeys::kFunctionTimer, 0); }

    std::vector<int> newDays;
};

TEST_F(TimeManagerTest, EventsFireOncePerSecondAtMostAndOnceEventsGo) {
    SetClock("2024-03-07 10:00:00");
    TimeManager& time = Start();
    const int64_t now = time.mNowStamp;
    std::vector<std::string> fired;
    time.AddTimeEvent([&] { fired.push_back("late-once"); }, now - 5, 0);
    time.AddTimeEvent([&] { fired.push_back("in-3"); }, 3);
    time.AddTimeEvent([&] { fired.push_back("periodic"); }, now - 180, 60);

    time.Tick();
    time.Tick();                                                            // same second: nothing more
    EXPECT_EQ(fired, (std::vector<std::string>{"periodic", "late-once"}));  // walked from the last added
    EXPECT_EQ(time.Events().size(), 2u);

    // The periodic one catches up one cycle per second until it is no longer due.
    fired.clear();
    TickSeconds(5);
    EXPECT_EQ(fired, (std::vector<std::string>{"periodic", "periodic", "periodic", "in-3"}));
    ASSERT_EQ(time.Events().size(), 1u);
    EXPECT_EQ(time.Events()[0].stamp, now + 60);

    fired.clear();
    TickSeconds(54);
    EXPECT_TRUE(fired.empty());
    TickSeconds(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"periodic"}));
}

TEST_F(TimeManagerTest, ActionsMayAddAndRemoveEventsDuringTheWalk) {
    SetClock("2024-03-07 10:00:00");
    TimeManager& time = Start();
    const int64_t now = time.mNowStamp;
    std::vector<std::string> fired;
    uint64_t victim = time.AddTimeEvent([&] { fired.push_back("victim"); }, now, 0);
    time.AddTimeEvent(
        [&] {
            fired.push_back("remover");
            time.RemoveTimeEvent(victim);
            time.AddTimeEvent([&] { fired.push_back("added"); }, now - 100, 0);
        },
        now, 0);

    time.Tick();
    EXPECT_EQ(fired, (std::vector<std::string>{"remover"}));
    TickSeconds(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"remover", "added"}));
    EXPECT_TRUE(time.Events().empty());

    // Nothing runs before Run().
    TimeManager::ResetInstance();
    TimeManager& idle = TimeManager::Instance();
    idle.Init();
    int runs = 0;
    idle.AddTimeEvent([&] { ++runs; }, 0);
    idle.Tick();
    EXPECT_EQ(runs, 0);
    idle.Run();
    idle.Tick();
    EXPECT_EQ(runs, 1);
}

TEST_F(TimeManagerTest, NewDayRunsOncePerCalendarDay) {
    const struct {
        int stored;
        const char* now;
        bool runs;
        int storedAfter;
    } cases[] = {
        {0, "2024-03-07 10:00:00", true, 20240307},          // fresh install: the first tick
        {20240307, "2024-03-07 10:00:00", false, 20240307},  // already refreshed today
        {20240307, "2024-03-08 00:00:00", true, 20240308},
        {20231231, "2024-01-01 09:00:00", true, 20240101},
        // Clock set back past a refreshed day: no refresh, and the later day
        // stays refreshed for when the clock comes forward again.
        {20240310, "2024-03-08 12:00:00", false, 20240310},
        {20240310, "2024-03-10 12:00:00", false, 20240310},
        {20240310, "2024-03-11 08:00:00", true, 20240311},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        newDays.clear();
        prefs->SetInt(PrefKeys::kFunctionTimer, c.stored);
        SetClock(c.now);
        Restart().Tick();
        TickSeconds(3);
        EXPECT_EQ(newDays.size(), c.runs ? 1u : 0u);
        EXPECT_EQ(StoredDay(), c.storedAfter);
    }
}

TEST_F(TimeManagerTest, MidnightWhileRunningRefreshesOnceAndRestartsDoNotRepeatIt) {
    SetClock("2024-03-07 23:59:57");
    Start().Tick();
    EXPECT_EQ(newDays, (std::vector<int>{20240307}));

    // Every frame ticks; several frames fall within each second.
    for (int second = 0; second < 6; ++second) {
        Advance(1);
        for (int frame = 0; frame < 4; ++frame)
            TimeManager::Instance().Tick();
    }
    EXPECT_EQ(newDays, (std::vector<int>{20240307, 20240308}));

    // A relaunch the same day does not refresh again; the next day it does.
    Restart().Tick();
    EXPECT_EQ(newDays.size(), 2u);
    Advance(86400);
    Restart().Tick();
    EXPECT_EQ(newDays, (std::vector<int>{20240307, 20240308, 20240309}));
}

TEST_F(TimeManagerTest, ClockSetBackRebasesEventsAndTellsListeners) {
    SetClock("2024-03-07 10:00:00");
    TimeManager& time = Start();
    std::vector<int64_t> jumps;
    time.RegisterClockRewindCallBack([&](int64_t seconds) { jumps.push_back(seconds); });
    int once = 0, periodic = 0;
    time.AddTimeEvent([&] { ++once; }, 100);
    time.AddTimeEvent([&] { ++periodic; }, time.mNowStamp + 60, 60);
    time.Tick();
    TickSeconds(40);

    // An hour back: neither waits an extra hour, neither fires again early.
    Advance(-3600);
    time.Tick();
    EXPECT_EQ(jumps, (std::vector<int64_t>{3600}));
    EXPECT_EQ(once + periodic, 0);
    TickSeconds(19);
    EXPECT_EQ(periodic, 0);
    TickSeconds(1);  // 60 s of real waiting since the start
    EXPECT_EQ(periodic, 1);
    TickSeconds(40);  // 100 s
    EXPECT_EQ(once, 1);
    EXPECT_EQ(periodic, 1);
    TickSeconds(20);
    EXPECT_EQ(periodic, 2);
    TickSeconds(600);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(periodic, 12);
}

TEST_F(TimeManagerTest, ADayRefreshesOnceWhateverTheClockDoes) {
    SetClock("2024-03-07 10:00:00");
    Start().Tick();
    // The player peeks a week ahead, then sets the clock back to today.
    Advance(7 * 86400);
    TickSeconds(1);
    Advance(-7 * 86400);
    TickSeconds(1);
    EXPECT_EQ(newDays, (std::vector<int>{20240307, 20240314}));
    EXPECT_EQ(StoredDay(), 20240314);

    // No day up to the one already refreshed refreshes (again); the next does.
    Advance(86400);
    TickSeconds(1);
    Advance(6 * 86400);
    TickSeconds(1);
    EXPECT_EQ(newDays, (std::vector<int>{20240307, 20240314}));
    Advance(86400);
    TickSeconds(1);
    EXPECT_EQ(newDays, (std::vector<int>{20240307, 20240314, 20240315}));
}

TEST_F(TimeManagerTest, ClockSetBackWhileClosedIsReportedOnTheFirstTick) {
    SetClock("2024-03-07 10:00:00");
    Start().Tick();
    TickSeconds(TimeManager::kLastStampSaveInterval * 3);

    // Closed; the clock goes two hours back before the next launch.
    SetClock("2024-03-07 08:01:30");
    TimeManager& time = Restart();
    EXPECT_EQ(time.StartupRewind(), 7200);
    std::vector<int64_t> jumps;
    time.RegisterClockRewindCallBack([&](int64_t seconds) { jumps.push_back(seconds); });
    time.Tick();
    time.Tick();
    EXPECT_EQ(jumps, (std::vector<int64_t>{7200}));

    // A launch with the clock ahead reports nothing.
    Advance(3 * 3600);
    EXPECT_EQ(Restart().StartupRewind(), 0);
}

TEST(ClockRewindTest, MeasuresRebasesAndClamps) {
    EXPECT_EQ(ClockRewind::Measure(1000, 400), 600);
    EXPECT_EQ(ClockRewind::Measure(400, 1000), 0);
    EXPECT_EQ(ClockRewind::Rebase(5000, 600), 4400);
    EXPECT_EQ(ClockRewind::Rebase(5000, 0), 5000);
    // A regeneration point is at most one period (300 s) away.
    EXPECT_EQ(ClockRewind::ClampAhead(1000 + 3900, 1000, 300), 1300);
    EXPECT_EQ(ClockRewind::ClampAhead(1000 + 120, 1000, 300), 1120);
}

TEST_F(TimeManagerTest, TheGlobalManagerTicksTheClockEveryFrame) {
    SetClock("2024-03-07 23:59:59");
    TimeManager& time = Start();
    int fired = 0;
    time.AddTimeEvent([&] { ++fired; }, 1);
    engine->RunFrames(3);
    EXPECT_EQ(newDays, (std::vector<int>{20240307}));
    EXPECT_EQ(fired, 0);
    Advance(1);
    engine->RunFrames(3);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(newDays, (std::vector<int>{20240307, 20240308}));
    EXPECT_NE(GlobalManager::TryInstance(), nullptr);
}

}  // namespace
}  // namespace carline::test
