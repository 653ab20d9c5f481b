#pragma once

#include "Signal.h"

// Sounds of winning and collecting: victory, stars, chests, coins, prizes.
namespace soundgen::rewards {

Signal Victory();
Signal StarResult();
Signal ObtainItem();
Signal RewardBox();
Signal FirstPrize();
Signal SmallTreasureChest();
Signal GoldBomb();
Signal HappyWheel();
Signal CoinFly();
Signal NewCar();

}  // namespace soundgen::rewards
