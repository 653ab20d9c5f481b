#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/json/JsonGlm.h"
#include "platform/render/JsonEnumNames.h"
#include "platform/render/RenderComponent.h"

namespace platform {

class Engine;
class RenderTexture;

enum class Projection { Perspective, Orthographic };
enum class ClearFlags { SolidColor, DepthOnly, Nothing };

CL_JSON_ENUM_NAMES(Projection, std::pair{std::string_view("perspective"), Projection::Perspective},
                   std::pair{std::string_view("orthographic"), Projection::Orthographic})
CL_JSON_ENUM_NAMES(ClearFlags, std::pair{std::string_view("solidColor"), ClearFlags::SolidColor},
                   std::pair{std::string_view("depthOnly"), ClearFlags::DepthOnly},
                   std::pair{std::string_view("nothing"), ClearFlags::Nothing})

// A ray in world space; `direction` has unit length.
struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A view of the world from the object's transform, looking along its +z
// with +x to the right (left-handed). Screen points are pixels of the
// target (the screen, or the target texture) with the origin at the TOP
// LEFT; their z is the distance in front of the camera along its forward
// axis. Viewport points are the same normalised to 0..1 of the camera's
// rectangle, also from the top left. `rect` is the normalised part of the
// target the camera draws into (origin top left) and `pixelOffset` shifts
// it by whole pixels (camera shake). All of the math works headless.
class Camera : public RenderComponent {
  public:
    Projection projection = Projection::Perspective;
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.f;
    float orthographicSize = 5.f;  // half the view height in world units
    float depth = 0.f;             // cameras draw in ascending depth
    glm::vec4 backgroundColor{0.55f, 0.78f, 0.95f, 1.f};
    ClearFlags clearFlags = ClearFlags::SolidColor;
    glm::vec4 rect{0.f, 0.f, 1.f, 1.f};  // x, y, width, height
    glm::vec2 pixelOffset{0.f};
    uint32_t cullingMask = 0xffffffffu;  // layers drawn
    bool main = false;                   // preferred by Camera::Main
    std::shared_ptr<RenderTexture> targetTexture;

    RenderKind Kind() const override { return RenderKind::Camera; }

    // Pixel size of what the camera draws into.
    glm::vec2 TargetSize() const;
    // Camera rectangle in target pixels: x, y from the top left, width, height.
    glm::vec4 PixelRect() const;
    float Aspect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the pixel.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    // Renders this camera once into `target` now, even while the camera is
    // disabled. False without a GL context or render system.
    bool RenderToTexture(RenderTexture& target);

    // The main camera of the engine's scenes: the first enabled one marked
    // `main`, else the enabled camera of lowest depth that draws to the screen.
    static Camera* Main(Engine& engine);

  private:
    glm::vec2 mOverrideSize{0.f};
    friend class RenderSystem;
};

CL_JSON_FIELDS(Camera, projection, fieldOfView, nearClip, farClip, orthographicSize, depth, backgroundColor,
               clearFlags, rect, pixelOffset, cullingMask, main)

}  // namespace platform
