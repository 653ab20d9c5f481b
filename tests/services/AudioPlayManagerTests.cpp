/*
 * Drives the sound, music and vibration services inside a running game, moving time on in whole
 * frames and reading the result back from the audio system or the stored preferences. A test
 * usually installs a small clip table, asks the manager to play something, steps frames past a
 * delay or fade, then compares volumes and playing counts. Removing the manager and fetching it
 * again stands in for a relaunch, because the switches are then read from the store. At 60 frames
 * a second, the frame counts are chosen to land shortly before or after the moment a change is
 * due.
 */
#include <string>

#include <gtest/gtest.h>

#include "../devtools/automation/AutomationFixture.h"
#include "foundation/core/GameServices.h"
#include "platform/audio/AudioSystem.h"
#include "services/AudioPlayComponent.h"
#include "services/AudioPlayManager.h"
#include "services/VibrationController.h"

namespace carline::test {
namespace {

// The accessors look their service up on each call instead of keeping a reference. Tests that call
// Remove() depend on this, since the next Manager() must reach the newly made instance.
class AudioPlayManagerTest : public AutomationTest {
  protected:
    platform::AudioSystem& Audio() { return GameServices::Audio(); }
    AudioPlayManager& Manager() { return AudioPlayManager::Instance(); }
    void Frames(int n) { Ok({{"cmd", "step"}, {"frames", n}}); }
    // Clips are named bare towards the manager but carry the "Audio/" prefix in the audio system,
    // so the prefix is added here before counting.
    int Playing(const char* clip) { return Audio().PlayingCount(std::string("Audio/") + clip); }
    // A one-clip table, for the timing of a clip's delay and volume.
    void UseTable(AudioInfo info, float fadeSpeed = 1.f) {
        AudioPlayConfigSO config;
        config.fadeSpeed = fadeSpeed;
        config.listAllAudio = {std::move(info)};
        Manager().SetConfig(config);
    }
};

TEST_F(AudioPlayManagerTest, FreshInstallHasEverySwitchOnAndWritesTheKeys) {
    // These two calls matter for their side effect: first access to each service is what writes
    // the default switches that the loop then looks for.
    Manager();
    VibrationController::I();
    auto& prefs = GameServices::Prefs();
    for (const char* key : {"Project.AudioMusic", "Project.AudioSound", "Project.AudioVibrate"}) {
        EXPECT_TRUE(prefs.HasKey(key)) << key;
        // The fallback of -1 keeps a missing key apart from a switch stored as off, which would
        // read 0.
        EXPECT_EQ(prefs.GetInt(key, -1), 1) << key;
    }
    EXPECT_TRUE(Manager().MusicStatus());
    EXPECT_TRUE(Manager().SoundStatus());
    EXPECT_TRUE(VibrationController::I().Active());
}

TEST_F(AudioPlayManagerTest, SoundsPlayOnlyFromTheTableAndOnlyWhileSwitchedOn) {
    Manager().PlaySound("No_Such_Clip", true);
    // A name missing from the table must not count as a start, so the counter stays at zero.
    EXPECT_EQ(Manager().SoundsStarted(), 0);

    Manager().PlaySound("Vel_Victory", true);
    EXPECT_EQ(Playing("Vel_Victory"), 1);
    EXPECT_TRUE(Manager().IsSoundPlayStatus("Vel_Victory"));

    // Off: nothing new starts, what already plays runs on unheard, and so do
    // the loops that scene objects play themselves.
    const platform::SoundHandle fire = Audio().PlaySound("Audio/Car_Fire", true);
    Manager().SetSoundStatus(false);
    EXPECT_TRUE(Audio().IsSoundMuted());
    EXPECT_TRUE(Audio().IsHandlePlaying(fire));
    Manager().PlaySound("Vel_GetCoin", true);
    EXPECT_EQ(Playing("Vel_GetCoin"), 0);
    EXPECT_EQ(Playing("Vel_Victory"), 1);
    // The refused coin sound must leave no trace in the history either, so the last entry is still
    // the one played before the switch went off.
    EXPECT_EQ(Manager().RecentSounds().back().name, "Vel_Victory");

    // A new start of the game keeps the switch, and the silence with it.
    AudioPlayManager::Remove();
    // Unmuting the audio system by hand makes the later mute meaningful: it can then come only
    // from the new manager applying the stored switch. SoundStatus() has to be asked first, as
    // that call creates the manager.
    Audio().SetSoundMuted(false);
    EXPECT_FALSE(Manager().SoundStatus());
    EXPECT_TRUE(Audio().IsSoundMuted());
    Manager().SetSoundStatus(true);
    EXPECT_FALSE(Audio().IsSoundMuted());
    Manager().PlaySound("Vel_GetCoin", true);
    EXPECT_EQ(Playing("Vel_GetCoin"), 1);
    Manager().StopSound("Vel_Victory");
    EXPECT_FALSE(Manager().IsSoundPlayStatus("Vel_Victory"));
}

// No frame passes between the starts, so none of the clips can end by itself. With a pool of five,
// the sixth start has to take over a voice in use and the count stays at 5. The literal 5 also
// pins the pool size, so a change of the constant must be matched here.
TEST_F(AudioPlayManagerTest, TheSixthSoundInARowCutsOffTheFirst) {
    for (int i = 0; i < AudioPlayManager::mSoundAudioPoolCount; ++i)
        Manager().PlaySound("Vel_Victory", true);
    EXPECT_EQ(Playing("Vel_Victory"), 5);
    Manager().PlaySound("Vel_Victory", true);
    EXPECT_EQ(Playing("Vel_Victory"), 5);
    Manager().StopAllSound();
    EXPECT_EQ(Playing("Vel_Victory"), 0);
}

TEST_F(AudioPlayManagerTest, ADelayedSoundStartsHalfASecondLater) {
    UseTable({"Vel_Victory", 0.8f, 0.5f});
    Manager().PlaySound("Vel_Victory", true);
    // 27 frames are 0.45 s, just short of the 0.5 s delay; the 6 that follow make 33 frames or
    // 0.55 s, just past it.
    Frames(27);
    EXPECT_EQ(Playing("Vel_Victory"), 0);
    Frames(6);
    EXPECT_EQ(Playing("Vel_Victory"), 1);
    // A stop before the delay is over cancels the start.
    Manager().StopAllSound();
    Manager().PlaySound("Vel_Victory", true);
    Manager().StopSound("Vel_Victory");
    // 40 frames are about 0.67 s, so a start that had survived the stop would have shown by now.
    Frames(40);
    EXPECT_EQ(Playing("Vel_Victory"), 0);
}

TEST_F(AudioPlayManagerTest, MusicFadesInStopsWhenOffAndStaysOffAfterARelaunch) {
    UseTable({"Bgm_main", 0.6f, 0.f}, 1.2f);
    Manager().PlayMusic("Bgm_main");
    EXPECT_TRUE(Audio().IsMusicPlaying());
    EXPECT_EQ(Audio().CurrentMusic(), "Audio/Bgm_main");
    // No frame has run yet, so the clip is already playing but still almost silent; the volume
    // climbs from zero as frames pass.
    EXPECT_LT(Audio().MusicVolume(), 0.05f);
    Frames(40);  // 0.6 / 1.2 = half a second of fade-in
    EXPECT_NEAR(Audio().MusicVolume(), 0.6f, 0.01f);

    // The player's switch, as the settings panel flips it.
    Manager().SetMusicStatus(false);
    Manager().PauseMusic();
    EXPECT_FALSE(Audio().IsMusicPlaying());

    // A new start of the game reads the switch from the store.
    AudioPlayManager::Remove();
    Manager().PlayMusic("Bgm_main");
    // A full second is allowed to pass so that a late or faded start would be noticed too.
    Frames(60);
    EXPECT_FALSE(Audio().IsMusicPlaying());

    Manager().SetMusicStatus(true);
    // No frame is stepped before the checks, so resuming has to start the named clip within the
    // call itself.
    Manager().ResumeMusic("Bgm_main");
    EXPECT_TRUE(Audio().IsMusicPlaying());
    EXPECT_EQ(Audio().CurrentMusic(), "Audio/Bgm_main");
}

TEST_F(AudioPlayManagerTest, ANewMusicFadesTheOldOneOutFirst) {
    AudioPlayConfigSO config;
    config.fadeSpeed = 2.f;
    config.listAllAudio = {{"Bgm_main", 1.f, 0.f}, {"Helicopter", 0.5f, 0.f}};
    Manager().SetConfig(config);
    Manager().PlayMusic("Bgm_main");
    Frames(40);
    Manager().PlayMusic("Helicopter");
    Frames(15);  // fading out: half of 1 / 2 s
    EXPECT_EQ(Audio().CurrentMusic(), "Audio/Bgm_main");
    EXPECT_NEAR(Audio().MusicVolume(), 0.5f, 0.05f);
    // 35 frames in all are about 0.58 s, past the 0.5 s fade-out, so the change of clip has
    // happened.
    Frames(20);
    EXPECT_EQ(Audio().CurrentMusic(), "Audio/Helicopter");
    // Switched off during the next fade-out: the new music never starts.
    Manager().PlayMusic("Bgm_main");
    Manager().SetMusicStatus(false);
    Manager().PauseMusic();
    // The running clip peaks at 0.5 and fades at 2 per second, so its fade-out takes 0.25 s at
    // most. One second is well beyond the point where the next clip would have taken over.
    Frames(60);
    EXPECT_EQ(Audio().CurrentMusic(), "Audio/Helicopter");
    EXPECT_FALSE(Audio().IsMusicPlaying());
}

TEST_F(AudioPlayManagerTest, LoweringTwiceRevertsToTheVolumeBeforeBoth) {
    Audio().SetMusicVolume(0.9f);
    Manager().LowMusicVolume();
    Frames(40);
    Manager().LowMusicVolume();
    Frames(40);
    // One lowering gives 0.9 / 3.3, about 0.27. If the second call divided again the volume would
    // be about 0.08, and the volume to return to would be lost.
    EXPECT_NEAR(Audio().MusicVolume(), 0.9f / 3.3f, 0.01f);
    Manager().RevertMusicVolume();
    Frames(50);
    EXPECT_NEAR(Audio().MusicVolume(), 0.9f, 0.01f);
    // The second dialog's revert has nothing left to restore.
    Audio().SetMusicVolume(0.4f);
    Manager().RevertMusicVolume();
    Frames(50);
    EXPECT_NEAR(Audio().MusicVolume(), 0.4f, 0.01f);
}

TEST_F(AudioPlayManagerTest, PulsesFollowTheVibrationSwitch) {
    VibrationController& haptics = VibrationController::I();
    haptics.SetActive(false);
    VibrationController::ImpactH();
    EXPECT_EQ(haptics.PulseCount(), 0);
    // The switch is stored at once as 0, and the -1 fallback would expose a key that was never
    // written.
    EXPECT_EQ(GameServices::Prefs().GetInt("VibrationControllerActive", -1), 0);
    haptics.SetActive(true);
    VibrationController::ImpactM();
    EXPECT_EQ(haptics.LastPulse(), "medium");
    EXPECT_EQ(haptics.PulseCount(), 1);
}

TEST_F(AudioPlayManagerTest, LayoutSoundsPlayAtMostOnceASecond) {
    platform::Engine& engine = host->GetEngine();
    auto& component = engine.ActiveScene().CreateObject("Sounds").AddComponent<AudioPlayComponent>();
    component.PlayAudio("Vel_GetCoin");
    // 30 frames are half a second, so the repeat is dropped and the counter stays at 1. The next
    // 40 bring the gap to 70 frames, about 1.17 s, and the same clip may start again.
    Frames(30);
    component.PlayAudio("Vel_GetCoin");
    EXPECT_EQ(Manager().SoundsStarted(), 1);
    Frames(40);
    component.PlayAudio("Vel_GetCoin");
    EXPECT_EQ(Manager().SoundsStarted(), 2);
}

}  // namespace
}  // namespace carline::test
