/*
 * Ties the car, line, map, fuel and booster component classes to the type names that data uses,
 * all in one call on the given registry.
 */
#include "gameplay/GameplayComponents.h"

#include "platform/core/ComponentRegistration.h"

// cars and lines
#include "gameplay/UCar.h"
#include "gameplay/ULine.h"
// map
#include "gameplay/BoxObstacle.h"
#include "gameplay/ContainerObstacle.h"
#include "gameplay/Currency.h"
#include "gameplay/Lift.h"
#include "gameplay/LiftObstacle.h"
#include "gameplay/PointEnd.h"
#include "gameplay/PointStart.h"
#include "gameplay/UMap.h"
// fuel
#include "gameplay/GasDialog.h"
// boosters
#include "gameplay/Helicopter.h"

namespace carline {

// The strings are the lookup names, so a renamed class must keep its string unless the prefabs
// that use it change too. The launcher, effect and camera-shake components are registered by
// RegisterLevelCoreComponents, so this call alone does not cover them.
void RegisterGameplayComponents(platform::ComponentRegistry& registry) {
    // cars and lines
    platform::RegisterComponent<UCar>(registry, "UCar");
    platform::RegisterComponent<ULine>(registry, "ULine");
    // map
    platform::RegisterComponent<UMap>(registry, "UMap");
    platform::RegisterComponent<PointStart>(registry, "PointStart");
    platform::RegisterComponent<PointEnd>(registry, "PointEnd");
    platform::RegisterComponent<Currency>(registry, "Currency");
    platform::RegisterComponent<BoxObstacle>(registry, "BoxObstacle");
    platform::RegisterComponent<ContainerObstacle>(registry, "ContainerObstacle");
    platform::RegisterComponent<LiftObstacle>(registry, "LiftObstacle");
    platform::RegisterComponent<Lift>(registry, "Lift");
    // fuel
    platform::RegisterComponent<GasDialog>(registry, "GasDialog");
    // boosters
    platform::RegisterComponent<Helicopter>(registry, "Helicopter");
}

}  // namespace carline
