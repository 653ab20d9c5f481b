#pragma once

#include "platform/core/Component.h"

namespace carline {

// Marks a layout object as the picture of an item in flight (a coin on its
// way to its counter). It has no behaviour of its own: the fly-in that
// moves it finds it by this mark.
class FlyItemCpt : public platform::Component {};

}  // namespace carline
