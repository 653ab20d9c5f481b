#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/clock/TimeEvent.h"
#include "foundation/core/Singleton.h"

namespace carline {

// The process-wide clock of the meta game. Ticked every frame by the global
// manager, it looks at the wall clock at most once per second: it runs the
// time events that are due and, on the first tick of a new calendar day,
// the date-change action (the game posts RefreshNewDay from it). The date of
// the last refresh is kept under "FunctionTimer" so a day refreshes once,
// across launches too.
//
// A clock set back is measured, not trusted: pending events move earlier by
// the jump (so they still fire after the same real wait), a day whose
// refresh already ran never refreshes again, and listeners registered with
// RegisterClockRewindCallBack are told the jump so they can re-base their
// own stored stamps (see ClockRewind). A jump made while the game was closed
// is found from the last stamp seen, kept under "ClockLastStamp", and
// reported on the first tick.
class TimeManager : public Singleton<TimeManager> {
  public:
    // How stale the stored last stamp may get; bounds how much of a jump
    // made while closed can go unnoticed.
    static constexpr int64_t kLastStampSaveInterval = 30;

    using RewindCallback = std::function<void(int64_t rewindSeconds)>;

    TimeManager() = default;
    ~TimeManager();
    TimeManager(const TimeManager&) = delete;
    TimeManager& operator=(const TimeManager&) = delete;

    // Reads the clock, clears the events and hooks the tick to the global manager.
    void Init();
    // Ticks do nothing until Run().
    void Run() { mEnable = true; }
    void RegisterDateChangeCallBack(std::function<void()> callback) { onDateChange = std::move(callback); }

    // Once, passSeconds after the current tick's stamp. Returns a handle for RemoveTimeEvent.
    uint64_t AddTimeEvent(std::function<void()> fnAction, int64_t passSeconds);
    // At `stamp`, then every `cycle` seconds when cycle > 0.
    uint64_t AddTimeEvent(std::function<void()> fnAction, int64_t stamp, int cycle);
    void RemoveTimeEvent(uint64_t id);

    int GetTodayDateCode() const;

    int RegisterClockRewindCallBack(RewindCallback callback);
    void RemoveClockRewindCallBack(int id);
    // Seconds the clock was found set back at Init compared with the last run; 0 if not.
    int64_t StartupRewind() const { return mStartupRewind; }

    // The per-frame tick.
    void Tick();

    const std::vector<TimeEvent>& Events() const { return mEvents; }

    int64_t mNowStamp = 0;
    int64_t mSaveStamp = 0;
    bool mEnable = false;
    int mCurrentDateCode = 0;
    std::function<void()> onDateChange;

  private:
    void RunDueEvents();
    void CheckNewDay();
    void ClockWentBack(int64_t seconds, bool rebaseEvents);
    void SaveLastStamp(bool force);
    int64_t CurrentStamp() const;
    // The day of the last daily refresh as stored, read once per start: the
    // clock checks it every second and the store is not read that often.
    std::optional<int> mStoredDateCode;

    std::vector<TimeEvent> mEvents;
    uint64_t mNextEventId = 1;
    bool mWalking = false;
    std::vector<std::pair<int, RewindCallback>> mRewindListeners;
    int mNextRewindListener = 1;
    int64_t mStartupRewind = 0;
    bool mStartupRewindPending = false;
    int64_t mSavedLastStamp = 0;
    int mUpdateId = 0;
};

}  // namespace carline
