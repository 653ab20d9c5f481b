#include "gameplay/GameManager.h"

#include "gameplay/ObjectPoolManager.h"
#include "gameplay/TimerManager.h"
#include "gameplay/UEffectManager.h"
#include "gameplay/VelGameManager.h"
#include "platform/core/Engine.h"

namespace carline {

void GameManager::Awake() {
    if (!Claim(*this)) {
        GetEngine().GetLog().Error("level: a second game manager was made; the first one stays");
        return;
    }
    mRegistered = true;
}

void GameManager::Start() {
    if (mRegistered) VelGameManager::Instance().Init();
}

void GameManager::Update(float dt) {
    if (!mRegistered) return;
    VelGameManager::Instance().Update(dt);
    TimerManager::Instance().Update(dt);
}

void GameManager::OnDestroy() {
    if (!mRegistered) return;
    VelGameManager::Instance().Destroy();
    TimerManager::Instance().Destroy();
    UEffectManager::Instance().Destroy();
    ObjectPoolManager::Instance().Destroy();
    Release(*this);
    mRegistered = false;
}

}  // namespace carline
