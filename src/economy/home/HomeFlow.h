#pragma once

#include <functional>
#include <optional>

namespace carline {

// What the home screen asks of the layers above it: the main music and the
// start of the next level from the scene flow, the stored level record from
// the records of play. Start-up installs the flow's handlers and the records'
// reader; without them a request is logged and skipped.
class HomeFlow {
  public:
    struct Handlers {
        std::function<void()> playMainMusic;
        std::function<void()> levelStart;
    };
    using RecordReader = std::optional<int> (*)();

    static void Install(Handlers handlers) { sHandlers = std::move(handlers); }
    static void InstallRecordReader(RecordReader read) { sReadLevelRecord = read; }

    static void PlayMainMusic();
    static void LevelStart();

    static bool HasRecordReader() { return sReadLevelRecord != nullptr; }
    // The highest level won as stored; empty when unreadable or without a reader.
    static std::optional<int> ReadLevelRecord();

  private:
    static inline Handlers sHandlers;
    static inline RecordReader sReadLevelRecord = nullptr;
};

}  // namespace carline
