#pragma once

#include <glm/glm.hpp>

#include "economy/garage/CarSkinGlobal.h"

namespace carline {

// Tuning constants of the gameplay, plus the two values the game shares at
// run time (the pause flag and the spin of the pick-ups). Lengths are world
// units of the map, angles degrees, times seconds.
struct GameGlobal {
    static inline bool GamePause = false;
    static constexpr float DragLimitValve = 500.f;
    static constexpr float GroundHeight = 2.05f;
    static constexpr float LineHeight = 2.4f;
    static constexpr float MoveSpeed = 25.f;
    static constexpr float TurnUnitTime = 0.025f;
    static constexpr float TurnLimitAngleMin = 1.f;
    static constexpr float TurnLimitAngleMax = 90.f;
    static constexpr float CarCollisionForce = 6.f;
    static constexpr int LevelCount = 200;
    // A level past the authored ones draws its map from FirstRandomMap..LevelCount.
    static constexpr int FirstRandomMap = 50;
    static constexpr float LiftDropHeight = -4.5f;
    static constexpr float LiftHeight = 0.f;
    static constexpr float LiftRiseDelayTime = 0.1f;
    static constexpr float LiftRiseTime = 0.2f;
    static constexpr float CoinRotSpeed = 200.f;
    static inline glm::vec3 CoinRotQuaEuler{0.f, 0.f, 0.f};
    static constexpr int TipsUseCoin = 300;
    static constexpr int HelicopterUseCoin = 300;
    static constexpr int LevelScore = 0;
    static constexpr int GuideDrawLineLevel = 2;
    static constexpr int GuideDrawLineWhiteCar = 25;
    static constexpr int GuideDrawLineExcavator = 31;
    static constexpr int GuideTipsLevel = 5;
    static constexpr int GuideHelicopterLevel = 7;
    static constexpr int GuideClickLevel = 50;
    static constexpr int GasLevel = 100;
    static constexpr float GasRatio1 = 5.f;
    static constexpr float GasRatio2 = 1.3f;
    static constexpr int GameGasPrice = 100;
    static constexpr float GameGasBuy = 0.2f;
    static constexpr float HelicopterFlySpeed = 40.f;
    static constexpr float HelicopterBlastSpeed = 30.f;
    static constexpr int CarSkinTotalCount = CarSkinGlobal::CarSkinTotalCount;
    static constexpr float HomeShowsRotSpeed = CarSkinGlobal::HomeShowsRotSpeed;
    static constexpr int BuyCarSkinInitCoin = CarSkinGlobal::BuyCarSkinInitCoin;
    static constexpr int BuyCarSkinAddCoin = CarSkinGlobal::BuyCarSkinAddCoin;
    static constexpr int WLTotalNumbers = CarSkinGlobal::WLTotalNumbers;
    static constexpr float WLInitTime = CarSkinGlobal::WLInitTime;
    static constexpr float WLAddTime = CarSkinGlobal::WLAddTime;

    // True when the player holds at least three keys once the level's keys
    // are counted in: the key chest opens before the settlement.
    static bool DoesVictoryEjectKeyChest(int haveNumber, int getNumber) { return haveNumber + getNumber > 2; }

    // Back to the start values; tests and a fresh game session call it.
    static void ResetRuntimeValues() {
        GamePause = false;
        CoinRotQuaEuler = glm::vec3(0.f);
    }
};

}  // namespace carline
