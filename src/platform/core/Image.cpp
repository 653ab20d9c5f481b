/*
 * Converts encoded picture bytes to an RGBA buffer in memory and writes such a buffer out as PNG,
 * with stb doing the format work. Both directions use four bytes per pixel and rows without
 * padding, so a decoded picture can be saved as it stands. Failure comes back as null or false,
 * with a text if the caller passed a string for it.
 */
#include "platform/core/Image.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

std::shared_ptr<Image> Image::Decode(const std::vector<uint8_t>& bytes, std::string* error) {
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb expand the pixels to RGBA; n receives the source's own channel count
    // and plays no part in the buffer size.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
    if (!data) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode picture";
        return nullptr;
    }
    auto img = std::make_shared<Image>();
    img->width = w;
    img->height = h;
    img->rgba.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return img;
}

bool Image::SavePng(const std::filesystem::path& file, std::string* error) const {
    const auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (Empty()) return fail("the picture is empty");
    int size = 0;
    unsigned char* png = stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &size);
    if (!png) return fail("cannot encode the picture");
    std::unique_ptr<unsigned char, decltype(&std::free)> owned(png, &std::free);
    // The write is checked to the end: a short write and a failing close
    // (a full disk reports there) are both errors.
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return fail(std::strerror(errno));
    const bool written = std::fwrite(png, 1, size_t(size), out) == size_t(size);
    // errno is copied here because fflush and fclose may overwrite it. fclose runs even after a
    // failed write, so the handle is released before an error is returned.
    const int writeErrno = errno;
    const bool flushed = std::fflush(out) == 0;
    const int flushErrno = errno;
    const bool closed = std::fclose(out) == 0;
    if (!written) return fail(std::strerror(writeErrno));
    if (!flushed) return fail(std::strerror(flushErrno));
    if (!closed) return fail(std::strerror(errno));
    return true;
}

}  // namespace platform
