#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"
#include "platform/tween/Tween.h"

namespace platform {
class UiImage;
}

namespace carline {

// The full-screen mask that hides a change of scene: it fades in, runs the
// caller's action once it is opaque, and fades out again after its hide
// delay (counted from the show, so a slow action never leaves it up).
class UITransition : public platform::Component {
  public:
    static constexpr float kFadeSeconds = 0.35f;

    // Path of the mask image below this object ("" = this object's image).
    std::string imageBackground;
    float delayHideMaskTime = 5.f;

    void Awake() override;
    void OnDestroy() override;

    void Show(std::function<void()> callback);
    void Hide();

    platform::UiImage* Background() const { return mBackground.Get(); }
    // True from Show until the fade out has finished.
    bool IsShowing() const { return mShowing; }

    CL_JSON_FIELDS_FRIEND(UITransition, imageBackground, delayHideMaskTime)

  private:
    void Bind();
    void StopTweens();

    platform::Ref<platform::UiImage> mBackground;
    platform::Tween mFade;
    platform::Tween mHideTimer;
    bool mShowing = false;
};

}  // namespace carline
