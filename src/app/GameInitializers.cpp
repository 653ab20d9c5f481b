/*
 * Builds the ordered list of start-up steps and runs them one after another until one throws. The
 * list order matters: tables load before the constants, and the time callback is registered before
 * the clock is allowed to run. A table error becomes a StartupError, which the runner logs, shows
 * on the loading page and reports as false, leaving the later steps unrun.
 */
#include "app/GameInitializers.h"

#include <exception>

#include "app/ConfigManager.h"
#include "app/Constant.h"
#include "app/GameContext.h"
#include "app/GameEvent.h"
#include "app/GlobalManager.h"
#include "app/LoadingPage.h"
#include "app/StorageManager.h"
#include "app/TimeManager.h"
#include "economy/ItemManager.h"
#include "economy/ShopManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/AdManager.h"
#include "services/DeviceSdk.h"
#include "ui_toolkit/EffectManager.h"

namespace carline {

namespace frame_stubs {

namespace {
void Note(const char* what) {
    // With no engine there is no log to write to, and the note is dropped.
    if (platform::Engine* engine = GameContext::TryEngine())
        engine->GetLog().Infof("start-up: {} (not built yet)", what);
}
}  // namespace

void ZoLogEventInit() {
    Note("ZoLogEvent.Init");
}
void TrackEnterGamePlay() {
    Note("ZoLogEvent.TrackEnterGamePlay");
}
void TrackVictoryRetryTime() {
    Note("ZoLogEvent.TrackVictoryRetryTime");
}
void ShopManagerInit() {
    Note("ShopManager.Init");
}

}  // namespace frame_stubs

namespace {

// The game cannot run without its items and constants.
void StopOnRequiredTableError() {
    if (std::optional<std::string> error = ConfigManager::Instance().RequiredTableError())
        throw StartupError(*error);
}

}  // namespace

std::vector<std::function<void()>> BuildInitFunctions() {
    return {
        [] { DeviceSdk::InitializeAll(); },
        [] {
            ConfigManager::Instance().Init();
            // Asked here and again after the constants, so an error that only shows up in the
            // second step also stops the start.
            StopOnRequiredTableError();
        },
        [] {
            Constant::Instance().Init();
            StopOnRequiredTableError();
        },
        [] { frame_stubs::ZoLogEventInit(); },
        [] { AdManager::Instance().Init(); },
        [] { StorageManager::Instance().Init(); },
        [] { ItemManager::Instance().Init(); },
        [] {
            TimeManager::Instance().Init();
            // Ticks do nothing until the later Run step, so the first working tick already finds
            // this callback and can announce a new day at launch.
            TimeManager::Instance().RegisterDateChangeCallBack(
                [] { GameEvent::Instance().NotifyEvent(GameEventName::RefreshNewDay); });
        },
        [] { GlobalManager::Instance().Init(); },
        [] { frame_stubs::ShopManagerInit(); },
        [] { TimeManager::Instance().Run(); },
        [] { EffectManager::Instance().Init(); },
    };
}

bool RunInitFunctions(const std::vector<std::function<void()>>& steps, platform::Log& log) {
    for (size_t i = 0; i < steps.size(); ++i) {
        // Calling an empty function would throw, so it is skipped, though it still counts in the
        // step number.
        if (!steps[i]) continue;
        try {
            steps[i]();
        } catch (const std::exception& error) {
            // Steps are numbered from 1: a throw at index 2 is logged as step 3, the constants.
            log.Errorf("start-up stopped at step {}: {}", i + 1, error.what());
            LoadingPage::ShowStartupError(error.what());
            return false;
        }
    }
    return true;
}

}  // namespace carline
