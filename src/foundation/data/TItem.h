#pragma once

#include <string>
#include <string_view>

#include "foundation/data/ConfigClass.h"

namespace carline {

// Row of the item table; the ID is an item id. Icon names a picture under "Item/", Param is item-specific
// (minutes per unit for infinite fuel).
struct TItem : ConfigClass {
    static constexpr std::string_view kClassName = "TItem";

    std::string Icon;
    int Type = 0;
    int Price = 0;
    std::string Name;
    std::string Language;
    std::string Param;
};
CL_CONFIG_FIELDS(TItem, Icon, Type, Price, Name, Language, Param)

}  // namespace carline
