#pragma once

#include <memory>
#include <string>

#include "flow/CommandLine.h"
#include "platform/device/DataPaths.h"

namespace platform {
class Engine;
class AudioSystem;
class PreferenceStore;
}  // namespace platform

namespace carline {

// Puts one engine together for the chosen mode: the data folder and its log
// file, the preference store and device services, and the frame systems
// (input, UI, physics, tweens, audio; a window and the renderer unless
// headless). The game's managers reach it through GameContext while the
// host lives.
class GameHost {
  public:
    explicit GameHost(CommandLine options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Returns false with a message when the engine cannot run at all.
    bool Start(std::string& error);
    platform::Engine& GetEngine() { return *mEngine; }
    const CommandLine& Options() const { return mOptions; }
    const platform::DataPaths& Paths() const { return mPaths; }
    bool HasWindow() const { return mHasWindow; }

    // Runs frames until a quit request, or for --frames N; writes
    // --screenshot at the end. Returns the process exit code.
    int RunLoop();

  private:
    CommandLine mOptions;
    platform::DataPaths mPaths;
    std::unique_ptr<platform::Engine> mEngine;
    bool mHasWindow = false;
};

}  // namespace carline
