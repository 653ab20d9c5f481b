/*
 * Turns pointer events into signals and a press animation. A press or release only sets a target
 * factor through AnimateTo; Update then moves the current factor towards it and scales the rest
 * size by the result.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableOf(GetGameObject());
}

void Button::Click() {
    if (IsInteractable()) onClick.Emit();
}

void Button::AnimateTo(float factor) {
    if (pressScale == 1.f) return;
    // The rest scale is taken only when no animation runs; taking it halfway through a press would
    // make the shrunken size the new normal.
    if (!mAnimating) {
        mRestScale = GetTransform().LocalScale();
        mFactor = 1.f;
        mAnimating = true;
    }
    mTarget = factor;
    if (pressDuration <= 0.f) Update(0.f);
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    mPressed = true;
    AnimateTo(pressScale);
    onPointerDown.Emit();
}

void Button::OnPointerUp(const PointerEventData&) {
    // Tests the press and not interactability, so a button switched off while held still grows
    // back and reports the release.
    if (!mPressed) return;
    mPressed = false;
    AnimateTo(1.f);
    onPointerUp.Emit();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Emit();
}

void Button::Update(float) {
    if (!mAnimating) return;
    // Real time, so buttons still respond while the game's time is scaled.
    const float dt = GetEngine().Time().unscaledDeltaTime;
    // With pressScale 0.9, a duration of 0.08 and a frame of 0.016 seconds, the step is 0.02, so
    // the press takes five frames.
    const float step = pressDuration > 0.f ? std::abs(1.f - pressScale) * dt / pressDuration : 1.f;
    if (mFactor < mTarget)
        mFactor = std::min(mTarget, mFactor + step);
    else
        mFactor = std::max(mTarget, mFactor - step);
    GetTransform().SetLocalScale(mRestScale * mFactor);
    // Exact comparison works because min and max land on the target itself.
    if (mFactor == 1.f && mTarget == 1.f) mAnimating = false;
}

void Button::OnDisable() {
    mPressed = false;
    if (mAnimating) {
        GetTransform().SetLocalScale(mRestScale);
        mAnimating = false;
    }
}

}  // namespace platform
