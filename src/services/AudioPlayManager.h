#pragma once

#include <array>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/core/Singleton.h"
#include "foundation/save/PrefKeys.h"
#include "platform/audio/AudioSystem.h"
#include "services/AudioPlayConfigSO.h"

namespace carline {

// Music and sound effects by clip name, for the whole run. Only the clips
// of the clip table play ("Audio/" + name); the player's music and sound
// switches are kept in the preference store under "Project.Audio" + the
// type name. Effects share a pool of five sources, so a burst of sounds
// cuts off the oldest one instead of piling up. The manager also remembers
// the last sounds it started, for the automation and tests.
class AudioPlayManager : public Singleton<AudioPlayManager> {
  public:
    enum class PlayType { Music = 0, Sound = 1, Vibrate = 2 };

    static constexpr std::string_view LOCALDATA_AUDIO = PrefKeys::kAudio;
    static constexpr int mSoundAudioPoolCount = 5;
    // How many started sounds the manager remembers.
    static constexpr size_t kRecentSounds = 16;

    struct PlayedSound {
        std::string name;
        long long frame = 0;
    };

    // Reads the clip table and writes the three switches back, so their keys
    // exist from the first start on.
    AudioPlayManager();
    ~AudioPlayManager();

    // Replaces the clip table (tests use small tables of their own).
    void SetConfig(const AudioPlayConfigSO& config);

    static std::string PrefKey(PlayType type);
    static const char* TypeName(PlayType type);

    bool MusicStatus() const { return Status(PlayType::Music); }
    bool SoundStatus() const { return Status(PlayType::Sound); }
    bool VibrateStatus() const { return Status(PlayType::Vibrate); }
    void SetMusicStatus(bool on) { SetStatus(PlayType::Music, on); }
    void SetSoundStatus(bool on) { SetStatus(PlayType::Sound, on); }
    void SetVibrateStatus(bool on) { SetStatus(PlayType::Vibrate, on); }

    // Plays an effect once on the next pool source; `stop` cuts off what that
    // source still plays. Nothing with sound switched off or for a name that
    // is not in the clip table.
    void PlaySound(const std::string& audioKey, bool stop = true);
    void PlayRandomSound(const std::vector<std::string>& sounds, bool stop = true);
    void StopSound(std::string_view key);
    void StopSound(std::initializer_list<std::string_view> keys);
    void StopAllSound();
    bool IsSoundPlayStatus(std::string_view key) const;
    bool IsSoundPlayStatus(std::initializer_list<std::string_view> keys) const;

    // Fades the current music out, then starts `audioKey` looping and fades
    // it in. Nothing with music switched off.
    void PlayMusic(const std::string& audioKey);
    void PauseMusic();
    // Continues the music that was playing; plays `defaultMusic` when none was.
    void ResumeMusic(const std::string& defaultMusic);
    void StopMusic();
    // Music under a dialog: saved and faded to a third, then faded back.
    void LowMusicVolume();
    void RevertMusicVolume();

    bool IsValidAudioClip(std::string_view audioKey) const;
    const AudioInfo* Info(std::string_view audioKey) const;

    // Name of the music the manager last asked for (empty before any).
    const std::string& MusicClip() const { return mMusicClip; }
    const std::deque<PlayedSound>& RecentSounds() const { return mRecent; }
    long long SoundsStarted() const { return mSoundsStarted; }
    float FadeSpeed() const { return mFadeSpeed; }

    float tempMusicVolume = -1.f;  // negative: nothing saved

  private:
    struct Source {
        platform::SoundHandle handle = platform::kNoSound;
        std::string clip;
        int pending = 0;  // a delayed start on this source waits for this token
    };

    bool Status(PlayType type) const;
    void SetStatus(PlayType type, bool on);
    void StartOn(int slot, const AudioInfo& info);
    void StartMusic(const AudioInfo& info);
    static std::string ClipPath(std::string_view name);

    std::unordered_map<std::string, AudioInfo> dicAudioConfig;
    float mFadeSpeed = 1.f;
    std::array<Source, mSoundAudioPoolCount> mSoundAudioSource;
    int mSoundAudioPoolIndex = -1;
    int mNextToken = 1;
    int mMusicToken = 0;
    std::string mMusicClip;
    std::deque<PlayedSound> mRecent;
    long long mSoundsStarted = 0;
    // Delayed starts hold this weakly: they do nothing once the manager is gone.
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

}  // namespace carline
