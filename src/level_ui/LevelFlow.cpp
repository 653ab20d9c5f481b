/*
 * Forwards the dialogs' requests to the installed handlers and has an answer for each empty one:
 * EnterLevel gives 0, EnergyForStart lets the start through, LevelStart and ReturnHome log a
 * warning, and LevelResume does nothing.
 */
#include "level_ui/LevelFlow.h"

#include "foundation/core/GameContext.h"
#include "platform/core/Engine.h"

namespace carline {

namespace {

void Missing(const char* what) {
    // Without an engine there is no log, and the request is dropped silently.
    if (platform::Engine* engine = GameContext::TryEngine())
        engine->GetLog().Warningf("flow: no scene flow to {}", what);
}

}  // namespace

int LevelFlow::EnterLevel() {
    return sHandlers.enterLevel ? sHandlers.enterLevel() : 0;
}

bool LevelFlow::EnergyForStart(std::function<void()> retry) {
    return !sHandlers.energyForStart || sHandlers.energyForStart(std::move(retry));
}

void LevelFlow::LevelStart() {
    if (sHandlers.levelStart)
        sHandlers.levelStart();
    else
        Missing("start a level");
}

void LevelFlow::ReturnHome() {
    if (sHandlers.returnHome)
        sHandlers.returnHome();
    else
        Missing("return home");
}

void LevelFlow::LevelResume() {
    if (sHandlers.levelResume) sHandlers.levelResume();
}

}  // namespace carline
