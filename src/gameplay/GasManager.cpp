/*
 * Keeps the level's fuel as a drawable length and mirrors it on the HUD's gauge. Init empties the
 * tank, EnterLevelSetGas then sizes and fills it, and ConsumeGas, AddGas and BuyGas move the level
 * up and down. While mInfiniteActive is set, consuming and refunding do nothing. The HUD is looked
 * up on each use and may be absent; the fuel count goes on without it.
 */
#include "gameplay/GasManager.h"

#include "app/GameContext.h"
#include "gameplay/GameGlobal.h"
#include "gameplay/InputManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/UCar.h"
#include "gameplay/ULine.h"
#include "level_ui/UIHud.h"
#include "platform/core/Engine.h"

namespace carline {

void GasManager::Init() {
    ActiveInfiniteTiming();
    InitGas();
}

void GasManager::Destroy() {
    FrozenInfiniteTiming();
}

void GasManager::Update(float fTick) {
    UpdateInfiniteTiming(fTick);
}

// The tank is the guide length times a ratio picked by level: levels up to and including GasLevel
// use GasRatio1, later ones GasRatio2. With a ratio of 1.5 and a guide of 40 the tank holds 60.
void GasManager::EnterLevelSetGas(int level) {
    const float ratio = level > GameGlobal::GasLevel ? GameGlobal::GasRatio2 : GameGlobal::GasRatio1;
    const float guide = LevelManager::Instance().GetMapGuidePathsLength();
    mTipsLength = guide;
    mTotalLength = mCurrentLength = ratio * guide;
    mIsBuyGas = false;
    mExtraLength = 0.f;
    mGasIsEmpty = 0;
    mFlickered = false;
    if (!mInfiniteActive) {
        if (auto* hud = UIHud::Instance()) hud->HideGasTime();
        SetFill(1.f);
    }
}

void GasManager::SetFill(float fraction) {
    if (auto* hud = UIHud::Instance()) hud->SetGasImageFillAmount(fraction);
}

void GasManager::ConsumeGas(float L) {
    if (mInfiniteActive || !InputManager::Instance().CheckCanCanOperation()) return;
    const float a = mCurrentLength;
    // An empty tank returns here, so the block for running dry is entered once per emptying and
    // not on each further segment.
    if (a <= 0.f) return;
    mCurrentLength = a - L;
    auto* hud = UIHud::Instance();
    if (mCurrentLength <= 0.f) {
        mCurrentLength = 0.f;
        // Counts how often the tank ran dry in this level. The first time offers the dialog, later
        // times the finger version, and both only while an unlocked line is being drawn and
        // IsBuyGas() is false.
        const int before = mGasIsEmpty++;
        UCar* car = InputManager::Instance().SelectCar();
        ULine* line = car ? car->Line() : nullptr;
        const bool drawing = line && !line->IsLock();
        if (!mIsBuyGas && drawing && hud) {
            if (before == 0)
                hud->ShowBuyGasDialog();
            else
                hud->ShowBuyGasDialogFinger();
        }
    }
    // A tank of zero (no guide file) reads as empty rather than as NaN.
    const float r = mTotalLength > 0.f ? mCurrentLength / mTotalLength : 0.f;
    if (r <= 0.2f) {
        // The flag makes the gauge flicker once per drop: going from 25 to 15 of 100 triggers it,
        // going on to 10 does not.
        if (!mFlickered && hud) hud->GasProgressFlicker();
        mFlickered = true;
    } else {
        mFlickered = false;
    }
    SetFill(r);
}

void GasManager::AddGas(float L) {
    if (mInfiniteActive) return;
    mCurrentLength += L;
    // Bought fuel raises the ceiling for refunds, so clearing a line can give back more than the
    // plain tank holds.
    const float cap = mExtraLength > 0.f ? mTotalLength + mExtraLength : mTotalLength;
    if (mCurrentLength > cap) mCurrentLength = cap;
    const float r = mTotalLength > 0.f ? mCurrentLength / mTotalLength : 0.f;
    if (r >= 0.2f) mFlickered = false;
    SetFill(r);
}

// Sets the level instead of adding to what is left. With a tank of 100 and number 0.5 it becomes
// 150, and the fill is passed as 1.5.
void GasManager::BuyGas(float number) {
    const float extra = mTotalLength * number;
    mCurrentLength = mTotalLength + extra;
    mExtraLength = extra;
    mFlickered = false;
    SetFill(number + 1.f);
}

void GasManager::ObtainInfiniteTiming(int time) {
    GameContext::Engine().GetLog().Warningf("GasManager: {} s of unlimited fuel not granted (interim)", time);
}

void GasManager::ActiveInfiniteTiming() {
    // Interim: stored periods of unlimited fuel are not read yet, so every
    // level runs on its tank.
    mInfiniteActive = false;
    mInfiniteTime = 0.f;
    mFtick = 0.f;
    _ActiveInfiniteTiming(false);
}

void GasManager::_ActiveInfiniteTiming(bool b) {
    mInfiniteActive = b;
    if (!b) return;
    mFtick = 1.f;
    if (auto* hud = UIHud::Instance()) {
        hud->ShowGasTime();
        hud->SetGasImageFillAmount(1.f);
    }
}

void GasManager::UpdateInfiniteTiming(float fTick) {
    if (!mInfiniteActive || mInfiniteTime <= 0.f) return;
    mInfiniteTime -= fTick;
    if (mInfiniteTime <= 0.f) {
        mInfiniteTime = 0.f;
        mFtick = 0.f;
    }
}

void GasManager::FrozenInfiniteTiming() {
    mInfiniteActive = false;
    mInfiniteTime = 0.f;
    mFtick = 0.f;
}

}  // namespace carline
