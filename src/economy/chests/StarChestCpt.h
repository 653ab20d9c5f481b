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

// The star-chest widget of the home screen: stars owned towards the chest
// ("12/20", "FULL" once enough), a fill bar, the finish mark and the chest.
// A tap claims a full chest; before that it says how many stars are missing.
class StarChestCpt : public BaseUI {
  public:
    static constexpr const char* kFull = "FULL";
    static constexpr const char* kProgressFormat = "{0}/{1}";

    // Paths below this object.
    std::string imageProgress = "Bar/Fill";
    std::string textProgress = "Bar/TextProgress";
    std::string buttonClickArea = "BtnClick";
    std::string objFinish = "Finish";
    std::string chestAni = "Chest";

    void OnAwake() override;
    void Refresh();
    void OnClick();

    const std::string& ProgressText() const { return mText; }
    float Fill() const { return mFill; }
    bool Claimable() const { return mClaimable; }

    CL_JSON_FIELDS_FRIEND(StarChestCpt, imageProgress, textProgress, buttonClickArea, objFinish, chestAni)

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
