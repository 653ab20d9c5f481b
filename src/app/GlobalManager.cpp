/*
 * Grants each rewarded video on the spot: the request is counted and its placement kept before the
 * success callback runs, and the fail callback is ignored.
 */
#include "app/GlobalManager.h"

#include "app/GameContext.h"
#include "platform/core/Engine.h"

namespace carline {

void GlobalManager::ShowRewardVideo(const std::string& placement, std::function<void()> onSuccess,
                                    std::function<void()> /*onFail*/) {
    ++mRewardVideoRequests;
    mLastPlacement = placement;
    GameContext::Engine().GetLog().Infof("rewarded video (development mode): granted [{}]", placement);
    if (onSuccess) onSuccess();
}

}  // namespace carline
