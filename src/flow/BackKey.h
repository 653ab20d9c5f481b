#pragma once

#include <string>

namespace platform {
class Engine;
}

namespace carline {

// What the back key (Escape on the desktop) does, decided in one place for
// every screen. The top dialog closes through its own close or decline
// button, so it runs whatever its closing must do; a dialog without one (the
// victory dialog) keeps the key. A playing video closes as its own close
// button would. In a running level the key is the HUD's settings gear (the
// pause dialog); on the home screen it asks whether to quit. Anywhere else
// (the loading page, a scene change) it does nothing.
class BackKey {
  public:
    static constexpr const char* kQuitDialog = "QuitDialog";

    // What the last press did, for logs and tests.
    enum class Outcome {
        Nothing,
        ClosedVideo,
        ClosedDialog,
        KeptDialog,
        ClosedFuelOffer,
        LevelGear,
        AskedToQuit,
        Quit
    };

    static Outcome Press(platform::Engine& engine);
    static const char* Name(Outcome outcome);
};

}  // namespace carline
