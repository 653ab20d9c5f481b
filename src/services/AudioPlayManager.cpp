#include "services/AudioPlayManager.h"

#include "app/core/GameContext.h"
#include "app/core/GameServices.h"
#include "platform/audio/AudioSystem.h"

namespace carline {

namespace {
std::string ClipPath(std::string_view name) {
    return "Audio/" + std::string(name);
}
}  // namespace

void AudioPlayManager::PlaySound(const std::string& audioKey, bool /*stop*/) {
    GameServices::Audio().PlaySound(ClipPath(audioKey));
}

void AudioPlayManager::StopSound(std::string_view key) {
    GameServices::Audio().StopSound(ClipPath(key));
}

void AudioPlayManager::StopSound(std::initializer_list<std::string_view> keys) {
    for (auto key : keys)
        StopSound(key);
}

bool AudioPlayManager::IsSoundPlayStatus(std::string_view key) const {
    return GameServices::Audio().IsPlaying(ClipPath(key));
}

void AudioPlayManager::LowMusicVolume() {
    auto& audio = GameServices::Audio();
    // A second lowering must not save the already lowered volume.
    if (tempMusicVolume < 0.f) tempMusicVolume = audio.MusicVolume();
    audio.FadeMusicVolume(tempMusicVolume / 3.3f, 0.5f);
}

void AudioPlayManager::RevertMusicVolume() {
    // Dialogs restore the music as they go, also while the game shuts down.
    if (tempMusicVolume < 0.f || !GameContext::HasEngine()) return;
    GameServices::Audio().FadeMusicVolume(tempMusicVolume, 0.7f);
    tempMusicVolume = -1.f;
}

}  // namespace carline
