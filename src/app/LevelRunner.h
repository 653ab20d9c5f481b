#pragma once

namespace platform {
class Engine;
}

namespace carline {

class GameHost;

// Makes the level scene "Game" loadable: registers the gameplay components
// and the scene's builder. Safe to call more than once.
void InstallLevelScene(platform::Engine& engine);

// Opens level `level` in the window and plays it with the mouse until the
// window closes. Returns the process exit code.
int RunLevelWindowed(GameHost& host, int level);

}  // namespace carline
