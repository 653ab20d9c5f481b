#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Image.h"
#include "platform/core/Ref.h"

namespace platform {
class Camera;
}

namespace carline {

// Small pictures of level maps for the level browser: a map is built once
// next to the level scene's screenshot camera, drawn off-screen and thrown
// away; the pictures stay in memory for the process. Without a renderer
// (headless) there are no pictures and the browser shows the map's
// background picture instead.
class ScreenshotManager {
  public:
    // The live level session's (LevelSession.cpp defines it).
    static ScreenshotManager& Instance();
    using Picture = std::shared_ptr<const platform::Image>;

    // Name of the level scene's screenshot camera object.
    static constexpr const char* kCameraName = "ScreenshotCamera";
    // Where the level scene keeps the camera's rig: far from the level's
    // own map, so a picture shows only the map being pictured.
    static constexpr glm::vec3 kRigPosition{2000.f, 0.f, 0.f};
    // Screen-sized pictures are big: past the cap the oldest ones go.
    static constexpr size_t kCacheCap = 100;
    static constexpr size_t kCacheDrop = 20;

    ScreenshotManager() = default;

    // Level scene start: finds the camera and keeps it switched off.
    void Init();
    platform::Camera* GetScreenshotCamera();
    // The picture of map `level` (a map number), or null when there is no
    // camera, no such map or nothing to draw with.
    Picture InterceptingTopographicMap(int level);
    void CacheSp(int level, Picture picture);

    Picture Cached(int level) const;
    size_t CacheSize() const { return mCacheLevelSprites.size(); }

    platform::Ref<platform::Camera> mCamera;
    // In the order the pictures were made, oldest first.
    std::vector<std::pair<int, Picture>> mCacheLevelSprites;
};

}  // namespace carline
