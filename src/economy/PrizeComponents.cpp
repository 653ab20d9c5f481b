/*
 * Installs the economy screens, then registers the component types of the key chest, the turntable
 * and the burst effect with the registry the caller passes in.
 */
#include "economy/PrizeComponents.h"

#include "economy/EconomyScreens.h"
#include "economy/KeyChest.h"
#include "economy/KeyChestDialog.h"
#include "economy/KeyChestItem.h"
#include "economy/TurntableCtrl.h"
#include "economy/TurntableDialog.h"
#include "economy/TurntableRewardUI.h"
#include "platform/core/ComponentRegistration.h"
#include "ui_toolkit/UiBurst.h"

namespace carline {

void RegisterPrizeComponents(platform::ComponentRegistry& registry) {
    EconomyScreens::Install();
    // The name is written by hand and not derived from the type, so renaming a class leaves its
    // registered name as it was.
    platform::RegisterComponent<KeyChest>(registry, "KeyChest");
    platform::RegisterComponent<KeyChestDialog>(registry, "KeyChestDialog");
    platform::RegisterComponent<KeyChestItem>(registry, "KeyChestItem");
    platform::RegisterComponent<TurntableDialog>(registry, "TurntableDialog");
    platform::RegisterComponent<TurntableCtrl>(registry, "TurntableCtrl");
    platform::RegisterComponent<TurntableRewardUI>(registry, "TurntableRewardUI");
    platform::RegisterComponent<UiBurst>(registry, "UiBurst");
}

}  // namespace carline
