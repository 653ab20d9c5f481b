/*
 * Makes the shop and garage component types known to the registry, so that layouts can refer to
 * them by name. Here the registered names are the same as the class names.
 */
#include "economy/ShopGarageComponents.h"

#include "economy/CarEquipDialog.h"
#include "economy/DisplayCar.h"
#include "economy/GItemCar.h"
#include "economy/GarageDialog.h"
#include "economy/GarageDisplayCar.h"
#include "economy/OwnItemCpt.h"
#include "economy/ShopDialog.h"
#include "economy/ShopDialogAni.h"
#include "economy/ShopItemGas.h"
#include "economy/ShopItemIcon.h"
#include "economy/ShopItemNormal.h"
#include "economy/ShopItemPack.h"
#include "economy/ShopItemWatchVideo.h"
#include "platform/core/ComponentRegistration.h"

namespace carline {

// The strings are the link between layouts and code: renaming a class leaves its string as it was,
// while changing a string breaks the layouts that use the old one. A new shop row or garage type
// that layouts should name needs its own line here, and registration has to happen before such a
// layout is instantiated.
void RegisterShopGarageComponents(platform::ComponentRegistry& registry) {
    platform::RegisterComponent<GarageDialog>(registry, "GarageDialog");
    platform::RegisterComponent<GItemCar>(registry, "GItemCar");
    platform::RegisterComponent<CarEquipDialog>(registry, "CarEquipDialog");
    platform::RegisterComponent<DisplayCar>(registry, "DisplayCar");
    platform::RegisterComponent<GarageDisplayCar>(registry, "GarageDisplayCar");
    platform::RegisterComponent<ShopDialog>(registry, "ShopDialog");
    platform::RegisterComponent<OwnItemCpt>(registry, "OwnItemCpt");
    platform::RegisterComponent<ShopDialogAni>(registry, "ShopDialogAni");
    platform::RegisterComponent<ShopItemNormal>(registry, "ShopItemNormal");
    platform::RegisterComponent<ShopItemGas>(registry, "ShopItemGas");
    platform::RegisterComponent<ShopItemPack>(registry, "ShopItemPack");
    platform::RegisterComponent<ShopItemWatchVideo>(registry, "ShopItemWatchVideo");
    platform::RegisterComponent<ShopItemIcon>(registry, "ShopItemIcon");
}

}  // namespace carline
