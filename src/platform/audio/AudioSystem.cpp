/*
 * Keeps the state of one music track and a list of sounding clips, and passes the resulting plays
 * and volumes to a backend, either SDL_mixer or a silent one. Names go through FindOrLoad, which
 * resolves, reads and loads a file once and caches the outcome. Update must run each frame,
 * because it drops finished voices, moves the fades and notices music that has ended. Levels are
 * stored here unmuted, and the output level is recomputed from them whenever one changes. Init
 * creates the backend that playback needs; Shutdown drops it along with the cached ids.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <utility>

#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/NullAudioBackend.h"

namespace platform {

namespace {

// Volumes come from game tables and tweens; NaN or out-of-range values must
// not reach the mixer.
float Clamp01(float v) {
    // NaN fails the comparison and so becomes 0, just like a negative value.
    return v > 0.0f ? std::min(v, 1.0f) : 0.0f;
}

constexpr const char* kExtensions[] = {".wav", ".ogg"};

}  // namespace

float AudioSystem::Fade::Value() const {
    // The negated test also catches a NaN duration, and a zero one never reaches the division.
    // Past the end the value stays exactly at the target. A fade from 1 to 0 over 2 s gives 0.75
    // after 0.5 s.
    if (!(seconds > 0.0f) || elapsed >= seconds) return to;
    return from + (to - from) * (elapsed / seconds);
}

AudioSystem::AudioSystem(std::shared_ptr<const AssetReader> assets, Log& log)
    : mAssets(std::move(assets)), mLog(log) {}

AudioSystem::AudioSystem(const std::filesystem::path& assetsFolder, Log& log)
    : AudioSystem(AssetReader::OpenFolder(assetsFolder), log) {}

AudioSystem::~AudioSystem() {
    Shutdown();
}

bool AudioSystem::Init(bool headless) {
    // A second call keeps the existing backend whatever headless says; switching needs Shutdown
    // first.
    if (mBackend) return !mBackend->IsNull();
    if (!headless) {
        auto mixer = std::make_unique<MixerAudioBackend>();
        std::string error;
        if (mixer->Open(kChannels, error)) {
            mLog.Info(mixer->SilentDriver()
                          ? "audio: no sound device found, playing silently (SDL dummy driver)"
                          : "audio: device opened");
            mBackend = std::move(mixer);
        } else {
            mLog.Warningf("audio: no audio device ({}), running silent", error);
        }
    }
    if (!mBackend) mBackend = std::make_unique<NullAudioBackend>(kChannels);
    // The volume or mute may have been set before there was a backend to receive it, so it is sent
    // now.
    ApplyMusicVolume();
    return !mBackend->IsNull();
}

void AudioSystem::Shutdown() {
    if (!mBackend) return;
    // Voices and music are stopped while the backend still exists, since both need it. Volumes,
    // mutes and the handle counter are left as they are, so a later Init continues with the same
    // levels and does not start numbering handles from 1 again.
    StopAll();
    mBackend->StopMusic();
    ResetMusic();
    mVolumeFade = {};
    // Cached ids belong to the backend that goes now.
    mClips.clear();
    mMusicFiles.clear();
    mBackend.reset();
    mSuspended = false;
}

std::optional<std::string> AudioSystem::Resolve(std::string_view name, std::string& error) const {
    // A name must stay inside the packaged files.
    const std::optional<std::string> base = AssetReader::Normalize(name);
    if (!base) {
        error = "not a resource name";
        return std::nullopt;
    }
    const size_t dot = base->rfind('.');
    // A dot counts as an extension only when no slash follows it, so "v1.2/intro" has none.
    const bool hasExtension = dot != std::string::npos && base->find('/', dot) == std::string::npos;
    // A name with a dot that matches no file falls through to the list, so "step.2" can still find
    // "step.2.wav". When both kinds exist, .wav wins because it is tried first.
    if (hasExtension && mAssets->Exists(*base)) return base;
    for (const char* ext : kExtensions)
        if (mAssets->Exists(*base + ext)) return *base + ext;
    error = "no file " + *base + ".wav or .ogg in " + mAssets->Describe();
    return std::nullopt;
}

// Returns null only without a backend; a failed load returns an entry with found false, so callers
// check both. The pointer stays valid while other names are added, because unordered_map does not
// move its elements, but Shutdown clears the maps and ends it.
const AudioSystem::Clip* AudioSystem::FindOrLoad(std::unordered_map<std::string, Clip>& cache,
                                                 std::string_view name, bool music) {
    if (!mBackend) return nullptr;
    const std::string key(name);
    if (auto it = cache.find(key); it != cache.end()) return &it->second;
    Clip clip;
    std::string error;
    if (const auto file = Resolve(name, error)) {
        if (const AssetBytes data = mAssets->Read(*file, error)) {
            const auto loaded =
                music ? mBackend->LoadMusic(data, *file, error) : mBackend->LoadClip(data, *file, error);
            if (loaded)
                clip = Clip{true, loaded->id, loaded->seconds};
            else
                error = *file + ": " + error;
        }
    }
    // Remembered either way, so a missing clip is reported only once.
    if (!clip.found) mLog.Warningf("audio: cannot load {} \"{}\" ({})", music ? "music" : "clip", key, error);
    return &cache.emplace(key, clip).first->second;
}

void AudioSystem::Update(float dt) {
    if (!mBackend) return;
    // While suspended, or with a dt that is not positive, clocks and fades stand still, but voices
    // that have ended are still dropped.
    const bool advance = dt > 0.0f && !mSuspended;
    if (advance) mBackend->Advance(dt);
    DropFinishedVoices();
    if (!advance) return;

    if (mVolumeFade.active) {
        // This fade moves the user-level volume and runs whether or not music plays. The gain fade
        // below belongs to the current track and waits while that track is paused. The two
        // multiply in ApplyMusicVolume, so ducking to 0.5 halfway through a fade-in gives 0.25.
        mVolumeFade.elapsed += dt;
        mMusicVolume = mVolumeFade.Value();
        mVolumeFade.active = mVolumeFade.elapsed < mVolumeFade.seconds;
    }
    if (mMusic.state == MusicState::Playing && mMusic.gainFade.active) {
        Fade& fade = mMusic.gainFade;
        fade.elapsed += dt;
        mMusic.gain = fade.Value();
        fade.active = fade.elapsed < fade.seconds;
        // A fade-out ends in a real stop here; until then the state stays Playing.
        if (!fade.active && mMusic.stopAfterFade) {
            mBackend->StopMusic();
            ResetMusic();
        }
    }
    ApplyMusicVolume();
    // Catches a track that ran out by itself. A paused track is not in the Playing state and is
    // left alone.
    if (mMusic.state == MusicState::Playing && !mBackend->IsMusicActive()) ResetMusic();
}

bool AudioSystem::PlayMusic(std::string_view name, bool loop, float fadeInSeconds) {
    if (!mBackend) return false;
    // The loop and fade arguments are ignored when the same track goes on. A track that is fading
    // out does not count as the same, so asking for it again starts it afresh.
    if (mMusic.state != MusicState::Stopped && mMusic.name == name && !mMusic.stopAfterFade) {
        return ResumeMusic();
    }
    // Loaded before anything is stopped, so a missing file leaves the current music untouched.
    const Clip* music = FindOrLoad(mMusicFiles, name, true);
    if (!music || !music->found) return false;
    // The new music must not blare for a frame before its fade starts.
    const bool fades = fadeInSeconds > 0.0f;
    mBackend->SetMusicVolume(fades || mMusicMuted ? 0.0f : mMusicVolume);
    if (!mBackend->PlayMusic(music->id, loop)) {
        mLog.Warningf("audio: music \"{}\" does not play", name);
        // mMusic still describes the previous track, so this puts back the volume that was
        // overwritten above.
        ApplyMusicVolume();
        return false;
    }
    mMusic = Music{};
    mMusic.name = std::string(name);
    mMusic.state = MusicState::Playing;
    mMusic.loop = loop;
    mMusic.gain = fades ? 0.0f : 1.0f;
    if (fades) mMusic.gainFade = Fade{true, 0.0f, 1.0f, fadeInSeconds, 0.0f};
    // The state stays Playing although the backend is held, which is what makes
    // SetSuspended(false) resume this track.
    if (mSuspended) mBackend->PauseMusic();
    ApplyMusicVolume();
    return true;
}

void AudioSystem::StopMusic(float fadeOutSeconds) {
    if (!mBackend || mMusic.state == MusicState::Stopped) return;
    // A paused music has nothing to fade out audibly.
    if (!(fadeOutSeconds > 0.0f) || mMusic.state == MusicState::Paused) {
        mBackend->StopMusic();
        ResetMusic();
        return;
    }
    // Starts from the current gain rather than 1, so stopping in the middle of a fade-in does not
    // jump in loudness: at gain 0.4 it falls from 0.4 to 0.
    mMusic.gainFade = Fade{true, mMusic.gain, 0.0f, fadeOutSeconds, 0.0f};
    mMusic.stopAfterFade = true;
}

void AudioSystem::PauseMusic() {
    if (!mBackend || mMusic.state != MusicState::Playing) return;
    mMusic.state = MusicState::Paused;
    mBackend->PauseMusic();
}

bool AudioSystem::ResumeMusic() {
    if (!mBackend || mMusic.state == MusicState::Stopped) return false;
    if (mMusic.state == MusicState::Paused) {
        mMusic.state = MusicState::Playing;
        // While suspended only the state changes; the backend resumes when the suspension ends.
        if (!mSuspended) mBackend->ResumeMusic();
    }
    return true;
}

bool AudioSystem::IsMusicPlaying() const {
    return mMusic.state == MusicState::Playing;
}

void AudioSystem::SetMusicVolume(float volume) {
    mVolumeFade = {};
    mMusicVolume = Clamp01(volume);
    ApplyMusicVolume();
}

void AudioSystem::FadeMusicVolume(float target, float seconds) {
    if (!(seconds > 0.0f)) {
        SetMusicVolume(target);
        return;
    }
    mVolumeFade = Fade{true, mMusicVolume, Clamp01(target), seconds, 0.0f};
}

SoundHandle AudioSystem::PlaySound(std::string_view name, bool loop, float volume) {
    const Clip* clip = FindOrLoad(mClips, name, false);
    if (!clip || !clip->found) return kNoSound;
    // Ended voices go first, so that FreeChannelForNewSound does not pick one of them and gain
    // nothing.
    DropFinishedVoices();
    Voice voice{kNoSound, std::string(name), -1, loop, Clamp01(volume)};
    int channel = mBackend->Play(clip->id, loop, VoiceOutput(voice));
    // A negative channel means every channel is busy, so one old one-shot is given up and the play
    // is tried once more.
    if (channel < 0 && FreeChannelForNewSound()) channel = mBackend->Play(clip->id, loop, VoiceOutput(voice));
    if (channel < 0) {
        mLog.Debug(fmt::format("audio: no free channel for \"{}\"", name));
        return kNoSound;
    }
    // The device may have freed this channel since the last sweep; whatever
    // was recorded on it has ended.
    std::erase_if(mVoices, [channel](const Voice& v) { return v.channel == channel; });
    voice.channel = channel;
    voice.handle = mNextHandle++;
    // 0 means no sound, so the counter skips it when it wraps around.
    if (mNextHandle == kNoSound) mNextHandle = 1;
    mVoices.push_back(std::move(voice));
    return mVoices.back().handle;
}

void AudioSystem::StopSound(std::string_view name) {
    std::erase_if(mVoices, [&](const Voice& v) {
        if (v.name != name) return false;
        // The channel is stopped as its voice is removed, so no voice is left pointing at a
        // channel that a later sound may take.
        mBackend->Stop(v.channel);
        return true;
    });
}

void AudioSystem::StopHandle(SoundHandle handle) {
    std::erase_if(mVoices, [&](const Voice& v) {
        if (v.handle != handle) return false;
        mBackend->Stop(v.channel);
        return true;
    });
}

void AudioSystem::SetHandleVolume(SoundHandle handle, float volume) {
    for (Voice& v : mVoices)
        if (v.handle == handle) {
            v.volume = Clamp01(volume);
            mBackend->SetVolume(v.channel, VoiceOutput(v));
        }
}

std::optional<float> AudioSystem::HandleVolume(SoundHandle handle) const {
    for (const Voice& v : mVoices)
        if (v.handle == handle) return v.volume;
    return std::nullopt;
}

void AudioSystem::StopAll() {
    for (const Voice& v : mVoices)
        mBackend->Stop(v.channel);
    mVoices.clear();
}

bool AudioSystem::IsPlaying(std::string_view name) const {
    return PlayingCount(name) > 0;
}

// The backend is asked as well, because a clip may have ended since the last sweep. The backend
// needs no null check here: voices are only added while one exists, and Shutdown clears them
// before releasing it.
bool AudioSystem::IsHandlePlaying(SoundHandle handle) const {
    return std::any_of(mVoices.begin(), mVoices.end(), [&](const Voice& v) {
        return v.handle == handle && mBackend->IsChannelPlaying(v.channel);
    });
}

int AudioSystem::PlayingCount(std::string_view name) const {
    return int(std::count_if(mVoices.begin(), mVoices.end(), [&](const Voice& v) {
        return v.name == name && mBackend->IsChannelPlaying(v.channel);
    }));
}

void AudioSystem::SetSoundVolume(float volume) {
    mSoundVolume = Clamp01(volume);
    ApplySoundVolumes();
}

bool AudioSystem::Preload(std::string_view name) {
    const Clip* clip = FindOrLoad(mClips, name, false);
    return clip && clip->found;
}

std::optional<double> AudioSystem::ClipLength(std::string_view name) {
    const Clip* clip = FindOrLoad(mClips, name, false);
    if (!clip || !clip->found) return std::nullopt;
    return clip->seconds;
}

void AudioSystem::SetMusicMuted(bool muted) {
    mMusicMuted = muted;
    ApplyMusicVolume();
}

void AudioSystem::SetSoundMuted(bool muted) {
    mSoundMuted = muted;
    ApplySoundVolumes();
}

void AudioSystem::SetSuspended(bool suspended) {
    if (!mBackend || suspended == mSuspended) return;
    mSuspended = suspended;
    if (suspended) {
        mBackend->PauseChannels();
        // Only music in the Playing state is held and later resumed, so a track the game paused
        // itself stays paused after the app returns.
        if (mMusic.state == MusicState::Playing) mBackend->PauseMusic();
    } else {
        mBackend->ResumeChannels();
        if (mMusic.state == MusicState::Playing) mBackend->ResumeMusic();
    }
}

void AudioSystem::DropFinishedVoices() {
    if (!mBackend) return;
    std::erase_if(mVoices, [&](const Voice& v) { return !mBackend->IsChannelPlaying(v.channel); });
}

bool AudioSystem::FreeChannelForNewSound() {
    // A fresh one-shot matters more than the tail of an old one; looping
    // clips (engines, fire) are kept because nothing would restart them.
    const auto oldest = std::find_if(mVoices.begin(), mVoices.end(), [](const Voice& v) { return !v.loop; });
    if (oldest == mVoices.end()) return false;
    mBackend->Stop(oldest->channel);
    mVoices.erase(oldest);
    return true;
}

float AudioSystem::VoiceOutput(const Voice& voice) const {
    // Muting leaves voice.volume and mSoundVolume alone, so unmuting restores the level: 0.5 for
    // the voice and 0.8 overall give 0.4.
    return mSoundMuted ? 0.0f : voice.volume * mSoundVolume;
}

void AudioSystem::ApplySoundVolumes() {
    if (!mBackend) return;
    for (const Voice& v : mVoices)
        mBackend->SetVolume(v.channel, VoiceOutput(v));
}

void AudioSystem::ApplyMusicVolume() {
    if (mBackend) mBackend->SetMusicVolume(mMusicMuted ? 0.0f : mMusicVolume * mMusic.gain);
}

void AudioSystem::ResetMusic() {
    mMusic = Music{};
}

}  // namespace platform
