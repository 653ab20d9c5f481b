/*
 * Jitters the camera by giving its viewport small random offsets at a limited rate until a timer
 * runs out, then puts the full rectangle back. Shake sets the timers and Update does the rest.
 * Only the instance whose claim succeeded in Awake releases it in OnDestroy.
 */
#include "gameplay/car/ShakeCamera.h"

#include "foundation/core/GameContext.h"
#include "foundation/core/GameServices.h"
#include "platform/core/ComponentRegistration.h"
#include "platform/core/Engine.h"
#include "platform/device/Random.h"
#include "platform/render/Camera.h"

namespace carline {

void ShakeCamera::Awake() {
    if (!Claim(*this)) {
        GetEngine().GetLog().Error("camera: a second camera shake was made; the first one stays");
        return;
    }
    mRegistered = true;
    if (!camera) camera = GetGameObject().GetComponent<platform::Camera>();
}

void ShakeCamera::OnDestroy() {
    if (mRegistered) Release(*this);
    mRegistered = false;
}

bool ShakeCamera::Shake() {
    if (isshakeCamera) return false;
    fps = shakeFps;
    shakeTime = setShakeTime;
    // Starts above 1/45 = 0.022, so with the default shakeFps the first Update already moves the
    // picture.
    frameTime = 0.03f;
    shakeDelta = 0.005f;
    isshakeCamera = true;
    return true;
}

void ShakeCamera::Update(float dt) {
    if (!isshakeCamera) return;
    shakeTime -= dt;
    if (shakeTime <= 0.f) {
        SetViewport({0.f, 0.f, 1.f, 1.f});
        isshakeCamera = false;
        return;
    }
    frameTime += dt;
    if (frameTime > 1.f / fps) {
        frameTime = 0.f;
        auto& rnd = GameServices::Rand(GetEngine());
        // With shakeLevel 3 and shakeDelta 0.005 the offset runs from -0.005 to 0.01 of the
        // screen.
        const float x = shakeDelta * (shakeLevel * rnd.Value01() - 1.f);
        const float y = shakeDelta * (shakeLevel * rnd.Value01() - 1.f);
        SetViewport({x, y, 1.f, 1.f});
    }
}

void ShakeCamera::SetViewport(glm::vec4 rect) {
    mViewport = rect;
    if (auto* cam = camera.Get()) cam->rect = rect;
}

void RegisterShakeCameraComponent(platform::ComponentRegistry& registry) {
    platform::RegisterComponent<ShakeCamera>(registry, "ShakeCamera");
}

}  // namespace carline
