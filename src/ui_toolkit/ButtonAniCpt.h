#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace carline {

// Press feedback of a button: the root grows a little while the button is
// held and settles back when it is released. Added next to a Button (whose
// own press scaling is switched off) by BaseUI::AddClickListener.
class ButtonAniCpt : public platform::Component {
  public:
    // Makes this the press animation of BaseUI's buttons. Done when this file
    // is linked; start-up calls it too, so the game always links it.
    static void InstallPressFeedback();

    static constexpr float kPressedScale = 1.05f;
    static constexpr float kDuration = 0.1f;

    // The object that scales; the button's own object when not set.
    platform::Ref<platform::GameObject> transformRoot;
    platform::Tween aniOnPointerDown;
    platform::Tween aniOnPointerUp;

    void Awake() override;
    void OnDestroy() override;

  private:
    void ScaleTo(platform::Tween& slot, float scale);

    platform::Ref<platform::Button> mButton;
    int mDownId = 0;
    int mUpId = 0;
};

}  // namespace carline
