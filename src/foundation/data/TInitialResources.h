#pragma once

#include <string>
#include <string_view>

#include "foundation/data/ConfigClass.h"

namespace carline {

// Row of the starting items: ConnectID is an item id granted Number times on a fresh install.
struct TInitialResources : ConfigClass {
    static constexpr std::string_view kClassName = "TInitialResources";

    int ConnectID = 0;
    int Number = 0;
};
CL_CONFIG_FIELDS(TInitialResources, ConnectID, Number)

}  // namespace carline
