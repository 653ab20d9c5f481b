#pragma once

#include "platform/tween/TweenHandle.h"

namespace platform {

// Handle of one tween (see TweenHandle for the controls). Keep it to stop
// or query the tween later; a default-constructed or finished one is inert.
class Tween final : public TweenHandle<Tween> {
  public:
    using TweenHandle::TweenHandle;
};

}  // namespace platform
