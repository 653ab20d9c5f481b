#pragma once

namespace platform {
class AudioSystem;
class Engine;
class Haptics;
class PreferenceStore;
class Random;
}  // namespace platform

namespace carline {

// The engine services the game's managers use. The host registers them on
// the engine; what it has not registered is made here on first use (an
// in-memory preference store, a random source seeded from the engine's seed,
// a silent audio system when headless, log-only haptics when headless), so
// managers and tests never run without one.
class GameServices {
  public:
    static platform::PreferenceStore& Prefs();
    static platform::Random& Rand();
    static platform::AudioSystem& Audio();
    static platform::Haptics& Haptic();

    static platform::PreferenceStore& Prefs(platform::Engine& engine);
    static platform::Random& Rand(platform::Engine& engine);
    static platform::AudioSystem& Audio(platform::Engine& engine);
    static platform::Haptics& Haptic(platform::Engine& engine);
};

}  // namespace carline
