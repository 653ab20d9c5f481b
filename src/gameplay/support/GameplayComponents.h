#pragma once

namespace platform {
class ComponentRegistry;
}

namespace carline {

// Makes the gameplay components available to prefabs by type name.
void RegisterGameplayComponents(platform::ComponentRegistry& registry);

}  // namespace carline
