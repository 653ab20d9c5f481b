/*
 * Plays one configured tween on its own object, started from OnEnable or Start according to
 * triggerType. AddAnimation stops what is running, sets the start value where the type uses one,
 * creates the tween and then applies the shared easing, delay and loop settings. The size and
 * anchor types rely on the RectTransform that Awake looked up.
 */
#include "ui_toolkit/UIAnimation.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace carline {

void UIAnimation::Awake() {
    mRect = platform::Ref<platform::RectTransform>(GetGameObject().GetComponent<platform::RectTransform>());
}

void UIAnimation::OnEnable() {
    if (triggerType == TriggerType::Enable) AddAnimation();
}

void UIAnimation::Start() {
    if (triggerType == TriggerType::Start) AddAnimation();
}

void UIAnimation::OnDestroy() {
    mAnim.Kill();
}

void UIAnimation::AddAnimation() {
    platform::GameObject& object = GetGameObject();
    platform::Transform& transform = object.GetTransform();
    platform::TweenSystem& tweens = platform::TweenSystem::Ensure(GetEngine());
    // A second trigger would otherwise leave two tweens driving the same value. This stops other
    // tweens targeted at the object too, not just mAnim.
    tweens.KillTweensOf(object);
    platform::RectTransform* rect = mRect.Get();
    switch (animationType) {
        case AnimationType::Move:
            // Both move types start from the current position and ignore `from`.
            mAnim = tweens.DoMove(transform, to, duration);
            break;
        case AnimationType::LocalMove:
            mAnim = tweens.DoLocalMove(transform, to, duration);
            break;
        case AnimationType::LocalRotate:
            transform.SetLocalEulerAngles(from);
            mAnim = tweens.DoLocalRotate(transform, to, duration);
            break;
        case AnimationType::Scale:
            // Applied at once, not after the delay: from 0 to 1 with a delay of 0.5, the object
            // stays at scale 0 for half a second.
            transform.SetLocalScale(from);
            mAnim = tweens.DoScale(transform, to, duration);
            break;
        case AnimationType::Fade:
            // Only the x components are used, as alpha. An image on the object is preferred;
            // otherwise a CanvasGroup is faded, and added if absent.
            if (auto* image = object.GetComponent<platform::UiImage>()) {
                image->SetAlpha(from.x);
                mAnim = platform::DoFade(tweens, *image, to.x, duration);
            } else {
                auto* group = object.GetComponent<platform::CanvasGroup>();
                if (!group) group = &object.AddComponent<platform::CanvasGroup>();
                group->alpha = from.x;
                mAnim = platform::DoFade(tweens, *group, to.x, duration);
            }
            break;
        case AnimationType::UIWidthHeight:
            // Without a RectTransform there is nothing to animate, and returning here skips the
            // settings below.
            if (!rect) return;
            rect->sizeDelta = {from.x, from.y};
            mAnim = platform::DoSizeDelta(tweens, *rect, {to.x, to.y}, duration);
            break;
        case AnimationType::AnchorMove:
            if (!rect) return;
            rect->anchoredPosition = {from.x, from.y};
            mAnim = platform::DoAnchorPos(tweens, *rect, {to.x, to.y}, duration);
            break;
    }
    // The target is what lets KillTweensOf find this tween on the next run.
    mAnim.SetEase(ease).SetDelay(delay).SetTarget(object);
    if (loop != 0) mAnim.SetLoops(loop, loopType);
}

}  // namespace carline
