/*
 * Fills in the callbacks through which lower layers reach the flow, the sound, the fuel and the
 * dialogs. The lambdas capture nothing and look up their singleton or static method when they are
 * called, so the hooks hold no pointer to a manager that could go stale. A request travels from
 * the lower layer through its installed function to the class named here, and a result goes back
 * the same way.
 */
#include "flow/GameHooks.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "economy/home/HomeFlow.h"
#include "economy/items/EconomyFrame.h"
#include "economy/items/InfiniteFuel.h"
#include "flow/GameFlowManager.h"
#include "flow/GameRoot.h"
#include "flow/GlobalManager.h"
#include "foundation/core/ButtonFeedback.h"
#include "foundation/core/FrameUpdates.h"
#include "foundation/core/ScreenLayers.h"
#include "gameplay/fuel/GasManager.h"
#include "gameplay/level/ETRecordBreaking.h"
#include "gameplay/level/LevelHandover.h"
#include "gameplay/level/RecordManager.h"
#include "level_ui/LevelFlow.h"
#include "services/AudioPlayManager.h"
#include "ui_toolkit/ButtonAniCpt.h"
#include "ui_toolkit/ToastCpt.h"

namespace carline {

void InstallGameHooks() {
    ScreenLayers::Install([](const std::string& name, bool topLayer) {
        // One function serves both layers: true for topLayer puts the node among the dialogs,
        // false on the screen layer below.
        return topLayer ? GameRoot::AddTopNode(name) : GameRoot::AddBottomNode(name);
    });
    ScreenLayers::InstallToast([](const std::string& content, const std::vector<std::string>& params) {
        return ToastCpt::Show(content, params) != nullptr;
    });
    // The clock ticks through the global manager's per-frame callbacks.
    FrameUpdates::Install({[](std::function<void()> callback) {
                               // The id returned here is what the second function takes to remove
                               // the callback again.
                               return GlobalManager::Instance().RegisterUpdate(std::move(callback));
                           },
                           [](int id) {
                               // Uses TryInstance, unlike the registration, because a callback may
                               // be removed when there is no global manager; the removal is then
                               // skipped.
                               if (GlobalManager* global = GlobalManager::TryInstance())
                                   global->RemoveUpdateEvent(id);
                           }});
    ButtonFeedback::InstallClickSound(
        [](const char* sound) { AudioPlayManager::Instance().PlaySound(sound, true); });
    ButtonAniCpt::InstallPressFeedback();
    // Unlimited fuel obtained anywhere (shop, chests, rewards) lands in the fuel manager.
    InfiniteFuel::Install([](int seconds) { GasManager::Instance().ObtainInfiniteTiming(seconds); });
    EconomyFrame::Install(
        [](const std::string& placement, std::function<void()> success, std::function<void()> fail) {
            GlobalManager::Instance().ShowRewardVideo(placement, std::move(success), std::move(fail));
        });
    HomeFlow::Install({[] { GameFlowManager::PlayMainMusic(); }, [] { GameFlowManager::LevelStart(); }});
    HomeFlow::InstallRecordReader([] { return RecordManager::Instance().ReadLevelRecord(); });
    LevelHandover::Install(
        {[] { return GameFlowManager::EnterLevel(); },
         [](int gold, int key, int score, const std::string& gas, int grade, ETRecordBreaking rBreaking) {
             // playAds is not part of the handover, so it takes its default of true.
             GameFlowManager::LevelVictory(gold, key, score, gas, grade, rBreaking);
         }});
    // The functions are matched by position: level number, start, home, resume, energy check.
    // Start, home and resume share one signature, so swapping them would still compile.
    LevelFlow::Install(
        {[] { return GameFlowManager::EnterLevel(); }, [] { GameFlowManager::LevelStart(); },
         [] { GameFlowManager::ReturnHome(); }, [] { GameFlowManager::LevelResume(); },
         [](std::function<void()> retry) { return GameFlowManager::EnergyForStart(std::move(retry)); }});
}

}  // namespace carline
