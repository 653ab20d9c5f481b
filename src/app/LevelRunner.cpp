/*
 * Registers what the level scene needs and plays one level in the window. The scene has to be
 * registered before it can be loaded by name, so the run installs it, requests the load and then
 * hands over to the host's loop.
 */
#include "app/LevelRunner.h"

#include "app/GameFlowManager.h"
#include "app/GameHost.h"
#include "gameplay/GameLancher.h"
#include "gameplay/GameSceneBuilder.h"
#include "gameplay/GameplayComponents.h"
#include "platform/core/Engine.h"

namespace carline {

void InstallLevelScene(platform::Engine& engine) {
    RegisterGameplayComponents(engine.Components());
    RegisterLevelCoreComponents(engine.Components());
    // Keeps a repeated call from registering the scene twice.
    if (!engine.Scenes().HasScene(GameFlowManager::kGameScene))
        engine.Scenes().RegisterScene(GameFlowManager::kGameScene,
                                      [](platform::Scene& scene) { BuildGameScene(scene); });
}

int RunLevelWindowed(GameHost& host, int level) {
    platform::Engine& engine = host.GetEngine();
    // Refused before anything is registered or loaded, with exit code 2.
    if (level < 1) {
        engine.GetLog().Errorf("--level {}: levels start at 1", level);
        return 2;
    }
    InstallLevelScene(engine);
    GameFlowManager::LoadGameScene(level);
    return host.RunLoop();
}

}  // namespace carline
