/*
 * Drives timed events, the daily refresh and rewind reports from one per-frame Tick. Init takes
 * the first reading, compares it with the stamp saved by the last run and hooks Tick, which
 * returns at once until mEnable is set. A tick deals with rewinds first, then due events, then the
 * day check, so events are judged by stamps already re-based. mNowStamp is the reading these steps
 * share, mSaveStamp the last one fully processed and mSavedLastStamp the one last written to
 * preferences.
 */
#include "foundation/clock/TimeManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "foundation/clock/ClockRewind.h"
#include "foundation/clock/DateTimeEx.h"
#include "foundation/core/FrameUpdates.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameServices.h"
#include "foundation/save/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace carline {

namespace {

// The whole text must be one number that fits; anything else becomes 0, which Measure takes as no
// rewind.
int64_t ParseStamp(const std::string& text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size() ? value : 0;
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    if (platform::Engine* engine = GameContext::TryEngine())
        engine->GetLog().Warningf(format, std::forward<Args>(args)...);
}

}  // namespace

// The registered update captures this, so it must not outlive the manager.
TimeManager::~TimeManager() {
    FrameUpdates::RemoveUpdateEvent(mUpdateId);
}

void TimeManager::Init() {
    mNowStamp = DateTimeEx::NowTimeStamp();
    mEvents.clear();
    mStoredDateCode.reset();

    platform::PreferenceStore& prefs = GameServices::Prefs();
    const int64_t last = ParseStamp(prefs.GetString(PrefKeys::kClockLastStamp, ""));
    mStartupRewind = ClockRewind::Measure(last, mNowStamp);
    // Reported by the first enabled tick, so listeners registered between Init and that tick still
    // hear of it.
    mStartupRewindPending = mStartupRewind > 0;
    if (mStartupRewind > 0)
        LogWarning("clock: the clock is {} s behind the last run; re-basing timed state", mStartupRewind);
    mSavedLastStamp = mNowStamp;
    // Stored at once, so the next start does not measure the same jump again.
    prefs.SetString(PrefKeys::kClockLastStamp, std::to_string(mNowStamp));

    // Dropping the earlier hook keeps a repeated Init from ticking twice per frame.
    FrameUpdates::RemoveUpdateEvent(mUpdateId);
    mUpdateId = FrameUpdates::RegisterUpdate([this] { Tick(); });
}

uint64_t TimeManager::AddTimeEvent(std::function<void()> fnAction, int64_t passSeconds) {
    return AddTimeEvent(std::move(fnAction), CurrentStamp() + passSeconds, 0);
}

uint64_t TimeManager::AddTimeEvent(std::function<void()> fnAction, int64_t stamp, int cycle) {
    TimeEvent event;
    event.fnAction = std::move(fnAction);
    event.stamp = stamp;
    event.cycle = cycle;
    event.id = mNextEventId++;
    mEvents.push_back(std::move(event));
    return mEvents.back().id;
}

void TimeManager::RemoveTimeEvent(uint64_t id) {
    auto it = std::find_if(mEvents.begin(), mEvents.end(), [id](const TimeEvent& e) { return e.id == id; });
    if (it == mEvents.end()) return;
    // The walk holds indices into the list; mark now, drop when it ends.
    if (mWalking)
        it->removed = true;
    else
        mEvents.erase(it);
}

int TimeManager::GetTodayDateCode() const {
    return DateTimeEx::TodayDateCode();
}

int TimeManager::RegisterClockRewindCallBack(RewindCallback callback) {
    const int id = mNextRewindListener++;
    mRewindListeners.emplace_back(id, std::move(callback));
    return id;
}

void TimeManager::RemoveClockRewindCallBack(int id) {
    std::erase_if(mRewindListeners, [id](const auto& l) { return l.first == id; });
}

void TimeManager::Tick() {
    if (!mEnable) return;
    mNowStamp = DateTimeEx::NowTimeStamp();
    if (mStartupRewindPending) {
        mStartupRewindPending = false;
        // Events stay as they are: Init emptied the list, so those present were added in this run,
        // after the clock had gone back.
        ClockWentBack(mStartupRewind, false);
    }
    // 0 means no second has been processed yet. With 1000 processed and 400 read, the jump is 600,
    // and an event due at 1060 moves to 460, still 60 seconds away.
    if (mSaveStamp != 0 && mNowStamp < mSaveStamp) {
        LogWarning("clock: the clock went back {} s", mSaveStamp - mNowStamp);
        ClockWentBack(mSaveStamp - mNowStamp, true);
    }
    if (mNowStamp == mSaveStamp) return;
    if (!mEvents.empty()) RunDueEvents();
    CheckNewDay();
    mSaveStamp = mNowStamp;
    SaveLastStamp(false);
}

void TimeManager::RunDueEvents() {
    mWalking = true;
    // A destructor ends the walk even if an action throws; otherwise later removals would only be
    // marked.
    struct WalkEnd {
        TimeManager& self;
        ~WalkEnd() {
            self.mWalking = false;
            std::erase_if(self.mEvents, [](const TimeEvent& e) { return e.removed; });
        }
    } walkEnd{*this};

    // From the end, so a removal never skips a neighbour; events an action
    // adds land past the walk and wait for a later second.
    for (size_t i = mEvents.size(); i-- > 0;) {
        if (i >= mEvents.size()) continue;  // an action re-initialised the clock
        TimeEvent& event = mEvents[i];
        if (event.removed || event.stamp > mNowStamp) continue;
        // Advances one period per walk, before the action runs. An event due at 100 with cycle 10,
        // first seen at 135, runs in each second from 135 to 138 and ends up due at 140.
        if (event.cycle > 0) event.stamp += event.cycle;
        const uint64_t id = event.id;
        // A copy: the action may add events and so move the list.
        const std::function<void()> action = event.fnAction;
        if (action) action();
        // `event` may dangle once the action has run, so index and id are checked afresh; another
        // event now in this slot is left alone.
        if (i < mEvents.size() && mEvents[i].id == id && mEvents[i].IsOnce()) mEvents[i].removed = true;
    }
}

void TimeManager::CheckNewDay() {
    const int previousCheck = mCurrentDateCode;
    // Taken from the tick's own reading, so the day agrees with the events just run.
    mCurrentDateCode = DateTimeEx::DateCode(DateTimeEx::FromTimeStamp(mNowStamp));
    platform::PreferenceStore& prefs = GameServices::Prefs();
    if (!mStoredDateCode) mStoredDateCode = prefs.GetInt(PrefKeys::kFunctionTimer, 0);
    const int stored = *mStoredDateCode;
    if (stored > mCurrentDateCode) {
        // The clock was set back past a day that already refreshed. The stored
        // day stays: rewriting it to today would refresh that day a second
        // time once the clock comes forward again.
        if (previousCheck != mCurrentDateCode)
            LogWarning("clock: last daily refresh {} is after today {}; the clock was set back", stored,
                       mCurrentDateCode);
        return;
    }
    if (stored == mCurrentDateCode) return;
    // Recorded before the action runs, so one that throws is not repeated for the same day.
    prefs.SetInt(PrefKeys::kFunctionTimer, mCurrentDateCode);
    mStoredDateCode = mCurrentDateCode;
    if (onDateChange) onDateChange();
}

void TimeManager::ClockWentBack(int64_t seconds, bool rebaseEvents) {
    if (seconds <= 0) return;
    if (rebaseEvents)
        for (TimeEvent& event : mEvents)
            event.stamp = ClockRewind::Rebase(event.stamp, seconds);
    // Forced, so the stored stamp follows the clock back whatever the save interval says.
    SaveLastStamp(true);
    // Copy: a listener may register or remove listeners.
    const auto listeners = mRewindListeners;
    // A listener removed during this round is still called, since the copy holds it.
    for (const auto& [id, callback] : listeners)
        if (callback) callback(seconds);
}

void TimeManager::SaveLastStamp(bool force) {
    // Unforced saves wait for 30 seconds of progress, but a reading behind the saved one is
    // written immediately.
    if (!force && mNowStamp >= mSavedLastStamp && mNowStamp - mSavedLastStamp < kLastStampSaveInterval)
        return;
    mSavedLastStamp = mNowStamp;
    GameServices::Prefs().SetString(PrefKeys::kClockLastStamp, std::to_string(mNowStamp));
}

// Before any reading, mNowStamp is 0 and the clock is asked directly; events added before Init are
// cleared by it, though.
int64_t TimeManager::CurrentStamp() const {
    return mNowStamp != 0 ? mNowStamp : DateTimeEx::NowTimeStamp();
}

}  // namespace carline
