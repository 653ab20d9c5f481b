#pragma once

#include <string>
#include <string_view>

#include "foundation/data/ConfigClass.h"

namespace carline {

// Row of the level data table: the background picture of a map.
struct TLevelData : ConfigClass {
    static constexpr std::string_view kClassName = "TLevelData";

    int BackgroundNumber = 0;
};
CL_CONFIG_FIELDS(TLevelData, BackgroundNumber)

}  // namespace carline
