/*
 * Drives AudioSystem through SDL twice: on the "dummy" driver, where clips run out in real time,
 * and on a driver name that does not exist, where the system must fall back to its silent backend.
 * The fixture writes two short clips and gathers warnings and errors through the log sink. Each
 * test picks its driver before calling Init, because SDL reads the hint when it opens audio, and
 * TearDown clears it again.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWav.h"
#include "platform/audio/AudioSystem.h"

namespace platform {
namespace {

// Runs the SDL_mixer backend on the driver named by the test, "dummy" being
// a device that consumes samples in real time without a sound card.
class AudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = testing::FreshAssetsRoot();
        testing::WriteTestWav(root / "Audio/Blip.wav", 0.2);
        testing::WriteTestWav(root / "Audio/Hum.wav", 0.1);
        log.SetStderrEnabled(false);
        log.SetSink([this](LogLevel level, std::string_view m) {
            if (level >= LogLevel::Warning) warnings.emplace_back(m);
        });
    }
    void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }

    static void UseDriver(const char* name) {
        // Override priority makes the name win even when the environment variable behind this hint
        // is set.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE);
    }

    std::filesystem::path root;
    Log log;
    std::vector<std::string> warnings;
};

TEST_F(AudioDeviceTest, DummyDevicePlaysClipsToTheirEndAndKeepsLoops) {
    UseDriver("dummy");
    AudioSystem audio(root, log);
    ASSERT_TRUE(audio.Init(false)) << (warnings.empty() ? "" : warnings[0]);
    EXPECT_FALSE(audio.IsNullBackend());
    ASSERT_TRUE(audio.ClipLength("Audio/Blip").has_value());
    EXPECT_NEAR(*audio.ClipLength("Audio/Blip"), 0.2, 0.01);

    const SoundHandle blip = audio.PlaySound("Audio/Blip");
    const SoundHandle hum = audio.PlaySound("Audio/Hum", true);
    ASSERT_TRUE(audio.PlayMusic("Audio/Hum", true, 0.5f));
    EXPECT_TRUE(audio.IsHandlePlaying(blip));
    const Uint64 start = SDL_GetTicks64();
    // The 0.2 s blip ends by the device's own clock, so the loop waits in real time. The 3000 ms
    // cap turns a stuck clip into a failed expectation instead of a hang.
    while (audio.IsHandlePlaying(blip) && SDL_GetTicks64() - start < 3000) {
        SDL_Delay(10);
        audio.Update(0.01f);
    }
    EXPECT_FALSE(audio.IsHandlePlaying(blip));
    EXPECT_TRUE(audio.IsHandlePlaying(hum));
    EXPECT_TRUE(audio.IsMusicPlaying());

    audio.StopMusic();
    audio.StopSound("Audio/Hum");
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_FALSE(audio.Backend()->IsMusicActive());
    EXPECT_FALSE(audio.IsPlaying("Audio/Hum"));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(AudioDeviceTest, WithoutADeviceItRunsSilentAndStillKeepsState) {
    UseDriver("no-such-driver");
    AudioSystem audio(root, log);
    EXPECT_FALSE(audio.Init(false));
    EXPECT_TRUE(audio.IsNullBackend());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no audio device"), std::string::npos);

    audio.PlaySound("Audio/Blip");
    EXPECT_TRUE(audio.IsPlaying("Audio/Blip"));
    // Without a device, time comes from Update alone: one step of 0.25 s passes the 0.2 s clip's
    // end.
    audio.Update(0.25f);
    EXPECT_FALSE(audio.IsPlaying("Audio/Blip"));
}

}  // namespace
}  // namespace platform
