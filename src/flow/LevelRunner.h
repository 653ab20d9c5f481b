#pragma once

namespace platform {
class Engine;
}

namespace carline {

class GameHost;

// Makes the game's two scenes loadable: registers the gameplay and frame
// components and the level scene's builder ("Home" is a scene file). Safe
// to call more than once.
void InstallLevelScene(platform::Engine& engine);

// The player's launch: opens "Home", whose root runs the start-up behind
// the loading page. Returns the process exit code when the window closes.
int RunGameWindowed(GameHost& host);

// Opens level `level` straight away (developers) and plays it until the
// window closes. Returns the process exit code.
int RunLevelWindowed(GameHost& host, int level);

}  // namespace carline
