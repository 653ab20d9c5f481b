#include "gameplay/support/TimerManager.h"

#include <algorithm>

namespace carline {

TimerManager::~TimerManager() {
    Destroy();
}

std::shared_ptr<Timer> TimerManager::AddTimer(float duration, bool repeat, int repeatCount,
                                              TimerAction action, std::vector<std::any> param) {
    auto timer = std::make_shared<Timer>(duration, repeat, repeatCount, std::move(action), std::move(param));
    mTempTimerList.push_back(timer);
    return timer;
}

void TimerManager::Update(float fTick) {
    if (!mTempTimerList.empty()) {
        mTimerList.insert(mTimerList.end(), mTempTimerList.begin(), mTempTimerList.end());
        mTempTimerList.clear();
    }
    mFinishedList.clear();
    // Handlers may add timers (they go to the pending list) or end the scene
    // (Destroy empties the running list), so walk a snapshot.
    auto running = mTimerList;
    for (auto& timer : running) {
        if (timer->IsDisposed()) continue;
        if (timer->Update(fTick)) mFinishedList.push_back(timer);
    }
    for (auto& timer : mFinishedList) {
        timer->Dispose();
        mTimerList.erase(std::remove(mTimerList.begin(), mTimerList.end(), timer), mTimerList.end());
    }
    mFinishedList.clear();
    // Timers disposed from outside (scene end inside a handler) leave too.
    std::erase_if(mTimerList, [](const std::shared_ptr<Timer>& t) { return t->IsDisposed(); });
}

void TimerManager::Destroy() {
    // Pending timers belong to the ending scene as well: left in place they
    // would fire in the next level with handlers bound to dead objects.
    for (auto& timer : mTimerList)
        timer->Dispose();
    for (auto& timer : mTempTimerList)
        timer->Dispose();
    for (auto& timer : mFinishedList)
        timer->Dispose();
    mTimerList.clear();
    mTempTimerList.clear();
    mFinishedList.clear();
}

}  // namespace carline
