/*
 * Checks SoundDeviceLikely against a table of made-up machines. Each case lists environment
 * variables and files; the test lays the files out in a temporary folder and passes the probe a
 * lookup function and a device folder, in place of the real environment and devices.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/SoundDeviceProbe.h"

namespace platform {
namespace {

TEST(SoundDeviceProbe, FindsAServerSocketOrAPlaybackDevice) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() /
        ("carline_probe_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        std::vector<std::string> files;  // below root
        bool found;
    };
    // ALSA ends the name of a playback device in p and of a capture device in c, so pcmC0D0p
    // counts and pcmC0D0c does not.
    const Case cases[] = {
        {"nothing at all", {}, {}, false},
        {"a named sound server", {{"PULSE_SERVER", "tcp:host"}}, {}, true},
        {"a PulseAudio socket", {{"XDG_RUNTIME_DIR", "run"}}, {"run/pulse/native"}, true},
        {"a PipeWire socket", {{"XDG_RUNTIME_DIR", "run"}}, {"run/pipewire-0"}, true},
        {"a runtime folder without sockets", {{"XDG_RUNTIME_DIR", "run"}}, {"run/other"}, false},
        {"an ALSA playback device", {}, {"snd/controlC0", "snd/pcmC0D0p"}, true},
        {"ALSA capture and control only", {}, {"snd/controlC0", "snd/pcmC0D0c", "snd/timer"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so files of the previous case must go first.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const std::string& file : c.files) {
            fs::create_directories((root / file).parent_path());
            // Ordinary files take the place of sockets and devices, so the probe has to go by
            // their paths.
            std::ofstream(root / file).put('\n');
        }
        std::map<std::string, std::string> env;
        // The runtime folder is moved below root; other values are passed on unchanged.
        for (const auto& [key, value] : c.env)
            env[key] = key == "XDG_RUNTIME_DIR" ? (root / value).string() : value;
        auto lookup = [&env](const char* key) -> const char* {
            // Gives null for an unset variable, as getenv does.
            auto it = env.find(key);
            return it == env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(SoundDeviceLikely(lookup, root / "snd"), c.found);
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace platform
