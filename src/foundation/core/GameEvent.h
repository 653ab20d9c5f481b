#pragma once

#include "foundation/core/EventBase.h"
#include "foundation/core/GameEventName.h"

namespace carline {

// The game's bus: meta-game changes (items, energy, levels, chests, a new
// day) are announced here and UI components listen through BaseUI.
// GameEvent::Instance() lives for the process; tests reset it.
class GameEvent : public EventBase<GameEvent, GameEventName> {
  public:
    GameEvent() = default;
};

}  // namespace carline
