/*
 * Ties the names used in layouts to the shop's and garage's component classes, so that
 * instantiating a layout can create them.
 */
#include "economy/shop/ShopGarageComponents.h"

#include "economy/garage/CarEquipDialog.h"
#include "economy/garage/DisplayCar.h"
#include "economy/garage/GItemCar.h"
#include "economy/garage/GarageDialog.h"
#include "economy/garage/GarageDisplayCar.h"
#include "economy/items/OwnItemCpt.h"
#include "economy/shop/ShopDialog.h"
#include "economy/shop/ShopDialogAni.h"
#include "economy/shop/ShopItemGas.h"
#include "economy/shop/ShopItemIcon.h"
#include "economy/shop/ShopItemNormal.h"
#include "economy/shop/ShopItemPack.h"
#include "economy/shop/ShopItemWatchVideo.h"
#include "platform/core/ComponentRegistration.h"

namespace carline {

// Each string is the key a layout refers to, so changing one here means changing the layouts that
// use it.
void RegisterShopGarageComponents(platform::ComponentRegistry& registry) {
    platform::RegisterComponent<GarageDialog>(registry, "GarageDialog");
    platform::RegisterComponent<GItemCar>(registry, "GItemCar");
    platform::RegisterComponent<CarEquipDialog>(registry, "CarEquipDialog");
    platform::RegisterComponent<DisplayCar>(registry, "DisplayCar");
    platform::RegisterComponent<GarageDisplayCar>(registry, "GarageDisplayCar");
    platform::RegisterComponent<ShopDialog>(registry, "ShopDialog");
    platform::RegisterComponent<OwnItemCpt>(registry, "OwnItemCpt");
    platform::RegisterComponent<ShopDialogAni>(registry, "ShopDialogAni");
    // The concrete row kinds. ShopItemCpt has no entry because its Kind() is pure virtual, yet
    // ShopDialog looks rows up by that base type. A good whose layout yields no such row is logged
    // and left out of the list.
    platform::RegisterComponent<ShopItemNormal>(registry, "ShopItemNormal");
    platform::RegisterComponent<ShopItemGas>(registry, "ShopItemGas");
    platform::RegisterComponent<ShopItemPack>(registry, "ShopItemPack");
    platform::RegisterComponent<ShopItemWatchVideo>(registry, "ShopItemWatchVideo");
    // Not a row itself: ShopItemPack looks for it at its slot paths.
    platform::RegisterComponent<ShopItemIcon>(registry, "ShopItemIcon");
}

}  // namespace carline
