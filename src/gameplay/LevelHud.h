#pragma once

#include <memory>
#include <string>

namespace platform {
class Object;
struct ObjectToken;
}  // namespace platform

namespace carline {

class UCar;

// What the level's rules show on the level's HUD: counters, the fuel gauge,
// the reset button, the helicopter and buy-fuel prompts. The HUD screen
// implements it and installs itself while it lives; the gameplay reaches it
// only through Instance(), which is null without a HUD and never dangles.
class LevelHud {
  public:
    virtual ~LevelHud() = default;

    virtual void Init(int level, int coin, int key) = 0;
    virtual void SetCoin(int coin) = 0;
    virtual void SetKey(int key) = 0;
    virtual void ShowBtnReset() = 0;
    virtual void HideBtnReset() = 0;
    virtual void OpenMask() = 0;

    virtual void ShowGasTime() = 0;
    virtual void HideGasTime() = 0;
    virtual void SetGasImageFillAmount(float f) = 0;
    virtual void SetGasTextTime(const std::string& text) = 0;
    virtual void GasProgressFlicker() = 0;

    virtual void ShowBuyGasDialog() = 0;
    virtual bool IsShowBuyGasDialog() const = 0;
    virtual void ShowBuyGasDialogFinger() = 0;
    virtual void HideBuyGasDialogFinger() = 0;

    virtual void SuccessfulUseHelicopter(UCar* car) = 0;
    virtual void CancelUseHelicopter() = 0;

    // The HUD of the running level, or null.
    static LevelHud* Instance();
    // Forgets the installed HUD (between tests).
    static void ResetInstalled();

  protected:
    // The HUD component `owner` becomes the level's HUD until it is freed
    // or calls Uninstall.
    static void Install(LevelHud& hud, const platform::Object& owner);
    static void Uninstall(const LevelHud& hud);
};

}  // namespace carline
