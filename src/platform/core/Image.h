#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A decoded picture: 8-bit RGBA, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    // Decodes PNG/JPEG bytes; returns null and sets `error` on failure.
    static std::shared_ptr<Image> Decode(const std::vector<uint8_t>& bytes, std::string* error);
    // Writes a PNG; false on failure, with the reason in `error` when given
    // (a full disk or a folder in the way is a failure, not a silent success).
    bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) const;
};

}  // namespace platform
