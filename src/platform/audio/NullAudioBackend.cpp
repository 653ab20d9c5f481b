/*
 * Stands in for a sound device by keeping lengths and clocks only. Loading stores a file's
 * duration under a new id; playing copies that duration into a Track, either a free slot of
 * mChannels or the single mMusic. Advance() moves the clocks on, and a track that reaches its end
 * resets itself, which frees its channel.
 */
#include "platform/audio/NullAudioBackend.h"

#include <cmath>

#include "platform/audio/AudioFileInfo.h"

namespace platform {

// There is at least one channel: a count of 0 or -3 gives one.
NullAudioBackend::NullAudioBackend(int channels) : mChannels(std::size_t(channels > 0 ? channels : 1)) {}

std::optional<LoadedAudio> NullAudioBackend::Load(const AssetBytes& data, std::string_view file,
                                                  std::string& error, std::vector<double>& lengths) {
    if (!data) {
        error = "no data";
        return std::nullopt;
    }
    const auto seconds = AudioFileInfo::ReadDuration(*data, file, error);
    if (!seconds) return std::nullopt;
    // The id is the place in `lengths`, so the third clip loaded gets id 2. Clips and music count
    // separately.
    lengths.push_back(*seconds);
    return LoadedAudio{int(lengths.size()) - 1, *seconds};
}

std::optional<LoadedAudio> NullAudioBackend::LoadClip(const AssetBytes& data, std::string_view file,
                                                      std::string& error) {
    return Load(data, file, error, mClipLengths);
}

std::optional<LoadedAudio> NullAudioBackend::LoadMusic(const AssetBytes& data, std::string_view file,
                                                       std::string& error) {
    return Load(data, file, error, mMusicLengths);
}

int NullAudioBackend::Play(int clipId, bool loop, float volume) {
    if (clipId < 0 || std::size_t(clipId) >= mClipLengths.size()) return -1;
    for (std::size_t ch = 0; ch < mChannels.size(); ++ch) {
        if (mChannels[ch].active) continue;
        mChannels[ch] = Track{true, loop, mClipLengths[std::size_t(clipId)], 0.0, volume};
        // A clip of no length is over as soon as it starts, as on a device.
        AdvanceTrack(mChannels[ch], 0.0);
        // The channel is returned even when a clip of no length has already freed it; -1 means a
        // bad id or no free channel.
        return int(ch);
    }
    return -1;
}

void NullAudioBackend::Stop(int channel) {
    if (channel >= 0 && std::size_t(channel) < mChannels.size()) mChannels[std::size_t(channel)] = {};
}

void NullAudioBackend::SetVolume(int channel, float volume) {
    if (channel >= 0 && std::size_t(channel) < mChannels.size())
        mChannels[std::size_t(channel)].volume = volume;
}

bool NullAudioBackend::IsChannelPlaying(int channel) const {
    return channel >= 0 && std::size_t(channel) < mChannels.size() && mChannels[std::size_t(channel)].active;
}

float NullAudioBackend::ChannelVolume(int channel) const {
    return IsChannelPlaying(channel) ? mChannels[std::size_t(channel)].volume : 0.0f;
}

bool NullAudioBackend::PlayMusic(int musicId, bool loop) {
    if (musicId < 0 || std::size_t(musicId) >= mMusicLengths.size()) return false;
    mMusic = Track{true, loop, mMusicLengths[std::size_t(musicId)], 0.0, 1.0f};
    // New music runs even if the last was paused, whereas Play() leaves mChannelsPaused as it is.
    mMusicPaused = false;
    AdvanceTrack(mMusic, 0.0);
    return true;
}

void NullAudioBackend::AdvanceTrack(Track& track, double seconds) {
    if (!track.active) return;
    track.position += seconds;
    if (track.position < track.length) return;
    if (track.loop && track.length > 0.0) {
        // Keeps the overshoot: with a length of 2.0, position 6.5 goes on from 0.5. A looping
        // track of length 0 ends instead, since fmod by zero gives NaN.
        track.position = std::fmod(track.position, track.length);
    } else {
        track = {};
    }
}

void NullAudioBackend::Advance(double seconds) {
    // Negated so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0.0)) return;
    if (!mChannelsPaused) {
        for (Track& track : mChannels)
            AdvanceTrack(track, seconds);
    }
    if (!mMusicPaused) AdvanceTrack(mMusic, seconds);
}

}  // namespace platform
