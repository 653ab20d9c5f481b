#include "services/ZoLogEvent.h"

#include "app/GameContext.h"
#include "platform/core/Engine.h"

namespace carline {

void ZoLogEvent::TrackLevelClick() {
    GameContext::Engine().GetLog().Info("ZoLogEvent (interim): TrackLevelClick");
}

void ZoLogEvent::TrackLevelStart(int level, int mapLevel) {
    GameContext::Engine().GetLog().Infof("ZoLogEvent (interim): TrackLevelStart level={} map={}", level,
                                         mapLevel);
}

void ZoLogEvent::TrackLevelVictory(int level, int retryTime, bool isVideo, float fullLength, float length,
                                   int impactTime) {
    GameContext::Engine().GetLog().Infof(
        "ZoLogEvent (interim): TrackLevelVictory level={} retry={} video={} fullLength={} length={} "
        "impact={}",
        level, retryTime, isVideo, fullLength, length, impactTime);
}

void ZoLogEvent::TrackLevelQuit() {
    GameContext::Engine().GetLog().Info("ZoLogEvent (interim): TrackLevelQuit");
}

}  // namespace carline
