#pragma once

#include <string>
#include <string_view>

#include "foundation/core/Singleton.h"
#include "foundation/save/PrefKeys.h"

namespace carline {

// Haptic impacts of the game through the engine's haptics, behind the
// player's vibration switch ("VibrationControllerActive", on by default).
// It remembers the last pulse it gave, for the automation and tests.
class VibrationController : public Singleton<VibrationController> {
  public:
    static constexpr std::string_view kActiveKey = PrefKeys::kVibrationActive;

    // Reads the switch from the preference store.
    VibrationController();

    static VibrationController& I() { return Instance(); }

    bool Active() const { return mActive; }
    // Sets and stores the switch.
    void SetActive(bool active);

    // Light, medium and heavy pulses; nothing while the switch is off.
    static void ImpactL();
    static void ImpactM();
    static void ImpactH();

    // "light", "medium" or "heavy"; empty before the first pulse.
    const std::string& LastPulse() const { return mLastPulse; }
    long long LastPulseFrame() const { return mLastPulseFrame; }
    long long PulseCount() const { return mPulseCount; }

  private:
    void Impact(int strength);

    bool mActive = true;
    std::string mLastPulse;
    long long mLastPulseFrame = -1;
    long long mPulseCount = 0;
};

}  // namespace carline
