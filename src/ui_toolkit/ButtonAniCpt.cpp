/*
 * Scales a button up while it is pressed and back when it is let go. Awake connects the button's
 * down and up signals to ScaleTo, which replaces whatever press tween is running, and OnDestroy
 * takes back both the connections and the tweens.
 */
#include "ui_toolkit/ButtonAniCpt.h"

#include "foundation/core/BaseUI.h"
#include "foundation/core/ButtonFeedback.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"

namespace carline {

void ButtonAniCpt::InstallPressFeedback() {
    ButtonFeedback::InstallPressAnimation([](platform::Button& button) {
        button.pressScale = 1.f;
        BaseUI::TryAddComponent<ButtonAniCpt>(button.GetGameObject());
    });
}

void ButtonAniCpt::Awake() {
    if (!transformRoot) transformRoot = platform::Ref<platform::GameObject>(&GetGameObject());
    auto* button = GetGameObject().GetComponent<platform::Button>();
    // Without a Button nothing is connected, and mButton stays empty so OnDestroy skips the
    // disconnecting.
    if (!button) return;
    mButton = platform::Ref<platform::Button>(button);
    mDownId = button->onPointerDown.Connect([this] { ScaleTo(aniOnPointerDown, kPressedScale); });
    mUpId = button->onPointerUp.Connect([this] { ScaleTo(aniOnPointerUp, 1.f); });
}

void ButtonAniCpt::OnDestroy() {
    if (auto* button = mButton.Get()) {
        button->onPointerDown.Disconnect(mDownId);
        button->onPointerUp.Disconnect(mUpId);
    }
    aniOnPointerDown.Kill();
    aniOnPointerUp.Kill();
}

void ButtonAniCpt::ScaleTo(platform::Tween& slot, float scale) {
    platform::GameObject* root = transformRoot.Get();
    if (!root) return;
    // Both are stopped whichever slot is filled next: a tap shorter than 0.1 seconds ends while
    // the press tween still runs, and two tweens would fight over one scale.
    aniOnPointerDown.Kill();
    aniOnPointerUp.Kill();
    // Real time, so buttons still answer under a paused game.
    slot = platform::TweenSystem::Ensure(GetEngine())
               .DoScale(root->GetTransform(), scale, kDuration)
               .SetEase(platform::Ease::InQuad)
               .SetUpdate(true)
               .SetTarget(GetGameObject());
}

}  // namespace carline
