/*
 * Bootstraps a level: waking the launcher component creates a fresh object carrying the
 * GameManager, and the registration function adds the launcher, effect and camera-shake components
 * to the registry it is given.
 */
#include "gameplay/level/GameLancher.h"

#include "gameplay/level/GameManager.h"
#include "gameplay/car/ShakeCamera.h"
#include "gameplay/support/UEffect.h"
#include "platform/core/ComponentRegistration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace carline {

void GameLancher::Awake() {
    GetScene().CreateObject("GameManager").AddComponent<GameManager>();
}

void RegisterLevelCoreComponents(platform::ComponentRegistry& registry) {
    platform::RegisterComponent<GameLancher>(registry, "GameLancher");
    RegisterEffectComponents(registry);
    RegisterShakeCameraComponent(registry);
}

}  // namespace carline
