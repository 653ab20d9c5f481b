#pragma once

namespace platform {
class Scene;
}

namespace carline {

// Builds the level scene "Game": camera rig with its shake, light, HUD and
// the launcher that starts the level.
void BuildGameScene(platform::Scene& scene);

}  // namespace carline
