/*
 * Keeps the stored energy count and its two time stamps in step with the clock. Spending goes
 * through Cost, which begins a wait in StartRecover; the time event then runs OnRecoverDue, and
 * CatchUp credits what has come due and schedules the next point. The static calls forward to the
 * instance in sLive, set by the constructor and cleared by the destructor. The recover stamp is
 * the moment a point falls due, so time that passed with no helper alive is counted when the next
 * one is built.
 */
#include "economy/energy/EnergyHelper.h"

#include <algorithm>
#include <limits>

#include "economy/items/FunctionHelper.h"
#include "economy/items/FunctionName.h"
#include "foundation/clock/ClockRewind.h"
#include "foundation/clock/DateTimeEx.h"
#include "foundation/clock/TimeManager.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameServices.h"
#include "foundation/data/Constant.h"
#include "foundation/save/PrefKeys.h"
#include "foundation/save/StorageEnergy.h"
#include "foundation/save/StorageManager.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace carline {

namespace {

// Stamps are 64-bit, and a plain cast of a large difference could change its sign: 3000000000
// comes out as 2147483647 here.
int ClampToInt(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

EnergyHelper::EnergyHelper() {
    sLive = this;
    localData = &StorageManager::Instance().LoadData<StorageEnergy>();
    auto& constant = Constant::Instance();
    if (auto limit = constant.TryGetValue(ConstantName::EnergysLimit); limit && limit->IsInt())
        recoverMaxCount = std::max(0, limit->AsInt());
    // A period of 0 would regenerate without end.
    if (auto time = constant.TryGetValue(ConstantName::EnergysTime);
        time && time->IsInt() && time->AsInt() > 0)
        recoverTime = time->AsInt();

    // All three fields at zero is taken as a record never used, which starts full. A player who
    // spent down to 0 has a recover stamp and is left alone.
    if (localData->EnergyCount == 0 && localData->EnergyRecoverStamp == 0 &&
        localData->UnLimitEnergyBuffStamp == 0)
        localData->SetOwnEnergyCount(recoverMaxCount);
    mRewindListener =
        TimeManager::Instance().RegisterClockRewindCallBack([this](int64_t s) { OnClockRewind(s); });
    // Has to come last: it needs the record and the limits read above.
    CatchUp();
}

EnergyHelper::~EnergyHelper() {
    // Both callbacks capture this, so they are withdrawn before the object goes.
    if (TimeManager::HasInstance()) {
        auto& time = TimeManager::Instance();
        if (mRecoverEvent) time.RemoveTimeEvent(mRecoverEvent);
        time.RemoveClockRewindCallBack(mRewindListener);
    }
    // A newer helper may have taken over sLive already; clearing it then would cut off the live
    // one.
    if (sLive == this) sLive = nullptr;
}

int64_t EnergyHelper::Now() {
    return DateTimeEx::NowTimeStamp();
}

int EnergyHelper::CurrentCount() const {
    return localData->EnergyCount;
}

int EnergyHelper::RecoverTime() const {
    const int64_t now = Now();
    return ClampToInt(ClockRewind::ClampAhead(localData->EnergyRecoverStamp, now, recoverTime) - now);
}

int EnergyHelper::UnLimitDuration() const {
    return ClampToInt(localData->UnLimitEnergyBuffStamp - Now());
}

bool EnergyHelper::IsFull() const {
    return localData->EnergyCount >= recoverMaxCount;
}

bool EnergyHelper::IsUnLimit() const {
    if (Now() < localData->UnLimitEnergyBuffStamp) return true;
    // Levels cost energy only once the player has got into the game.
    return !FunctionHelper::IsFunctionUnLock(FunctionName::ConsumeEnergy);
}

bool EnergyHelper::IsEnough() {
    return sLive ? sLive->Enough() : true;
}
void EnergyHelper::CostEnergy(int count) {
    if (sLive) sLive->Cost(count);
}
void EnergyHelper::AddEnergyByObtain(int count) {
    if (sLive) sLive->Obtain(count);
}
void EnergyHelper::StartUnLimit(int64_t seconds) {
    if (sLive) sLive->UnLimit(seconds);
}

void EnergyHelper::CostLevelStart() {
    if (!sLive) return;
    // Remembered so the energy widget can say when levels start to cost.
    auto& prefs = GameServices::Prefs();
    // Written only when the key is absent, so a value already stored is not reset to 0.
    if (!FunctionHelper::IsFunctionUnLock(FunctionName::ConsumeEnergy) &&
        !prefs.HasKey(PrefKeys::kEnergyCostsTold))
        prefs.SetInt(PrefKeys::kEnergyCostsTold, 0);
    // Decided before Cost changes the count. At 0 energy Cost takes nothing, so a refund would
    // create a point.
    sLive->mLevelStartPaid = !sLive->IsUnLimit() && sLive->localData->EnergyCount > 0;
    sLive->Cost(1);
}

void EnergyHelper::RefundLevelStart() {
    if (!sLive || !sLive->mLevelStartPaid) return;
    // Cleared before the point is given, so a second call for the same start adds nothing.
    sLive->mLevelStartPaid = false;
    sLive->Obtain(1);
}

void EnergyHelper::ForgetLevelStart() {
    if (sLive) sLive->mLevelStartPaid = false;
}

bool EnergyHelper::Enough() const {
    return localData->EnergyCount > 0 || IsUnLimit();
}

void EnergyHelper::Cost(int count) {
    if (IsUnLimit()) return;
    const bool wasFull = IsFull();
    // Stops at 0, and a negative count spends nothing.
    localData->SetOwnEnergyCount(std::max(0, localData->EnergyCount - std::max(count, 0)));
    // Nothing regenerates while full: a stamp left from before (a point that
    // was on its way when energy was bought) must not shorten this wait.
    if (wasFull && !IsFull() && localData->EnergyRecoverStamp > Now())
        localData->SetEnergyRecoverStamp(Now());
    // Does nothing while the count is still at the limit: with a limit of 5, going from 7 to 6
    // starts no wait.
    StartRecover();
}

void EnergyHelper::Obtain(int count) {
    // The sum is made in 64 bits so that a large count cannot overflow before the cap. A pending
    // event is left in place; CatchUp ignores it if the count is at the limit when it fires.
    localData->SetOwnEnergyCount(
        static_cast<int>(std::min<int64_t>(ownMaxCount, int64_t(localData->EnergyCount) + count)));
    NotifyChange();
}

void EnergyHelper::UnLimit(int64_t seconds) {
    const int64_t now = Now();
    const int64_t end = localData->UnLimitEnergyBuffStamp;
    // A running period is extended from its end, not from now: with now 1000 and end 1600, adding
    // 300 gives 1900. After the end has passed, the new period starts at now.
    localData->SetUnLimitBuffStamp(now < end ? end + seconds : now + seconds);
}

void EnergyHelper::AddEnergyByRecover(int count) {
    // Without this test the cap would take away bought points: 7 with a limit of 5 would drop to
    // 5.
    if (localData->EnergyCount < recoverMaxCount)
        localData->SetOwnEnergyCount(
            static_cast<int>(std::min<int64_t>(recoverMaxCount, int64_t(localData->EnergyCount) + count)));
    NotifyChange();
    StartRecover();
}

void EnergyHelper::StartRecover() {
    if (localData->EnergyCount >= recoverMaxCount) return;
    const int64_t now = Now();
    if (now < localData->EnergyRecoverStamp) {
        // A point is on its way; make sure its event is.
        if (!mRecoverEvent) Schedule(localData->EnergyRecoverStamp);
        return;
    }
    localData->SetEnergyRecoverStamp(now + recoverTime);
    Schedule(localData->EnergyRecoverStamp);
}

void EnergyHelper::CatchUp() {
    if (localData->EnergyCount >= recoverMaxCount) return;
    const int64_t now = Now();
    const int64_t stamp = localData->EnergyRecoverStamp;
    if (now < stamp) {
        // Not stored: a jump back reported later re-bases the stamp exactly.
        Schedule(ClockRewind::ClampAhead(stamp, now, recoverTime));
        return;
    }
    // One point for the stamp itself plus one per whole period since. With a period of 30, stamp
    // 100 and now 170, due is 3 (for 100, 130 and 160) and the stamp moves to 190, leaving 20
    // seconds to wait.
    const int64_t due = 1 + (now - stamp) / recoverTime;
    // Keep the part of the period already waited.
    localData->SetEnergyRecoverStamp(stamp + due * recoverTime);
    // The stamp must already be moved on: this call ends in StartRecover, which would otherwise
    // begin a whole new period from now.
    AddEnergyByRecover(ClampToInt(due));
    if (localData->EnergyCount < recoverMaxCount)
        Schedule(localData->EnergyRecoverStamp);
    else
        // Full: no point is on its way, so the next spending waits a whole period.
        localData->SetEnergyRecoverStamp(now);
}

void EnergyHelper::Schedule(int64_t stamp) {
    auto& time = TimeManager::Instance();
    // An id of 0 means no event. Removing the old one first keeps a single event pending.
    if (mRecoverEvent) time.RemoveTimeEvent(mRecoverEvent);
    mRecoverEvent = time.AddTimeEvent([this] { OnRecoverDue(); }, stamp, 0);
}

void EnergyHelper::OnRecoverDue() {
    mRecoverEvent = 0;
    // The event is never later than the stamp; a stamp still ahead means the
    // event was held to one period because the clock went back unmeasured.
    const int64_t now = Now();
    // With the stamp at now, CatchUp credits exactly one point and the next is due a full period
    // later.
    if (localData->EnergyRecoverStamp > now) localData->SetEnergyRecoverStamp(now);
    CatchUp();
}

void EnergyHelper::OnClockRewind(int64_t seconds) {
    // A stamp of 0 was never set and stays 0.
    if (localData->EnergyRecoverStamp > 0)
        localData->SetEnergyRecoverStamp(ClockRewind::Rebase(localData->EnergyRecoverStamp, seconds));
    if (localData->UnLimitEnergyBuffStamp > 0)
        localData->SetUnLimitBuffStamp(ClockRewind::Rebase(localData->UnLimitEnergyBuffStamp, seconds));
    // The event was set for the old stamp; CatchUp schedules a new one if a point is still
    // awaited.
    if (mRecoverEvent) {
        TimeManager::Instance().RemoveTimeEvent(mRecoverEvent);
        mRecoverEvent = 0;
    }
    CatchUp();
}

void EnergyHelper::NotifyChange() {
    if (onEnergyCountChange) onEnergyCountChange();
}

}  // namespace carline
