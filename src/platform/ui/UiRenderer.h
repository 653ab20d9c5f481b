#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Image.h"
#include "platform/render/GlContext.h"
#include "platform/ui/UiTypes.h"

namespace platform {

// One quad of the interface, in a node's own space.
struct UiQuad {
    glm::mat3 toScreen{1.f};  // node space (canvas units) to screen pixels
    UiRect rect;              // node space
    float pixelsPerUnit = 1.f;
    UiColor color{1.f};  // not premultiplied; the group alpha is already in
    enum class Kind { Rect = 0, RoundedRect = 1, Ellipse = 2, Text = 3 } kind = Kind::Rect;
    float cornerRadius = 0.f;  // canvas units
    float outlineWidth = 0.f;  // canvas units, 0: filled
    FillMethod fill = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.f;
    bool fillClockwise = true;
    glm::vec4 uv{0.f, 0.f, 1.f, 1.f};      // u0, v0, u1, v1 with v = 0 at the picture's top row
    std::shared_ptr<const Image> texture;  // null: plain colour
    UiColor outlineColor{0.f};             // text only
};

// A small batched 2D renderer on OpenGL ES 3: quads with a picture or a
// plain colour, rounded rectangles and ellipses (with optional ring) shaped
// by a distance function in the fragment shader, horizontal, vertical and
// radial fills, two-channel text coverage with an outline colour, and
// scissor clipping. Consecutive quads with the same picture and clip go out
// in one draw call. GL objects belong to the context of the first Begin()
// and are freed only while that context lives; a lost context takes them
// all, and the next Begin() makes them again.
class UiRenderer final : public GpuResource {
  public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Sets up state for a framebuffer of this size in `context` (current);
    // false when GL failed.
    bool Begin(const std::shared_ptr<GlContext>& context, int width, int height);
    void SetClip(const std::optional<UiRect>& screenClip);
    void Draw(const UiQuad& quad);
    void End();
    void ReleaseGpu();
    void ForgetGpu() override;

    int DrawCalls() const { return mDrawCalls; }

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
    void Flush();

    GlContextRef mOwner;  // the context the objects belong to
    bool mFailed = false;
    unsigned mProgram = 0, mVao = 0, mVbo = 0, mIbo = 0, mWhite = 0;
    int mViewportLoc = -1;
    size_t mIndexCapacity = 0;
    std::vector<Vertex> mVertices;
    unsigned mBatchTexture = 0;
    std::optional<UiRect> mClip;
    int mWidth = 0, mHeight = 0;
    int mDrawCalls = 0;
    struct CachedTexture {
        std::weak_ptr<const Image> image;
        unsigned name = 0;
        uint64_t lastUsed = 0;
    };
    std::map<const Image*, CachedTexture> mTextures;
    uint64_t mFrame = 0;
};

}  // namespace platform
