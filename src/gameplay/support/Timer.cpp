/*
 * Adds up frame time and runs the handler when the duration is reached.
 */
#include "gameplay/support/Timer.h"

namespace carline {

Timer::Timer(float duration, bool repeat, int repeatCount, TimerAction action, std::vector<std::any> param)
    : XObject("Timer"),
      mTotalTime(duration),
      mRepeat(repeat),
      mRepeatCount(repeatCount),
      mAction(std::move(action)),
      mParamList(std::move(param)) {}

bool Timer::Update(float fTick) {
    mCurTime += fTick;
    if (mCurTime < mTotalTime) return false;
    if (!mAction) return false;
    // The handler may dispose this timer (or the whole list); keep it alive.
    TimerAction action = mAction;
    action(mParamList);
    // Subtracting keeps the overshoot: with duration 1, a 2.5 second tick fires once and leaves
    // 1.5 for the next call.
    mCurTime -= mTotalTime;
    ++mCurCount;
    if (!mRepeat) return true;
    // A negative count repeats without end; 3 finishes on the third firing.
    if (mRepeatCount >= 0) return mCurCount >= mRepeatCount;
    return false;
}

void Timer::OnDispose() {
    mAction = nullptr;
    mParamList.clear();
}

}  // namespace carline
