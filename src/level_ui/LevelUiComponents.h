#pragma once

namespace platform {
class ComponentRegistry;
}

namespace carline {

// Makes the level screens' components available to prefabs by type name.
void RegisterLevelUiComponents(platform::ComponentRegistry& registry);

}  // namespace carline
