#pragma once

#include <cstdint>
#include <functional>

namespace carline {

class StorageEnergy;

// The energy rules over the energy record. Starting a level costs a point;
// points regenerate one per `recoverTime` seconds up to `recoverMaxCount`;
// bought or rewarded points may go past that limit (up to ownMaxCount).
// Energy is unlimited while a timed period runs or while the level that
// turns on energy costs has not been passed yet.
//
// One helper lives in GlobalManager; the static operations act on it (and
// are harmless no-ops, with IsEnough true, when none exists, e.g. in a bare
// level test). Regeneration is one pending time event, checked against the
// record when it fires, so a stale or early event never grants a point.
//
// A clock set back is measured by TimeManager and the record's stamps are
// re-based by the jump, so the wait to the next point and the unlimited time
// left are what they were. A jump nobody measured is still bounded: the next
// point is never due more than one period from now.
class EnergyHelper {
  public:
    static constexpr int ownMaxCount = 999;

    EnergyHelper();
    ~EnergyHelper();
    EnergyHelper(const EnergyHelper&) = delete;
    EnergyHelper& operator=(const EnergyHelper&) = delete;

    // The live helper, or null.
    static EnergyHelper* Live() { return sLive; }

    int CurrentCount() const;
    // Seconds until the next regenerated point (at most recoverTime).
    int RecoverTime() const;
    // Seconds of unlimited energy left; negative when no period runs.
    int UnLimitDuration() const;
    bool IsFull() const;
    bool IsUnLimit() const;

    static bool IsEnough();
    static void CostEnergy(int count);
    static void AddEnergyByObtain(int count);
    static void StartUnLimit(int64_t seconds);
    // The point a level start costs. A win gives back only a point its start
    // really spent: while levels are free nothing was taken.
    static void CostLevelStart();
    static void RefundLevelStart();
    // A level entered without a start (or left unwon) owes nothing back.
    static void ForgetLevelStart();

    void AddEnergyByRecover(int count);
    void AddEnergyByRecover() { AddEnergyByRecover(1); }
    void StartRecover();
    void RegisterEnergyCountChangeCallback(std::function<void()> callback) {
        onEnergyCountChange = std::move(callback);
    }

    int recoverMaxCount = 5;
    int recoverTime = 30;
    StorageEnergy* localData = nullptr;
    std::function<void()> onEnergyCountChange;

  private:
    bool Enough() const;
    void Cost(int count);
    void Obtain(int count);
    void UnLimit(int64_t seconds);

    // Credits the points due by now (the one at the stamp and one per full
    // period after it) and schedules the next one.
    void CatchUp();
    void Schedule(int64_t stamp);
    void OnRecoverDue();
    void OnClockRewind(int64_t seconds);
    void NotifyChange();
    static int64_t Now();

    uint64_t mRecoverEvent = 0;
    int mRewindListener = 0;
    bool mLevelStartPaid = false;

    static inline EnergyHelper* sLive = nullptr;
};

}  // namespace carline
