/*
 * Builds the depth texture and framebuffer that the light's pass draws into, and computes the
 * light's view-projection for it. Ensure makes the GL objects for one context and size and returns
 * early while both still match; Release deletes them, and ForgetGpu clears the names without any
 * GL call. Fit is static and reads none of that state, so it needs the same size as Ensure for its
 * texel grid to match the map.
 */
#include "platform/render/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Gl.h"

namespace platform {

ShadowMap::~ShadowMap() {
    Release();
}

void ShadowMap::Release() {
    // Names can only be deleted through a context that still lives; otherwise they are just
    // dropped below. The counts and Untrack undo what Ensure registered.
    if (auto ctx = LiveContext(mOwner)) {
        if (mFramebuffer) {
            glDeleteFramebuffers(1, &mFramebuffer);
            ctx->Count(GlObject::Framebuffer, -1);
        }
        if (mTexture) {
            glDeleteTextures(1, &mTexture);
            ctx->Count(GlObject::Texture, -1);
        }
        ctx->Untrack(*this);
    }
    ForgetGpu();
}

void ShadowMap::ForgetGpu() {
    mFramebuffer = mTexture = 0;
    mSize = 0;
    mOwner.reset();
}

bool ShadowMap::Ensure(const std::shared_ptr<GlContext>& context, int size) {
    if (SameContext(mOwner, context.get()) && mSize == size && mFramebuffer) return true;
    // Release clears mOwner and mSize, so it has to run before the new values are stored.
    Release();
    if (!context) return false;
    mOwner = context;
    context->Track(*this);
    mSize = size;
    ++mGeneration;
    glGenTextures(1, &mTexture);
    context->Count(GlObject::Texture, 1);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Linear filtering with comparison gives hardware 2x2 percentage-closer filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // ES 3.0 treats a linearly filtered depth texture as incomplete unless a compare mode is set.
    // With LEQUAL a lookup yields 1 where the reference is no farther than the stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &mFramebuffer);
    context->Count(GlObject::Framebuffer, 1);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, mTexture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (!ok) Release();
    return ok;
}

glm::mat4 ShadowMap::Fit(const glm::vec3& lightDir, std::span<const glm::vec3> viewCorners,
                         const Bounds& receivers, const Bounds& casters, int size) {
    const glm::vec3 dir = glm::normalize(lightDir);
    // Within about 8 degrees of vertical, Y is too nearly parallel to dir for lookAt's cross
    // product, so Z takes over.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(0.f, 1.f, 0.f);
    // The eye stays at the origin, so light space depends on the direction alone and the texel
    // grid below does not slide with the camera.
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.f), dir, up);

    // The region worth shadowing: what the camera sees, cut down to where
    // there is something to receive a shadow.
    Bounds region;
    for (const glm::vec3& c : viewCorners)
        region.Add(c);
    if (!receivers.Empty()) {
        Bounds cut{glm::max(region.min, receivers.min), glm::min(region.max, receivers.max)};
        if (!cut.Empty()) region = cut;
    }
    const Bounds lightRegion = region.Transformed(view);
    glm::vec3 lo = lightRegion.min, hi = lightRegion.max;
    if (!casters.Empty()) {
        const Bounds lc = casters.Transformed(view);
        // Light travels towards +z here, so only the near side is extended: casters beyond the
        // region's far side cannot shadow it.
        lo.z = std::min(lo.z, lc.min.z);
    }
    // A square box whose size moves in coarse steps and whose corner sits on
    // whole texels: the light's view then stays the same while things shift
    // by less than a texel, so the map need not be redrawn and shadow edges
    // do not crawl as the view moves.
    const float margin = 0.5f;
    lo -= glm::vec3(margin);
    hi += glm::vec3(margin);
    const int texels = std::max(size, 2);
    // An eighth of the power of two at or below the extent: 10.3 gives 8 / 8 = 1, so a side of
    // 10.3 becomes 11.
    auto coarse = [](float extent) {
        return std::exp2(std::floor(std::log2(std::max(extent, 1e-3f)))) / 8.f;
    };
    float side = std::max(hi.x - lo.x, hi.y - lo.y);
    const float sideStep = coarse(side);
    side = std::ceil(side / sideStep) * sideStep;
    // Dividing by texels - 1 leaves one spare texel for the snap downwards. With side 8 and 5
    // texels, a texel is 2; lo.x -3.5 snaps to -4 and hi.x becomes 6, still past the needed 4.5.
    const float texel = side / float(texels - 1);
    lo.x = std::floor(lo.x / texel) * texel;
    lo.y = std::floor(lo.y / texel) * texel;
    hi.x = lo.x + texel * float(texels);
    hi.y = lo.y + texel * float(texels);
    const float depthStep = coarse(hi.z - lo.z);
    lo.z = std::floor(lo.z / depthStep) * depthStep;
    hi.z = std::ceil(hi.z / depthStep) * depthStep;
    const glm::mat4 proj = glm::orthoLH_NO(lo.x, hi.x, lo.y, hi.y, lo.z, hi.z);
    return proj * view;
}

}  // namespace platform
