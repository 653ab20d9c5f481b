/*
 * Drives timers through the shared TimerManager with ticks of a chosen length and counts what
 * their handlers do. A new timer waits as pending and joins the running ones at the next tick,
 * which adds its time and may fire it. Finished timers are disposed and leave the running count.
 * The tests cover repeat counts, carried time, order, adding from inside a handler, and the log
 * line for a timer destroyed without Dispose().
 */
#include <string>
#include <vector>

#include "LevelCoreFixture.h"

namespace carline::test {

using TimerManagerTest = LevelCoreTest;

TEST_F(TimerManagerTest, OneShotFiresOnceInTheTickThatReachesItsDuration) {
    int fired = 0;
    TimerManager::Instance().AddTimer(0.6f, false, 0, [&](std::vector<std::any>) { ++fired; });
    TickTimers(1, 0.3f);
    EXPECT_EQ(fired, 0);
    TickTimers(1, 0.3f);  // 0.3 + 0.3 is exactly 0.6
    EXPECT_EQ(fired, 1);
    // Ten further ticks would expose a one-shot timer that starts over.
    TickTimers(10, 0.3f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(TimerManager::Instance().RunningCount(), 0u);
}

TEST_F(TimerManagerTest, HandlerGetsACopyOfTheArguments) {
    std::vector<int> seen;
    TimerManager::Instance().AddTimer(0.1f, true, 2,
                                      [&](std::vector<std::any> p) {
                                          seen.push_back(std::any_cast<int>(p[0]));
                                          p[0] = 99;  // must not leak into the next firing
                                      },
                                      {5});
    // Three ticks for a repeat count of 2: the third must add nothing, so two entries remain.
    TickTimers(3, 0.1f);
    EXPECT_EQ(seen, (std::vector<int>{5, 5}));
}

TEST_F(TimerManagerTest, RepeatCountsAndCarriedRemainder) {
    int three = 0, endless = 0, fast = 0;
    auto& tm = TimerManager::Instance();
    auto tThree = tm.AddTimer(0.1f, true, 3, [&](std::vector<std::any>) { ++three; });
    auto tEndless = tm.AddTimer(0.1f, true, -1, [&](std::vector<std::any>) { ++endless; });
    // A tick spanning several periods fires once and carries the rest.
    auto tFast = tm.AddTimer(0.1f, true, -1, [&](std::vector<std::any>) { ++fast; });
    TickTimers(1, 0.35f);
    EXPECT_EQ(fast, 1);
    // 0.35 - 0.1 leaves 0.25, which is more than two further periods, yet they wait for later
    // ticks.
    EXPECT_NEAR(tFast->mCurTime, 0.25f, 1e-5f);
    TickTimers(99, 0.35f);
    EXPECT_EQ(three, 3);
    EXPECT_TRUE(tThree->IsDisposed());
    // One firing per tick gives 1 + 99 = 100, although the 35 seconds hold 350 periods. A count of
    // -1 never runs out, so both endless timers are still running below.
    EXPECT_EQ(endless, 100);
    EXPECT_FALSE(tEndless->IsDisposed());
    EXPECT_EQ(tm.RunningCount(), 2u);
}

TEST_F(TimerManagerTest, TimersOfOneFrameFireInOrderOfAdding) {
    std::string order;
    auto& tm = TimerManager::Instance();
    tm.AddTimer(0.5f, false, 0, [&](std::vector<std::any>) { order += "a"; });
    tm.AddTimer(0.2f, false, 0, [&](std::vector<std::any>) { order += "b"; });
    tm.AddTimer(0.5f, false, 0, [&](std::vector<std::any>) { order += "c"; });
    // One second passes all three durations at once. "b" has the shortest but still comes second,
    // so the duration does not decide the order.
    TickTimers(1, 1.f);
    EXPECT_EQ(order, "abc");
}

TEST_F(TimerManagerTest, TimerAddedByAHandlerStartsNextFrame) {
    auto& tm = TimerManager::Instance();
    int inner = 0;
    tm.AddTimer(0.1f, false, 0, [&](std::vector<std::any>) {
        tm.AddTimer(0.f, false, 0, [&](std::vector<std::any>) { ++inner; });
    });
    TickTimers(1, 0.1f);
    // The inner timer has no duration, so it would have fired already had it joined the tick that
    // added it.
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(tm.PendingCount(), 1u);
    TickTimers(1, 0.1f);
    EXPECT_EQ(inner, 1);
}

TEST_F(TimerManagerTest, DestroyDropsRunningAndPendingTimersWithoutFiring) {
    auto& tm = TimerManager::Instance();
    int fired = 0;
    auto running = tm.AddTimer(0.5f, false, 0, [&](std::vector<std::any>) { ++fired; });
    TickTimers(1, 0.1f);
    // Added after the tick, so it is still pending when Destroy() runs, while the first timer is
    // already running.
    auto pending = tm.AddTimer(0.f, false, 0, [&](std::vector<std::any>) { ++fired; });
    tm.Destroy();
    EXPECT_TRUE(running->IsDisposed());
    EXPECT_TRUE(pending->IsDisposed());
    TickTimers(5, 1.f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(CountLogs("was never released"), 0);
}

TEST_F(TimerManagerTest, TimerWithoutHandlerNeverFinishes) {
    auto t = TimerManager::Instance().AddTimer(0.1f, false, 0, nullptr);
    TickTimers(5, 1.f);
    EXPECT_FALSE(t->IsDisposed());
    EXPECT_EQ(TimerManager::Instance().RunningCount(), 1u);
}

TEST_F(TimerManagerTest, UndisposedObjectReportsALeak) {
    { Timer t(1.f, false, 0, nullptr, {}); }
    EXPECT_EQ(CountLogs("memory: Timer \"\" was never released"), 1);
    {
        Timer t(1.f, false, 0, nullptr, {});
        t.Dispose();
        t.Dispose();
    }
    // Still the one line from the first block: a disposed timer adds none, and a second Dispose()
    // does no harm.
    EXPECT_EQ(CountLogs("was never released"), 1);
}

}  // namespace carline::test
