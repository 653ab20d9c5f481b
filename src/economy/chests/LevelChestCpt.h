#pragma once

#include <string>

#include "foundation/core/BaseUI.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"

namespace platform {
class Button;
class GameObject;
class SkeletonAnimation;
class Text;
class UiImage;
}  // namespace platform

namespace carline {

// The level-chest widget of the home screen: levels passed towards the next
// chest ("7/10", "FULL" once due), a fill bar, the finish mark and the chest
// idling closed or shaking to be opened. A tap claims a due chest; before
// that it says how many levels are left.
class LevelChestCpt : public BaseUI {
  public:
    static constexpr const char* kFull = "FULL";
    static constexpr const char* kProgressFormat = "{0}/{1}";

    // Paths below this object.
    std::string buttonClickArea = "BtnClick";
    std::string textCurrentLevel = "Bar/TextProgress";
    std::string imageProgress = "Bar/Fill";
    std::string objFinish = "Finish";
    std::string chestAni = "Chest";

    void OnAwake() override;
    void Refresh();
    void OnClick();

    const std::string& ProgressText() const { return mText; }
    float Fill() const { return mFill; }
    bool Claimable() const { return mClaimable; }

    CL_JSON_FIELDS_FRIEND(LevelChestCpt, buttonClickArea, textCurrentLevel, imageProgress, objFinish,
                          chestAni)

  private:
    platform::Ref<platform::Button> mButton;
    platform::Ref<platform::Text> mTextProgress;
    platform::Ref<platform::UiImage> mImageProgress;
    platform::Ref<platform::GameObject> mObjFinish;
    platform::Ref<platform::SkeletonAnimation> mChest;
    std::string mText;
    std::string mChestState;
    float mFill = 0.f;
    bool mClaimable = false;
};

}  // namespace carline
