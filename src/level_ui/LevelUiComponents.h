#pragma once

namespace platform {
class ComponentRegistry;
}

namespace carline {

// Registers the level screens' components for prefabs: HUD, victory dialog,
// pause dialog, settings panel, level browser, multiplier bar, rating
// dialog and layout sound components.
void RegisterLevelUiComponents(platform::ComponentRegistry& registry);

}  // namespace carline
