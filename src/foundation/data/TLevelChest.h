#pragma once

#include <string>
#include <string_view>

#include "foundation/data/ConfigClass.h"

namespace carline {

// Row of the level chests: reaching Level opens Type rewards drawn from Rewards with the weights of
// Probability ("w1|w2|...").
struct TLevelChest : ConfigClass {
    static constexpr std::string_view kClassName = "TLevelChest";

    int Level = 0;
    std::string Rewards;
    int Type = 0;
    std::string Probability;
};
CL_CONFIG_FIELDS(TLevelChest, Level, Rewards, Type, Probability)

}  // namespace carline
