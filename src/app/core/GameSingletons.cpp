#include "app/core/GameSingletons.h"

#include "app/clock/TimeManager.h"
#include "app/core/GameEvent.h"
#include "app/data/ConfigManager.h"
#include "app/data/Constant.h"
#include "app/flow/GameFlowManager.h"
#include "app/flow/GameRoot.h"
#include "app/flow/GlobalManager.h"
#include "app/save/StorageManager.h"
#include "economy/ItemManager.h"
#include "economy/ShopManager.h"
#include "economy/SkinManager.h"
#include "gameplay/GameGlobal.h"
#include "gameplay/GasManager.h"
#include "gameplay/GuideManager.h"
#include "gameplay/InputManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/ObjectPoolManager.h"
#include "gameplay/RecordManager.h"
#include "gameplay/ScreenshotManager.h"
#include "gameplay/TimerManager.h"
#include "gameplay/UEffectManager.h"
#include "gameplay/VelGameManager.h"
#include "level_ui/SettlementManager.h"
#include "services/AdManager.h"
#include "services/AudioPlayManager.h"
#include "ui_toolkit/EffectManager.h"
#include "ui_toolkit/ToastCpt.h"

namespace carline {

void ResetGameSingletons() {
    ConfigManager::ResetInstance();
    Constant::ResetInstance();
    TimerManager::ResetInstance();
    ObjectPoolManager::ResetInstance();
    UEffectManager::ResetInstance();
    LevelManager::ResetInstance();
    VelGameManager::ResetInstance();
    GasManager::ResetInstance();
    GuideManager::ResetInstance();
    InputManager::ResetInstance();
    RecordManager::ResetInstance();
    ScreenshotManager::ResetInstance();
    SettlementManager::ResetInstance();
    ItemManager::ResetInstance();
    SkinManager::ResetInstance();
    ShopManager::ResetInstance();
    GlobalManager::ResetInstance();
    TimeManager::ResetInstance();
    AudioPlayManager::ResetInstance();
    AdManager::ResetInstance();
    GameFlowManager::ResetForTests();
    GameRoot::ResetForTests();
    ToastCpt::ResetForTests();
    EffectManager::ResetInstance();
    GameEvent::ResetInstance();
    StorageManager::ResetInstance();
    GameGlobal::ResetRuntimeValues();
}

}  // namespace carline
