#pragma once

#include <vector>

#include "gameplay/car/GPath.h"
#include "platform/json/JsonBind.h"

namespace carline {

// A map's guide file: the author's reference path of every drawn car and the
// fixed routes of the white and black cars.
struct GuidePath {
    GuidePath() = default;
    GuidePath(std::vector<GPath> red, std::vector<GPath> yellow, std::vector<GPath> green,
              std::vector<GPath> blue, std::vector<std::vector<GPath>> excavator,
              std::vector<std::vector<GPath>> white, std::vector<std::vector<GPath>> black);

    GuidePath Clone() const { return *this; }

    std::vector<GPath> PositionsRed;
    std::vector<GPath> PositionsYellow;
    std::vector<GPath> PositionsGreen;
    std::vector<GPath> PositionsBlue;
    std::vector<std::vector<GPath>> PositionsExcavator;
    std::vector<std::vector<GPath>> PositionsWhite;
    std::vector<std::vector<GPath>> PositionsBlack;
};
CL_JSON_FIELDS(GuidePath, PositionsRed, PositionsYellow, PositionsGreen, PositionsBlue, PositionsExcavator,
               PositionsWhite, PositionsBlack)

}  // namespace carline
