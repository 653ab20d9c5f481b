/*
 * Provides input for the audio tests: a WAV file synthesised at a chosen length and an empty
 * assets folder named after the running test. Get the folder before writing clips, since asking
 * for it deletes what it held.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace platform::testing {

// Writes a 16-bit mono 22050 Hz WAV of a quiet tone, `seconds` long.
inline void WriteTestWav(const std::filesystem::path& file, double seconds) {
    constexpr std::uint32_t kRate = 22050;
    const auto frames = std::uint32_t(std::lround(seconds * kRate));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // Counts what follows this field: 0.5 s is 11025 frames, giving 36 + 22050 = 22086.
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i)
        u16(std::uint16_t(std::int16_t(3000 * std::sin(i * 0.1))));
}

// A fresh folder per test under the build tree, used as an assets root.
inline std::filesystem::path FreshAssetsRoot() {
    // Null outside a running test, so call this only from a test body or its fixture's SetUp.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto root = std::filesystem::path(CARLINE_TEST_BINARY_DIR) / "audio_test_assets" / [&] {
        std::string n = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterized tests have slashes in their names, which would otherwise create nested
        // folders.
        for (char& c : n)
            if (c == '/') c = '_';
        return n;
    }();
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    return root;
}

}  // namespace platform::testing
