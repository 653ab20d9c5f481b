/*
 * Keeps two replaceable function pointers, one for the click sound and one for the press
 * animation, and forwards each request to the one installed. A request made before an install, or
 * after installing null, does nothing.
 */
#include "foundation/core/ButtonFeedback.h"

namespace carline {

namespace {

ButtonFeedback::ClickSoundFn& ClickSound() {
    static ButtonFeedback::ClickSoundFn play = nullptr;
    return play;
}

ButtonFeedback::PressAnimationFn& PressAnimation() {
    static ButtonFeedback::PressAnimationFn add = nullptr;
    return add;
}

}  // namespace

void ButtonFeedback::InstallClickSound(ClickSoundFn play) {
    ClickSound() = play;
}

void ButtonFeedback::InstallPressAnimation(PressAnimationFn add) {
    PressAnimation() = add;
}

void ButtonFeedback::PlayClickSound(const char* sound) {
    if (ClickSoundFn play = ClickSound()) play(sound);
}

void ButtonFeedback::AddPressAnimation(platform::Button& button) {
    if (PressAnimationFn add = PressAnimation()) add(button);
}

}  // namespace carline
