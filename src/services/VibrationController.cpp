#include "services/VibrationController.h"

#include "app/core/GameServices.h"
#include "platform/device/Haptics.h"

namespace carline {

void VibrationController::ImpactL() {
    GameServices::Haptic().Pulse(platform::HapticPulse::Light);
}
void VibrationController::ImpactM() {
    GameServices::Haptic().Pulse(platform::HapticPulse::Medium);
}
void VibrationController::ImpactH() {
    GameServices::Haptic().Pulse(platform::HapticPulse::Heavy);
}

}  // namespace carline
