/*
 * Moves the player between the home screen and a level and keeps, in static state, the level
 * number, the last victory and the continuations given to dialogs. A start runs through an energy
 * check, a payment and then a mask callback that leads to the scene load; when energy is short,
 * the same start is handed to the energy dialog as a retry. sEnterLevel links the steps: it is set
 * before the scene is loaded and can be read back through EnterLevel(). GameContext's engine must
 * be set before a scene is loaded here.
 */
#include "flow/GameFlowManager.h"

#include "economy/energy/EnergyHelper.h"
#include "economy/energy/MoreEnergyDialog.h"
#include "economy/items/ItemManager.h"
#include "economy/items/PlayerHelper.h"
#include "flow/GameRoot.h"
#include "flow/LevelRunner.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/ScreenLayers.h"
#include "foundation/core/SingletonRegistry.h"
#include "foundation/save/StoragePlayer.h"
#include "gameplay/level/ETRecordBreaking.h"
#include "gameplay/level/LevelHandover.h"
#include "gameplay/level/LevelManager.h"
#include "level_ui/SettlementManager.h"
#include "platform/core/Engine.h"
#include "services/AudioPlayManager.h"
#include "services/ZoLogEvent.h"

namespace carline {

// The level to enter and the last victory start over with a fresh game.
const ResetHook kResetHook{&GameFlowManager::ResetForTests};

namespace {

constexpr const char* kEnergyDialog = "EnergyDialog";

// Energy bought in the dialog closes it and runs `closeAction`; closed
// otherwise, it leaves the player on the screen under it.
void OpenEnergyDialog(const std::function<void()>& closeAction) {
    // closeAction is passed on only if the dialog could be opened; without one the start is
    // dropped with a warning and closeAction does not run.
    if (auto* dialog = ScreenLayers::AddTopNodeWithComponent<MoreEnergyDialog>(kEnergyDialog)) {
        dialog->SetFinishCallback(closeAction);
        return;
    }
    GameContext::Engine().GetLog().Warning("flow: no energy dialog; the level does not start");
}

}  // namespace

void GameFlowManager::EnsureScenes() {
    platform::Engine& engine = GameContext::Engine();
    if (!engine.Scenes().HasScene(kGameScene)) InstallLevelScene(engine);
}

bool GameFlowManager::IsFirstEnterGame() {
    return PlayerHelper::Data().FirstEnterGame;
}

void GameFlowManager::PlayMainMusic() {
    AudioPlayManager::Instance().PlayMusic(kMainMusic);
}

void GameFlowManager::LevelStart() {
    // In memory only: it reaches storage with the record's next save.
    PlayerHelper::Data().FirstEnterGame = false;
    // On a refusal the whole of LevelStart is the retry, so after a purchase energy is checked and
    // charged afresh; the refused attempt itself has charged nothing.
    if (!CanEnterGame([] { LevelStart(); })) return;
    sEnterLevel = PlayerHelper::GetNextLevel();
    GameRoot::ShowMask(
        [] {
            LoadGameScene();
            const int level = PlayerHelper::GetNextLevel();
            ZoLogEvent::TrackLevelStart(level, level);
        },
        GameRoot::kMaskDelay);
}

// Checks first and charges second, so a refused start costs nothing.
bool GameFlowManager::CanEnterGame(std::function<void()> callback) {
    if (!EnergyForStart(std::move(callback))) return false;
    EnergyHelper::CostLevelStart();
    return true;
}

bool GameFlowManager::EnergyForStart(std::function<void()> retry) {
    if (EnergyHelper::IsEnough()) return true;
    // The static copy outlives this call, which lets EnergyDialogCloseAction() hand out the same
    // action the dialog received.
    sEnergyCloseAction = std::move(retry);
    OpenEnergyDialog(sEnergyCloseAction);
    return false;
}

void GameFlowManager::LoadGameScene() {
    // sEnterLevel is read when the mask runs the callback, not when this method is called, so a
    // change made in between shows in the log line.
    GameRoot::ShowMask(
        [] {
            platform::Engine& engine = GameContext::Engine();
            engine.GetLog().Infof("flow: entering level {0}", sEnterLevel);
            EnsureScenes();
            engine.Scenes().LoadScene(kGameScene);
        },
        GameRoot::kMaskDelay);
}

void GameFlowManager::LoadGameScene(int level) {
    platform::Engine& engine = GameContext::Engine();
    // A level opened straight from the command line or the automation has
    // no loading page before it; its scene's root starts the game at once.
    if (!GameRoot::TryInstance()) GameRoot::SetDirectStart(true);
    EnergyHelper::ForgetLevelStart();
    sEnterLevel = level;
    engine.GetLog().Infof("flow: entering level {0}", sEnterLevel);
    EnsureScenes();
    engine.Scenes().LoadScene(kGameScene);
}

void GameFlowManager::LevelVictory(int gold, int key, int score, const std::string& gas, int grade,
                                   ETRecordBreaking rBreaking, bool /*playAds*/) {
    // Saved before the next line moves sEnterLevel on, so that the stored result names the level
    // just won.
    const int wonLevel = sEnterLevel;
    sEnterLevel = PlayerHelper::GetNextLevel();
    auto& level = LevelManager::Instance();
    level.GetLength();
    level.GetFullLength();
    ZoLogEvent::TrackLevelVictory(sEnterLevel, level.RetryTime(), level.IsVideo(), level.FullLength(),
                                  level.Length(), level.ImpactTime());
    sLastVictory = VictoryResult{wonLevel, gold, key, score, gas, grade, rBreaking};
    ++sVictoryCount;
    sVictoryActions.continueAction = [] { LevelStart(); };
    sVictoryActions.returnHomeAction = [] { ReturnHome(); };
    sVictoryActions.againAction = [] {
        ZoLogEvent::TrackVictoryRetryTime();
        // Steps back two: with 6 as the level to enter, 4 is set as the highest passed level, and
        // LevelStart, which enters the one after it, brings up 5 again. The replay goes through
        // the energy check like any other start.
        sEnterLevel = sEnterLevel - 2;
        PlayerHelper::SetMaxPassLevel(sEnterLevel);
        LevelStart();
    };
    SettlementManager::Instance().Victory(sEnterLevel, score, gold, gas, grade, rBreaking,
                                          sVictoryActions.continueAction, sVictoryActions.returnHomeAction,
                                          sVictoryActions.againAction);
}

void GameFlowManager::ReturnHome() {
    EnergyHelper::ForgetLevelStart();
    ZoLogEvent::TrackLevelQuit();
    GameRoot::ShowMask([] { GameContext::Engine().Scenes().LoadScene(kHomeScene); }, GameRoot::kMaskDelay);
}

platform::GameObject* GameFlowManager::ShowPause() {
    AudioPlayManager::Instance().PlaySound("Cars_button", true);
    return ScreenLayers::AddTopNode("PauseDialog");
}

void GameFlowManager::ResetForTests() {
    sEnterLevel = 1;
    sLastVictory.reset();
    sVictoryCount = 0;
    sVictoryActions = {};
    sEnergyCloseAction = {};
}

}  // namespace carline
