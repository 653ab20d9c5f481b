#pragma once

namespace carline {

// Analytics events of the level. Interim: no analytics service yet, each
// event is written to the log.
class ZoLogEvent {
  public:
    static void TrackLevelClick();
    static void TrackLevelStart(int level, int mapLevel);
    static void TrackLevelVictory(int level, int retryTime, bool isVideo, float fullLength, float length,
                                  int impactTime);
    static void TrackLevelQuit();
};

}  // namespace carline
