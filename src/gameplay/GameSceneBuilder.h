#pragma once

namespace platform {
class Scene;
}

namespace carline {

// Builds the level scene "Game": camera rig with its shake, light, HUD and
// the launcher that starts the level. Without `withHud` the HUD is left to
// the scene's "Game" screen.
void BuildGameScene(platform::Scene& scene, bool withHud = true);

}  // namespace carline
