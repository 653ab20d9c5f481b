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
    // A device such as /dev/full cannot be replaced by a rename: written in place.
    std::error_code ec;
    const std::filesystem::file_type type = std::filesystem::status(file, ec).type();
    if (type == std::filesystem::file_type::directory) return fail("a folder is in the way");
    const bool inPlace = type == std::filesystem::file_type::character ||
                         type == std::filesystem::file_type::block ||
                         type == std::filesystem::file_type::fifo;
    // Written under a temporary name and renamed when whole, so a failed
    // write leaves neither a truncated picture nor an empty file, and an
    // earlier picture of that name stays as it was.
    const std::filesystem::path part = inPlace ? file : std::filesystem::path(file.string() + ".part");
    const auto discard = [&](std::string why) {
        if (!inPlace) std::filesystem::remove(part, ec);
        return fail(std::move(why));
    };
    // The write is checked to the end: a short write and a failing close
    // (a full disk reports there) are both errors.
    std::FILE* out = std::fopen(part.c_str(), "wb");
    if (!out) return fail(std::strerror(errno));
    const bool written = std::fwrite(png, 1, size_t(size), out) == size_t(size);
    const int writeErrno = errno;
    const bool flushed = std::fflush(out) == 0;
    const int flushErrno = errno;
    const bool closed = std::fclose(out) == 0;
    if (!written) return discard(std::strerror(writeErrno));
    if (!flushed) return discard(std::strerror(flushErrno));
    if (!closed) return discard(std::strerror(errno));
    if (!inPlace) {
        std::filesystem::rename(part, file, ec);
        if (ec) return discard(ec.message());
    }
    return true;
}

}  // namespace platform
