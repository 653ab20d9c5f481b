#pragma once

#include <memory>

#include "platform/core/Image.h"
#include "platform/render/GlContext.h"

namespace platform {

// A picture for materials. The decoded image stays on the CPU; the GPU copy
// is made the first time the texture is drawn. Rows are uploaded bottom-up,
// so a uv of (0, 0) samples the picture's lower left corner. A lost context
// takes only the GPU copy; the picture uploads again when next drawn.
class Texture final : public GpuResource {
  public:
    explicit Texture(std::shared_ptr<const Image> image, bool mipmaps = true, bool repeat = true);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return mImage ? mImage->width : 0; }
    int Height() const { return mImage ? mImage->height : 0; }
    const std::shared_ptr<const Image>& GetImage() const { return mImage; }
    void SetImage(std::shared_ptr<const Image> image);

    // The GL texture name, uploading first when needed; 0 without an image.
    unsigned Handle(const std::shared_ptr<GlContext>& context);
    void ForgetGpu() override;

  private:
    void ReleaseGpu();

    std::shared_ptr<const Image> mImage;
    bool mMipmaps;
    bool mRepeat;
    GlContextRef mOwner;
    unsigned mName = 0;
    bool mUploaded = false;
};

}  // namespace platform
