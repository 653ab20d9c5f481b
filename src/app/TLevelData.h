#pragma once

#include "platform/json/JsonBind.h"

namespace carline {

// Row of the level data table: the background picture of a map.
struct TLevelData {
    int ID = 0;
    int BackgroundNumber = 0;
};
CL_JSON_FIELDS(TLevelData, ID, BackgroundNumber)

}  // namespace carline
