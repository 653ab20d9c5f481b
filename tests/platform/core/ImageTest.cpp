/*
 * Checks that Image::SavePng returns false with a reason when the file cannot be written, refuses
 * an empty image, and leaves a file behind on success.
 */
#include "platform/core/Image.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../prefs/TempDir.h"

namespace platform {
namespace {

Image Pixel() {
    Image image;
    image.width = 1;
    image.height = 1;
    image.rgba = {255, 0, 0, 255};
    return image;
}

TEST(ImageTest, SavePngReportsEveryFailedWrite) {
    test::TempDir dir;
    // /dev/full can be opened but fails on writing, so that error appears only once data is
    // flushed.
    const struct {
        const char* name;
        std::filesystem::path file;
    } failures[] = {
        {"full disk", "/dev/full"},
        {"a folder", dir.Path()},
        {"missing folder", dir / "no" / "such" / "shot.png"},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Pixel().SavePng(c.file, &error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(Image{}.SavePng(dir / "empty.png", &error));

    const auto good = dir / "shot.png";
    EXPECT_TRUE(Pixel().SavePng(good));
    // The PNG signature alone takes 8 bytes.
    EXPECT_GT(std::filesystem::file_size(good), 8u);
}

}  // namespace
}  // namespace platform
