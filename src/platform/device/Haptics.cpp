/*
 * Turns a pulse request into a rumble or a log line. Pulse looks up a strength and length, then
 * asks HasDevice, which on its first call in device mode opens hardware through StartDevice. At
 * most one of the two device handles is kept, so the one that is set also picks the SDL call. A
 * failed pulse closes the hardware, and later ones are logged.
 */
#include "platform/device/Haptics.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace platform {

namespace {

struct PulseShape {
    float strength;  // 0-1
    Uint32 milliseconds;
};

PulseShape ShapeOf(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Light:
            return {0.3f, 20};
        case HapticPulse::Medium:
            return {0.6f, 35};
        case HapticPulse::Heavy:
            return {1.0f, 50};
    }
    return {0.f, 0};
}

constexpr Uint32 kSubsystems = SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER;

}  // namespace

Haptics::Haptics(Log& log, Mode mode) : mLog(log), mMode(mode) {}

Haptics::~Haptics() {
    StopDevice();
}

std::string_view Haptics::PulseName(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Light:
            return "light";
        case HapticPulse::Medium:
            return "medium";
        case HapticPulse::Heavy:
            return "heavy";
    }
    return "?";
}

void Haptics::StartDevice() {
    // Set before anything can fail, so neither a failed start nor an empty search is repeated on
    // later pulses.
    mTried = true;
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        mLog.Warningf("haptics: no haptic support ({}); pulses go to the log", SDL_GetError());
        return;
    }
    mSubsystemStarted = true;
    // A game controller's rumble is preferred; it is what most desktop players hold.
    for (int i = 0; i < SDL_NumJoysticks() && !mController; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller && SDL_GameControllerHasRumble(controller))
            mController = controller;
        else if (controller)
            SDL_GameControllerClose(controller);
    }
    // Searched only when no controller was kept. A device that opens but cannot set up simple
    // rumble is closed again.
    for (int i = 0; i < SDL_NumHaptics() && !mController && !mHaptic; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (haptic && SDL_HapticRumbleInit(haptic) == 0)
            mHaptic = haptic;
        else if (haptic)
            SDL_HapticClose(haptic);
    }
    if (mController) {
        const char* name = SDL_GameControllerName(mController);
        mLog.Infof("haptics: rumble on '{}'", name ? name : "game controller");
    } else if (mHaptic)
        mLog.Infof("haptics: rumble on haptic device {}", SDL_HapticIndex(mHaptic));
    else
        mLog.Info("haptics: no rumble device; pulses go to the log");
}

// Clearing the pointers and the flag makes a second call harmless, as when the destructor runs
// after a failed pulse.
void Haptics::StopDevice() {
    if (mController) SDL_GameControllerClose(mController);
    if (mHaptic) SDL_HapticClose(mHaptic);
    mController = nullptr;
    mHaptic = nullptr;
    // The subsystems are reference counted, so this only undoes our own start.
    if (mSubsystemStarted) SDL_QuitSubSystem(kSubsystems);
    mSubsystemStarted = false;
}

bool Haptics::HasDevice() {
    if (mMode == Mode::LogOnly) return false;
    if (!mTried) StartDevice();
    return mController || mHaptic;
}

void Haptics::Pulse(HapticPulse pulse) {
    const PulseShape shape = ShapeOf(pulse);
    if (HasDevice()) {
        // The controller call takes a 16-bit level: Light gives 0.3 * 65535 = 19660.5, cut to
        // 19660. The haptic call takes the 0-1 strength directly.
        const auto level = Uint16(shape.strength * 0xffff);
        const int rc = mController ? SDL_GameControllerRumble(mController, level, level, shape.milliseconds)
                                   : SDL_HapticRumblePlay(mHaptic, shape.strength, shape.milliseconds);
        if (rc == 0) {
            mLog.Debug(fmt::format("haptics: pulse {}", PulseName(pulse)));
            return;
        }
        // Most likely unplugged: stop trying rather than warn on every pulse.
        mLog.Warningf("haptics: pulse failed ({}); pulses go to the log from now on", SDL_GetError());
        // Runs after the warning, because closing may replace SDL's error text. mTried stays set,
        // so HasDevice now answers false without a new search.
        StopDevice();
    }
    mLog.Infof("haptics: pulse {}", PulseName(pulse));
}

}  // namespace platform
