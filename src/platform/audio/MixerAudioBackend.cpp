/*
 * Plays clips and music through SDL_mixer. Open starts the SDL audio subsystem, opens the device
 * and records its real output format, which LoadClip needs to turn byte counts into seconds.
 * Loaded clips and music are owned by two vectors, and the ids handed out are indexes into them,
 * valid until Close empties both. Calls that control playback do nothing or report failure while
 * the device is not open.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <cstdlib>

#include "platform/audio/SoundDeviceProbe.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace platform {

namespace {

int ToMixVolume(float volume) {
    // Maps 0..1 to SDL_mixer's integer scale of 0 to 128, so 0.5 becomes 64. The value is not
    // clamped here; callers pass it in range.
    return int(std::lround(double(volume) * MIX_MAX_VOLUME));
}

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// Small enough for prompt button feedback on phones, large enough not to
// crackle on slow devices.
constexpr int kChunkFrames = 1024;

}  // namespace

// The deleters are defined here because the header only forward-declares the SDL_mixer types.
void MixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}
void MixerAudioBackend::MusicDeleter::operator()(Mix_Music* music) const {
    Mix_FreeMusic(music);
}

MixerAudioBackend::~MixerAudioBackend() {
    Close();
}

bool MixerAudioBackend::Open(int channels, std::string& error) {
    if (mOpen) return true;
    // With no driver chosen and no sound device in sight, the silent driver
    // at once: probing for one would only print the sound library's errors.
    if (!SDL_GetHint(SDL_HINT_AUDIODRIVER) &&
        !SoundDeviceLikely([](const char* key) { return std::getenv(key); })) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        mSilentDriver = true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    mSubsystemStarted = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkFrames) != 0) {
        error = Mix_GetError();
        // mOpen is still false, so Close skips the device and only undoes Mix_Init and the
        // subsystem start.
        Close();
        return false;
    }
    mOpen = true;
    Uint16 format = 0;
    int outChannels = 0;
    // The device may run at another format than requested, and clips are converted to the real
    // one. 16-bit stereo gives 4 bytes per frame.
    Mix_QuerySpec(&mFrequency, &format, &outChannels);
    mFrameBytes = int(SDL_AUDIO_BITSIZE(format) / 8) * outChannels;
    Mix_AllocateChannels(channels);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    return true;
}

void MixerAudioBackend::Close() {
    if (mOpen) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    // Chunks and streams must go before the device that decoded them.
    mClips.clear();
    mMusic.clear();
    if (mOpen) {
        Mix_CloseAudio();
        mOpen = false;
    }
    if (mSubsystemStarted) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mSubsystemStarted = false;
    }
}

std::optional<LoadedAudio> MixerAudioBackend::LoadClip(const AssetBytes& data, std::string_view,
                                                       std::string& error) {
    SDL_RWops* stream = AssetReader::RWFromBytes(data);
    if (!stream) {
        error = "no data";
        return std::nullopt;
    }
    // The 1 hands the stream to SDL_mixer, which closes it on failure too.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
    if (!chunk) {
        error = Mix_GetError();
        return std::nullopt;
    }
    // alen counts decoded bytes: 176400 at 4 bytes per frame are 44100 frames, or 1 s at 44100 Hz.
    const double seconds = mFrameBytes > 0 ? double(chunk->alen / Uint32(mFrameBytes)) / mFrequency : 0.0;
    mClips.emplace_back(chunk);
    return LoadedAudio{int(mClips.size()) - 1, seconds};
}

std::optional<LoadedAudio> MixerAudioBackend::LoadMusic(const AssetBytes& data, std::string_view,
                                                        std::string& error) {
    SDL_RWops* stream = AssetReader::RWFromBytes(data);
    if (!stream) {
        error = "no data";
        return std::nullopt;
    }
    // The music owns the stream from here, also when it fails to open.
    Mix_Music* music = Mix_LoadMUS_RW(stream, 1);
    if (!music) {
        error = Mix_GetError();
        return std::nullopt;
    }
    const double seconds = Mix_MusicDuration(music);
    mMusic.emplace_back(music);
    // SDL_mixer reports an unknown duration as a negative number, which becomes 0 here.
    return LoadedAudio{int(mMusic.size()) - 1, seconds > 0.0 ? seconds : 0.0};
}

int MixerAudioBackend::Play(int clipId, bool loop, float volume) {
    if (!mOpen || clipId < 0 || std::size_t(clipId) >= mClips.size()) return -1;
    // Pick the channel first so its volume is right before the first sample.
    const int channel = Mix_GroupAvailable(-1);
    // No free channel; AudioSystem takes the -1 as its cue to give up an old one-shot.
    if (channel < 0) return -1;
    Mix_Volume(channel, ToMixVolume(volume));
    // The last argument counts extra repeats, so 0 plays once and -1 loops forever.
    const int played = Mix_PlayChannel(channel, mClips[std::size_t(clipId)].get(), loop ? -1 : 0);
    // A sound started while everything is held waits like the others.
    if (played >= 0 && mChannelsPaused) Mix_Pause(played);
    return played;
}

void MixerAudioBackend::Stop(int channel) {
    if (mOpen && channel >= 0) Mix_HaltChannel(channel);
}

void MixerAudioBackend::SetVolume(int channel, float volume) {
    if (mOpen && channel >= 0) Mix_Volume(channel, ToMixVolume(volume));
}

bool MixerAudioBackend::IsChannelPlaying(int channel) const {
    // SDL_mixer counts a paused channel as playing, so voices survive a suspension.
    return mOpen && channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::PauseChannels() {
    // Mix_Pause only reaches channels that are active now, so the flag is kept for Play to hold
    // later ones.
    mChannelsPaused = true;
    if (mOpen) Mix_Pause(-1);
}

void MixerAudioBackend::ResumeChannels() {
    mChannelsPaused = false;
    if (mOpen) Mix_Resume(-1);
}

bool MixerAudioBackend::PlayMusic(int musicId, bool loop) {
    if (!mOpen || musicId < 0 || std::size_t(musicId) >= mMusic.size()) return false;
    // Unlike the repeat count for clips, this one counts whole plays, so 1 means once.
    return Mix_PlayMusic(mMusic[std::size_t(musicId)].get(), loop ? -1 : 1) == 0;
}

void MixerAudioBackend::StopMusic() {
    if (mOpen) Mix_HaltMusic();
}

void MixerAudioBackend::PauseMusic() {
    if (mOpen) Mix_PauseMusic();
}

void MixerAudioBackend::ResumeMusic() {
    if (mOpen) Mix_ResumeMusic();
}

void MixerAudioBackend::SetMusicVolume(float volume) {
    if (mOpen) Mix_VolumeMusic(ToMixVolume(volume));
}

bool MixerAudioBackend::IsMusicActive() const {
    return mOpen && Mix_PlayingMusic() != 0;
}

}  // namespace platform
