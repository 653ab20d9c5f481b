/*
 * Drives the audio system on its silent backend, where time passes only through Update, so fades
 * and clip ends can be checked without a device or real waiting. The fixture generates clips of
 * known length, collects warnings through the log's sink and starts the system; tests then play,
 * step time and compare the system's own state with the volumes that reached the backend. Sounds
 * are followed by clip name or by handle, and music by a single current name. The last test works
 * without the fixture because it needs the states before Init and after Shutdown.
 */
#include "platform/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "TestWav.h"
#include "platform/audio/NullAudioBackend.h"

namespace platform {
namespace {

// A silent audio system over a folder of generated clips:
// Audio/Short 0.5 s, Audio/Loop 0.2 s, Audio/Tune 1.0 s, Audio/Song 2.0 s.
class AudioSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = testing::FreshAssetsRoot();
        testing::WriteTestWav(root / "Audio/Short.wav", 0.5);
        testing::WriteTestWav(root / "Audio/Loop.wav", 0.2);
        testing::WriteTestWav(root / "Audio/Tune.wav", 1.0);
        testing::WriteTestWav(root / "Audio/Song.wav", 2.0);
        log.SetStderrEnabled(false);
        // Keeps warnings and worse, so tests can count them and search their text.
        log.SetSink([this](LogLevel level, std::string_view m) {
            if (level >= LogLevel::Warning) warnings.emplace_back(m);
        });
        audio = std::make_unique<AudioSystem>(root, log);
        // With true, Init returns false but still leaves the silent backend in place, and sounds
        // can be played on it.
        EXPECT_FALSE(audio->Init(true));
        ASSERT_TRUE(audio->IsNullBackend());
    }

    // The cast holds only because SetUp has asserted the null backend. Values read here are what
    // reached the device, with fades, volumes and mute applied.
    const NullAudioBackend& Device() const { return static_cast<const NullAudioBackend&>(*audio->Backend()); }

    // Advances in fixed steps. The 1e-4 absorbs float rounding in t, so Run(0.5f) makes ten
    // updates of 0.05 and not an eleventh. A time that is no multiple of the step is overshot.
    void Run(float seconds, float step = 0.05f) {
        for (float t = 0.0f; t + 1e-4f < seconds; t += step)
            audio->Update(step);
    }

    std::filesystem::path root;
    Log log;
    std::vector<std::string> warnings;
    // Declared last and so destroyed first, while the log and the warnings list its sink fills
    // still exist.
    std::unique_ptr<AudioSystem> audio;
};

TEST_F(AudioSystemTest, StopSoundStopsEveryInstanceOfThatClipOnly) {
    const SoundHandle a1 = audio->PlaySound("Audio/Short");
    const SoundHandle a2 = audio->PlaySound("Audio/Short");
    const SoundHandle b = audio->PlaySound("Audio/Tune");
    ASSERT_NE(a1, kNoSound);
    EXPECT_NE(a1, a2);
    EXPECT_EQ(audio->PlayingCount("Audio/Short"), 2);

    audio->StopSound("Audio/Short");
    EXPECT_FALSE(audio->IsPlaying("Audio/Short"));
    EXPECT_FALSE(audio->IsHandlePlaying(a2));
    EXPECT_TRUE(audio->IsHandlePlaying(b));

    audio->StopAll();
    EXPECT_FALSE(audio->IsPlaying("Audio/Tune"));
}

TEST_F(AudioSystemTest, OneShotEndsAfterItsFileLengthAndLoopsDoNot) {
    ASSERT_TRUE(audio->ClipLength("Audio/Short").has_value());
    EXPECT_NEAR(*audio->ClipLength("Audio/Short"), 0.5, 1e-3);

    audio->PlaySound("Audio/Short");
    const SoundHandle loop = audio->PlaySound("Audio/Loop", true);
    // Nine steps reach 0.45 s, just short of the 0.5 s clip; the two steps of the next run pass
    // its end at 0.55 s.
    Run(0.45f);
    EXPECT_TRUE(audio->IsPlaying("Audio/Short"));
    Run(0.1f);
    EXPECT_FALSE(audio->IsPlaying("Audio/Short"));

    // The 0.2 s loop has by now been through its length more than 15 times.
    Run(3.0f);
    EXPECT_TRUE(audio->IsHandlePlaying(loop));
    audio->StopHandle(loop);
    EXPECT_FALSE(audio->IsPlaying("Audio/Loop"));
}

TEST_F(AudioSystemTest, StaleHandleCannotStopALaterSoundOnTheSameChannel) {
    const SoundHandle first = audio->PlaySound("Audio/Loop");
    Run(0.3f);
    ASSERT_FALSE(audio->IsHandlePlaying(first));
    // The ended sound left its channel free and this one takes it, so only the handle value tells
    // the two sounds apart.
    const SoundHandle second = audio->PlaySound("Audio/Tune");

    audio->StopHandle(first);
    EXPECT_FALSE(audio->IsHandlePlaying(first));
    EXPECT_TRUE(audio->IsHandlePlaying(second));
}

TEST_F(AudioSystemTest, MissingClipIsLoggedOnceWithItsPathAndPlaysNothing) {
    EXPECT_EQ(audio->PlaySound("Audio/Nope"), kNoSound);
    EXPECT_EQ(audio->PlaySound("Audio/Nope"), kNoSound);
    EXPECT_FALSE(audio->Preload("Audio/Nope"));
    EXPECT_FALSE(audio->IsPlaying("Audio/Nope"));
    // Two plays and a preload of the same missing clip add up to one warning, so a sound requested
    // every frame does not flood the log.
    ASSERT_EQ(warnings.size(), 1u);
    // Names the file and where it was looked for.
    EXPECT_NE(warnings[0].find("Audio/Nope.wav"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(root.string()), std::string::npos) << warnings[0];
}

TEST_F(AudioSystemTest, UnreadableOrOutsideNamesAreRefused) {
    // A valid clip just outside the root: refusing it must come from its location, not from a
    // missing or broken file.
    testing::WriteTestWav(root.parent_path() / "Outside.wav", 0.5);
    std::filesystem::create_directories(root / "Audio");
    { std::ofstream(root / "Audio/Broken.wav") << "not a wave file"; }
    const std::string outside = (root.parent_path() / "Outside").string();
    for (const std::string& name :
         {std::string("../Outside"), outside, std::string("Audio/Broken"), std::string()}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(audio->PlaySound(name), kNoSound);
    }
    // One warning for each of the four names, the empty one included.
    EXPECT_EQ(warnings.size(), 4u);
}

TEST_F(AudioSystemTest, MusicFadesInAndOutAndStopsAfterTheFade) {
    audio->SetMusicVolume(0.8f);
    ASSERT_TRUE(audio->PlayMusic("Audio/Song", true, 1.0f));
    EXPECT_EQ(audio->CurrentMusic(), "Audio/Song");
    // The fade starts from zero at once, before the first Update. Halfway through the 1 s fade the
    // device gets half of 0.8, which is 0.4.
    EXPECT_FLOAT_EQ(Device().MusicVolume(), 0.0f);
    Run(0.5f);
    EXPECT_NEAR(Device().MusicVolume(), 0.4f, 0.01f);
    // This brings the total to 1.1 s, past the end of the fade; the volume must stop exactly at
    // its target.
    Run(0.6f);
    EXPECT_FLOAT_EQ(Device().MusicVolume(), 0.8f);

    audio->StopMusic(2.0f);
    Run(1.0f);
    EXPECT_TRUE(audio->IsMusicPlaying());
    EXPECT_NEAR(Device().MusicVolume(), 0.4f, 0.01f);
    Run(1.05f);
    EXPECT_FALSE(audio->IsMusicPlaying());
    EXPECT_FALSE(Device().IsMusicActive());
    EXPECT_EQ(audio->CurrentMusic(), "");
    // The fade-out lowered what the device got, not the volume setting, so the next music starts
    // from 0.8 again.
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.8f);
}

TEST_F(AudioSystemTest, FadeOutInterruptedByANewMusicStartsItCleanly) {
    audio->PlayMusic("Audio/Song");
    audio->StopMusic(1.0f);
    Run(0.5f);
    ASSERT_TRUE(audio->PlayMusic("Audio/Tune", true, 0.0f));
    // Longer than the half second the old fade-out had left. If that fade survived, it would stop
    // the new music or lower its volume.
    Run(1.0f);
    EXPECT_EQ(audio->CurrentMusic(), "Audio/Tune");
    EXPECT_TRUE(audio->IsMusicPlaying());
    EXPECT_FLOAT_EQ(Device().MusicVolume(), 1.0f);
}

TEST_F(AudioSystemTest, SameMusicAgainKeepsPlayingAndMissingMusicKeepsTheCurrent) {
    audio->PlayMusic("Audio/Song", true, 1.0f);
    Run(1.0f);
    audio->PauseMusic();
    // Asking for the current music again resumes it from pause and returns true, without
    // restarting the fade.
    EXPECT_TRUE(audio->PlayMusic("Audio/Song", true, 1.0f));
    EXPECT_TRUE(audio->IsMusicPlaying());
    EXPECT_FLOAT_EQ(Device().MusicVolume(), 1.0f);  // no second fade-in

    EXPECT_FALSE(audio->PlayMusic("Audio/NoSuchSong"));
    EXPECT_EQ(audio->CurrentMusic(), "Audio/Song");
    EXPECT_TRUE(Device().IsMusicActive());
}

TEST_F(AudioSystemTest, MusicWithoutLoopEndsAndPausedMusicHoldsItsPlace) {
    audio->PlayMusic("Audio/Tune", false);
    Run(0.5f);
    audio->PauseMusic();
    // Paused time does not count: 0.5 + 0.45 = 0.95 s is still inside the 1.0 s clip, and another
    // 0.1 s ends it.
    Run(5.0f);
    EXPECT_TRUE(audio->IsMusicPaused());
    ASSERT_TRUE(audio->ResumeMusic());
    Run(0.45f);
    EXPECT_TRUE(audio->IsMusicPlaying());
    Run(0.1f);
    EXPECT_FALSE(audio->IsMusicPlaying());
    // Once the music has ended there is nothing left to resume.
    EXPECT_FALSE(audio->ResumeMusic());

    audio->PlayMusic("Audio/Tune", true);
    Run(5.0f);
    EXPECT_TRUE(audio->IsMusicPlaying());
}

TEST_F(AudioSystemTest, DuckingFadesTheMusicVolumeAndSetVolumeCancelsIt) {
    audio->PlayMusic("Audio/Song");
    audio->FadeMusicVolume(0.3f, 0.5f);
    Run(0.25f);
    // Half of the way from 1.0 to 0.3 is 0.65. Unlike the fade of StopMusic, this one moves the
    // volume setting itself.
    EXPECT_NEAR(audio->MusicVolume(), 0.65f, 0.01f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(Device().MusicVolume(), 0.3f);

    audio->FadeMusicVolume(1.0f, 0.7f);
    audio->SetMusicVolume(0.5f);
    // Runs past the 0.7 s of the cancelled fade, which would otherwise have brought the volume to
    // 1.0.
    Run(1.0f);
    EXPECT_FLOAT_EQ(Device().MusicVolume(), 0.5f);
}

TEST_F(AudioSystemTest, MuteSilencesOutputButKeepsSoundsAndMusicRunning) {
    audio->SetSoundVolume(0.5f);
    const SoundHandle loop = audio->PlaySound("Audio/Loop", true, 0.8f);
    audio->PlayMusic("Audio/Song");
    const int channel = 0;  // the first free channel
    // The channel gets the product of both volumes: 0.5 * 0.8 = 0.4. Unmuting must bring back this
    // same value.
    EXPECT_FLOAT_EQ(Device().ChannelVolume(channel), 0.4f);

    audio->SetSoundMuted(true);
    audio->SetMusicMuted(true);
    const SoundHandle muted = audio->PlaySound("Audio/Tune");
    Run(0.5f);
    EXPECT_TRUE(audio->IsHandlePlaying(loop));
    EXPECT_TRUE(audio->IsHandlePlaying(muted));
    EXPECT_FLOAT_EQ(Device().ChannelVolume(channel), 0.0f);
    EXPECT_FLOAT_EQ(Device().MusicVolume(), 0.0f);
    EXPECT_TRUE(audio->IsMusicPlaying());

    audio->SetSoundMuted(false);
    audio->SetMusicMuted(false);
    EXPECT_FLOAT_EQ(Device().ChannelVolume(channel), 0.4f);
    EXPECT_FLOAT_EQ(Device().MusicVolume(), 1.0f);
}

TEST_F(AudioSystemTest, VolumesAreClampedToTheUnitRange) {
    struct Case {
        float in;
        float out;
    };
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {0.25f, 0.25f}};
    for (const Case& c : cases) {
        // NaN is the hard case: every ordered comparison with it is false, so a clamp made of
        // plain comparisons may let it through.
        SCOPED_TRACE(c.in);
        audio->SetSoundVolume(c.in);
        audio->SetMusicVolume(c.in);
        EXPECT_FLOAT_EQ(audio->SoundVolume(), c.out);
        EXPECT_FLOAT_EQ(audio->MusicVolume(), c.out);
        // With the overall volume back at 1, the channel shows the sound's own volume alone.
        // StopAll frees channel 0 for the next sound.
        audio->SetSoundVolume(1.0f);
        audio->StopAll();
        audio->PlaySound("Audio/Loop", true, c.in);
        EXPECT_FLOAT_EQ(Device().ChannelVolume(0), c.out);
    }
}

TEST_F(AudioSystemTest, FullChannelsGiveUpTheOldestOneShotButNeverALoop) {
    // Loops take all but two channels. Two one-shots fill those, so the third has to push out the
    // older of them.
    for (int i = 0; i < AudioSystem::kChannels - 2; ++i)
        audio->PlaySound("Audio/Loop", true);
    const SoundHandle oldShot = audio->PlaySound("Audio/Tune");
    const SoundHandle newShot = audio->PlaySound("Audio/Short");
    const SoundHandle newest = audio->PlaySound("Audio/Short");
    ASSERT_NE(newest, kNoSound);
    EXPECT_FALSE(audio->IsHandlePlaying(oldShot));
    EXPECT_TRUE(audio->IsHandlePlaying(newShot));
    EXPECT_EQ(audio->PlayingCount("Audio/Loop"), AudioSystem::kChannels - 2);

    audio->StopSound("Audio/Short");
    audio->PlaySound("Audio/Loop", true);
    audio->PlaySound("Audio/Loop", true);
    // Stopping the short clips freed two channels and loops took both. With nothing left that may
    // be pushed out, the request is refused.
    EXPECT_EQ(audio->PlaySound("Audio/Short"), kNoSound);
    EXPECT_EQ(audio->PlayingCount("Audio/Loop"), AudioSystem::kChannels);
}

TEST_F(AudioSystemTest, SuspendedSystemHoldsTime) {
    audio->PlaySound("Audio/Short");
    audio->PlayMusic("Audio/Tune", false);
    audio->SetSuspended(true);
    // A sound started during suspension gets a valid handle and is held like the others.
    const SoundHandle during = audio->PlaySound("Audio/Short");
    Run(3.0f);
    EXPECT_TRUE(audio->IsHandlePlaying(during));
    EXPECT_EQ(audio->PlayingCount("Audio/Short"), 2);
    EXPECT_TRUE(audio->IsMusicPlaying());

    audio->SetSuspended(false);
    // The 3 s under suspension did not count: both 0.5 s sounds end within this 0.55 s, and the
    // 1.0 s music ends at 1.05 s.
    Run(0.55f);
    EXPECT_FALSE(audio->IsPlaying("Audio/Short"));
    Run(0.5f);
    EXPECT_FALSE(audio->IsMusicPlaying());
}

TEST(AudioSystemLifecycle, CallsBeforeInitAndAfterShutdownAreHarmless) {
    Log log;
    log.SetStderrEnabled(false);
    const auto root = testing::FreshAssetsRoot();
    testing::WriteTestWav(root / "Audio/Short.wav", 0.5);
    AudioSystem audio(root, log);
    EXPECT_EQ(audio.PlaySound("Audio/Short"), kNoSound);
    EXPECT_FALSE(audio.PlayMusic("Audio/Short"));
    audio.Update(0.1f);
    audio.StopAll();

    audio.Init(true);
    audio.SetSoundMuted(true);
    audio.PlayMusic("Audio/Short");
    // Played as a loop, so it could not have ended by itself before the check after Shutdown.
    // Being muted does not stop a handle from being given.
    EXPECT_NE(audio.PlaySound("Audio/Short", true), kNoSound);
    audio.Shutdown();
    EXPECT_FALSE(audio.IsPlaying("Audio/Short"));
    EXPECT_EQ(audio.CurrentMusic(), "");
    EXPECT_EQ(audio.PlaySound("Audio/Short"), kNoSound);

    // Player switches survive a restart of the device.
    audio.Init(true);
    EXPECT_TRUE(audio.IsSoundMuted());
    EXPECT_NE(audio.PlaySound("Audio/Short"), kNoSound);
}

}  // namespace
}  // namespace platform
