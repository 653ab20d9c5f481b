#include "platform/core/Image.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace platform {

std::shared_ptr<Image> Image::Decode(const std::vector<uint8_t>& bytes, std::string* error) {
    int w = 0, h = 0, n = 0;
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

bool Image::SavePng(const std::filesystem::path& file) const {
    if (Empty()) return false;
    return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace platform
