#pragma once

#include <string>
#include <string_view>

#include "foundation/data/ConfigClass.h"

namespace carline {

// Row of the star chests: Star stars open Type rewards drawn from Rewards with the weights of Probability.
struct TStarChest : ConfigClass {
    static constexpr std::string_view kClassName = "TStarChest";

    int Star = 0;
    std::string Rewards;
    int Type = 0;
    std::string Probability;
};
CL_CONFIG_FIELDS(TStarChest, Star, Rewards, Type, Probability)

}  // namespace carline
