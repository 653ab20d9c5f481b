#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/AssetReader.h"
#include "platform/core/Log.h"

namespace platform {

// Identifies one play of a sound clip. Handles are never reused, so a stale
// handle can never stop or query a later sound that happens to share its
// mixing channel.
using SoundHandle = std::uint32_t;
inline constexpr SoundHandle kNoSound = 0;

// Background music and sound clips, named by resource path without extension
// ("Audio/Cars_button" is the packaged file Audio/Cars_button.wav or .ogg,
// read through the asset reader, so it may come from an archive). Plays through
// SDL_mixer, or through a silent backend when headless or without a device;
// either way it keeps the same state (what plays, loops, volumes, fades) so
// tests and automation can ask. Clips are decoded once and cached; a missing
// clip is logged once and then skipped silently.
class AudioSystem {
  public:
    static constexpr int kChannels = 16;

    AudioSystem(std::shared_ptr<const AssetReader> assets, Log& log);
    // Over a loose folder of packaged files.
    AudioSystem(const std::filesystem::path& assetsFolder, Log& log);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the audio device, or the silent backend when `headless` is set or
    // no device opens. Never fails; returns true when a real device plays.
    bool Init(bool headless);
    // Stops everything and releases clips and the device. Init may follow.
    void Shutdown();
    bool IsInitialized() const { return mBackend != nullptr; }
    bool IsNullBackend() const { return !mBackend || mBackend->IsNull(); }

    // Once per frame: ends clips that have played out (silent backend time
    // included), runs music fades and notices music that has finished.
    void Update(float dt);

    // Switches the music. The same music already playing is left alone (a
    // paused one resumes); otherwise the new one starts at once, from silence
    // when `fadeInSeconds` > 0. A missing file keeps the current music.
    bool PlayMusic(std::string_view name, bool loop = true, float fadeInSeconds = 0.0f);
    // Fades out and then stops; at 0 it stops at once. The music counts as
    // playing until the fade has ended.
    void StopMusic(float fadeOutSeconds = 0.0f);
    void PauseMusic();
    // False when there is no music to resume.
    bool ResumeMusic();
    bool IsMusicPlaying() const;
    bool IsMusicPaused() const { return mMusic.state == MusicState::Paused; }
    // Empty when no music is loaded.
    const std::string& CurrentMusic() const { return mMusic.name; }
    void SetMusicVolume(float volume);
    float MusicVolume() const { return mMusicVolume; }
    // Moves the music volume to `target` over `seconds`, e.g. to duck it under
    // a dialog; a later call or SetMusicVolume replaces the running fade.
    void FadeMusicVolume(float target, float seconds);

    // Starts a clip; kNoSound when it is missing, the system is not
    // initialised or every channel holds a looping clip (otherwise the oldest
    // one-shot gives up its channel). `volume` is this play's own 0..1 level.
    SoundHandle PlaySound(std::string_view name, bool loop = false, float volume = 1.0f);
    // Stops every instance of the clip.
    void StopSound(std::string_view name);
    void StopHandle(SoundHandle handle);
    // Changes one play's own 0..1 level while it sounds (a sound coming
    // closer); nothing when the handle has ended.
    void SetHandleVolume(SoundHandle handle, float volume);
    // One play's own level; nothing when the handle has ended.
    std::optional<float> HandleVolume(SoundHandle handle) const;
    void StopAll();
    bool IsPlaying(std::string_view name) const;
    bool IsHandlePlaying(SoundHandle handle) const;
    int PlayingCount(std::string_view name) const;
    void SetSoundVolume(float volume);
    float SoundVolume() const { return mSoundVolume; }
    // Loads a clip ahead of its first play, so that play does not hitch.
    bool Preload(std::string_view name);
    // Length of a clip in seconds (loading it); nothing when it is missing.
    std::optional<double> ClipLength(std::string_view name);

    // The player's switches. Muting silences the output of its kind but keeps
    // everything running, so unmuting brings back a looping sound or the
    // music where it would be by now.
    void SetMusicMuted(bool muted);
    bool IsMusicMuted() const { return mMusicMuted; }
    void SetSoundMuted(bool muted);
    bool IsSoundMuted() const { return mSoundMuted; }

    // Holds all output while the app is in the background.
    void SetSuspended(bool suspended);
    bool IsSuspended() const { return mSuspended; }

    // The backend in use; tests look at the silent backend's output through it.
    const AudioBackend* Backend() const { return mBackend.get(); }

  private:
    enum class MusicState { Stopped, Playing, Paused };
    struct Clip {
        bool found = false;
        int id = -1;
        double seconds = 0.0;
    };
    struct Voice {
        SoundHandle handle = kNoSound;
        std::string name;
        int channel = -1;
        bool loop = false;
        float volume = 1.0f;
    };
    struct Fade {
        bool active = false;
        float from = 0.0f;
        float to = 0.0f;
        float seconds = 0.0f;
        float elapsed = 0.0f;
        float Value() const;
    };
    struct Music {
        std::string name;
        MusicState state = MusicState::Stopped;
        bool loop = true;
        float gain = 1.0f;  // of fades in and out, on top of the volume
        Fade gainFade;
        bool stopAfterFade = false;
    };

    const Clip* FindOrLoad(std::unordered_map<std::string, Clip>& cache, std::string_view name, bool music);
    std::optional<std::string> Resolve(std::string_view name, std::string& error) const;
    void DropFinishedVoices();
    bool FreeChannelForNewSound();
    float VoiceOutput(const Voice& voice) const;
    void ApplySoundVolumes();
    void ApplyMusicVolume();
    void ResetMusic();

    std::shared_ptr<const AssetReader> mAssets;
    Log& mLog;
    std::unique_ptr<AudioBackend> mBackend;
    std::unordered_map<std::string, Clip> mClips;
    std::unordered_map<std::string, Clip> mMusicFiles;
    std::vector<Voice> mVoices;  // oldest first
    SoundHandle mNextHandle = 1;
    Music mMusic;
    Fade mVolumeFade;
    float mMusicVolume = 1.0f;
    float mSoundVolume = 1.0f;
    bool mMusicMuted = false;
    bool mSoundMuted = false;
    bool mSuspended = false;
};

}  // namespace platform
