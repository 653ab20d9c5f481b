/*
 * Checks that saving an image as PNG either works fully or changes nothing. One test aims at paths
 * that cannot be written and expects false with a message. The other cuts a write short with a
 * process-wide file-size limit, then compares the folder with its state before.
 */
#include "platform/core/Image.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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
    // A default-made image has no pixels, so the save must be refused even though the path is
    // fine.
    EXPECT_FALSE(Image{}.SavePng(dir / "empty.png", &error));

    const auto good = dir / "shot.png";
    EXPECT_TRUE(Pixel().SavePng(good));
    // The PNG signature alone takes 8 bytes, so more than that must have been written.
    EXPECT_GT(std::filesystem::file_size(good), 8u);
}

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ImageTest, FailedWriteLeavesNoFileAndKeepsTheEarlierPicture) {
    test::TempDir dir;
    Image big;
    big.width = big.height = 64;
    big.rgba.resize(64 * 64 * 4);
    // The scattered values (0, 138, 25, 163, ...) compress badly, so the PNG outgrows the 256-byte
    // limit set below.
    for (size_t i = 0; i < big.rgba.size(); ++i)
        big.rgba[i] = uint8_t(i * 7919 % 251);
    const auto earlier = dir / "earlier.png";
    ASSERT_TRUE(Pixel().SavePng(earlier));
    const std::string earlierBytes = Contents(earlier);

    // A file-size limit fails the write part-way, as a disk that fills up does.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process; when it is ignored, the write returns an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit drops, so the process may raise it again afterwards.
    small.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string newError, overError;
    const bool wroteNew = big.SavePng(dir / "new.png", &newError);
    const bool wroteOver = big.SavePng(earlier, &overError);
    // Restored before the results are checked, because the limit covers every file the process
    // writes.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(wroteNew);
    EXPECT_FALSE(wroteOver);
    EXPECT_FALSE(newError.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "new.png")) << "no empty or cut-off picture";
    EXPECT_EQ(Contents(earlier), earlierBytes) << "the earlier picture is whole";
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename(), "earlier.png") << "nothing is left behind";
    EXPECT_TRUE(big.SavePng(earlier));
    EXPECT_GT(std::filesystem::file_size(earlier), 256u);
}

}  // namespace
}  // namespace platform
