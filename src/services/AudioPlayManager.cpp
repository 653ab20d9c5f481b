/*
 * Plays effects and music by clip name after checking the player's switch and the clip table.
 * Effects go through PlaySound, which takes the next pool source and starts it through StartOn, at
 * once or after the clip's delay. Music goes through PlayMusic, which fades out the current track
 * before StartMusic brings in the next. Delayed starts are not cancelled in the tween system; each
 * carries a token and gives up if its number is no longer the current one. Stopping, pausing or
 * replacing a sound or track therefore works by changing that number.
 */
#include "services/AudioPlayManager.h"

#include <algorithm>

#include "foundation/core/ButtonFeedback.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameServices.h"
#include "platform/core/Engine.h"
#include "platform/device/Random.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/tween/TweenSystem.h"

namespace carline {

namespace {

// Below this the music counts as faded out: a resume must bring it back up.
constexpr float kSilent = 0.01f;

}  // namespace

AudioPlayManager::AudioPlayManager() {
    platform::Engine* engine = GameContext::TryEngine();
    // Without an engine the clip table stays empty, so no name counts as valid.
    if (!engine) return;
    SetConfig(AudioPlayConfigSO::Load(*engine));
    for (PlayType type : {PlayType::Music, PlayType::Sound, PlayType::Vibrate})
        SetStatus(type, Status(type));
}

AudioPlayManager::~AudioPlayManager() = default;

void AudioPlayManager::SetConfig(const AudioPlayConfigSO& config) {
    // Checked again because a config need not come from Load, and the fade times divide by this
    // value.
    mFadeSpeed = config.fadeSpeed > 0.f ? config.fadeSpeed : 1.f;
    dicAudioConfig.clear();
    // Rows without a name are left out; of two rows with the same name, the later one wins.
    for (const AudioInfo& info : config.listAllAudio)
        if (!info.Clip.empty()) dicAudioConfig[info.Clip] = info;
}

const char* AudioPlayManager::TypeName(PlayType type) {
    switch (type) {
        case PlayType::Music:
            return "Music";
        case PlayType::Sound:
            return "Sound";
        case PlayType::Vibrate:
            break;
    }
    return "Vibrate";
}

std::string AudioPlayManager::PrefKey(PlayType type) {
    return std::string(LOCALDATA_AUDIO) + TypeName(type);
}

bool AudioPlayManager::Status(PlayType type) const {
    if (!GameContext::HasEngine()) return true;
    // A switch that was never stored counts as on.
    return GameServices::Prefs().GetInt(PrefKey(type), 1) > 0;
}

void AudioPlayManager::SetStatus(PlayType type, bool on) {
    if (!GameContext::HasEngine()) return;
    GameServices::Prefs().SetInt(PrefKey(type), on ? 1 : 0);
    // Loops that scene objects play themselves (a burning car, the
    // helicopter) must fall silent with the switch too; muted, not stopped,
    // they come back where they would be when sound is switched on again.
    if (type == PlayType::Sound) GameServices::Audio().SetSoundMuted(!on);
}

std::string AudioPlayManager::ClipPath(std::string_view name) {
    return "Audio/" + std::string(name);
}

// The pointer leads into the clip table and is dead after SetConfig, so delayed starts keep a name
// or a copy instead.
const AudioInfo* AudioPlayManager::Info(std::string_view audioKey) const {
    auto it = dicAudioConfig.find(std::string(audioKey));
    return it == dicAudioConfig.end() ? nullptr : &it->second;
}

bool AudioPlayManager::IsValidAudioClip(std::string_view audioKey) const {
    const bool valid = Info(audioKey) != nullptr;
    if (platform::Engine* engine = GameContext::TryEngine())
        engine->GetLog().Debug(fmt::format("audio: clip {0} exists: {1}", audioKey, valid));
    return valid;
}

void AudioPlayManager::PlaySound(const std::string& audioKey, bool stop) {
    if (!GameContext::HasEngine() || !SoundStatus() || !IsValidAudioClip(audioKey)) return;
    const AudioInfo& info = *Info(audioKey);
    // The index starts at -1, so the first sound takes source 0, the fifth source 4, and the sixth
    // source 0 again.
    mSoundAudioPoolIndex = (mSoundAudioPoolIndex + 1) % mSoundAudioPoolCount;
    const int slot = mSoundAudioPoolIndex;
    Source& source = mSoundAudioSource[size_t(slot)];
    platform::AudioSystem& audio = GameServices::Audio();
    if (stop && audio.IsHandlePlaying(source.handle)) audio.StopHandle(source.handle);
    // With `stop` false the earlier sound plays on, but its handle is forgotten here and StopSound
    // can no longer reach it.
    source.handle = platform::kNoSound;
    // Set even when the start is delayed, so StopSound can find the waiting sound by name and
    // cancel it.
    source.clip = info.Clip;
    source.pending = 0;
    if (!(info.Delay > 0.f)) {
        StartOn(slot, info);
        return;
    }
    // Tokens start at 1, which leaves 0 free to mean that nothing is waiting.
    const int token = mNextToken++;
    source.pending = token;
    std::weak_ptr<int> alive = mAlive;
    // Real time: a paused level must not hold back a button's sound.
    platform::TweenSystem::Ensure(GameContext::Engine())
        .DelayedCall(
            info.Delay,
            [alive, slot, token, clip = info.Clip] {
                if (alive.expired()) return;
                AudioPlayManager& self = Instance();
                const Source& s = self.mSoundAudioSource[size_t(slot)];
                // If this start waits with token 7 and the source is stopped or reused meanwhile,
                // pending is 0 or a later token, and the old start does nothing.
                if (s.pending != token) return;
                // Looked up afresh, since SetConfig may have changed the table during the delay; a
                // clip no longer listed does not start.
                if (const AudioInfo* i = self.Info(clip)) self.StartOn(slot, *i);
            },
            true);
}

void AudioPlayManager::StartOn(int slot, const AudioInfo& info) {
    Source& source = mSoundAudioSource[size_t(slot)];
    source.pending = 0;
    source.clip = info.Clip;
    source.handle = GameServices::Audio().PlaySound(ClipPath(info.Clip), false, info.Volume);
    ++mSoundsStarted;
    mRecent.push_back({info.Clip, static_cast<long long>(GameContext::Engine().Time().frameCount)});
    while (mRecent.size() > kRecentSounds)
        mRecent.pop_front();
}

void AudioPlayManager::PlayRandomSound(const std::vector<std::string>& sounds, bool stop) {
    if (sounds.empty() || !GameContext::HasEngine()) return;
    const int pick = GameServices::Rand().Range(0, int(sounds.size()));
    PlaySound(sounds[size_t(pick)], stop);
}

void AudioPlayManager::StopSound(std::string_view key) {
    if (!GameContext::HasEngine()) return;
    platform::AudioSystem& audio = GameServices::Audio();
    for (Source& source : mSoundAudioSource) {
        // Goes through the whole pool, as the same clip can sit on several sources.
        if (source.clip != key) continue;
        audio.StopHandle(source.handle);
        source.handle = platform::kNoSound;
        // Also cancels a start that is still waiting for its delay.
        source.pending = 0;
    }
}

void AudioPlayManager::StopSound(std::initializer_list<std::string_view> keys) {
    for (auto key : keys)
        StopSound(key);
}

void AudioPlayManager::StopAllSound() {
    if (!GameContext::HasEngine()) return;
    platform::AudioSystem& audio = GameServices::Audio();
    for (Source& source : mSoundAudioSource) {
        audio.StopHandle(source.handle);
        source.handle = platform::kNoSound;
        source.pending = 0;
    }
}

bool AudioPlayManager::IsSoundPlayStatus(std::string_view key) const {
    if (!GameContext::HasEngine()) return false;
    const platform::AudioSystem& audio = GameServices::Audio();
    return std::any_of(mSoundAudioSource.begin(), mSoundAudioSource.end(), [&](const Source& s) {
        // The clip name stays on a source after its sound has ended, so the handle has to be asked
        // as well.
        return !s.clip.empty() && s.clip == key && audio.IsHandlePlaying(s.handle);
    });
}

bool AudioPlayManager::IsSoundPlayStatus(std::initializer_list<std::string_view> keys) const {
    return std::any_of(keys.begin(), keys.end(), [this](std::string_view k) { return IsSoundPlayStatus(k); });
}

void AudioPlayManager::PlayMusic(const std::string& audioKey) {
    if (!GameContext::HasEngine() || !MusicStatus() || !IsValidAudioClip(audioKey)) return;
    // A copy, because the delayed start below can outlive the table entry.
    const AudioInfo info = *Info(audioKey);
    platform::AudioSystem& audio = GameServices::Audio();
    // Recorded before the fade, so ResumeMusic already goes for the new track while the old one is
    // still fading out.
    mMusicClip = info.Clip;
    const int token = ++mMusicToken;
    const bool holds = !audio.CurrentMusic().empty() && audio.IsMusicPlaying();
    // Volume 0.8 at a fade speed of 0.5 takes 1.6 seconds; a clip delay of 0.4 then makes the wait
    // 2.0 seconds.
    const float fadeOut = holds ? audio.MusicVolume() / mFadeSpeed : 0.f;
    if (fadeOut > 0.f) audio.FadeMusicVolume(0.f, fadeOut);
    const float wait = fadeOut + std::max(info.Delay, 0.f);
    if (!(wait > 0.f)) {
        StartMusic(info);
        return;
    }
    std::weak_ptr<int> alive = mAlive;
    platform::TweenSystem::Ensure(GameContext::Engine())
        .DelayedCall(
            wait,
            [alive, token, info] {
                if (alive.expired()) return;
                AudioPlayManager& self = Instance();
                // A later music, a pause or the switch turned off meanwhile wins.
                if (self.mMusicToken != token || !self.MusicStatus()) return;
                self.StartMusic(info);
            },
            true);
}

void AudioPlayManager::StartMusic(const AudioInfo& info) {
    platform::AudioSystem& audio = GameServices::Audio();
    // From the start, as a fresh music, even when the same clip was playing.
    audio.StopMusic();
    // Silenced before the start, so the fade-in begins at nothing and the track is not heard at
    // the old volume first.
    audio.SetMusicVolume(0.f);
    audio.PlayMusic(ClipPath(info.Clip), true);
    audio.FadeMusicVolume(info.Volume, info.Volume / mFadeSpeed);
}

void AudioPlayManager::PauseMusic() {
    if (!GameContext::HasEngine()) return;
    ++mMusicToken;  // a music still waiting for its fade must not start later
    GameServices::Audio().PauseMusic();
}

void AudioPlayManager::ResumeMusic(const std::string& defaultMusic) {
    if (!GameContext::HasEngine()) return;
    platform::AudioSystem& audio = GameServices::Audio();
    const std::string wanted = mMusicClip.empty() ? defaultMusic : mMusicClip;
    // The loaded track can differ from the wanted one when a pause came during a fade-out: the
    // pause cancelled the waiting start, so PlayMusic has to request it again.
    if (audio.CurrentMusic().empty() || audio.CurrentMusic() != ClipPath(wanted)) {
        PlayMusic(wanted);
        return;
    }
    if (!MusicStatus()) return;
    audio.ResumeMusic();
    // A pause during a fade-out left the volume at nothing.
    if (audio.MusicVolume() < kSilent)
        if (const AudioInfo* info = Info(wanted))
            audio.FadeMusicVolume(info->Volume, info->Volume / mFadeSpeed);
}

void AudioPlayManager::StopMusic() {
    if (!GameContext::HasEngine()) return;
    // Cancels a track still waiting for its start, which would otherwise begin after the stop.
    ++mMusicToken;
    platform::AudioSystem& audio = GameServices::Audio();
    if (audio.IsMusicPlaying()) audio.StopMusic();
}

void AudioPlayManager::LowMusicVolume() {
    if (!GameContext::HasEngine()) return;
    auto& audio = GameServices::Audio();
    // Two dialogs over each other: the second must not save the lowered
    // volume, or the music would stay quiet after both have closed.
    if (tempMusicVolume < 0.f) tempMusicVolume = audio.MusicVolume();
    // A saved volume of 0.66 is lowered to 0.2 within half a second; a second dialog fades to the
    // same target, since it starts from the saved value.
    audio.FadeMusicVolume(tempMusicVolume / 3.3f, 0.5f);
}

void AudioPlayManager::RevertMusicVolume() {
    // Dialogs restore the music as they go, also while the game shuts down.
    if (tempMusicVolume < 0.f || !GameContext::HasEngine()) return;
    GameServices::Audio().FadeMusicVolume(tempMusicVolume, 0.7f);
    // Marks the slot as empty: a second revert does nothing, and the next LowMusicVolume saves the
    // volume afresh.
    tempMusicVolume = -1.f;
}

}  // namespace carline
