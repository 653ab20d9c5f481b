/*
 * Keeps one reward video hook for the whole program and hands each request to it. With no hook the
 * request fails at once through its fail callback, if it has one.
 */
#include "economy/items/EconomyFrame.h"

#include "foundation/core/GameContext.h"
#include "platform/core/Engine.h"

namespace carline {

EconomyFrame::Hooks& EconomyFrame::Current() {
    static Hooks hooks;
    return hooks;
}

void EconomyFrame::Install(RewardVideoHook rewardVideo) {
    Current() = Hooks{std::move(rewardVideo)};
}

void EconomyFrame::ShowRewardVideo(const std::string& placement, std::function<void()> success,
                                   std::function<void()> fail) {
    if (const Hooks& hooks = Current(); hooks.rewardVideo) {
        hooks.rewardVideo(placement, std::move(success), std::move(fail));
        return;
    }
    if (fail) fail();
}

}  // namespace carline
