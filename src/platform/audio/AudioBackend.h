#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/AssetReader.h"

namespace platform {

// A decoded clip or an opened music stream held by a backend, named by an id
// the backend hands out. The length is what the null backend counts down.
struct LoadedAudio {
    int id = -1;
    double seconds = 0.0;
};

// The device side of the audio system: loads clips, plays them on numbered
// channels and reports which channels are still sounding. AudioSystem keeps
// every piece of game-facing state; a backend only mirrors it, so the silent
// backend and the SDL_mixer one behave alike from the outside.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual bool IsNull() const = 0;

    // The bytes of a packaged file named `file` (its extension tells the
    // format). Both return nothing and fill `error` when it cannot be decoded.
    virtual std::optional<LoadedAudio> LoadClip(const AssetBytes& data, std::string_view file,
                                                std::string& error) = 0;
    virtual std::optional<LoadedAudio> LoadMusic(const AssetBytes& data, std::string_view file,
                                                 std::string& error) = 0;

    // Starts a clip on a free channel at the given volume (0..1); returns the
    // channel, or -1 when every channel is busy.
    virtual int Play(int clipId, bool loop, float volume) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual bool IsChannelPlaying(int channel) const = 0;
    virtual void PauseChannels() = 0;
    virtual void ResumeChannels() = 0;

    virtual bool PlayMusic(int musicId, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    // False once a music that does not loop has played out (or was stopped).
    virtual bool IsMusicActive() const = 0;

    // Time passing; only a backend without a device clock needs it.
    virtual void Advance(double seconds) = 0;
};

}  // namespace platform
