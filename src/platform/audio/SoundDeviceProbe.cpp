/*
 * Looks for evidence from cheapest to dearest and answers at the first hit: a configured server,
 * then socket files, then playback nodes, none of which is opened.
 */
#include "platform/audio/SoundDeviceProbe.h"

#include <string>
#include <system_error>

namespace platform {

bool SoundDeviceLikely(const std::function<const char*(const char*)>& env,
                       const std::filesystem::path& devSnd) {
    namespace fs = std::filesystem;
    // The error_code overloads make a missing or unreadable directory count as nothing found
    // instead of throwing.
    std::error_code ec;
    if (const char* server = env("PULSE_SERVER"); server && *server) return true;
    if (const char* runtime = env("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const fs::path dir(runtime);
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (fs::exists(dir / socket, ec)) return true;
    }
    // ALSA playback devices are named pcmC<card>D<device>p.
    for (fs::directory_iterator it(devSnd, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with("pcmC") && name.ends_with("p")) return true;
    }
    return false;
}

}  // namespace platform
