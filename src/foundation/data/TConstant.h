#pragma once

#include <string>
#include <string_view>

#include "foundation/data/ConfigClass.h"

namespace carline {

// Row of the constant table: a named value, read as a number (Type 0 or 1) or as text (Type 2).
struct TConstant : ConfigClass {
    static constexpr std::string_view kClassName = "TConstant";

    std::string Name;
    int Type = 0;
    std::string Param;
};
CL_CONFIG_FIELDS(TConstant, Name, Type, Param)

}  // namespace carline
