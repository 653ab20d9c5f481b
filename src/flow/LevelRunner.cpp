/*
 * Prepares the scenes and enters the game's frame loop, either from "Home" or straight in a chosen
 * level. Both launches install the level scene first, since loading it needs its builder and
 * components registered.
 */
#include "flow/LevelRunner.h"

#include "flow/FrameScenes.h"
#include "flow/GameFlowManager.h"
#include "flow/GameHost.h"
#include "flow/GameRoot.h"
#include "gameplay/level/GameLauncher.h"
#include "gameplay/support/GameplayComponents.h"
#include "platform/core/Engine.h"

namespace carline {

void InstallLevelScene(platform::Engine& engine) {
    // Both must be present to skip; a scene registered without the components is installed again.
    if (engine.Scenes().HasScene(GameFlowManager::kGameScene) && engine.Components().Find("GameRoot")) return;
    RegisterGameplayComponents(engine.Components());
    RegisterLevelCoreComponents(engine.Components());
    RegisterFrameComponents(engine.Components());
    engine.Scenes().RegisterScene(GameFlowManager::kGameScene,
                                  [](platform::Scene& scene) { BuildFramedGameScene(scene); });
}

int RunGameWindowed(GameHost& host) {
    platform::Engine& engine = host.GetEngine();
    InstallLevelScene(engine);
    engine.Scenes().LoadScene(GameRoot::Scene_Home);
    return host.RunLoop();
}

int RunLevelWindowed(GameHost& host, int level) {
    platform::Engine& engine = host.GetEngine();
    if (level < 1) {
        engine.GetLog().Errorf("options: --level {}: levels start at 1", level);
        // Exit code 2 is returned before any scene is loaded or frame is run.
        return 2;
    }
    InstallLevelScene(engine);
    GameFlowManager::LoadGameScene(level);
    return host.RunLoop();
}

}  // namespace carline
