#pragma once

#include <string>
#include <string_view>

#include "foundation/data/ConfigClass.h"

namespace carline {

// Prize of an opened key chest: Type is the prize kind, Rewards' first entry the prize, Weight its chance.
struct TKeyChest : ConfigClass {
    static constexpr std::string_view kClassName = "TKeyChest";

    int Type = 0;
    std::string Image;
    std::string Rewards;
    int Weight = 0;
    std::string Effect;
};
CL_CONFIG_FIELDS(TKeyChest, Type, Image, Rewards, Weight, Effect)

}  // namespace carline
