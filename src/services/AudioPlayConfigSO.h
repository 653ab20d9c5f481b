#pragma once

#include <string>
#include <vector>

#include "platform/json/JsonBind.h"

namespace platform {
class Engine;
}

namespace carline {

// One clip of the game: its name is the play key and the file under "Audio/".
struct AudioInfo {
    std::string Clip;
    float Volume = 1.f;
    float Delay = 0.f;  // seconds before it starts; 0 plays at once
};
CL_JSON_FIELDS(AudioInfo, Clip, Volume, Delay)

// The clip table of the audio manager, from the resource
// "Settings/AudioPlayConfig": every clip the game plays with its volume and
// start delay, and how fast the music fades (volume units per second).
struct AudioPlayConfigSO {
    static constexpr const char* kResource = "Settings/AudioPlayConfig";

    float fadeSpeed = 1.f;
    std::vector<AudioInfo> listAllAudio;

    // Reads the resource; a missing table leaves the game silent, bad rows
    // are logged with the file and field and skipped.
    static AudioPlayConfigSO Load(platform::Engine& engine);

    CL_JSON_FIELDS_FRIEND(AudioPlayConfigSO, fadeSpeed, listAllAudio)
};

}  // namespace carline
