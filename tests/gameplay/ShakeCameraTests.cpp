/*
 * Checks the camera shake's start, range, end and single instance. The fixture puts a camera and a
 * shake component on one object, and the tests then run engine frames and read the camera's
 * `rect`. Shake() answers true when a shake starts and false while one is running.
 */
#include "LevelCoreFixture.h"
#include "gameplay/car/ShakeCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace carline::test {

class ShakeCameraTest : public LevelCoreTest {
  protected:
    void SetUp() override {
        LevelCoreTest::SetUp();
        auto& rig = engine->ActiveScene().CreateObject("Rig");
        camera = &rig.AddComponent<platform::Camera>();
        shake = &rig.AddComponent<ShakeCamera>();
    }
    platform::Camera* camera = nullptr;
    ShakeCamera* shake = nullptr;
};

TEST_F(ShakeCameraTest, OneShakeAtATimeWithOffsetsInRange) {
    ASSERT_EQ(ShakeCamera::Instance(), shake);
    // The shake must refer to the camera of its own object, because the later checks read the
    // offsets from that camera's rect.
    EXPECT_EQ(shake->camera.Get(), camera);
    ASSERT_TRUE(shake->Shake());
    engine->RunFrames(6);
    const float left = shake->shakeTime;
    EXPECT_FALSE(shake->Shake());
    EXPECT_FLOAT_EQ(shake->shakeTime, left);  // not extended

    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        engine->Tick();
        const glm::vec4 r = camera->rect;
        EXPECT_GE(r.x, -0.005f);
        EXPECT_LE(r.x, 0.01f);
        EXPECT_GE(r.y, -0.005f);
        EXPECT_LE(r.y, 0.01f);
        EXPECT_EQ(r.z, 1.f);
        EXPECT_EQ(r.w, 1.f);
        // A rect that stays at zero also passes the range checks, so this flag proves that the
        // shake moves it.
        moved = moved || r.x != 0.f || r.y != 0.f;
    }
    EXPECT_TRUE(moved);

    engine->RunFrames(10);  // past 0.5 s in all
    EXPECT_FALSE(shake->isshakeCamera);
    EXPECT_EQ(camera->rect, glm::vec4(0.f, 0.f, 1.f, 1.f));
    EXPECT_TRUE(shake->Shake());
}

TEST_F(ShakeCameraTest, SecondInstanceIsRefusedAndFirstStaysInCharge) {
    auto& other = engine->ActiveScene().CreateObject("Other");
    other.AddComponent<ShakeCamera>();
    EXPECT_EQ(CountLogs("camera: a second camera shake was made"), 1);
    EXPECT_EQ(ShakeCamera::Instance(), shake);
    engine->Destroy(shake->GetGameObject());
    engine->Tick();
    // Null also shows that the refused instance does not move up when the first one goes.
    EXPECT_EQ(ShakeCamera::Instance(), nullptr);
}

}  // namespace carline::test
