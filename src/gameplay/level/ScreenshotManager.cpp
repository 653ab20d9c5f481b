/*
 * Draws a picture of a level's map by building a temporary copy of the map in the active scene,
 * rendering it once through a dedicated camera and reading the pixels back.
 * InterceptingTopographicMap runs the whole sequence and answers from a small cache when it can.
 * The camera is looked up by name and remembered until the scene changes. It is switched on only
 * for the drawing, so Init has to switch it off when a scene starts.
 */
#include "gameplay/level/ScreenshotManager.h"

#include <algorithm>

#include "foundation/core/GameContext.h"
#include "gameplay/map/MapBuilder.h"
#include "gameplay/map/MapValidation.h"
#include "gameplay/map/UMap.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"

namespace carline {

namespace {

// Searches root by root, testing a root's own name before its descendants, and returns the first
// match or null. A destroyed root can still be listed, hence the test.
platform::GameObject* FindInScene(platform::Scene& scene, std::string_view name) {
    for (const auto& root : scene.Roots()) {
        if (root->IsDestroyed()) continue;
        if (root->Name() == name) return root.get();
        if (platform::GameObject* found = root->FindDeep(name)) return found;
    }
    return nullptr;
}

}  // namespace

void ScreenshotManager::Init() {
    if (platform::Camera* camera = GetScreenshotCamera()) camera->GetGameObject().SetActive(false);
}

platform::Camera* ScreenshotManager::GetScreenshotCamera() {
    platform::Engine& engine = GameContext::Engine();
    platform::Camera* camera = mCamera.Get();
    // A camera left over from an earlier level scene does not count.
    if (camera && &camera->GetScene() != &engine.ActiveScene()) camera = nullptr;
    if (!camera) {
        // The new result is stored even when it is null, so the search is repeated on the next
        // call until a camera turns up.
        platform::GameObject* object = FindInScene(engine.ActiveScene(), kCameraName);
        camera = object ? object->GetComponent<platform::Camera>() : nullptr;
        mCamera = platform::Ref<platform::Camera>(camera);
    }
    return camera;
}

ScreenshotManager::Picture ScreenshotManager::Cached(int level) const {
    auto it = std::find_if(mCacheLevelSprites.begin(), mCacheLevelSprites.end(),
                           [level](const auto& entry) { return entry.first == level; });
    return it != mCacheLevelSprites.end() ? it->second : nullptr;
}

ScreenshotManager::Picture ScreenshotManager::InterceptingTopographicMap(int level) {
    if (Picture cached = Cached(level)) return cached;
    platform::Camera* camera = GetScreenshotCamera();
    if (!camera) return nullptr;
    platform::Engine& engine = GameContext::Engine();
    // Headless there is nothing to draw with; don't build the map for nothing.
    auto* render = engine.GetSystem<platform::RenderSystem>();
    if (!render || !render->HasContext()) return nullptr;

    MapValidation validation;
    auto data = MapBuilder::Load(engine.GetResources(), MapBuilder::ResourcePath(level), validation);
    if (!data) return nullptr;
    // Up to here a return leaves nothing behind. Once the copy exists, control has to reach the
    // end of the method, where the copy is destroyed and the camera switched off. The data loaded
    // above is needed only for the framing, as Instantiate loads the map for itself.
    platform::GameObject* copy = MapBuilder::Instantiate(level, engine.ActiveScene());
    if (!copy) return nullptr;
    platform::GameObject& cameraObject = camera->GetGameObject();
    copy->SetParent(cameraObject.Parent(), false);
    copy->GetTransform().SetLocalPosition(glm::vec3(0.f));
    if (auto* map = copy->GetComponent<UMap>()) map->Init();

    // Frame the map as the level does, without the device's notches.
    platform::Screen screen = engine.GetScreen();
    // Changes a local copy of the screen; the engine's own insets stay as they are.
    screen.safeTop = screen.safeBottom = screen.safeLeft = screen.safeRight = 0;
    MapBuilder::FitCamera(*camera, *data, screen);
    if (platform::GameObject* rig = cameraObject.Parent()) {
        // FitCamera places the camera for a map at the world's origin, but the copy stands at the
        // origin of the rig, so the rig's position is added.
        platform::Transform& t = camera->GetTransform();
        t.SetPosition(t.Position() + rig->GetTransform().Position());
    }

    cameraObject.SetActive(true);
    Picture picture;
    {
        platform::RenderTexture target(std::max(screen.width, 1), std::max(screen.height, 1), true);
        if (camera->RenderToTexture(target))
            if (auto pixels = target.ReadPixels())
                picture = std::make_shared<const platform::Image>(std::move(*pixels));
        target.Release();
    }
    // A failed drawing is not cached, so the next request for the level tries again.
    if (picture) CacheSp(level, picture);

    copy->SetActive(false);
    platform::Engine::Destroy(*copy);
    cameraObject.SetActive(false);
    return picture;
}

void ScreenshotManager::CacheSp(int level, Picture picture) {
    // New entries go to the back, so the front holds the oldest. The trim comes before the
    // insertion, which lets the list reach kCacheCap + 1 entries; kCacheDrop must not exceed that
    // number.
    if (mCacheLevelSprites.size() > kCacheCap)
        mCacheLevelSprites.erase(mCacheLevelSprites.begin(),
                                 mCacheLevelSprites.begin() + std::ptrdiff_t(kCacheDrop));
    const bool present = std::any_of(mCacheLevelSprites.begin(), mCacheLevelSprites.end(),
                                     [level](const auto& entry) { return entry.first == level; });
    if (!present) mCacheLevelSprites.emplace_back(level, std::move(picture));
}

}  // namespace carline
