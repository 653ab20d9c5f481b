#include "level_ui/UIHud.h"

#include "app/GameContext.h"
#include "gameplay/LevelManager.h"
#include "gameplay/UCar.h"
#include "gameplay/ULine.h"
#include "platform/core/Engine.h"
#include "services/AudioPlayManager.h"

namespace carline {

void UIHud::Awake() {
    if (m_instance) {
        GetEngine().GetLog().Error("UIHud Instance != null!!!");
        return;
    }
    m_instance = this;
    mRegistered = true;
}

void UIHud::OnDestroy() {
    if (mRegistered && m_instance == this) m_instance = nullptr;
    mRegistered = false;
}

void UIHud::Init(int level, int coin, int key) {
    mLevel = level;
    mCoin = coin;
    mKey = key;
    mBtnResetShown = false;
    mMaskOpen = false;
    mBuyGasDialogShown = false;
    mBuyGasFingerShown = false;
}

void UIHud::OnClickBtnReset() {
    AudioPlayManager::Instance().PlaySound("Cars_button", true);
    LevelManager& level = LevelManager::Instance();
    for (UCar* car : level.Cars()) {
        car->RegressionStartPoint(false);
        if (ULine* line = car->Line()) line->ClearDraw();
    }
    level.Reset();
    level.AddRetryTime();
    level.AddResetTimeNumber();
}

void UIHud::SuccessfulUseHelicopter(UCar* /*car*/) {
    GetEngine().GetLog().Warning("UIHud: the helicopter is not built yet (interim)");
}

}  // namespace carline
