/*
 * Gives haptic pulses while the stored switch is on and records the latest one. The static
 * ImpactL, ImpactM and ImpactH hand 0, 1 and 2 to Impact on the shared instance, and Impact alone
 * checks the switch.
 */
#include "services/VibrationController.h"

#include "foundation/core/GameContext.h"
#include "foundation/core/GameServices.h"
#include "platform/core/Engine.h"
#include "platform/device/Haptics.h"
#include "platform/prefs/PreferenceStore.h"

namespace carline {

VibrationController::VibrationController() {
    // Without an engine there are no preferences to read, so mActive keeps its default, true.
    if (GameContext::HasEngine()) mActive = GameServices::Prefs().GetInt(kActiveKey, 1) > 0;
}

void VibrationController::SetActive(bool active) {
    mActive = active;
    if (GameContext::HasEngine()) GameServices::Prefs().SetInt(kActiveKey, active ? 1 : 0);
}

void VibrationController::Impact(int strength) {
    if (!mActive || !GameContext::HasEngine()) return;
    // A strength other than 0 or 1, negatives included, gives the heavy pulse.
    const auto pulse = strength == 0   ? platform::HapticPulse::Light
                       : strength == 1 ? platform::HapticPulse::Medium
                                       : platform::HapticPulse::Heavy;
    GameServices::Haptic().Pulse(pulse);
    mLastPulse = std::string(platform::Haptics::PulseName(pulse));
    mLastPulseFrame = static_cast<long long>(GameContext::Engine().Time().frameCount);
    ++mPulseCount;
}

void VibrationController::ImpactL() {
    I().Impact(0);
}
void VibrationController::ImpactM() {
    I().Impact(1);
}
void VibrationController::ImpactH() {
    I().Impact(2);
}

}  // namespace carline
