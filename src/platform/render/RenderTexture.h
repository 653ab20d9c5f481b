#pragma once

#include <cstdint>

#include <memory>
#include <optional>

#include "platform/core/Image.h"
#include "platform/render/GlContext.h"

namespace platform {

// An off-screen render target: an RGBA colour texture and an optional depth
// buffer of a fixed size. Cameras render into it; materials can show its
// colour texture; ReadPixels copies it back into an Image. With `samples`
// above one it is drawn multisampled and resolved into the texture by
// Resolve (the render system does that after drawing). The GL objects are
// made on first use and freed by Release (or with the object); after a lost
// context they are made again at the next Create, with nothing drawn yet.
class RenderTexture final : public GpuResource {
  public:
    RenderTexture(int width, int height, bool depth = true, int samples = 0);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    bool HasDepth() const { return mDepth; }
    bool Created() const { return mFramebuffer != 0; }

    // Makes the GL objects in `context` (once); false when that failed.
    bool Create(const std::shared_ptr<GlContext>& context);
    void Release();
    void ForgetGpu() override;
    // Where drawing goes (the multisampled buffers when there are any).
    unsigned Framebuffer() const { return mMsFramebuffer ? mMsFramebuffer : mFramebuffer; }
    unsigned ColorTexture() const { return mColor; }
    int Samples() const { return mSamples; }
    // Copies the multisampled drawing into the texture; nothing otherwise.
    void Resolve();
    // Bumped each time something was drawn into the target, so a frame that
    // shows it knows the picture changed.
    uint64_t Version() const { return mVersion; }

    // The pixels, rows top to bottom; empty when never rendered or no GL.
    std::optional<Image> ReadPixels() const;

  private:
    int mWidth, mHeight;
    bool mDepth;
    int mSamples;
    GlContextRef mOwner;
    unsigned mFramebuffer = 0, mColor = 0, mDepthBuffer = 0;
    unsigned mMsFramebuffer = 0, mMsColor = 0, mMsDepth = 0;
    uint64_t mVersion = 0;
};

}  // namespace platform
