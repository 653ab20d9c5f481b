#pragma once

#include "platform/core/Component.h"

namespace platform {

// Clips the drawing and the pointer of everything below this node to the
// node's rectangle (its screen bounds), as scroll viewports need.
class RectMask : public Component {};

}  // namespace platform
