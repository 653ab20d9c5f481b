#pragma once

#include <string>

#include "platform/core/Component.h"

namespace carline {

class UCar;

// The level's heads-up display. Interim: no layout yet; it keeps what it
// would show (level, coins, keys, fuel gauge, reset button, mask, dialog
// flags) so the level flow and the automation can read it, and logs the
// calls it cannot show.
class UIHud : public platform::Component {
  public:
    static UIHud* Instance() { return m_instance; }

    void Awake() override;
    void OnDestroy() override;

    void Init(int level, int coin, int key);
    void SetCoin(int coin) { mCoin = coin; }
    void SetKey(int key) { mKey = key; }
    void ShowBtnReset() { mBtnResetShown = true; }
    void HideBtnReset() { mBtnResetShown = false; }
    void OpenMask() { mMaskOpen = true; }
    bool IsShowBuyGasDialog() const { return mBuyGasDialogShown; }
    void ShowBuyGasDialog() { mBuyGasDialogShown = true; }
    void HideBuyGasDialog() { mBuyGasDialogShown = false; }
    void ShowBuyGasDialogFinger() { mBuyGasFingerShown = true; }
    void HideBuyGasDialogFinger() { mBuyGasFingerShown = false; }
    void ShowGasTime() { mGasTimeShown = true; }
    void HideGasTime() { mGasTimeShown = false; }
    void SetGasTextTime(const std::string& text) { mGasTimeText = text; }
    void SetGasImageFillAmount(float fraction) { mGasFill = fraction; }
    void GasProgressFlicker() { ++mGasFlickerCount; }
    // The reset button: every car back to its start with its line cleared,
    // and a fresh attempt. Reset() does the same for other callers.
    void OnClickBtnReset();
    void Reset() { OnClickBtnReset(); }
    void SuccessfulUseHelicopter(UCar* car);
    void CancelUseHelicopter() {}

    int mLevel = 0;
    int mCoin = 0;
    int mKey = 0;
    bool mBtnResetShown = false;
    bool mMaskOpen = false;
    bool mBuyGasDialogShown = false;
    bool mBuyGasFingerShown = false;
    bool mGasTimeShown = false;
    std::string mGasTimeText;
    float mGasFill = 1.f;
    int mGasFlickerCount = 0;

  private:
    static inline UIHud* m_instance = nullptr;
    bool mRegistered = false;
};

}  // namespace carline
