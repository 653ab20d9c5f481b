#pragma once

#include <functional>
#include <string>

namespace carline {

// What the meta-game screens need from the frame above them: a toast and the
// one road to a rewarded video (dialogs open through ScreenLayers). The frame
// installs the hooks when it registers its components; until then (bare
// tests) a toast only goes to the log and a video counts as not available.
class EconomyFrame {
  public:
    using ShowTipHook = std::function<void(const std::string& text)>;
    using RewardVideoHook = std::function<void(const std::string& placement, std::function<void()> success,
                                               std::function<void()> fail)>;

    static void Install(ShowTipHook showTip, RewardVideoHook rewardVideo);

    static void ShowTip(const std::string& text);
    static void ShowRewardVideo(const std::string& placement, std::function<void()> success,
                                std::function<void()> fail);

  private:
    struct Hooks {
        ShowTipHook showTip;
        RewardVideoHook rewardVideo;
    };
    static Hooks& Current();
};

}  // namespace carline
