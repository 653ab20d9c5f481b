#pragma once

#include <functional>
#include <string>

#include "gameplay/Singleton.h"

namespace carline {

// Rewarded videos for the boosters. Interim: there is no ad service in this
// build, so a request is granted at once in a development mode that says so
// in the log; a real service replaces the body.
class GlobalManager : public Singleton<GlobalManager> {
  public:
    GlobalManager() = default;

    void ShowRewardVideo(const std::string& placement, std::function<void()> onSuccess,
                         std::function<void()> onFail);

    int mRewardVideoRequests = 0;
    std::string mLastPlacement;
};

}  // namespace carline
