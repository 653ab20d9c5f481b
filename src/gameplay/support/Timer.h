#pragma once

#include <any>
#include <functional>
#include <vector>

#include "gameplay/support/XObject.h"

namespace carline {

// Handler of a timer; it receives its own copy of the timer's arguments.
using TimerAction = std::function<void(std::vector<std::any>)>;

// One entry of the level's timer list: fires its handler every mTotalTime
// seconds of accumulated frame time, once, a fixed number of times or
// without end.
class Timer : public XObject {
  public:
    Timer(float duration, bool repeat, int repeatCount, TimerAction action, std::vector<std::any> param);
    ~Timer() override = default;

    // Advances by one frame; true once the timer has finished. Fires at most
    // once per call and carries the remainder over.
    bool Update(float fTick);

    float mCurTime = 0.f;
    float mTotalTime = 0.f;
    bool mRepeat = false;
    int mRepeatCount = 0;
    int mCurCount = 0;
    TimerAction mAction;
    std::vector<std::any> mParamList;

  protected:
    void OnDispose() override;
};

}  // namespace carline
