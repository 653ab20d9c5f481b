#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Image.h"
#include "platform/render/GlContext.h"
#include "platform/ui/UiBatcher.h"
#include "platform/ui/UiLabelAtlas.h"
#include "platform/ui/UiQuad.h"
#include "platform/ui/UiTypes.h"

namespace platform {

// A small batched 2D renderer on OpenGL ES 3: quads with a picture or a
// plain colour, rounded rectangles and ellipses (with optional ring) shaped
// by a distance function in the fragment shader, horizontal, vertical and
// radial fills, two-channel text coverage with an outline colour, and
// scissor clipping. It draws the calls a UiBatcher planned, with one vertex
// upload per frame; each program variant carries only the code its quads
// need. GL objects belong to the context of the first Begin() and are freed
// only while that context lives; a lost context takes them all, and the next
// Begin() makes them again.
class UiRenderer final : public GpuResource {
  public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Sets up state for a framebuffer of this size in `context` (current);
    // false when GL failed.
    bool Begin(const std::shared_ptr<GlContext>& context, int width, int height);
    // Draws planned calls over `items`, in order.
    void Render(const std::vector<UiDrawItem>& items, const std::vector<UiBatch>& batches);
    void End();
    void ReleaseGpu();
    void ForgetGpu() override;

  private:
    struct Vertex {
        float x, y, u, v, lx, ly, rx, ry;
        uint8_t r, g, b, a;
        float shape[4];
        float fill[4];
        float kind;
    };
    bool Init(GlContext& context);
    unsigned TextureFor(const std::shared_ptr<const Image>& image);
    void AppendQuad(const UiQuad& quad, const glm::vec4& uv);
    unsigned AtlasTexture();
    // Gives the frame's atlas labels their slots (per item), uploading new
    // ones; with stopAtFull it gives up at the first that does not fit.
    bool PlaceLabels(const std::vector<UiDrawItem>& items, const std::vector<UiBatch>& batches,
                     std::vector<std::optional<glm::ivec4>>& slots, bool stopAtFull);
    void EnsureIndices(size_t quads);
    void ApplyScissor(const std::optional<UiRect>& scissor);

    GlContextRef mOwner;  // the context the objects belong to
    bool mFailed = false;
    unsigned mPrograms[kUiProgramCount] = {};
    int mViewportLocs[kUiProgramCount] = {-1, -1, -1, -1};
    unsigned mVao = 0, mVbo = 0, mIbo = 0, mWhite = 0, mAtlasTexture = 0;
    UiLabelAtlas mAtlas;
    size_t mIndexCapacity = 0;
    std::vector<Vertex> mVertices;
    int mWidth = 0, mHeight = 0;
    struct CachedTexture {
        std::weak_ptr<const Image> image;
        unsigned name = 0;
        uint64_t lastUsed = 0;
    };
    std::map<const Image*, CachedTexture> mTextures;
    uint64_t mFrame = 0;
};

}  // namespace platform
