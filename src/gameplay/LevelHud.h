#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace carline {

class UCar;

// What the level's tutorials and its helicopter booster ask of the heads-up
// display: the tutorial finger and its demonstration line, the fingers on the
// booster buttons and the fingers marking the cars a helicopter can lift.
// The HUD implements it and makes itself current while it exists, so the
// gameplay code never depends on the interface above it.
class LevelHud {
  public:
    // The HUD of the running level; null outside a level.
    static LevelHud* Current() { return sCurrent; }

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

    virtual void ClearSetTips() = 0;
    virtual void ShowGuideFingerToTipsBtn() = 0;
    virtual void HideGuideFingerToTipsBtn() = 0;
    virtual void ClearSetHelicopter() = 0;
    virtual void ShowGuideFingerToHelicopterBtn() = 0;
    virtual void HideGuideFingerToHelicopterBtn() = 0;

    virtual void ShowHelicopterFinger(UCar* car) = 0;
    virtual void HideAllHelicopterFinger() = 0;
    virtual bool IsHideAllHelicopterFinger() const = 0;

    virtual ~LevelHud() = default;

  protected:
    static void SetCurrent(LevelHud* hud) { sCurrent = hud; }

  private:
    static inline LevelHud* sCurrent = nullptr;
};

}  // namespace carline
