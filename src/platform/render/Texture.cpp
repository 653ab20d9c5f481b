/*
 * Keeps a CPU image and uploads it to a GL texture on demand. Handle drives everything: it moves
 * the texture to the given context, creates the name once and uploads while mUploaded is false.
 * SetImage and ForgetGpu clear that flag, which is what makes the next Handle upload again.
 */
#include "platform/render/Texture.h"

#include <cstring>
#include <vector>

#include "platform/render/Gl.h"

namespace platform {

Texture::Texture(std::shared_ptr<const Image> image, bool mipmaps, bool repeat)
    : mImage(std::move(image)), mMipmaps(mipmaps), mRepeat(repeat) {}

Texture::~Texture() {
    ReleaseGpu();
}

void Texture::SetImage(std::shared_ptr<const Image> image) {
    mImage = std::move(image);
    // The GL name is kept, so the new picture is uploaded into the same texture.
    mUploaded = false;
}

void Texture::ReleaseGpu() {
    if (auto ctx = LiveContext(mOwner)) {
        if (mName) {
            glDeleteTextures(1, &mName);
            ctx->Count(GlObject::Texture, -1);
        }
        ctx->Untrack(*this);
    }
    ForgetGpu();
}

void Texture::ForgetGpu() {
    mName = 0;
    mUploaded = false;
    mOwner.reset();
}

unsigned Texture::Handle(const std::shared_ptr<GlContext>& context) {
    if (!context || !mImage || mImage->Empty()) return 0;
    // Has to precede the mUploaded test: ReleaseGpu clears the flag, so an upload made in another
    // context does not count.
    if (!SameContext(mOwner, context.get())) {
        ReleaseGpu();
        mOwner = context;
    }
    if (mUploaded) return mName;
    if (!mName) {
        glGenTextures(1, &mName);
        context->Count(GlObject::Texture, 1);
        context->Track(*this);
    }
    glBindTexture(GL_TEXTURE_2D, mName);
    const int w = mImage->width, h = mImage->height;
    std::vector<uint8_t> flipped(size_t(w) * size_t(h) * 4);
    // Reverses the row order; with h = 3, target row 0 takes source row 2. The image must hold w *
    // h * 4 bytes.
    for (int y = 0; y < h; ++y)
        std::memcpy(&flipped[size_t(y) * size_t(w) * 4], &mImage->rgba[size_t(h - 1 - y) * size_t(w) * 4],
                    size_t(w) * 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    if (mMipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mMipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = mRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    mUploaded = true;
    return mName;
}

}  // namespace platform
