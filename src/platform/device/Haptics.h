#pragma once

#include <string_view>

struct _SDL_GameController;
struct _SDL_Haptic;

namespace platform {

class Log;

enum class HapticPulse { Light, Medium, Heavy };

// Short impact pulses. On a device with a rumble-capable game controller or
// haptic device they are played through SDL; without one, or in the log-only
// mode used headless and in tests, each pulse is written to the log instead.
// SDL's haptic subsystem is started on the first pulse, so a game that never
// vibrates never touches it, and a failure to start only means log lines.
class Haptics {
  public:
    enum class Mode { Device, LogOnly };

    explicit Haptics(Log& log, Mode mode = Mode::Device);
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    void Pulse(HapticPulse pulse);
    // Whether pulses reach hardware; starts the subsystem if it has not been tried yet.
    bool HasDevice();

    static std::string_view PulseName(HapticPulse pulse);

  private:
    void StartDevice();
    void StopDevice();

    Log& mLog;
    Mode mMode;
    bool mTried = false;
    bool mSubsystemStarted = false;
    _SDL_GameController* mController = nullptr;
    _SDL_Haptic* mHaptic = nullptr;
};

}  // namespace platform
