/*
 * Maps each Placement to the text that stands for it outside the code. The texts are spelled out
 * by hand, so renaming an enumerator leaves its text as it was, and changing a text changes what
 * logs, analytics and the ad service receive.
 */
#include "foundation/data/Placement.h"

namespace carline {

std::string PlacementName(Placement p) {
    // There is no default case, so a compiler that checks switches over enums can warn when a new
    // enumerator has no text here.
    switch (p) {
        case Placement::Test:
            return "Test";
        case Placement::Home:
            return "Home";
        case Placement::Game:
            return "Game";
        case Placement::StarChest:
            return "StarChest";
        case Placement::LevelChest:
            return "LevelChest";
        case Placement::WatchAdReward:
            return "WatchAdReward";
        case Placement::Gold:
            return "Gold";
        case Placement::Store:
            return "Store";
        case Placement::Victory:
            return "Victory";
        case Placement::InitialResources:
            return "InitialResources";
        case Placement::HappyWheel:
            return "HappyWheel";
        case Placement::KeyChest:
            return "KeyChest";
        // This text begins with the whole of "KeyChest", so the two placements can only be told
        // apart by comparing complete names, not prefixes.
        case Placement::KeyChestAds:
            return "KeyChestAds";
        case Placement::BuyRevive:
            return "BuyRevive";
        case Placement::BuyEnergy:
            return "BuyEnergy";
        case Placement::BuyGold:
            return "BuyGold";
        case Placement::BuyPropBlackHole:
            return "BuyPropBlackHole";
        case Placement::BuyPropUniversalCar:
            return "BuyPropUniversalCar";
        case Placement::BuyTips:
            return "BuyTips";
        case Placement::BuyGas:
            return "BuyGas";
        case Placement::BuyHelicopter:
            return "BuyHelicopter";
        case Placement::BuyCar:
            return "BuyCar";
        case Placement::AdGold:
            return "AdGold";
        case Placement::AdMoreStep:
            return "AdMoreStep";
        case Placement::AdMoreEnergy:
            return "AdMoreEnergy";
        case Placement::AdBoost:
            return "AdBoost";
        case Placement::AdLevelChest:
            return "AdLevelChest";
        case Placement::AdStarChest:
            return "AdStarChest";
        case Placement::AdHappyWheel:
            return "AdHappyWheel";
        // The enum jumps from 28 to 41 here; the switch goes by enumerator, so the gap needs no
        // handling.
        case Placement::UseTips:
            return "UseTips";
        case Placement::UseHelicopter:
            return "UseHelicopter";
    }
    // Numbers without an enumerator end up here, for example a cast 35 gives "35", so the result
    // is never empty.
    return std::to_string(int(p));
}

}  // namespace carline
