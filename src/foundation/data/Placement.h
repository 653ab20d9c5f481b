#pragma once

#include <string>

namespace carline {

// Where or why an item was gained or spent; its name is the text of logs,
// analytics and the ad service.
enum class Placement {
    Test = 0,
    Home = 1,
    Game = 2,
    StarChest = 3,
    LevelChest = 4,
    WatchAdReward = 5,
    Gold = 6,
    Store = 7,
    Victory = 8,
    InitialResources = 9,
    HappyWheel = 10,
    KeyChest = 11,
    KeyChestAds = 12,
    BuyRevive = 13,
    BuyEnergy = 14,
    BuyGold = 15,
    BuyPropBlackHole = 16,
    BuyPropUniversalCar = 17,
    BuyTips = 18,
    BuyGas = 19,
    BuyHelicopter = 20,
    BuyCar = 21,
    AdGold = 22,
    AdMoreStep = 23,
    AdMoreEnergy = 24,
    AdBoost = 25,
    AdLevelChest = 26,
    AdStarChest = 27,
    AdHappyWheel = 28,
    UseTips = 41,
    UseHelicopter = 42,
};

// The enumerator's name; the number for a value without one.
std::string PlacementName(Placement placement);

}  // namespace carline
