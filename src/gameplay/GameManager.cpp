/*
 * Drives the level session from the scene's callbacks; only the instance that wins the claim sets
 * mRegistered, and the others skip every later step.
 */
#include "gameplay/GameManager.h"

#include "gameplay/LevelSession.h"
#include "platform/core/Engine.h"

namespace carline {

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Awake() {
    if (!Claim(*this)) {
        GetEngine().GetLog().Error("level: a second game manager was made; the first one stays");
        return;
    }
    mRegistered = true;
    mSession = LevelSession::Open();
}

void GameManager::Start() {
    if (mRegistered) mSession->Start();
}

void GameManager::Update(float dt) {
    if (mRegistered) mSession->Update(dt);
}

void GameManager::OnDestroy() {
    if (!mRegistered) return;
    // End needs the session before Close takes ownership of it and parks it.
    mSession->End();
    LevelSession::Close(std::move(mSession));
    Release(*this);
    mRegistered = false;
}

}  // namespace carline
