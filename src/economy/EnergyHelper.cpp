/*
 * Both calls only write the amount to the log and change no state, so a cost can neither fail nor
 * run out.
 */
#include "economy/EnergyHelper.h"

#include "app/GameContext.h"
#include "platform/core/Engine.h"

namespace carline {

void EnergyHelper::AddEnergyByObtain(int num) {
    GameContext::Engine().GetLog().Infof("EnergyHelper: +{} energy (interim, energy is not kept yet)", num);
}

void EnergyHelper::CostEnergy(int num) {
    GameContext::Engine().GetLog().Infof("EnergyHelper: -{} energy (interim, energy is not kept yet)", num);
}

}  // namespace carline
