/*
 * Keeps one shared pair of function pointers through which the level asks for its number and
 * reports a win.
 */
#include "gameplay/level/LevelHandover.h"

#include "foundation/core/GameContext.h"
#include "platform/core/Engine.h"

namespace carline {

namespace {

LevelHandover::Handlers& Installed() {
    // Created on first use, so Install also works during static initialisation.
    static LevelHandover::Handlers handlers{nullptr, nullptr};
    return handlers;
}

}  // namespace

void LevelHandover::Install(Handlers handlers) {
    // Replaces both handlers together; a null one falls back on its own.
    Installed() = handlers;
}

int LevelHandover::EnterLevel() {
    return Installed().enterLevel ? Installed().enterLevel() : 1;
}

void LevelHandover::LevelVictory(int gold, int key, int score, const std::string& gas, int grade,
                                 ETRecordBreaking rBreaking) {
    if (Installed().levelVictory) {
        Installed().levelVictory(gold, key, score, gas, grade, rBreaking);
        return;
    }
    if (platform::Engine* engine = GameContext::TryEngine())
        engine->GetLog().Errorf("level: level won ({} stars) but no scene flow takes over", grade);
}

}  // namespace carline
