#pragma once

namespace platform {
class ComponentRegistry;
}

namespace carline {

// Registers the pause dialog, settings panel, level browser, multiplier
// bar, rating dialog and layout sound components for prefabs.
void RegisterLevelUiComponents(platform::ComponentRegistry& registry);

}  // namespace carline
