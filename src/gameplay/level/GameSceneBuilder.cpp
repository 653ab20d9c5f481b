#include "gameplay/level/GameSceneBuilder.h"

#include "gameplay/car/ShakeCamera.h"
#include "gameplay/level/GameLauncher.h"
#include "gameplay/level/ScreenshotManager.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace carline {

void BuildGameScene(platform::Scene& scene) {
    platform::Scene::BuildScope build(scene);

    // Until the map is built the camera looks at the origin from above and
    // behind; the level fits it to the map once the map exists.
    auto& rig = scene.CreateObject("Main Camera");
    rig.GetTransform().SetPosition({0.f, 60.f, -30.f});
    rig.GetTransform().LookAt({0.f, 0.f, 0.f});
    auto& camera = rig.AddComponent<platform::Camera>();
    camera.main = true;
    camera.fieldOfView = 40.f;
    auto& shake = rig.AddComponent<ShakeCamera>();
    shake.camera = &camera;

    // The level browser's map pictures are drawn by this camera, away from
    // the level's own map; it stays off between pictures.
    auto& shotRig = scene.CreateObject("ScreenshotRig");
    shotRig.GetTransform().SetPosition(ScreenshotManager::kRigPosition);
    auto& shot = scene.CreateObject(ScreenshotManager::kCameraName, &shotRig);
    shot.AddComponent<platform::Camera>().depth = -10.f;
    shot.SetActive(false);

    auto& sun = scene.CreateObject("Directional Light");
    sun.GetTransform().SetEulerAngles({50.f, -30.f, 0.f});
    sun.AddComponent<platform::Light>();

    scene.CreateObject("GameLauncher").AddComponent<GameLauncher>();
}

}  // namespace carline
