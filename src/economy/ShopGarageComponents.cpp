#include "economy/ShopGarageComponents.h"

#include "economy/CarEquipDialog.h"
#include "economy/DisplayCar.h"
#include "economy/GItemCar.h"
#include "economy/GarageDialog.h"
#include "economy/GarageDisplayCar.h"
#include "platform/core/ComponentRegistration.h"

namespace carline {

void RegisterShopGarageComponents(platform::ComponentRegistry& registry) {
    platform::RegisterComponent<GarageDialog>(registry, "GarageDialog");
    platform::RegisterComponent<GItemCar>(registry, "GItemCar");
    platform::RegisterComponent<CarEquipDialog>(registry, "CarEquipDialog");
    platform::RegisterComponent<DisplayCar>(registry, "DisplayCar");
    platform::RegisterComponent<GarageDisplayCar>(registry, "GarageDisplayCar");
}

}  // namespace carline
