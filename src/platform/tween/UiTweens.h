/*
 * Offers free functions that start a tween on an interface component and return its handle for
 * chaining. The tween system is passed in, and no state is kept here.
 */
#pragma once

#include <glm/glm.hpp>

#include "platform/tween/Tween.h"

namespace platform {

class TweenSystem;
// These names are only declared here, so a caller that passes an image or text to DoColor must
// include that type's header for the conversion to Graphic.
class UiImage;
class Graphic;
class Text;
class CanvasGroup;
class RectTransform;

// Tweens of interface components, each bound to the component it animates
// (destroying the component stops the tween).
Tween DoColor(TweenSystem& tweens, Graphic& graphic, const glm::vec4& to, float duration);
Tween DoFade(TweenSystem& tweens, UiImage& image, float alpha, float duration);
Tween DoFade(TweenSystem& tweens, Text& text, float alpha, float duration);
Tween DoFade(TweenSystem& tweens, CanvasGroup& group, float alpha, float duration);
Tween DoFillAmount(TweenSystem& tweens, UiImage& image, float to, float duration);
Tween DoSizeDelta(TweenSystem& tweens, RectTransform& rect, const glm::vec2& to, float duration);
Tween DoAnchorPos(TweenSystem& tweens, RectTransform& rect, const glm::vec2& to, float duration);
Tween DoAnchorPosX(TweenSystem& tweens, RectTransform& rect, float to, float duration);
Tween DoAnchorPosY(TweenSystem& tweens, RectTransform& rect, float to, float duration);

}  // namespace platform
