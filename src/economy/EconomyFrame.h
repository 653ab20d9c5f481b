#pragma once

#include <functional>
#include <string>

namespace platform {
class GameObject;
}

namespace carline {

// What the meta-game screens need from the frame above them: opening a
// layout in the dialog layer, a toast and the one road to a rewarded video.
// Start-up installs the frame's hooks; without them a dialog does not open,
// a toast only goes to the log and a video counts as not available.
class EconomyFrame {
  public:
    using AddTopNodeHook = std::function<platform::GameObject*(const std::string& name)>;
    using ShowTipHook = std::function<void(const std::string& text)>;
    using RewardVideoHook = std::function<void(const std::string& placement, std::function<void()> success,
                                               std::function<void()> fail)>;

    static void Install(AddTopNodeHook addTopNode, ShowTipHook showTip, RewardVideoHook rewardVideo);

    // The opened layout's root, or null.
    static platform::GameObject* AddTopNode(const std::string& name);
    template <class T>
    static T* AddTopNodeWithComponent(const std::string& name);
    static void ShowTip(const std::string& text);
    static void ShowRewardVideo(const std::string& placement, std::function<void()> success,
                                std::function<void()> fail);

  private:
    struct Hooks {
        AddTopNodeHook addTopNode;
        ShowTipHook showTip;
        RewardVideoHook rewardVideo;
    };
    static Hooks& Current();
};

}  // namespace carline

#include "platform/core/GameObject.h"

namespace carline {

template <class T>
T* EconomyFrame::AddTopNodeWithComponent(const std::string& name) {
    platform::GameObject* node = AddTopNode(name);
    return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace carline
