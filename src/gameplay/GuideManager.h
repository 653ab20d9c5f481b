#pragma once

#include "app/core/Singleton.h"

namespace carline {

class UCar;

// In-level tutorial prompts. Interim: the prompts are not shown yet, each
// call is written to the log so the flow can be followed.
class GuideManager : public Singleton<GuideManager> {
  public:
    GuideManager() = default;

    void Init();
    void Update(float fTick);
    void ShowGuideDrawLine(int level);
    void HideGuideDrawLine();
    void PromptPropGuide(int level);
    void HelicopterPropGuidance(int level);
    void ShowClickReset(UCar* car);
    void HideClickReset();
    void ShowClickResetBtn();

    bool mOpenPromptPropGuide = false;
    bool mOpenHelicopterPropGuidance = false;
};

}  // namespace carline
