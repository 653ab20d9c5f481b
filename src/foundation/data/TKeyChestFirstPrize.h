#pragma once

#include <string>
#include <string_view>

#include "foundation/data/ConfigClass.h"

namespace carline {

// Candidate first prize of a key chest visit; same columns as the chest prizes.
struct TKeyChestFirstPrize : ConfigClass {
    static constexpr std::string_view kClassName = "TKeyChestFirstPrize";

    int Type = 0;
    std::string Image;
    std::string Rewards;
    int Weight = 0;
    std::string Effect;
};
CL_CONFIG_FIELDS(TKeyChestFirstPrize, Type, Image, Rewards, Weight, Effect)

}  // namespace carline
