/*
 * Owns the GL objects of an off-screen target and moves its pixels: Create makes the objects,
 * Resolve copies a multisampled drawing into the texture, and ReadPixels copies the texture into
 * memory. The order matters for a multisampled target, since ReadPixels looks at the texture and
 * not at the multisampled buffers. The owning context is remembered, so GL names are deleted only
 * while it lives and are otherwise just forgotten. Create, Resolve and ReadPixels put the
 * framebuffer binding back before they return.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <cstring>

#include "platform/render/Gl.h"

namespace platform {

// Sizes are raised to at least 1, and a sample count of 1 or less is stored as 0, which Create
// takes to mean no multisampled buffers.
RenderTexture::RenderTexture(int width, int height, bool depth, int samples)
    : mWidth(std::max(width, 1)),
      mHeight(std::max(height, 1)),
      mDepth(depth),
      mSamples(samples > 1 ? samples : 0) {}

RenderTexture::~RenderTexture() {
    Release();
}

void RenderTexture::Release() {
    if (auto ctx = LiveContext(mOwner)) {
        // Names that were never made are skipped, so a half-built target can be released and the
        // context's object counts stay balanced.
        auto drop = [&](unsigned& name, GlObject kind, void (*del)(GLsizei, const GLuint*)) {
            if (!name) return;
            del(1, &name);
            ctx->Count(kind, -1);
        };
        drop(mFramebuffer, GlObject::Framebuffer, glDeleteFramebuffers);
        drop(mColor, GlObject::Texture, glDeleteTextures);
        drop(mDepthBuffer, GlObject::Renderbuffer, glDeleteRenderbuffers);
        drop(mMsFramebuffer, GlObject::Framebuffer, glDeleteFramebuffers);
        drop(mMsColor, GlObject::Renderbuffer, glDeleteRenderbuffers);
        drop(mMsDepth, GlObject::Renderbuffer, glDeleteRenderbuffers);
        ctx->Untrack(*this);
    }
    ForgetGpu();
}

void RenderTexture::ForgetGpu() {
    mFramebuffer = mColor = mDepthBuffer = 0;
    mMsFramebuffer = mMsColor = mMsDepth = 0;
    mOwner.reset();
}

// A repeated call in the same context does no work, while a target built in another context is
// released and built anew. The GL calls act on the current context, which PrepareRenderer has set
// by the time the render system gets here.
bool RenderTexture::Create(const std::shared_ptr<GlContext>& context) {
    if (!context) return false;
    if (SameContext(mOwner, context.get()) && mFramebuffer) return true;
    Release();
    // Set before any object is made, so that Release can find the context and free a partly built
    // target when the framebuffer turns out incomplete.
    mOwner = context;
    context->Track(*this);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);

    glGenTextures(1, &mColor);
    context->Count(GlObject::Texture, 1);
    glBindTexture(GL_TEXTURE_2D, mColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, mWidth, mHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenFramebuffers(1, &mFramebuffer);
    context->Count(GlObject::Framebuffer, 1);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mColor, 0);
    if (mDepth) {
        glGenRenderbuffers(1, &mDepthBuffer);
        context->Count(GlObject::Renderbuffer, 1);
        glBindRenderbuffer(GL_RENDERBUFFER, mDepthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, mWidth, mHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mDepthBuffer);
    }
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete && mSamples) {
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // Capped at the device's maximum: 8 requested with 4 available gives 4. Colour and depth
        // share this count because a framebuffer with differing sample counts is not complete.
        const GLsizei samples = std::min(mSamples, int(maxSamples));
        glGenFramebuffers(1, &mMsFramebuffer);
        context->Count(GlObject::Framebuffer, 1);
        glBindFramebuffer(GL_FRAMEBUFFER, mMsFramebuffer);
        glGenRenderbuffers(1, &mMsColor);
        context->Count(GlObject::Renderbuffer, 1);
        glBindRenderbuffer(GL_RENDERBUFFER, mMsColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, mWidth, mHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mMsColor);
        if (mDepth) {
            glGenRenderbuffers(1, &mMsDepth);
            context->Count(GlObject::Renderbuffer, 1);
            glBindRenderbuffer(GL_RENDERBUFFER, mMsDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, mWidth, mHeight);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mMsDepth);
        }
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (!complete) Release();
    return complete;
}

// The version rises for single-sampled targets too, so this must be called after each drawing even
// when there is nothing to copy.
void RenderTexture::Resolve() {
    ++mVersion;
    if (!mMsFramebuffer || !LiveContext(mOwner)) return;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mMsFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mFramebuffer);
    glBlitFramebuffer(0, 0, mWidth, mHeight, 0, 0, mWidth, mHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
}

std::optional<Image> RenderTexture::ReadPixels() const {
    if (!mFramebuffer || !LiveContext(mOwner)) return std::nullopt;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    Image image;
    image.width = mWidth;
    image.height = mHeight;
    std::vector<uint8_t> raw(size_t(mWidth) * size_t(mHeight) * 4);
    // The buffer holds exactly width * height * 4 bytes, so rows must carry no padding; an
    // alignment of 8 would widen a row of 3 pixels from 12 to 16 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    // GL rows run bottom-up; images run top-down.
    image.rgba.resize(raw.size());
    const size_t row = size_t(mWidth) * 4;
    // With 4 rows, y = 0 takes GL row 3 and y = 3 takes GL row 0.
    for (int y = 0; y < mHeight; ++y)
        std::memcpy(&image.rgba[size_t(y) * row], &raw[size_t(mHeight - 1 - y) * row], row);
    return image;
}

}  // namespace platform
