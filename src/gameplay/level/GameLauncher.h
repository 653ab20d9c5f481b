#pragma once

#include "platform/core/Component.h"

namespace platform {
class ComponentRegistry;
}

namespace carline {

// Placed in the level scene: creates the scene's game manager when the scene starts.
class GameLauncher : public platform::Component {
  public:
    void Awake() override;
};

// Registers the level-core components for prefabs and scene files.
void RegisterLevelCoreComponents(platform::ComponentRegistry& registry);

}  // namespace carline
