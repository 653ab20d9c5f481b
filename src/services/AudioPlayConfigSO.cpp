/*
 * Loads the clip table and repairs values the audio manager could not work with. Each problem is
 * logged and loading goes on, so the caller gets a usable table in any case, if need be an empty
 * one.
 */
#include "services/AudioPlayConfigSO.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace carline {

AudioPlayConfigSO AudioPlayConfigSO::Load(platform::Engine& engine) {
    AudioPlayConfigSO config;
    platform::Log& log = engine.GetLog();
    auto json = engine.GetResources().LoadJson(kResource);
    if (!json) {
        log.Errorf("audio: no clip table {}; the game plays no sound", kResource);
        return config;
    }
    platform::JsonErrors errors;
    platform::ReadJson(*json, config, errors, kResource);
    for (const auto& e : errors.All())
        log.Errorf("audio: {}", e.Text());
    // Written as a negated comparison so that NaN fails it too; fade times are divided by this
    // speed.
    if (!(config.fadeSpeed > 0.f) || !std::isfinite(config.fadeSpeed)) {
        log.Errorf("audio: {}: field \"fadeSpeed\" must be above 0; music fades at 1 per second", kResource);
        config.fadeSpeed = 1.f;
    }
    for (size_t i = 0; i < config.listAllAudio.size(); ++i) {
        AudioInfo& info = config.listAllAudio[i];
        if (!(info.Volume >= 0.f && info.Volume <= 1.f)) {
            log.Errorf("audio: {}: field \"listAllAudio[{}].Volume\" must be in 0..1", kResource, i);
            // The row stays in the table with a corrected volume: 1.7 becomes 1, -0.2 becomes 0,
            // and NaN or infinity becomes 1.
            info.Volume = std::clamp(std::isfinite(info.Volume) ? info.Volume : 1.f, 0.f, 1.f);
        }
        if (!(info.Delay >= 0.f) || !std::isfinite(info.Delay)) {
            log.Errorf("audio: {}: field \"listAllAudio[{}].Delay\" must be 0 or more", kResource, i);
            info.Delay = 0.f;
        }
    }
    return config;
}

}  // namespace carline
