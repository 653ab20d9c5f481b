/*
 * Builds the ordered list of start-up steps and can run it in one go. RunInitFunctions walks the
 * list and turns a thrown exception into a log line, the error screen and a false result. The
 * table steps throw StartupError themselves, so a broken table stops the walk before a later step
 * uses it.
 */
#include "flow/GameInitializers.h"

#include <exception>

#include "economy/items/ItemManager.h"
#include "economy/shop/ShopManager.h"
#include "flow/GlobalManager.h"
#include "flow/LoadingPage.h"
#include "foundation/clock/TimeManager.h"
#include "foundation/core/GameEvent.h"
#include "foundation/data/ConfigManager.h"
#include "foundation/data/Constant.h"
#include "foundation/save/StorageManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/AdManager.h"
#include "services/DeviceSdk.h"
#include "services/ZoLogEvent.h"
#include "ui_toolkit/EffectManager.h"

namespace carline {

namespace {

// The game cannot run without its items and constants.
void StopOnRequiredTableError() {
    // An empty optional means the tables are fine and the step returns normally.
    if (std::optional<std::string> error = ConfigManager::Instance().RequiredTableError())
        throw StartupError(*error);
}

}  // namespace

std::vector<std::function<void()>> BuildInitFunctions() {
    return {
        [] { DeviceSdk::InitializeAll(); },
        [] {
            ConfigManager::Instance().Init();
            StopOnRequiredTableError();
        },
        [] {
            Constant::Instance().Init();
            StopOnRequiredTableError();
        },
        [] { ZoLogEvent::Init(); },
        [] { AdManager::Instance().Init(); },
        [] { StorageManager::Instance().Init(); },
        [] { ItemManager::Instance().Init(); },
        [] {
            TimeManager::Instance().Init();
            // Run comes three steps later, after GlobalManager's Init has added its RefreshNewDay
            // listener.
            TimeManager::Instance().RegisterDateChangeCallBack(
                [] { GameEvent::Instance().NotifyEvent(GameEventName::RefreshNewDay); });
        },
        [] { GlobalManager::Instance().Init(); },
        [] { ShopManager::Instance().Init(); },
        [] { TimeManager::Instance().Run(); },
        [] { EffectManager::Instance().Init(); },
    };
}

bool RunInitFunctions(const std::vector<std::function<void()>>& steps, platform::Log& log) {
    for (size_t i = 0; i < steps.size(); ++i) {
        // Calling an empty function would throw std::bad_function_call and be taken for a failed
        // step.
        if (!steps[i]) continue;
        try {
            steps[i]();
        } catch (const std::exception& error) {
            // Counted from 1: a throw at index 1, the tables, is logged as step 2. Steps already
            // run are not undone.
            log.Errorf("start-up: stopped at step {}: {}", i + 1, error.what());
            LoadingPage::ShowStartupError(error.what());
            return false;
        }
    }
    return true;
}

}  // namespace carline
