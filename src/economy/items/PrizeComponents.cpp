/*
 * Makes the prize component types known to the engine's registry, each under a string name, after
 * installing the economy screens.
 */
#include "economy/items/PrizeComponents.h"

#include "economy/chests/KeyChest.h"
#include "economy/chests/KeyChestDialog.h"
#include "economy/chests/KeyChestItem.h"
#include "economy/garage/TurntableCtrl.h"
#include "economy/items/EconomyScreens.h"
#include "economy/wheel/TurntableDialog.h"
#include "economy/wheel/TurntableRewardUI.h"
#include "platform/core/ComponentRegistration.h"
#include "ui_toolkit/UiBurst.h"

namespace carline {

void RegisterPrizeComponents(platform::ComponentRegistry& registry) {
    EconomyScreens::Install();
    // The string is the name a component is registered under, kept apart from the C++ type, so
    // renaming a class leaves it unchanged, while changing the string affects whatever looks it
    // up.
    platform::RegisterComponent<KeyChest>(registry, "KeyChest");
    platform::RegisterComponent<KeyChestDialog>(registry, "KeyChestDialog");
    platform::RegisterComponent<KeyChestItem>(registry, "KeyChestItem");
    platform::RegisterComponent<TurntableDialog>(registry, "TurntableDialog");
    platform::RegisterComponent<TurntableCtrl>(registry, "TurntableCtrl");
    platform::RegisterComponent<TurntableRewardUI>(registry, "TurntableRewardUI");
    platform::RegisterComponent<UiBurst>(registry, "UiBurst");
}

}  // namespace carline
