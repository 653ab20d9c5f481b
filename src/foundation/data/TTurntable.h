#pragma once

#include <string>
#include <string_view>

#include "foundation/data/ConfigClass.h"

namespace carline {

// Slot of the prize wheel: Type is the display kind, Rewards' first entry the prize, Weight its chance.
struct TTurntable : ConfigClass {
    static constexpr std::string_view kClassName = "TTurntable";

    int Type = 0;
    std::string Image;
    std::string Rewards;
    int Weight = 0;
    std::string Effect;
};
CL_CONFIG_FIELDS(TTurntable, Type, Image, Rewards, Weight, Effect)

}  // namespace carline
