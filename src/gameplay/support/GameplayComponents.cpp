/*
 * Registers the cars, lines, map parts, fuel dialog and helicopter under the names prefabs use for
 * them. The full class headers are included because the registration template is instantiated with
 * each type.
 */
#include "gameplay/support/GameplayComponents.h"

#include "platform/core/ComponentRegistration.h"

// cars and lines
#include "gameplay/car/UCar.h"
#include "gameplay/car/ULine.h"
// map
#include "gameplay/map/BoxObstacle.h"
#include "gameplay/map/ContainerObstacle.h"
#include "gameplay/map/Currency.h"
#include "gameplay/map/Lift.h"
#include "gameplay/map/LiftObstacle.h"
#include "gameplay/map/PointEnd.h"
#include "gameplay/map/PointStart.h"
#include "gameplay/map/UMap.h"
// fuel
#include "gameplay/fuel/GasDialog.h"
// boosters
#include "gameplay/booster/Helicopter.h"

namespace carline {

// Each string is the key that prefab data refers to, so renaming a class must not change its
// string unless the prefabs change with it. UEffect is not in this list; RegisterEffectComponents
// registers it separately.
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
    // Lift and LiftObstacle are separate component types, and each needs its own entry.
    platform::RegisterComponent<Lift>(registry, "Lift");
    // fuel
    platform::RegisterComponent<GasDialog>(registry, "GasDialog");
    // boosters
    platform::RegisterComponent<Helicopter>(registry, "Helicopter");
}

}  // namespace carline
