#pragma once

#include "Signal.h"

// Sounds of the level itself: cars, pick-ups, fuel, drawing, buttons.
namespace soundgen::gameplay {

Signal Button();
Signal ScrollBox();
Signal CarCrash();
Signal Blast();
Signal GetCoin();
Signal GetKey();
Signal Parking();
Signal NoOil();
Signal Whoosh();
Signal ChangeCar();
// Seamless loops.
Signal Engine();
Signal Fire();
Signal Helicopter();
Signal DrawLine();

}  // namespace soundgen::gameplay
