#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <glm/glm.hpp>

#include "platform/render/GlContext.h"
#include "platform/render/Mesh.h"

namespace platform {

// The depth texture of the directional light and the fitting of its
// orthographic view: the part of the camera's view (up to a distance) that
// holds something to shadow, deepened towards the light so that casters
// outside the view still throw their shadows into it.
class ShadowMap final : public GpuResource {
  public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // (Re)makes the depth texture at `size` squared; false on failure.
    bool Ensure(const std::shared_ptr<GlContext>& context, int size);
    unsigned Framebuffer() const { return mFramebuffer; }
    unsigned Texture() const { return mTexture; }
    int Size() const { return mSize; }
    // Changes whenever the depth texture is made anew (its old contents are gone).
    uint64_t Generation() const { return mGeneration; }

    // Light view-projection for `lightDir` (the way the light travels)
    // covering `viewCorners` (the camera's view volume, world space) within
    // `receivers`, and deep enough to include `casters`.
    void ForgetGpu() override;

    static glm::mat4 Fit(const glm::vec3& lightDir, std::span<const glm::vec3> viewCorners,
                         const Bounds& receivers, const Bounds& casters, int size);

  private:
    void Release();

    GlContextRef mOwner;
    unsigned mFramebuffer = 0, mTexture = 0;
    int mSize = 0;
    uint64_t mGeneration = 0;
};

}  // namespace platform
