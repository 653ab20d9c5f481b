#pragma once

namespace platform {
class Scene;
}

namespace carline {

// Builds the level scene "Game": camera rig with its shake, light and the
// launcher that starts the level. The HUD comes with the scene's "Game"
// screen.
void BuildGameScene(platform::Scene& scene);

}  // namespace carline
