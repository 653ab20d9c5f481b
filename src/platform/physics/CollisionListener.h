#pragma once

#include "platform/physics/Collision.h"

namespace platform {

// Extra contact hook. A component that also derives from this class hears
// when a contact pair that it got OnCollisionEnter for has separated (or
// one side left the world). The Collision names the other side and carries
// no contact points.
class CollisionListener {
  public:
    virtual ~CollisionListener() = default;
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

}  // namespace platform
