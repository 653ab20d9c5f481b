#pragma once

#include <fmt/format.h>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The engine's log. Messages go to stderr and, once a file is attached, to a
// log file in the player's data folder. Texts are UTF-8 and written as given,
// so the game's own literal messages (Chinese included) survive unchanged.
// One instance is owned by the Engine; nothing here is global.
class Log {
  public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Appends to `file` from now on. Returns false (and keeps logging to
    // stderr) when the file cannot be opened.
    bool AttachFile(const std::filesystem::path& file);
    void SetMinimumLevel(LogLevel level) { mMinimum = level; }
    void SetStderrEnabled(bool enabled) { mToStderr = enabled; }
    // Observers see every message that passes the level filter; tests use it.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    void SetSink(Sink sink) { mSink = std::move(sink); }

    void Write(LogLevel level, std::string_view message);

    void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
    void Info(std::string_view m) { Write(LogLevel::Info, m); }
    void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
    void Error(std::string_view m) { Write(LogLevel::Error, m); }

    template <class... Args>
    void Infof(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    void Warningf(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    void Errorf(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    static const char* LevelName(LogLevel level);

  private:
    std::mutex mMutex;
    std::FILE* mFile = nullptr;
    LogLevel mMinimum = LogLevel::Info;
    bool mToStderr = true;
    Sink mSink;
};

}  // namespace platform
