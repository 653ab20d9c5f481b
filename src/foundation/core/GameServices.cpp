/*
 * Looks each service up on the engine by its type and, when it is absent, builds a default and
 * hands ownership to the engine. Later calls then find that same object, so its state is shared
 * between callers. The overloads without an argument go through GameContext::Engine(), which
 * aborts the process when no engine is running.
 */
#include "foundation/core/GameServices.h"

#include <memory>

#include "foundation/core/GameContext.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/device/Haptics.h"
#include "platform/device/Random.h"
#include "platform/prefs/PreferenceStore.h"

namespace carline {

platform::PreferenceStore& GameServices::Prefs(platform::Engine& engine) {
    if (auto* prefs = engine.GetService<platform::PreferenceStore>()) return *prefs;
    engine.GetLog().Warning("core: no preference store registered, using one in memory");
    // Values written to this store do not outlast it; of the four fallbacks, only this one logs a
    // warning.
    return engine.SetService(platform::PreferenceStore::OpenInMemory(engine.GetLog()));
}

platform::Random& GameServices::Rand(platform::Engine& engine) {
    if (auto* rnd = engine.GetService<platform::Random>()) return *rnd;
    // The flag is tested, not the seed's value, so a seed of 0 still counts as given.
    auto rnd = engine.Config().seedGiven ? std::make_unique<platform::Random>(engine.Config().seed)
                                         : std::make_unique<platform::Random>();
    return engine.SetService(std::move(rnd));
}

platform::AudioSystem& GameServices::Audio(platform::Engine& engine) {
    if (auto* audio = engine.GetService<platform::AudioSystem>()) return *audio;
    auto audio = std::make_unique<platform::AudioSystem>(engine.SharedAssets(), engine.GetLog());
    // Init must come before the hand-over, because the std::move below gives the pointer away.
    audio->Init(engine.Headless());
    return engine.SetService(std::move(audio));
}

platform::Haptics& GameServices::Haptic(platform::Engine& engine) {
    if (auto* haptics = engine.GetService<platform::Haptics>()) return *haptics;
    auto mode = engine.Headless() ? platform::Haptics::Mode::LogOnly : platform::Haptics::Mode::Device;
    return engine.SetService(std::make_unique<platform::Haptics>(engine.GetLog(), mode));
}

platform::PreferenceStore& GameServices::Prefs() {
    return Prefs(GameContext::Engine());
}
platform::Random& GameServices::Rand() {
    return Rand(GameContext::Engine());
}
platform::AudioSystem& GameServices::Audio() {
    return Audio(GameContext::Engine());
}
platform::Haptics& GameServices::Haptic() {
    return Haptic(GameContext::Engine());
}

}  // namespace carline
