/*
 * Filters messages by level and passes the rest to stderr, an attached file and a sink, in that
 * order. One mutex covers the writing and the change of file, so lines from different threads do
 * not mix.
 */
#include "platform/core/Log.h"

namespace platform {

Log::~Log() {
    if (mFile) std::fclose(mFile);
}

bool Log::AttachFile(const std::filesystem::path& file) {
    std::lock_guard lock(mMutex);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::FILE* f = std::fopen(file.c_str(), "a");
    if (!f) return false;
    // The old file is closed once the new one is open, so a failed attach leaves the old one in
    // use.
    if (mFile) std::fclose(mFile);
    mFile = f;
    return true;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    if (level < mMinimum) return;
    std::lock_guard lock(mMutex);
    if (mToStderr) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
    if (mFile) {
        std::fprintf(mFile, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
        std::fflush(mFile);
    }
    // The sink runs with mMutex held, so it must not write to this log.
    if (mSink) mSink(level, message);
}

}  // namespace platform
