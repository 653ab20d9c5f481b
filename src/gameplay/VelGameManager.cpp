/*
 * Runs the managers one after another, with the level manager last in start-up and tick.
 * EnterLevel() follows all the Init() calls, so the level is entered with screenshots, fuel, guide
 * and input already set up. Destroy() calls only the fuel and level managers.
 */
#include "gameplay/VelGameManager.h"

#include "gameplay/GasManager.h"
#include "gameplay/GuideManager.h"
#include "gameplay/InputManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/ScreenshotManager.h"

namespace carline {

void VelGameManager::Init() {
    ScreenshotManager::Instance().Init();
    GasManager::Instance().Init();
    GuideManager::Instance().Init();
    InputManager::Instance().Init();
    LevelManager::Instance().Init();
    LevelManager::Instance().EnterLevel();
}

void VelGameManager::Update(float fTick) {
    GasManager::Instance().Update(fTick);
    GuideManager::Instance().Update(fTick);
    InputManager::Instance().Update(fTick);
    LevelManager::Instance().Update(fTick);
}

void VelGameManager::Destroy() {
    GasManager::Instance().Destroy();
    LevelManager::Instance().Destroy();
}

}  // namespace carline
