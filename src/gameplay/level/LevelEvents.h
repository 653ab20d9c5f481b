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
};

// What the level's scene objects report: they announce what happened and
// the level session reacts, so they need not know the level's managers.
class LevelEvents : public EventBase<LevelEvents, ELevelEvent> {};

}  // namespace carline
