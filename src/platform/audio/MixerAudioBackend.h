#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

// Plays through SDL_mixer on the device SDL picks (SDL_AUDIODRIVER chooses
// one, "dummy" included). Clips are decoded into memory once; music is
// streamed from the file's bytes, which its stream keeps while it lives. Open() fails quietly when no device
// is available so the audio system can fall back to the silent backend.
class MixerAudioBackend final : public AudioBackend {
  public:
    MixerAudioBackend() = default;
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    // Opens the device with `channels` mixing channels; fills `error` and
    // leaves nothing open on failure.
    bool Open(int channels, std::string& error);
    // Open chose SDL's silent driver because the machine has no sound device.
    bool SilentDriver() const { return mSilentDriver; }

    bool IsNull() const override { return false; }

    std::optional<LoadedAudio> LoadClip(const AssetBytes& data, std::string_view file,
                                        std::string& error) override;
    std::optional<LoadedAudio> LoadMusic(const AssetBytes& data, std::string_view file,
                                         std::string& error) override;

    int Play(int clipId, bool loop, float volume) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsChannelPlaying(int channel) const override;
    void PauseChannels() override;
    void ResumeChannels() override;

    bool PlayMusic(int musicId, bool loop) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void SetMusicVolume(float volume) override;
    bool IsMusicActive() const override;

    void Advance(double) override {}

  private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicDeleter {
        void operator()(Mix_Music* music) const;
    };
    void Close();

    bool mOpen = false;
    bool mSilentDriver = false;
    bool mSubsystemStarted = false;
    bool mChannelsPaused = false;
    int mFrequency = 0;
    int mFrameBytes = 0;
    std::vector<std::unique_ptr<Mix_Chunk, ChunkDeleter>> mClips;
    std::vector<std::unique_ptr<Mix_Music, MusicDeleter>> mMusic;
};

}  // namespace platform
