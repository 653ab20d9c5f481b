#pragma once

#include <vector>

#include "foundation/core/EventBase.h"
#include "foundation/core/GameEventName.h"

namespace carline {

// The screen side of the meta-game rules: the rules change state and
// announce it on the game's bus, and this opens the dialog or shows the
// toast that goes with it. Installed once per game, when the meta-game
// registers its components; without it a rule still changes its state and
// nothing opens.
class EconomyScreens {
  public:
    // Subscribes to the rules' announcements on the current bus; a second
    // call on the same bus changes nothing.
    static void Install();

  private:
    struct Subscription {
        GameEventName name;
        EventListenerId id;
    };
    // What the last Install added, on whichever bus was current then.
    static inline std::vector<Subscription> sSubscriptions;
};

}  // namespace carline
