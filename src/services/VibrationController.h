#pragma once

namespace carline {

// Haptic impacts of the game through the engine's haptics. The on/off switch
// comes with the settings dialog; until then haptics are always on.
class VibrationController {
  public:
    static void ImpactL();
    static void ImpactM();
    static void ImpactH();
};

}  // namespace carline
