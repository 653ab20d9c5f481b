#pragma once

#include "platform/core/Component.h"
#include "platform/json/JsonBind.h"

namespace carline {

// A one-shot interface effect: every child flies out from the centre along
// its own direction, grows and fades, and the object removes itself when
// the burst is over. Coin showers of the chest and the wheel, and the
// first prize's sparkle, are layouts of coins or sparks under one of these.
class UiBurst : public platform::Component {
  public:
    // Canvas units each child travels.
    float distance = 220.f;
    // Seconds until the children have faded; the object goes then.
    float lifetime = 1.2f;
    // Degrees each child turns on the way.
    float spin = 0.f;
    bool destroyOnEnd = true;

    void Start() override;

    CL_JSON_FIELDS_FRIEND(UiBurst, distance, lifetime, spin, destroyOnEnd)
};

}  // namespace carline
