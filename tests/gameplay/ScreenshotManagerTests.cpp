#include <memory>

#include "LevelCoreFixture.h"
#include "gameplay/level/GameSceneBuilder.h"
#include "gameplay/level/ScreenshotManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace carline::test {

using ScreenshotManagerTest = LevelCoreTest;

namespace {
ScreenshotManager::Picture Pixel() {
    auto image = std::make_shared<platform::Image>();
    image->width = image->height = 1;
    image->rgba = {1, 2, 3, 255};
    return image;
}
}  // namespace

TEST_F(ScreenshotManagerTest, CacheDropsOldestTwentyPastAHundredKeepingTheFirst) {
    auto& shots = ScreenshotManager::Instance();
    const auto first = Pixel();
    shots.CacheSp(1, first);
    shots.CacheSp(1, Pixel());
    EXPECT_EQ(shots.Cached(1), first);
    for (int level = 2; level <= 101; ++level)
        shots.CacheSp(level, Pixel());
    EXPECT_EQ(shots.CacheSize(), 101u);  // the cap is checked before adding
    shots.CacheSp(500, Pixel());
    EXPECT_EQ(shots.CacheSize(), 82u);
    for (int level : {1, 20})
        EXPECT_EQ(shots.Cached(level), nullptr) << level;
    for (int level : {21, 101, 500})
        EXPECT_NE(shots.Cached(level), nullptr) << level;
}

TEST_F(ScreenshotManagerTest, HeadlessLevelGivesNoPictureAndKeepsTheCameraOff) {
    WriteAsset("Map/Map_1.json", "{}");
    auto& shots = ScreenshotManager::Instance();
    // No level scene: no camera, no picture.
    EXPECT_EQ(shots.GetScreenshotCamera(), nullptr);
    EXPECT_EQ(shots.InterceptingTopographicMap(1), nullptr);

    BuildGameScene(engine->ActiveScene());
    shots.Init();
    platform::Camera* camera = shots.GetScreenshotCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->GetGameObject().ActiveSelf());
    // Away from the level's own map, so the picture shows only the one asked for.
    EXPECT_GT(glm::length(camera->GetTransform().Position()), 1000.f);
    // Headless there is nothing to draw with: no picture, nothing cached and
    // nothing left behind in the scene.
    const size_t roots = engine->ActiveScene().Roots().size();
    EXPECT_EQ(shots.InterceptingTopographicMap(1), nullptr);
    EXPECT_EQ(shots.CacheSize(), 0u);
    EXPECT_EQ(engine->ActiveScene().Roots().size(), roots);
    EXPECT_FALSE(camera->GetGameObject().ActiveSelf());
    // A cached picture is returned without drawing.
    const auto picture = Pixel();
    shots.CacheSp(7, picture);
    EXPECT_EQ(shots.InterceptingTopographicMap(7), picture);
}

}  // namespace carline::test
