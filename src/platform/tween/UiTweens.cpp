/*
 * Animates fields of interface components by handing To a getter, a setter and an end value. The
 * getter runs when the tween starts and not when it is created, so a delayed tween begins from
 * whatever the field holds by then. Passing the component as first argument picks the overload
 * that binds the tween to it.
 */
#include "platform/tween/UiTweens.h"

#include <algorithm>

#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace platform {

// The raw component pointers are safe: each tween is bound to its
// component, and the store checks it before every write.

namespace {

// Shared by the image and text fades. Only the alpha channel is written, so other code may change
// red, green and blue during the fade.
Tween FadeGraphic(TweenSystem& tweens, Graphic& g, float alpha, float duration) {
    Graphic* p = &g;
    return tweens.To(
        g, [p] { return p->color.a; }, [p](float a) { p->color.a = a; }, alpha, duration);
}

}  // namespace

// Tweens all four channels, so alpha moves to that of the end colour too; a fade running on the
// same graphic would write the same alpha.
Tween DoColor(TweenSystem& tweens, Graphic& graphic, const glm::vec4& to, float duration) {
    Graphic* p = &graphic;
    return tweens.To(
        graphic, [p] { return p->color; }, [p](const glm::vec4& c) { p->color = c; }, to, duration);
}

Tween DoFade(TweenSystem& tweens, UiImage& image, float alpha, float duration) {
    return FadeGraphic(tweens, image, alpha, duration);
}

Tween DoFade(TweenSystem& tweens, Text& text, float alpha, float duration) {
    return FadeGraphic(tweens, text, alpha, duration);
}

// Changes one multiplier for the whole subtree and leaves the colours of the graphics below as
// they are.
Tween DoFade(TweenSystem& tweens, CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* p = &group;
    return tweens.To(
        group, [p] { return p->alpha; }, [p](float a) { p->alpha = a; }, alpha, duration);
}

Tween DoFillAmount(TweenSystem& tweens, UiImage& image, float to, float duration) {
    UiImage* p = &image;
    // The clamp matters for eases that overshoot: going from 0 to 1 at an eased value of 1.1 gives
    // 1.1, which is written as 1.
    return tweens.To(
        image, [p] { return p->fillAmount; }, [p](float v) { p->SetFillAmount(std::clamp(v, 0.f, 1.f)); }, to,
        duration);
}

Tween DoSizeDelta(TweenSystem& tweens, RectTransform& rect, const glm::vec2& to, float duration) {
    RectTransform* p = &rect;
    return tweens.To(
        rect, [p] { return p->sizeDelta; }, [p](const glm::vec2& v) { p->sizeDelta = v; }, to, duration);
}

Tween DoAnchorPos(TweenSystem& tweens, RectTransform& rect, const glm::vec2& to, float duration) {
    RectTransform* p = &rect;
    return tweens.To(
        rect, [p] { return p->anchoredPosition; }, [p](const glm::vec2& v) { p->anchoredPosition = v; }, to,
        duration);
}

// Writes x alone, so it can run beside DoAnchorPosY with another duration or ease. Two tweens of
// the whole vector would overwrite each other.
Tween DoAnchorPosX(TweenSystem& tweens, RectTransform& rect, float to, float duration) {
    RectTransform* p = &rect;
    return tweens.To(
        rect, [p] { return p->anchoredPosition.x; }, [p](float v) { p->anchoredPosition.x = v; }, to,
        duration);
}

Tween DoAnchorPosY(TweenSystem& tweens, RectTransform& rect, float to, float duration) {
    RectTransform* p = &rect;
    return tweens.To(
        rect, [p] { return p->anchoredPosition.y; }, [p](float v) { p->anchoredPosition.y = v; }, to,
        duration);
}

}  // namespace platform
