#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "app/core/Singleton.h"

namespace carline {

// Sounds of the game by clip name, played through the engine's audio system
// from "Audio/" + name.
class AudioPlayManager : public Singleton<AudioPlayManager> {
  public:
    AudioPlayManager() = default;

    // `stop` is the caller's wish to restart a clip already playing; the
    // engine mixes repeats, so it is accepted and not needed.
    void PlaySound(const std::string& audioKey, bool stop);
    void StopSound(std::string_view key);
    void StopSound(std::initializer_list<std::string_view> keys);
    bool IsSoundPlayStatus(std::string_view key) const;
    // Music under a dialog: saved and faded to a third, then faded back.
    void LowMusicVolume();
    void RevertMusicVolume();

    float tempMusicVolume = -1.f;  // negative: nothing saved
};

}  // namespace carline
