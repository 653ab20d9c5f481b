/*
 * Ties each component class of the level screens to the name it is registered under, in one call
 * on the given registry.
 */
#include "level_ui/LevelUiComponents.h"

#include "level_ui/AnalyticsConsentDialog.h"
#include "level_ui/Item.h"
#include "level_ui/LeftRightMoveAdsCtl.h"
#include "level_ui/PauseDialog.h"
#include "level_ui/RateCpt.h"
#include "level_ui/ScrollViewCircle.h"
#include "level_ui/SettingCpt.h"
#include "level_ui/UIHud.h"
#include "level_ui/VictoryDialog.h"
#include "platform/core/ComponentRegistration.h"
#include "services/AudioPlayComponent.h"

namespace carline {

// The strings are separate from the class names, so renaming a class does not change its
// registered name. Prefabs that refer to a component depend on that string staying the same.
// AudioPlayComponent comes from the services, but is registered here with the others.
void RegisterLevelUiComponents(platform::ComponentRegistry& registry) {
    platform::RegisterComponent<UIHud>(registry, "UIHud");
    platform::RegisterComponent<VictoryDialog>(registry, "VictoryDialog");
    platform::RegisterComponent<SettingCpt>(registry, "SettingCpt");
    platform::RegisterComponent<PauseDialog>(registry, "PauseDialog");
    platform::RegisterComponent<ScrollViewCircle>(registry, "ScrollViewCircle");
    platform::RegisterComponent<Item>(registry, "Item");
    platform::RegisterComponent<LeftRightMoveAdsCtl>(registry, "LeftRightMoveAdsCtl");
    platform::RegisterComponent<RateCpt>(registry, "RateCpt");
    platform::RegisterComponent<AnalyticsConsentDialog>(registry, "AnalyticsConsentDialog");
    platform::RegisterComponent<AudioPlayComponent>(registry, "AudioPlayComponent");
}

}  // namespace carline
