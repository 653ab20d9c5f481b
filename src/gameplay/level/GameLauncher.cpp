/*
 * Starts a level from a scene object: on waking, the component creates an object that carries the
 * GameManager. The registration function enters the launcher, effect and camera-shake components
 * in the given registry.
 */
#include "gameplay/level/GameLauncher.h"

#include "gameplay/car/ShakeCamera.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/support/UEffect.h"
#include "platform/core/ComponentRegistration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace carline {

void GameLauncher::Awake() {
    GetScene().CreateObject("GameManager").AddComponent<GameManager>();
}

void RegisterLevelCoreComponents(platform::ComponentRegistry& registry) {
    platform::RegisterComponent<GameLauncher>(registry, "GameLauncher");
    RegisterEffectComponents(registry);
    RegisterShakeCameraComponent(registry);
}

}  // namespace carline
