#include <gtest/gtest.h>

#include <memory>

#include "../foundation/clock/ClockFixture.h"
#include "economy/energy/EnergyCpt.h"
#include "economy/energy/EnergyHelper.h"
#include "economy/items/PlayerHelper.h"
#include "foundation/clock/TimeManager.h"
#include "foundation/data/Constant.h"
#include "foundation/save/StorageEnergy.h"
#include "foundation/save/StorageManager.h"

namespace carline::test {
namespace {

// Energy over the shipped tables (limit 5, 600 s a point, energy costs from
// level 10 on) with a pinned clock. Restart() keeps the preference store and
// starts every manager again, as a relaunch of the game does.
class EnergyTest : public ClockTest {
  protected:
    static constexpr int kLimit = 5;
    static constexpr int kPeriod = 600;

    void SetUp() override {
        ClockTest::SetUp();
        SetClock("2024-03-07 12:00:00");
        Launch();
        PlayerHelper::SetMaxPassLevelNoEvent(20);
    }
    void TearDown() override {
        helper.reset();
        ClockTest::TearDown();
    }
    void Launch() {
        ASSERT_TRUE(Constant::Instance().Init());
        TimeManager::Instance().Init();
        TimeManager::Instance().Run();
        helper = std::make_unique<EnergyHelper>();
    }
    void Restart() {
        helper.reset();
        ResetGameSingletons();
        Launch();
    }
    // Moves the clock and lets the process clock run its due events.
    void Pass(int64_t seconds) {
        Advance(seconds);
        TimeManager::Instance().Tick();
    }
    StorageEnergy& Record() { return StorageManager::Instance().LoadData<StorageEnergy>(); }
    int64_t Now() const { return DateTimeEx::NowTimeStamp(); }
    int PendingEvents() const {
        int n = 0;
        for (const auto& e : TimeManager::Instance().Events())
            if (!e.removed) ++n;
        return n;
    }

    std::unique_ptr<EnergyHelper> helper;
};

TEST_F(EnergyTest, AFreshInstallIsFullAndASpentPointComesBackAfterOnePeriod) {
    EXPECT_EQ(helper->CurrentCount(), kLimit);
    EXPECT_TRUE(helper->IsFull());
    EXPECT_EQ(helper->recoverTime, kPeriod);
    EXPECT_EQ(PendingEvents(), 0);

    EnergyHelper::CostEnergy(1);
    EXPECT_EQ(helper->CurrentCount(), 4);
    EXPECT_EQ(Record().EnergyRecoverStamp, Now() + kPeriod);
    EXPECT_EQ(helper->RecoverTime(), kPeriod);

    Pass(kPeriod - 1);
    EXPECT_EQ(helper->CurrentCount(), 4);
    Pass(1);
    EXPECT_EQ(helper->CurrentCount(), kLimit);
    EXPECT_EQ(PendingEvents(), 0);  // full: no further timer
    Pass(kPeriod * 3);
    EXPECT_EQ(helper->CurrentCount(), kLimit);
}

TEST_F(EnergyTest, SpendingAndGainingFollowTheLimits) {
    EnergyHelper::CostEnergy(9);
    EXPECT_EQ(helper->CurrentCount(), 0);  // never below 0
    EXPECT_FALSE(EnergyHelper::IsEnough());

    EnergyHelper::AddEnergyByObtain(12);
    EXPECT_EQ(helper->CurrentCount(), 12);  // bought energy passes the regeneration limit
    const int64_t stamp = Record().EnergyRecoverStamp;
    EnergyHelper::CostEnergy(1);
    EXPECT_EQ(helper->CurrentCount(), 11);
    EXPECT_EQ(Record().EnergyRecoverStamp, stamp);  // no timer above the limit
    Pass(kPeriod * 2);
    EXPECT_EQ(helper->CurrentCount(), 11);  // regeneration never lowers it

    EnergyHelper::AddEnergyByObtain(5000);
    EXPECT_EQ(helper->CurrentCount(), EnergyHelper::ownMaxCount);
}

// A point spent from full comes back a whole period later, however the tank
// was filled: by regeneration while running, at launch, or by a purchase
// while a point was on its way.
TEST_F(EnergyTest, ASpendingFromFullWaitsAWholePeriod) {
    for (const char* how : {"regenerated", "caught up at launch", "bought"}) {
        SCOPED_TRACE(how);
        EnergyHelper::CostEnergy(1);
        if (how == std::string("regenerated")) {
            Pass(kPeriod);
        } else if (how == std::string("bought")) {
            EnergyHelper::AddEnergyByObtain(1);
        } else {
            Advance(kPeriod);
            Restart();
            PlayerHelper::SetMaxPassLevelNoEvent(20);
        }
        ASSERT_EQ(helper->CurrentCount(), kLimit);
        Pass(kPeriod / 2);
        EnergyHelper::CostEnergy(1);
        EXPECT_EQ(helper->RecoverTime(), kPeriod);
        Pass(kPeriod - 1);
        EXPECT_EQ(helper->CurrentCount(), kLimit - 1);
        Pass(1);
        EXPECT_EQ(helper->CurrentCount(), kLimit);
    }
}

// A win gives back the point its start spent, once; a start that cost
// nothing (levels still free, or unlimited energy) gets nothing back.
TEST_F(EnergyTest, AWinReturnsOnlyThePointItsStartSpent) {
    EnergyHelper::CostLevelStart();
    EXPECT_EQ(helper->CurrentCount(), kLimit - 1);
    EnergyHelper::RefundLevelStart();
    EnergyHelper::RefundLevelStart();
    EXPECT_EQ(helper->CurrentCount(), kLimit);

    EnergyHelper::CostLevelStart();
    EnergyHelper::ForgetLevelStart();  // left for home, or replayed from the browser
    EnergyHelper::RefundLevelStart();
    EXPECT_EQ(helper->CurrentCount(), kLimit - 1);

    PlayerHelper::SetMaxPassLevelNoEvent(3);  // energy costs unlock at level 10
    for (int win = 0; win < 12; ++win) {
        EnergyHelper::CostLevelStart();
        EnergyHelper::RefundLevelStart();
    }
    EXPECT_EQ(helper->CurrentCount(), kLimit - 1);

    PlayerHelper::SetMaxPassLevelNoEvent(20);
    EnergyHelper::StartUnLimit(600);
    EnergyHelper::CostLevelStart();
    EnergyHelper::RefundLevelStart();
    EXPECT_EQ(helper->CurrentCount(), kLimit - 1);
}

TEST_F(EnergyTest, EnergyIsUnlimitedDuringAPeriodAndUntilCostsUnlock) {
    PlayerHelper::SetMaxPassLevelNoEvent(9);  // the unlock level is 10
    EXPECT_TRUE(helper->IsUnLimit());
    EnergyHelper::CostEnergy(1);
    EXPECT_EQ(helper->CurrentCount(), kLimit);

    PlayerHelper::SetMaxPassLevelNoEvent(10);
    EXPECT_FALSE(helper->IsUnLimit());
    EnergyHelper::StartUnLimit(600);
    Pass(0);
    EXPECT_TRUE(helper->IsUnLimit());
    EnergyHelper::StartUnLimit(3600);  // extends the running period
    EXPECT_EQ(helper->UnLimitDuration(), 4200);
    EnergyHelper::CostEnergy(3);
    EXPECT_EQ(helper->CurrentCount(), kLimit);
    Pass(4200);
    EXPECT_FALSE(helper->IsUnLimit());
    EXPECT_EQ(helper->UnLimitDuration(), 0);
    EnergyHelper::StartUnLimit(60);  // a new period starts from now
    EXPECT_EQ(helper->UnLimitDuration(), 60);
}

TEST_F(EnergyTest, PointsRegeneratedWhileClosedAreCreditedOnceAtLaunch) {
    struct Case {
        int64_t closedSeconds;  // after the next point was due
        int count;
        int expected;
        int64_t nextIn;  // seconds to the following point; 0 when full
    };
    const Case cases[] = {
        {0, 1, 2, kPeriod},           {kPeriod - 1, 1, 2, 1},
        {kPeriod, 1, 3, kPeriod},     {kPeriod * 2 + 100, 0, 3, kPeriod - 100},
        {kPeriod * 50, 2, kLimit, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closedSeconds);
        helper.reset();
        ResetGameSingletons();
        prefs->DeleteAll();
        SetClock("2024-03-07 12:00:00");
        Launch();
        PlayerHelper::SetMaxPassLevelNoEvent(20);
        Record().SetOwnEnergyCount(c.count);
        Record().SetEnergyRecoverStamp(Now() - c.closedSeconds);
        Restart();
        EXPECT_EQ(helper->CurrentCount(), c.expected);
        if (c.nextIn) {
            EXPECT_EQ(helper->RecoverTime(), c.nextIn);
            Pass(c.nextIn);
            EXPECT_EQ(helper->CurrentCount(), std::min(kLimit, c.expected + 1));
        }
        Restart();  // a second launch at the same moment grants nothing more
        EXPECT_EQ(helper->CurrentCount(), std::min(kLimit, c.expected + (c.nextIn ? 1 : 0)));
    }
}

TEST_F(EnergyTest, AClockSetBackWhileRunningNeitherGrantsTwiceNorFreezes) {
    EnergyHelper::CostEnergy(3);  // 2 left, next point in 600 s
    Pass(500);
    EXPECT_EQ(helper->RecoverTime(), 100);
    Pass(-3600);  // the player moves the clock back an hour
    EXPECT_EQ(helper->RecoverTime(), 100);
    Pass(99);
    EXPECT_EQ(helper->CurrentCount(), 2);
    Pass(1);
    EXPECT_EQ(helper->CurrentCount(), 3);
    Pass(3600);  // ... and forward again: the hour is real time for nobody
    EXPECT_EQ(helper->CurrentCount(), kLimit);
    EXPECT_EQ(PendingEvents(), 0);
}

TEST_F(EnergyTest, AClockSetBackWhileClosedKeepsTheWaitAndTheUnlimitedTimeLeft) {
    EnergyHelper::CostEnergy(2);
    EnergyHelper::StartUnLimit(1800);
    PlayerHelper::SetMaxPassLevelNoEvent(20);
    Pass(500);  // 100 s to the next point, 1300 s of unlimited energy left
    Advance(-7200);
    Restart();
    TimeManager::Instance().Tick();  // the jump found at launch is reported here
    EXPECT_EQ(helper->CurrentCount(), 3);
    EXPECT_EQ(helper->RecoverTime(), 100);
    EXPECT_EQ(helper->UnLimitDuration(), 1300);
    Pass(100);
    EXPECT_EQ(helper->CurrentCount(), 4);
}

TEST(EnergyFormat, CountdownTexts) {
    struct Case {
        long long seconds;
        const char* text;
    };
    const Case cases[] = {{-5, "00:00"},      {0, "00:00"},       {125, "02:05"},      {3599, "59:59"},
                          {3600, "01:00:00"}, {3725, "01:02:05"}, {86399, "23:59:59"}, {90000, "25:00"},
                          {216000, "60:00"},  {216001, "FULL"}};
    for (const Case& c : cases)
        EXPECT_EQ(EnergyCpt::FormatSeconds(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(EnergyCpt::FormatSeconds(216001), "FULL");
}

}  // namespace
}  // namespace carline::test
