#pragma once

#include <string>
#include <string_view>

#include "foundation/data/ConfigClass.h"

namespace carline {

// Row of the unlock table: the ID is a feature, Unlock the highest passed level from which it is available.
struct TFunctionUnlock : ConfigClass {
    static constexpr std::string_view kClassName = "TFunctionUnlock";

    std::string Name;
    int Type = 0;
    int Unlock = 0;
};
CL_CONFIG_FIELDS(TFunctionUnlock, Name, Type, Unlock)

}  // namespace carline
