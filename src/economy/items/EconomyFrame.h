#pragma once

#include <functional>
#include <string>

namespace carline {

// What the meta-game screens need from the frame above them: the one road to
// a rewarded video (dialogs and toasts go through ScreenLayers). Start-up
// installs the hook; without it a video counts as not available.
class EconomyFrame {
  public:
    using RewardVideoHook = std::function<void(const std::string& placement, std::function<void()> success,
                                               std::function<void()> fail)>;

    static void Install(RewardVideoHook rewardVideo);

    static void ShowRewardVideo(const std::string& placement, std::function<void()> success,
                                std::function<void()> fail);

  private:
    struct Hooks {
        RewardVideoHook rewardVideo;
    };
    static Hooks& Current();
};

}  // namespace carline
