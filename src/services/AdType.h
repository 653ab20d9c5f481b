#pragma once

#include <string>

#include "foundation/data/Placement.h"

namespace carline {

// Rewarded-video places that are not item placements; the name of a value
// is its placement string.
enum class AdType {
    None = 0,
    AdStarChest = 1,
    AdLevelChest = 2,
    AdMoreStep = 3,
    AdStarDouble = 4,
    AdTips = 5,
    AdHelicopter = 6,
    AdKeyChest = 7,
};

// The enumerator's name; the number for a value without one.
std::string ToString(AdType type);

// Placement helpers for video offers: a chest's reward doubled by a video
// is reported under the chest's video placement.
class PlacementExtend {
  public:
    static Placement ToChestType(Placement placement) {
        if (placement == Placement::StarChest) return Placement::AdStarChest;
        if (placement == Placement::LevelChest) return Placement::AdLevelChest;
        return placement;
    }
};

}  // namespace carline
