#pragma once

namespace platform {
class Button;
}

namespace carline {

// What a tapped button gives back: the click sound and the press animation.
// BaseUI asks for both; start-up installs the audio service's and the UI
// toolkit's, layers up, so the foundation never names either. Without an
// install the tap still works, silent and unanimated.
class ButtonFeedback {
  public:
    using ClickSoundFn = void (*)(const char* sound);
    using PressAnimationFn = void (*)(platform::Button& button);

    static void InstallClickSound(ClickSoundFn play);
    static void InstallPressAnimation(PressAnimationFn add);

    static void PlayClickSound(const char* sound);
    // Swaps the button's own press scaling for the animation.
    static void AddPressAnimation(platform::Button& button);
};

}  // namespace carline
