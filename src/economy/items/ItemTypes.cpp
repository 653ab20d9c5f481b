/*
 * Turns item ids into readable text through one switch over the enumerators.
 */
#include "economy/items/ItemTypes.h"

namespace carline {

std::string ItemIDName(ItemID id) {
    // There is no default case, so a compiler that checks enum switches can point out an
    // enumerator added without a name here.
    switch (id) {
        case ItemID::Gold:
            return "Gold";
        case ItemID::OwnStar:
            return "OwnStar";
        case ItemID::TotalStar:
            return "TotalStar";
        case ItemID::TotalCoin:
            return "TotalCoin";
        case ItemID::TotalUsedCoin:
            return "TotalUsedCoin";
        case ItemID::Key:
            return "Key";
        case ItemID::Tips:
            return "Tips";
        case ItemID::InfiniteGas:
            return "InfiniteGas";
        case ItemID::Helicopter:
            return "Helicopter";
        case ItemID::Energy:
            return "Energy";
        case ItemID::UnLimitEnergy:
            return "UnLimitEnergy";
        case ItemID::PropBlackHole:
            return "PropBlackHole";
        case ItemID::PropUniversalCar:
            return "PropUniversalCar";
        case ItemID::TotalUsedBlackHole:
            return "TotalUsedBlackHole";
        case ItemID::TotalusedUniversalCar:
            return "TotalusedUniversalCar";
        case ItemID::AdvBoostSame:
            return "AdvBoostSame";
    }
    // Reached when a plain int was cast to ItemID without matching an enumerator: 4000 comes back
    // as "4000", so the caller still gets usable text.
    return std::to_string(int(id));
}

}  // namespace carline
