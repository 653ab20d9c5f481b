/*
 * Forwards the home screen's requests to handlers kept in static slots; an empty handler turns a
 * request into a warning, and a missing reader turns the record into an empty result.
 */
#include "economy/home/HomeFlow.h"

#include "foundation/core/GameContext.h"
#include "platform/core/Engine.h"

namespace carline {

namespace {

// The warning is dropped when no engine exists, so a request can be made that early too.
void Missing(const char* what) {
    if (platform::Engine* engine = GameContext::TryEngine())
        engine->GetLog().Warningf("home: no scene flow to {}", what);
}

}  // namespace

void HomeFlow::PlayMainMusic() {
    if (sHandlers.playMainMusic)
        sHandlers.playMainMusic();
    else
        Missing("play the main music");
}

void HomeFlow::LevelStart() {
    if (sHandlers.levelStart)
        sHandlers.levelStart();
    else
        Missing("start a level");
}

std::optional<int> HomeFlow::ReadLevelRecord() {
    return sReadLevelRecord ? sReadLevelRecord() : std::nullopt;
}

}  // namespace carline
