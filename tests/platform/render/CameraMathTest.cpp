/*
 * Checks the camera's conversions between world, viewport and screen space, and the choice of the
 * main camera. The conversion tests run once with a perspective and once with an orthographic
 * projection, against the same pose and points. Most of them project a world point and come back,
 * either to a point or to a ray, so that an error in one direction shows as a distance in world
 * units. The last test builds its own engine and needs no projection.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtx/norm.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"

using namespace platform;

namespace {

// Takes the part of the vector that lies along the ray away and measures what is left. The
// direction must have length one. For a ray from the origin along +z and the point (3, 0, 5), the
// part along the ray is 5 and the distance is 3. Points behind the origin are measured as if the
// ray were a full line, so callers check the forward direction separately.
float DistanceToRay(const Ray& ray, const glm::vec3& p) {
    const glm::vec3 v = p - ray.origin;
    return glm::length(v - ray.direction * glm::dot(v, ray.direction));
}

// A camera above and behind the map looking down at 45 degrees, the way the
// level camera sees the road.
class CameraMath : public ::testing::TestWithParam<Projection> {
  protected:
    // At this position and pitch the view axis passes through the world origin, about 14.142 units
    // away. Tests rely on that when they expect the origin in the middle of the image.
    void SetUp() override {
        GameObject& go = engine.ActiveScene().CreateObject("Camera");
        go.GetTransform().SetPosition({0.f, 10.f, -10.f});
        go.GetTransform().SetEulerAngles({45.f, 0.f, 0.f});
        camera = &go.AddComponent<Camera>();
        camera->projection = GetParam();
        camera->orthographicSize = 8.f;
    }
    // Each test gets a new engine, so changes to the screen size or the pixel offset do not reach
    // the next one.
    Engine engine;
    Camera* camera = nullptr;
};

// All points lie in front of the camera, at depths from about 10.6 to 35.4. The first is on the
// view axis. New points must stay in front too, since the round trip test expects a positive
// depth.
const glm::vec3 kPoints[] = {{0.f, 0.f, 0.f}, {3.f, 0.f, 2.f},   {-4.f, 1.f, 5.f},  {2.f, -1.f, 8.f},
                             {0.f, 5.f, 0.f}, {-6.f, 0.f, -3.f}, {7.5f, 2.4f, 1.f}, {0.1f, 0.f, 30.f}};

TEST_P(CameraMath, WorldToScreenAndBackRoundTrips) {
    for (const glm::vec3& p : kPoints) {
        const glm::vec3 screen = camera->WorldToScreenPoint(p);
        EXPECT_GT(screen.z, 0.f) << "in front of the camera";
        const glm::vec3 back = camera->ScreenToWorldPoint(screen);
        // The allowed error grows with depth, because a small error on the screen covers more of
        // the world further away. At a depth of 14 it is about 0.015 units.
        EXPECT_LT(glm::distance(back, p), 1e-3f * (1.f + screen.z)) << p.x << "," << p.y << "," << p.z;
        // The ray through the pixel passes through the point, forwards.
        const Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
        EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
        EXPECT_LT(DistanceToRay(ray, p), 1e-3f * (1.f + screen.z));
        EXPECT_GT(glm::dot(p - ray.origin, ray.direction), 0.f);
        // z is the distance along the view axis.
        const glm::vec3 fwd = camera->GetTransform().Forward();
        EXPECT_NEAR(screen.z, glm::dot(p - camera->GetTransform().Position(), fwd), 1e-3f);
    }
}

TEST_P(CameraMath, ScreenOriginIsTopLeftAndXIsRight) {
    // The point the camera looks at lands in the middle of the screen.
    const glm::vec3 target = camera->GetTransform().Position() + camera->GetTransform().Forward() * 14.142f;
    const glm::vec3 centre = camera->WorldToScreenPoint(target);
    // Half of the default 1080 by 1920 screen.
    EXPECT_NEAR(centre.x, 540.f, 0.5f);
    EXPECT_NEAR(centre.y, 960.f, 0.5f);
    const glm::vec3 right = camera->WorldToScreenPoint(target + glm::vec3(1.f, 0.f, 0.f));
    const glm::vec3 above = camera->WorldToScreenPoint(target + glm::vec3(0.f, 1.f, 0.f));
    const glm::vec3 further = camera->WorldToScreenPoint(target + glm::vec3(0.f, 0.f, 1.f));
    EXPECT_GT(right.x, centre.x + 1.f);
    // Screen y grows downwards, so a point that is higher in the world must get a smaller y.
    EXPECT_LT(above.y, centre.y - 1.f) << "up in the world is up on the screen";
    EXPECT_LT(further.y, centre.y - 1.f) << "further along +z is higher on a downward-looking screen";
    // The ray through the centre pixel is the view axis.
    const Ray ray = camera->ScreenPointToRay({540.f, 960.f});
    EXPECT_GT(glm::dot(ray.direction, camera->GetTransform().Forward()), 0.9999f);
}

TEST_P(CameraMath, ViewportAndScreenAgree) {
    for (const glm::vec3& p : kPoints) {
        const glm::vec3 vp = camera->WorldToViewportPoint(p);
        const glm::vec3 sp = camera->WorldToScreenPoint(p);
        // Viewport coordinates are fractions of the target size. Y is scaled without a flip, so
        // both spaces have their origin at the top.
        EXPECT_NEAR(vp.x * 1080.f, sp.x, 1e-2f);
        EXPECT_NEAR(vp.y * 1920.f, sp.y, 1e-2f);
        EXPECT_LT(glm::distance(camera->ViewportToWorldPoint(vp), p), 1e-3f * (1.f + vp.z));
    }
}

TEST_P(CameraMath, PixelOffsetShiftsTheWholeImage) {
    const glm::vec3 before = camera->WorldToScreenPoint(kPoints[1]);
    // The offset is in screen pixels and is applied after projection: -7 lowers y by 7, which
    // moves the image up, whatever the depth of the point.
    camera->pixelOffset = {12.f, -7.f};
    const glm::vec3 after = camera->WorldToScreenPoint(kPoints[1]);
    EXPECT_NEAR(after.x - before.x, 12.f, 1e-3f);
    EXPECT_NEAR(after.y - before.y, -7.f, 1e-3f);
    // Picking through the shaken view still finds the same world point.
    EXPECT_LT(DistanceToRay(camera->ScreenPointToRay(glm::vec2(after)), kPoints[1]), 1e-3f * after.z);
}

// The camera must read the size at the time of the call, with no notice of a change. The tested
// point is on the view axis, so its x is half the width: 270 for a screen of 540, then 128 once
// the texture of 256 by 128 takes the screen's place.
TEST_P(CameraMath, FollowsTheScreenAndTargetSize) {
    engine.GetScreen().width = 540;
    engine.GetScreen().height = 960;
    EXPECT_NEAR(camera->WorldToScreenPoint(kPoints[0]).x, 270.f, 1e-2f);
    camera->targetTexture = std::make_shared<RenderTexture>(256, 128);
    EXPECT_EQ(camera->TargetSize(), glm::vec2(256.f, 128.f));
    EXPECT_NEAR(camera->Aspect(), 2.f, 1e-6f);
    EXPECT_NEAR(camera->WorldToScreenPoint(kPoints[0]).x, 128.f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraMath,
                         ::testing::Values(Projection::Perspective, Projection::Orthographic),
                         [](const auto& param) {
                             // The text becomes part of the test name, so it may hold only letters
                             // and digits.
                             return param.param == Projection::Perspective ? "Perspective" : "Orthographic";
                         });

// The unmarked cameras have depths 2 and 1, so the second wins at first. Marking the first one
// beats depth, and switching its object off hands the role back.
TEST(CameraMain, PrefersTheMarkedCameraThenTheLowestDepthOnScreen) {
    Engine engine;
    Scene& scene = engine.ActiveScene();
    EXPECT_EQ(Camera::Main(engine), nullptr);
    auto& a = scene.CreateObject("A").AddComponent<Camera>();
    a.depth = 2.f;
    auto& b = scene.CreateObject("B").AddComponent<Camera>();
    b.depth = 1.f;
    // Its depth of -5 is the lowest of all, so it would win if cameras that draw into a texture
    // were not left out.
    auto& offscreen = scene.CreateObject("Shot").AddComponent<Camera>();
    offscreen.depth = -5.f;
    offscreen.targetTexture = std::make_shared<RenderTexture>(8, 8);
    EXPECT_EQ(Camera::Main(engine), &b);
    a.main = true;
    EXPECT_EQ(Camera::Main(engine), &a);
    a.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(engine), &b);
}

}  // namespace
