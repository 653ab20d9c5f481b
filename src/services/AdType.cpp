/*
 * Turns an AdType into its placement text through one switch, without a default case.
 */
#include "services/AdType.h"

namespace carline {

std::string ToString(AdType type) {
    switch (type) {
        case AdType::None:
            return "None";
        case AdType::AdStarChest:
            return "AdStarChest";
        case AdType::AdLevelChest:
            return "AdLevelChest";
        case AdType::AdMoreStep:
            return "AdMoreStep";
        case AdType::AdStarDouble:
            return "AdStarDouble";
        case AdType::AdTips:
            return "AdTips";
        case AdType::AdHelicopter:
            return "AdHelicopter";
        case AdType::AdKeyChest:
            return "AdKeyChest";
    }
    // Reached only by a value outside the enumerators, such as AdType(9), which comes back as "9".
    return std::to_string(int(type));
}

}  // namespace carline
