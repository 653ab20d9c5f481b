/*
 * Checks the shipped sound clips in two ways. The first test decodes each file to raw samples and
 * measures format, length, loudness and how its ends behave; the second loads the same clips
 * through AudioSystem on SDL's dummy driver and counts warnings. Both walk kShipped, so a clip is
 * covered once it has a row there.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"

namespace platform {
namespace {

// The build has to define this macro as the folder that contains "Audio".
const std::filesystem::path kAssets = CARLINE_SOURCE_ASSETS;

// Every clip the game plays by name, with the lengths that make sense for
// it; loops must join without a click.
struct Shipped {
    // Bare file name: one test adds the folder and ".ogg", the other only the "Audio/" prefix.
    const char* name;
    double minSeconds;
    double maxSeconds;
    // Chooses the check on the clip's ends: a smooth wrap for loops, a fade to near silence for
    // the rest.
    bool loops;
};
constexpr Shipped kShipped[] = {
    {"Bgm_main", 18.0, 32.0, true},
    {"Cars_button", 0.04, 0.3, false},
    {"Vel_CarCrash", 0.4, 2.5, false},
    {"Vel_Parking", 0.3, 1.6, false},
    {"Vel_Blast1", 0.8, 3.5, false},
    {"Vel_GetCoin", 0.2, 1.0, false},
    {"Vel_GetKey", 0.2, 1.2, false},
    {"Vel_NoOil", 0.3, 1.5, false},
    {"Vel_Victory", 1.5, 4.5, false},
    {"Vel_Star_Result", 0.15, 1.0, false},
    {"Effect_obtain_item", 0.3, 1.6, false},
    {"Effect_rewardbox", 0.5, 2.5, false},
    {"Vel_First_Prize", 0.8, 3.0, false},
    {"Vel_Small_Treasure_Chest", 0.3, 1.5, false},
    {"Effect_Gold_Bomb", 0.4, 2.0, false},
    {"Effect_happy_wheel", 1.0, 5.0, false},
    {"Effect_whoosh", 0.2, 1.0, false},
    {"Effect_coin", 0.3, 1.8, false},
    {"Vel_ChangeCar", 0.2, 1.2, false},
    {"Vel_Scroll_Box", 0.03, 0.3, false},
    {"Vel_New_Car", 0.8, 3.0, false},
    {"Car_Engine", 0.3, 3.0, true},
    {"Car_Fire", 0.5, 4.0, true},
    {"Helicopter", 0.3, 3.0, true},
    {"Draw_Line", 0.2, 2.0, true},
};

struct Samples {
    int channels = 0;
    long rate = 0;
    std::vector<std::int16_t> data;
};

// Decodes a shipped clip with the reference Vorbis decoder.
Samples LoadSamples(const std::filesystem::path& file) {
    Samples s;
    OggVorbis_File vf;
    // A file that does not open gives empty data, which the caller asserts on before dividing by
    // the rate.
    if (ov_fopen(file.string().c_str(), &vf) != 0) return s;
    const vorbis_info* info = ov_info(&vf, -1);
    s.channels = info->channels;
    s.rate = info->rate;
    char buffer[8192];
    int section = 0;
    for (;;) {
        // The arguments ask for little-endian, 2-byte, signed samples, matching the int16_t
        // storage. The result counts bytes, so a full buffer of 8192 adds 4096 samples.
        const long got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
        // Zero is the end of the stream and a negative value an error; both stop the loop and keep
        // what was decoded so far.
        if (got <= 0) break;
        const std::size_t at = s.data.size();
        s.data.resize(at + std::size_t(got) / 2);
        std::memcpy(s.data.data() + at, buffer, std::size_t(got));
    }
    // Also closes the file that ov_fopen opened.
    ov_clear(&vf);
    return s;
}

// Covers from up to but not including to; an empty range gives 0 instead of dividing by zero.
double Rms(const std::vector<std::int16_t>& d, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += double(d[i]) * d[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

TEST(AudioAssets, EveryClipIsMono16BitWithSaneLevelsAndLength) {
    // Counts whatever lies in the folder, including files without a row in kShipped.
    std::uintmax_t totalBytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "Audio"))
        totalBytes += entry.file_size();
    // Compressed: the whole set stays a small part of the package.
    EXPECT_LT(totalBytes, 1024u * 1024);

    for (const Shipped& clip : kShipped) {
        SCOPED_TRACE(clip.name);
        const Samples s = LoadSamples(kAssets / "Audio" / (std::string(clip.name) + ".ogg"));
        ASSERT_FALSE(s.data.empty());
        EXPECT_EQ(s.channels, 1);
        EXPECT_EQ(s.rate, 22050);
        const double seconds = double(s.data.size()) / double(s.rate);
        EXPECT_GE(seconds, clip.minSeconds);
        EXPECT_LE(seconds, clip.maxSeconds);

        int peak = 0;
        for (std::int16_t v : s.data)
            peak = std::max(peak, std::abs(int(v)));
        EXPECT_LT(peak, 32600) << "clipping";
        EXPECT_GT(peak, 9000) << "too quiet";

        const std::size_t n = s.data.size();
        if (clip.loops) {
            // The wrap from the last sample to the first must be no bigger
            // than the steps inside the clip.
            std::vector<int> steps;
            for (std::size_t i = 1; i < n; ++i)
                steps.push_back(std::abs(s.data[i] - s.data[i - 1]));
            // Takes the 99th percentile, so a few sharp attacks do not loosen the limit. One
            // second has 22049 steps and uses the one at sorted index 21828. The floor of 300
            // keeps very smooth clips from failing over a tiny jump.
            std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
            const int typical = std::max(steps[steps.size() * 99 / 100], 300);
            EXPECT_LE(std::abs(s.data[0] - s.data[n - 1]), typical);
        } else {
            // One-shots fade out instead of stopping mid-wave.
            EXPECT_LT(Rms(s.data, n - n / 100, n), 200.0);
            // The average above can hide a single sample, so the final one is checked by itself.
            EXPECT_LT(std::abs(int(s.data[n - 1])), 100);
        }
    }
}

TEST(AudioAssets, EveryClipDecodesThroughTheMixer) {
    // Must precede Init, which picks the driver. Override priority wins over a driver set in the
    // environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    Log log;
    log.SetStderrEnabled(false);
    int warnings = 0;
    log.SetSink([&](LogLevel level, std::string_view) { warnings += level >= LogLevel::Warning; });
    AudioSystem audio(kAssets, log);
    const bool device = audio.Init(false);
    // Reset before the assertion, which leaves the test at once on failure and would pass the
    // dummy driver on to later tests.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    ASSERT_TRUE(device);

    for (const Shipped& clip : kShipped) {
        SCOPED_TRACE(clip.name);
        const std::string name = std::string("Audio/") + clip.name;
        const auto seconds = audio.ClipLength(name);
        ASSERT_TRUE(seconds.has_value());
        EXPECT_GE(*seconds, clip.minSeconds);
    }
    EXPECT_TRUE(audio.PlayMusic("Audio/Bgm_main"));
    // Read last, so it covers start-up, every clip and the music.
    EXPECT_EQ(warnings, 0);
}

}  // namespace
}  // namespace platform
