#include "level_ui/LevelUiComponents.h"

#include "level_ui/UIHud.h"
#include "level_ui/VictoryDialog.h"
#include "platform/core/ComponentRegistration.h"

namespace carline {

void RegisterLevelUiComponents(platform::ComponentRegistry& registry) {
    platform::RegisterComponent<UIHud>(registry, "UIHud");
    platform::RegisterComponent<VictoryDialog>(registry, "VictoryDialog");
}

}  // namespace carline
