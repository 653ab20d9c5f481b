#pragma once

namespace carline {

// Connects every interface through which a lower layer reaches a higher one
// to the class that answers it: screens and dialogs, per-frame callbacks,
// unlimited fuel, the level's handover, the buttons' sound and animation,
// what the home screen, the level's dialogs and the meta game ask of the
// flow. Start-up calls it once, before any scene; calling it again installs
// the same answers.
void InstallGameHooks();

}  // namespace carline
