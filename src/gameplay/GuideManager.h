#pragma once

#include <string>

#include <glm/glm.hpp>

#include "app/save/PrefKeys.h"
#include "platform/core/Ref.h"

namespace carline {

class LevelHud;
class UCar;

// What the tutorial finger is pointing at right now.
enum class EGuideClick { e_none, e_car, e_reset_button };

// The in-level tutorial prompts, shown with the HUD's animated finger: on the
// first maps it demonstrates drawing a path from the car to its target, on
// early maps it points at a car to send back or at the reset button after a
// crash, and once per installation it points at the tips button and at the
// helicopter button on the maps that introduce them. The two booster prompts
// are remembered as done in the preference store.
class GuideManager {
  public:
    // The live level session's (LevelSession.cpp defines it).
    static GuideManager& Instance();
    // Gives the session a fresh one, as a restarted game would have.
    static void ResetInstance();
    static constexpr std::string_view kPromptPropGuideKey = PrefKeys::kPromptPropGuide;
    static constexpr std::string_view kHelicopterPropGuidanceKey = PrefKeys::kHelicopterPropGuidance;
    static constexpr float kDrawLineSeconds = 2.f;
    // The excavator's demonstration is a swipe this far to the right, in the
    // HUD's guide space.
    static constexpr float kSwipeLength = 500.f;

    GuideManager() = default;

    void Init();
    void Update(float fTick);

    void ShowGuideDrawLine(int level);
    void HideGuideDrawLine();
    void PromptAgainShowGuideDrawLine();
    void PlayDrawLine();
    void _PlayDrawLineStart();
    void _PlayDrawLineEnd();

    void ShowClickReset(UCar* car);
    void ShowClickResetBtn();
    void HideClickReset();

    void PromptPropGuide(int level);
    void EndPromptPropGuide();
    void HelicopterPropGuidance(int level);
    void EndHelicopterPropGuidance();

    bool OpenPromptPropGuide() const { return mOpenPromptPropGuide; }
    bool OpenHelicopterPropGuidance() const { return mOpenHelicopterPropGuidance; }
    bool IsShowGuideDrawLine() const { return mIsShowGDL; }
    bool IsShowGuideClick() const { return mIsShowGDClick; }
    EGuideClick ClickTarget() const { return mIsShowGDClick ? mClickTarget : EGuideClick::e_none; }
    int Level() const { return mLevel; }
    const glm::vec3& StartPoint() const { return mStartPoint; }
    const glm::vec3& EndPoint() const { return mEndPoint; }

    int mLevel = 0;
    bool mIsShowGDL = false;
    glm::vec3 mStartPoint{0.f};
    glm::vec3 mEndPoint{0.f};
    bool mIsShowGDClick = false;
    bool mOpenPromptPropGuide = false;
    bool mOpenHelicopterPropGuidance = false;

  private:
    // The demonstration's two points in the HUD's guide space, from the
    // world points taken at level entry.
    void PlaceDemo(LevelHud& hud);
    // Shows the finger and starts the demonstration loop from its first step.
    void StartDrawLine();
    // Stops the demonstration loop where it is (the finger stays).
    void StopDrawLine();
    bool DemoWantsAgain() const;
    // A step of the loop that was scheduled by an earlier run does nothing.
    bool IsCurrentRun(unsigned run) const { return mIsShowGDL && run == mDemoRun; }

    EGuideClick mClickTarget = EGuideClick::e_none;
    glm::vec3 mStartWorld{0.f}, mEndWorld{0.f};
    bool mSwipe = false;
    bool mHasDemo = false;
    platform::Ref<UCar> mDemoCar;
    unsigned mDemoRun = 0;
};

}  // namespace carline
