/*
 * Connects the lower areas of the game to the flow classes and managers that carry out their
 * requests. InstallGameHooks hands over small callbacks that look up their target only when they
 * run, so those areas need not know the classes above them. A request made before this has run
 * does not reach the targets set here.
 */
#include "app/flow/GameHooks.h"

#include <functional>
#include <string>
#include <utility>

#include "app/core/ButtonFeedback.h"
#include "app/core/FrameUpdates.h"
#include "app/core/ScreenLayers.h"
#include "app/flow/GameFlowManager.h"
#include "app/flow/GameRoot.h"
#include "app/flow/GlobalManager.h"
#include "economy/EconomyFrame.h"
#include "economy/HomeFlow.h"
#include "economy/InfiniteFuel.h"
#include "gameplay/ETRecordBreaking.h"
#include "gameplay/GasManager.h"
#include "gameplay/LevelHandover.h"
#include "gameplay/RecordManager.h"
#include "level_ui/LevelFlow.h"
#include "services/AudioPlayManager.h"
#include "ui_toolkit/ButtonAniCpt.h"

namespace carline {

void InstallGameHooks() {
    // ScreenLayers stores a plain function pointer, so this lambda must not capture anything.
    ScreenLayers::Install([](const std::string& name, bool topLayer) {
        return topLayer ? GameRoot::AddTopNode(name) : GameRoot::AddBottomNode(name);
    });
    // The clock ticks through the global manager's per-frame callbacks.
    FrameUpdates::Install({[](std::function<void()> callback) {
                               return GlobalManager::Instance().RegisterUpdate(std::move(callback));
                           },
                           [](int id) {
                               // A callback may be removed after the global manager has gone.
                               // TryInstance then gives null and the removal does nothing.
                               if (GlobalManager* global = GlobalManager::TryInstance())
                                   global->RemoveUpdateEvent(id);
                           }});
    ButtonFeedback::InstallClickSound(
        [](const char* sound) { AudioPlayManager::Instance().PlaySound(sound, true); });
    ButtonAniCpt::InstallPressFeedback();
    // Unlimited fuel obtained anywhere (shop, chests, rewards) lands in the fuel manager.
    InfiniteFuel::Install([](int seconds) { GasManager::Instance().ObtainInfiniteTiming(seconds); });
    // The three callbacks open a dialog, show a tip and request a rewarded video, in that order.
    EconomyFrame::Install(
        [](const std::string& name) { return GameRoot::AddTopNode(name); },
        [](const std::string& text) { GameRoot::ShowTip(text); },
        [](const std::string& placement, std::function<void()> success, std::function<void()> fail) {
            GlobalManager::Instance().ShowRewardVideo(placement, std::move(success), std::move(fail));
        });
    HomeFlow::Install({[] { GameFlowManager::PlayMainMusic(); }, [] { GameFlowManager::LevelStart(); }});
    HomeFlow::InstallRecordReader([] { return RecordManager::Instance().ReadLevelRecord(); });
    LevelHandover::Install(
        {[] { return GameFlowManager::EnterLevel(); },
         [](int gold, int key, int score, const std::string& gas, int grade, ETRecordBreaking rBreaking) {
             GameFlowManager::LevelVictory(gold, key, score, gas, grade, rBreaking);
         }});
    // The callbacks are matched by position. LevelStart, ReturnHome and LevelResume have the same
    // shape, so swapping two of them would still compile but run the wrong step.
    LevelFlow::Install(
        {[] { return GameFlowManager::EnterLevel(); }, [] { GameFlowManager::LevelStart(); },
         [] { GameFlowManager::ReturnHome(); }, [] { GameFlowManager::LevelResume(); },
         [](std::function<void()> retry) { return GameFlowManager::EnergyForStart(std::move(retry)); }});
}

}  // namespace carline
