#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/json/JsonBind.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

// A pressable node. It needs a graphic that catches the pointer on itself or
// below it (usually its background image). onPointerDown and onPointerUp
// fire for every press and release; onClick fires when the pointer is
// released over the button without having been dragged away. While held it
// shrinks to pressScale (1 turns that off, for buttons with their own press
// animation). A button that is not interactable, itself or through a
// CanvasGroup, still catches the pointer but ignores it.
class Button : public Component, public PointerHandler {
  public:
    bool interactable = true;
    float pressScale = 0.9f;
    float pressDuration = 0.08f;  // seconds to reach pressScale and back

    Signal<> onPointerDown;
    Signal<> onPointerUp;
    Signal<> onClick;

    bool IsInteractable() const;
    bool IsPressed() const { return mPressed; }
    // Fires onClick as a tap would (automation), when interactable.
    void Click();

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;
    void Update(float dt) override;
    void OnDisable() override;

    CL_JSON_FIELDS_FRIEND(Button, interactable, pressScale, pressDuration)

  private:
    void AnimateTo(float factor);

    bool mPressed = false;
    bool mAnimating = false;
    glm::vec3 mRestScale{1.f};
    float mFactor = 1.f;
    float mTarget = 1.f;
};

}  // namespace platform
