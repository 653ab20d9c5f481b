/*
 * Moves the player between levels and the home scene, and records wins. Starting a level spends
 * one energy, picks the next level and loads the game scene, while a victory grants the score as
 * stars and stores the result. The static enterLevel links these steps: it is set before the scene
 * load and moved on when a level is won.
 */
#include "app/GameFlowManager.h"

#include "app/GameContext.h"
#include "economy/EnergyHelper.h"
#include "economy/ItemManager.h"
#include "economy/PlayerHelper.h"
#include "gameplay/ETRecordBreaking.h"
#include "gameplay/LevelManager.h"
#include "platform/core/Engine.h"
#include "services/ZoLogEvent.h"

namespace carline {

void GameFlowManager::LevelStart() {
    // Interim: energy always suffices and there is no transition mask yet.
    if (!EnergyHelper::IsEnough()) return;
    EnergyHelper::CostEnergy(1);
    enterLevel = PlayerHelper::GetNextLevel();
    LoadGameScene(enterLevel);
    ZoLogEvent::TrackLevelStart(PlayerHelper::GetNextLevel(), PlayerHelper::GetNextLevel());
}

void GameFlowManager::LoadGameScene(int level) {
    auto& engine = GameContext::Engine();
    enterLevel = level;
    engine.GetLog().Infof("Level:{0}", enterLevel);
    // Checked before loading, so an unregistered scene is logged and the current one stays. By
    // then enterLevel has already changed.
    if (!engine.Scenes().HasScene(kGameScene)) {
        engine.GetLog().Errorf("GameFlowManager: scene {} is not registered", kGameScene);
        return;
    }
    engine.Scenes().LoadScene(kGameScene);
}

void GameFlowManager::LevelVictory(int gold, int key, int score, const std::string& gas, int grade,
                                   ETRecordBreaking rBreaking) {
    auto& engine = GameContext::Engine();
    // Saved first, because the next line overwrites enterLevel; the stored result and the log line
    // need the level that was just won.
    const int wonLevel = enterLevel;
    enterLevel = PlayerHelper::GetNextLevel();
    ItemManager::Instance().Obtain(ItemID::OwnStar, score, Placement::Victory);
    auto& level = LevelManager::Instance();
    level.GetLength();
    level.GetFullLength();
    ZoLogEvent::TrackLevelVictory(enterLevel, level.RetryTime(), level.IsVideo(), level.FullLength(),
                                  level.Length(), level.ImpactTime());
    sLastVictory = VictoryResult{wonLevel, gold, key, score, gas, grade, rBreaking};
    // Lets a reader of sLastVictory tell a new win from an earlier one with equal values.
    ++sVictoryCount;
    // Interim: the victory dialog is a later piece of work; the result is
    // kept for the automation and the level stays on screen.
    engine.GetLog().Infof(
        "GameFlowManager: level {} won, gold={} key={} score={} gas={} grade={} record={} "
        "(victory dialog not built yet)",
        wonLevel, gold, key, score, gas, grade, int(rBreaking));
}

void GameFlowManager::ReturnHome() {
    auto& engine = GameContext::Engine();
    // Sent before the scene check, so the quit is tracked even when the home scene cannot be
    // loaded.
    ZoLogEvent::TrackLevelQuit();
    if (!engine.Scenes().HasScene(kHomeScene)) {
        engine.GetLog().Errorf("GameFlowManager: scene {} is not registered", kHomeScene);
        return;
    }
    engine.Scenes().LoadScene(kHomeScene);
}

}  // namespace carline
