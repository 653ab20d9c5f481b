#include "services/AudioPlayManager.h"

#include "app/GameServices.h"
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

}  // namespace carline
