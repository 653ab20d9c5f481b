#pragma once

#include "foundation/core/EventBase.h"

namespace carline {

class Currency;
class UCar;

enum class ELevelEvent {
    // A car drove over a pick-up (Currency*).
    PickupCollected,
    // The helicopter set its car down (UCar*, null when the car is gone).
    HelicopterLanded,
    // A line grew by a segment that costs fuel (float length).
    LineDrawn,
    // A line was drawn on at a point (glm::vec3 point, EColorType colour).
    LineDrawnAt,
    // A cleared line gives back the fuel it cost (float length).
    LineReturned,
    // The player drew on a car's line (UCar*).
    CarDrawn,
    // The player let go of a car's line (UCar*).
    CarDrawEnded,
    // A car parked on its own target (UCar*).
    CarArrived,
    // A car was pushed off the road by a contact (UCar*).
    CarThrown,
    // A car crashed (UCar* car, glm::vec3 contact point, UCar* other car or
    // null for an obstacle, bool whether to offer the player the reset).
    CarCrashed,
    // A car's line ran out before its target (UCar*).
    CarStoppedShort,
    // A car came to the end of its line, parked or not (UCar*).
    CarDriveEnded,
    // The fuel gauge reads a new fill, 1 for a full tank (float fill).
    FuelGaugeChanged,
    // The tank fell to the low mark or below as fuel was spent.
    FuelLow,
    // The tank ran dry while the player was drawing (bool first time this level).
    FuelRanOut,
    // The unlimited fuel countdown is shown or hidden (bool shown).
    FuelTimerShown,
    // The unlimited fuel period has this long to run (float seconds).
    FuelTimeLeft,
    // The once-only prompt on the tips button opens or ends (bool shown).
    TipsPromptShown,
    // The once-only prompt on the helicopter button opens or ends (bool shown).
    HelicopterPromptShown,
};

// What the level's scene objects and rules report: they announce what
// happened and the level session or the HUD reacts, so they need not know
// the level's managers or its screens.
class LevelEvents : public EventBase<LevelEvents, ELevelEvent> {};

}  // namespace carline
