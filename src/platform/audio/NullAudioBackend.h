#pragma once

#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

// The silent backend used headless and when no audio device opens. It plays
// nothing but runs a clock per channel, so a clip stops sounding once its
// length has passed and a looping clip never does — the same answers a real
// device would give, in time driven by Advance().
class NullAudioBackend final : public AudioBackend {
  public:
    explicit NullAudioBackend(int channels);

    bool IsNull() const override { return true; }

    std::optional<LoadedAudio> LoadClip(const AssetBytes& data, std::string_view file,
                                        std::string& error) override;
    std::optional<LoadedAudio> LoadMusic(const AssetBytes& data, std::string_view file,
                                         std::string& error) override;

    int Play(int clipId, bool loop, float volume) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsChannelPlaying(int channel) const override;
    void PauseChannels() override { mChannelsPaused = true; }
    void ResumeChannels() override { mChannelsPaused = false; }

    bool PlayMusic(int musicId, bool loop) override;
    void StopMusic() override { mMusic = {}; }
    void PauseMusic() override { mMusicPaused = true; }
    void ResumeMusic() override { mMusicPaused = false; }
    void SetMusicVolume(float volume) override { mMusicVolume = volume; }
    bool IsMusicActive() const override { return mMusic.active; }

    void Advance(double seconds) override;

    // What a device would be outputting now; tests read these.
    float ChannelVolume(int channel) const;
    float MusicVolume() const { return mMusicVolume; }

  private:
    struct Track {
        bool active = false;
        bool loop = false;
        double length = 0.0;
        double position = 0.0;
        float volume = 1.0f;
    };
    static void AdvanceTrack(Track& track, double seconds);
    std::optional<LoadedAudio> Load(const AssetBytes& data, std::string_view file, std::string& error,
                                    std::vector<double>& lengths);

    std::vector<double> mClipLengths;
    std::vector<double> mMusicLengths;
    std::vector<Track> mChannels;
    Track mMusic;
    float mMusicVolume = 1.0f;
    bool mChannelsPaused = false;
    bool mMusicPaused = false;
};

}  // namespace platform
