#pragma once

#include <glm/glm.hpp>

#include "foundation/core/ComponentSingleton.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"

namespace platform {
class Camera;
class ComponentRegistry;
}  // namespace platform

namespace carline {

// Shakes the level camera by jittering its viewport for a short time (crashes
// and parking). One per level scene, reached through Instance().
class ShakeCamera : public platform::Component, public ComponentSingleton<ShakeCamera> {
  public:
    static ShakeCamera* Instance() { return TryInstance(); }

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

    // Starts a shake; false (and nothing changes) while one is running.
    bool Shake();
    // The viewport rectangle (x, y, w, h) last given to the camera.
    glm::vec4 Viewport() const { return mViewport; }

    platform::Ref<platform::Camera> camera;
    float shakeLevel = 3.f;
    float setShakeTime = 0.5f;
    float shakeFps = 45.f;
    bool isshakeCamera = false;
    float fps = 0.f;
    float shakeTime = 0.f;
    float frameTime = 0.f;
    float shakeDelta = 0.005f;

    CL_JSON_FIELDS_FRIEND(ShakeCamera, shakeLevel, setShakeTime, shakeFps, shakeDelta)

  private:
    void SetViewport(glm::vec4 rect);

    bool mRegistered = false;
    glm::vec4 mViewport{0.f, 0.f, 1.f, 1.f};
};

void RegisterShakeCameraComponent(platform::ComponentRegistry& registry);

}  // namespace carline
