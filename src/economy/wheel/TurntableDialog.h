#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/core/BaseUI.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"

namespace platform {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace platform

namespace carline {

class TurntableCtrl;

// The lucky wheel dialog: a spin costs one key and pays its prize at once;
// the wheel then shows it. Out of keys, one video key per opening; after
// it is spent the dialog closes by itself once the last prize has shown.
class TurntableDialog : public BaseUI {
  public:
    static constexpr const char* kPlacementAds = "AdHappyWheel";
    static constexpr const char* kNoKeyTip = "No keys left!";
    static constexpr int kKeyIcons = 3;

    std::string keySpriteLit = "Texture/KeyChest/KeyYellow";
    std::string keySpriteEmpty = "Texture/KeyChest/KeyBlack";
    // Seconds a reward effect shows before the wheel may close.
    float rewardSeconds = 2.f;

    void OnAwake() override;
    void OnRemove() override;

    void OnClickUseKey();
    void OnClickWatchVideo();
    void OnClickThanks();
    void OnClickClose();
    void ShowWatchVideo();

    // Runs when the player closes the wheel with its close button (the
    // game's hook for a wheel offered on a cool-down).
    std::function<void()> actively_close;

    // What the player sees, for the automation.
    std::vector<std::string> VisibleButtons() const;
    int LitKeys() const { return ownKeyCount; }
    TurntableCtrl* Ctrl() const { return ctrl.Get(); }

    platform::Ref<platform::Button> buttonWatchVideo, buttonUseKey, buttonThanks, buttonClose;
    platform::Ref<platform::GameObject> nodeEffect;
    platform::Ref<platform::Text> textGoldCount, textPassLevel;
    std::vector<platform::Ref<platform::UiImage>> animatorKey;
    platform::Ref<platform::GameObject> animatorArrow;
    platform::Ref<TurntableCtrl> ctrl;
    bool hasShowWatchVideo = false;
    int ownKeyCount = 0;
    bool enableClickWatchVideo = true;
    bool enableClickUseKey = true;

    CL_JSON_FIELDS_FRIEND(TurntableDialog, keySpriteLit, keySpriteEmpty, rewardSeconds)

  private:
    void SetKeyIcon(int index, const char* state);
    void SetArrow(const char* state);
    void OnRotateFinish(int type, const std::string& effect);
    void PlayRewardEffect(int type, const std::string& effect, bool closeAfter);
    void RefreshCoins();
    void Fade(const platform::Ref<platform::Button>& button, float alpha, float seconds, float delay,
              std::function<void()> then = {});
    void Close();

    bool mClosing = false;
};

}  // namespace carline
