#pragma once

#include <string>

#include "foundation/data/Placement.h"

namespace carline {

// Everything the player can own.
enum class ItemID {
    Gold = 1001,
    OwnStar = 1002,
    TotalStar = 1003,
    TotalCoin = 1004,
    TotalUsedCoin = 1005,
    Key = 1006,
    Tips = 1007,
    InfiniteGas = 1008,
    Helicopter = 1009,
    Energy = 2001,
    UnLimitEnergy = 2002,
    PropBlackHole = 3001,
    PropUniversalCar = 3002,
    TotalUsedBlackHole = 3003,
    TotalusedUniversalCar = 3004,
    AdvBoostSame = 5001,
};

// The enumerator's name; the number for a value without one.
std::string ItemIDName(ItemID id);

}  // namespace carline
