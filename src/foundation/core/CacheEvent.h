#pragma once

#include "foundation/core/EventBase.h"
#include "foundation/core/GameEventName.h"

namespace carline {

// One bus subscription a UI component made, kept so it can be taken back
// when the component goes away.
struct CacheEvent {
    GameEventName EventId{};
    int EventType = 0;  // arity code 0-4
    EventListenerId CallBack;
};

}  // namespace carline
