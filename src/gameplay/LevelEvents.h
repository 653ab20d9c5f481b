#pragma once

#include "app/core/EventBase.h"

namespace carline {

class Currency;
class UCar;

enum class ELevelEvent {
    // A car drove over a pick-up (Currency*).
    PickupCollected,
    // The helicopter set its car down (UCar*, null when the car is gone).
    HelicopterLanded,
};

// What the level's scene objects report: they announce what happened and
// the level session reacts, so they need not know the level's managers.
class LevelEvents : public EventBase<LevelEvents, ELevelEvent> {};

}  // namespace carline
