#pragma once

#include <any>
#include <memory>
#include <vector>

#include "gameplay/Timer.h"

namespace carline {

// The level scene's timers, ticked by the game manager after the gameplay
// managers each frame. A timer added during a tick (by a handler) waits on
// the pending list and starts with the next frame.
class TimerManager {
  public:
    // The live level session's (LevelSession.cpp defines it).
    static TimerManager& Instance();
    TimerManager() = default;
    ~TimerManager();

    std::shared_ptr<Timer> AddTimer(float duration, bool repeat, int repeatCount, TimerAction action,
                                    std::vector<std::any> param = {});
    void Update(float fTick);
    // End of the level scene: every timer is disposed without firing.
    void Destroy();

    size_t PendingCount() const { return mTempTimerList.size(); }
    size_t RunningCount() const { return mTimerList.size(); }

    std::vector<std::shared_ptr<Timer>> mTempTimerList;
    std::vector<std::shared_ptr<Timer>> mTimerList;
    std::vector<std::shared_ptr<Timer>> mFinishedList;
};

}  // namespace carline
