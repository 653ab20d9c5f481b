/*
 * Puts the game's shared state back to its starting point in one call, so that one run leaves
 * nothing behind for the next in the classes it lists. A new singleton that holds game state has
 * to be added to the list by hand. TimeManager, ConfigManager and StorageManager are not reset
 * here.
 */
#include "app/GameSingletons.h"

#include "app/GameFlowManager.h"
#include "app/GlobalManager.h"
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
#include "services/AudioPlayManager.h"

namespace carline {

void ResetGameSingletons() {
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
    ItemManager::ResetInstance();
    SkinManager::ResetInstance();
    ShopManager::ResetInstance();
    GlobalManager::ResetInstance();
    AudioPlayManager::ResetInstance();
    // This class keeps its state in static members, so they are set back one by one: level 1, no
    // last victory, count 0.
    GameFlowManager::ResetForTests();
    GameGlobal::ResetRuntimeValues();
}

}  // namespace carline
