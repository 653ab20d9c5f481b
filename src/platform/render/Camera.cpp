/*
 * Turns a camera's settings into view and projection matrices, converts points between world,
 * viewport and screen space, and picks the main camera. Sizes are worked out anew on each call,
 * from TargetSize through PixelRect and Aspect to ProjectionMatrix. World and screen conversions
 * are chained through viewport space, where x and y run from 0 to 1 across the camera's rectangle,
 * y grows downwards and z is the depth along the view direction.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"

namespace platform {

namespace {

float SafeNear(const Camera& c) {
    return std::max(c.nearClip, 1e-4f);
}
// The projection divides by far minus near, so an inverted pair is pushed apart: near 0.5 with far
// 0.2 gives a far of 0.501.
float SafeFar(const Camera& c) {
    return std::max(c.farClip, SafeNear(c) + 1e-3f);
}

}  // namespace

glm::vec2 Camera::TargetSize() const {
    // The override wins over the texture, and the texture over the screen. Only x decides whether
    // an override is set.
    if (mOverrideSize.x > 0.f) return mOverrideSize;
    if (targetTexture) return {float(targetTexture->Width()), float(targetTexture->Height())};
    const Screen& s = GetEngine().GetScreen();
    return {float(std::max(s.width, 1)), float(std::max(s.height, 1))};
}

glm::vec4 Camera::PixelRect() const {
    const glm::vec2 size = TargetSize();
    // Width and height are at least one pixel because Aspect and ScreenToViewportPoint divide by
    // them.
    return {rect.x * size.x + pixelOffset.x, rect.y * size.y + pixelOffset.y, std::max(rect.z * size.x, 1.f),
            std::max(rect.w * size.y, 1.f)};
}

float Camera::Aspect() const {
    const glm::vec4 r = PixelRect();
    return r.z / r.w;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    const glm::vec3 eye = t.Position();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (projection == Projection::Orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, SafeNear(*this), SafeFar(*this));
    }
    const float fov = glm::radians(std::clamp(fieldOfView, 1e-2f, 179.f));
    return glm::perspectiveLH_NO(fov, aspect, SafeNear(*this), SafeFar(*this));
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // In perspective, w is 0 for a point in the plane of the camera, so a tiny divisor replaces
    // it.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // Flips y, so ndc y = 1 gives 0, the top edge. The depth is view.z, not ndc depth, which is
    // what ViewportToWorldPoint expects back.
    return {ndc.x * 0.5f + 0.5f, 0.5f - ndc.y * 0.5f, view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    // Unproject the pixel at the near and far planes, then pick the point at
    // the requested depth; the same for both projections.
    const glm::mat4 invProj = glm::inverse(ProjectionMatrix());
    const glm::vec2 ndc(viewport.x * 2.f - 1.f, 1.f - viewport.y * 2.f);
    glm::vec4 n = invProj * glm::vec4(ndc, -1.f, 1.f);
    glm::vec4 f = invProj * glm::vec4(ndc, 1.f, 1.f);
    n /= n.w;
    f /= f.w;
    const float span = f.z - n.z;
    // The fraction of the way from near to far: planes at 1 and 11 with depth 6 give 0.5. Depths
    // outside the planes extrapolate along the same line.
    const float t = std::abs(span) > 1e-12f ? (viewport.z - n.z) / span : 0.f;
    const glm::vec3 viewPoint = glm::vec3(n) + (glm::vec3(f) - glm::vec3(n)) * t;
    return glm::vec3(glm::inverse(ViewMatrix()) * glm::vec4(viewPoint, 1.f));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const glm::vec4 r = PixelRect();
    return {(screen.x - r.x) / r.z, (screen.y - r.y) / r.w, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const glm::vec4 r = PixelRect();
    return {r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    const glm::vec3 a = ViewportToWorldPoint({viewport, SafeNear(*this)});
    const glm::vec3 b = ViewportToWorldPoint({viewport, SafeFar(*this)});
    const glm::vec3 d = b - a;
    const float len = glm::length(d);
    // The ray starts on the near plane, not at the camera's position.
    return {a, len > 0.f ? d / len : GetTransform().Forward()};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return ViewportPointToRay(glm::vec2(ScreenToViewportPoint({screen, 0.f})));
}

bool Camera::RenderToTexture(RenderTexture& target) {
    auto* system = GetEngine().GetSystem<RenderSystem>();
    return system && system->RenderCamera(*this, target);
}

Camera* Camera::Main(Engine& engine) {
    Camera* best = nullptr;
    Camera* marked = nullptr;
    auto visit = [&](Scene& scene) {
        std::vector<Camera*> cams;
        for (auto& root : scene.Roots())
            root->GetComponentsInChildren(cams);
        for (Camera* c : cams) {
            if (!c->IsActiveAndEnabled()) continue;
            if (c->main && !marked) marked = c;
            // Without a marked camera, the lowest depth among those not drawing to a texture wins.
            // A tie keeps the one found first, so the active scene goes before the survivors.
            if (!c->targetTexture && (!best || c->depth < best->depth)) best = c;
        }
    };
    visit(engine.ActiveScene());
    visit(engine.Scenes().Survivors());
    return marked ? marked : best;
}

}  // namespace platform
