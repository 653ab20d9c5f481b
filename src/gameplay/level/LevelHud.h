#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace platform {
class Object;
}  // namespace platform

namespace carline {

class UCar;

// What the level's rules, tutorials and helicopter booster ask of the
// heads-up display: counters, the reset button, whether the buy-fuel offer
// is open and its finger, the tutorial finger and its demonstration line, the fingers on the
// cars a helicopter can lift. The HUD implements
// it and installs itself while it lives, so the gameplay code never depends
// on the layer above it. Current() is null without a HUD and never dangles.
class LevelHud {
  public:
    virtual ~LevelHud() = default;

    // The HUD of the running level; null outside a level.
    static LevelHud* Current();
    // Forgets the installed HUD (between tests).
    static void ResetInstalled();

    virtual void Init(int level, int coin, int key) = 0;
    virtual void SetCoin(int coin) = 0;
    virtual void SetKey(int key) = 0;
    virtual void ShowBtnReset() = 0;
    virtual void HideBtnReset() = 0;
    virtual void OpenMask() = 0;

    virtual bool IsShowBuyGasDialog() const = 0;
    virtual void HideBuyGasDialogFinger() = 0;

    // Builds the layout now if it is not there yet.
    virtual void PrepareLayout() = 0;

    virtual void InitGuide() = 0;
    virtual void ShowGuideObj() = 0;
    virtual void HideGuideObj() = 0;
    virtual void PlayGuideAnim(const std::string& animName, bool loop,
                               std::function<void()> completeAcion) = 0;
    virtual void StopGuideAnim() = 0;
    // Points of the guide space (the HUD's `GuideRoot`).
    virtual glm::vec2 WorldToGuidePoint(const glm::vec3& world) = 0;
    virtual void SetGuideFingerPosition(glm::vec2 point) = 0;
    virtual void SetGuideFingerMove(const glm::vec3& startPoint, const glm::vec3& endPoint, float time,
                                    std::function<void()> completeAction) = 0;
    virtual void StopGuideFingerMoveLine() = 0;
    virtual void SetGuideFingerOnResetButton() = 0;

    virtual void ShowHelicopterFinger(UCar* car) = 0;
    virtual void HideAllHelicopterFinger() = 0;
    virtual bool IsHideAllHelicopterFinger() const = 0;
    virtual void SuccessfulUseHelicopter(UCar* car) = 0;
    virtual void CancelUseHelicopter() = 0;

  protected:
    // The HUD component `owner` becomes the level's HUD until it is freed
    // or calls Uninstall.
    static void Install(LevelHud& hud, const platform::Object& owner);
    static void Uninstall(const LevelHud& hud);
};

}  // namespace carline
