#pragma once

#include <filesystem>
#include <functional>

namespace platform {

// Whether the machine shows any way to play sound: a sound server's socket
// (PulseAudio, PipeWire) or an ALSA playback device. Asked before SDL opens
// audio, so a machine without one gets the silent driver at once instead of
// the sound library's error lines while it probes every device. `env` reads
// an environment variable (null when unset); `devSnd` is where the ALSA
// device nodes live.
bool SoundDeviceLikely(const std::function<const char*(const char*)>& env,
                       const std::filesystem::path& devSnd = "/dev/snd");

}  // namespace platform
