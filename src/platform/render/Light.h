#pragma once

#include <glm/glm.hpp>

#include "platform/json/JsonGlm.h"
#include "platform/render/RenderComponent.h"

namespace platform {

// The scene's directional light (the sun) and its ambient light. The light
// travels along the object's forward (+z) axis. Ambient light is a
// hemisphere: `skyColor` from above, `groundColor` from below, plus a faint
// rim on silhouettes so toy shapes read clearly. Shadows come from a shadow
// map fitted to what the camera sees, up to `shadowDistance`.
class Light : public RenderComponent {
  public:
    glm::vec3 color{1.f, 0.97f, 0.92f};
    float intensity = 0.6f;
    glm::vec3 skyColor{0.58f, 0.62f, 0.70f};
    glm::vec3 groundColor{0.40f, 0.38f, 0.36f};
    float ambientIntensity = 1.f;
    float rimIntensity = 0.15f;
    bool shadows = true;
    float shadowStrength = 0.7f;  // 0: no darkening, 1: no direct light in shadow
    float shadowDistance = 80.f;

    RenderKind Kind() const override { return RenderKind::Light; }
    // Unit vector the light travels along.
    glm::vec3 Direction() const;
};

CL_JSON_FIELDS(Light, color, intensity, skyColor, groundColor, ambientIntensity, rimIntensity, shadows,
               shadowStrength, shadowDistance)

}  // namespace platform
