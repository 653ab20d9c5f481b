/*
 * Covers the screen with a fading mask while the caller's action runs. Show starts two independent
 * tweens, the fade in that ends with the callback and a timer that calls Hide; Hide fades out and
 * then deactivates the object. Both stop the earlier tweens first, so one fade at a time drives
 * the alpha.
 */
#include "ui_toolkit/UITransition.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/UiImage.h"

namespace carline {

void UITransition::Awake() {
    Bind();
}

void UITransition::Bind() {
    // Show and Hide call this too, so a mask not found yet is looked up again.
    if (mBackground) return;
    platform::GameObject& self = GetGameObject();
    platform::GameObject* holder = imageBackground.empty() ? &self : self.Find(imageBackground);
    if (holder) mBackground = platform::Ref<platform::UiImage>(holder->GetComponent<platform::UiImage>());
    if (!mBackground) GetEngine().GetLog().Errorf("transition: no mask image at \"{}\"", imageBackground);
}

void UITransition::StopTweens() {
    mFade.Kill();
    mHideTimer.Kill();
}

void UITransition::Show(std::function<void()> callback) {
    Bind();
    // An old hide timer left running would take the new mask down early.
    StopTweens();
    GetGameObject().SetActive(true);
    mShowing = true;
    auto& tweens = platform::TweenSystem::Ensure(GetEngine());
    platform::Ref<UITransition> me(this);
    if (platform::UiImage* image = mBackground.Get()) {
        // Real time, so a paused game still changes scene.
        mFade = platform::DoFade(tweens, *image, 1.f, kFadeSeconds)
                    .SetEase(platform::Ease::Linear)
                    .SetUpdate(true)
                    .OnComplete([callback] {
                        if (callback) callback();
                    });
    } else {
        // Without its image the mask cannot be seen; the scene still changes.
        mFade = tweens.DelayedCall(
            kFadeSeconds,
            [callback] {
                if (callback) callback();
            },
            true);
        mFade.SetTarget(*this);
    }
    // Starts together with the fade: with the defaults the mask is opaque at 0.35 s, starts fading
    // at 5 s and is gone at 5.35 s. The delay must be longer than kFadeSeconds, because Hide kills
    // the fade that carries the callback.
    mHideTimer = tweens.DelayedCall(
        delayHideMaskTime,
        [me] {
            if (UITransition* mask = me.Get()) mask->Hide();
        },
        true);
    mHideTimer.SetTarget(*this);
}

void UITransition::Hide() {
    Bind();
    // Hide may be called before the timer fires; the timer must not start a second fade out.
    mHideTimer.Kill();
    mFade.Kill();
    platform::UiImage* image = mBackground.Get();
    if (!image) {
        mShowing = false;
        GetGameObject().SetActive(false);
        return;
    }
    auto& tweens = platform::TweenSystem::Ensure(GetEngine());
    platform::Ref<UITransition> me(this);
    mFade = platform::DoFade(tweens, *image, 0.f, kFadeSeconds)
                .SetEase(platform::Ease::Linear)
                .SetUpdate(true)
                .OnComplete([me] {
                    if (UITransition* mask = me.Get()) {
                        // Cleared at the end, so IsShowing stays true during the fade out.
                        mask->mShowing = false;
                        mask->GetGameObject().SetActive(false);
                    }
                });
}

void UITransition::OnDestroy() {
    StopTweens();
}

}  // namespace carline
