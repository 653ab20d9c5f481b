#pragma once

#include <string>

#include "foundation/core/BaseUI.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"
#include "platform/tween/Tween.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace carline {

// A counter of one owned item (coins in the shop): the count rolls to the
// new value whenever the items change, and a "more" button beside it opens
// the shop once the shop is unlocked. A counter that is not clickable has
// no button and a wider number.
class OwnItemCpt : public BaseUI {
  public:
    static constexpr float kClickableWidth = 130.f;
    static constexpr float kPlainWidth = 170.f;
    static constexpr float kHeight = 80.f;
    static constexpr float kRollSeconds = 0.2f;

    int itemID = 1001;  // ItemID::Gold
    // Paths below this object.
    std::string textCount = "TextCount";
    std::string buttonMore = "BtnMore";
    bool clickable = true;
    bool autoRefresh = true;

    void OnAwake() override;
    void OnRemove() override;

    void RefreshUI();
    // Rolls the shown number from what it shows now to `finishValue`.
    void SetCount(int finishValue, float duration);
    void OnClickMore();

    // The number the text shows.
    int ShownCount() const;
    // What it rolls to: the owned count less what is still flying in.
    int ShownTarget() const;
    bool MoreShown() const;

    static bool IsStoreUnlocked();

    CL_JSON_FIELDS_FRIEND(OwnItemCpt, itemID, textCount, buttonMore, clickable, autoRefresh)

  private:
    platform::Ref<platform::Text> mText;
    platform::Ref<platform::GameObject> mObjButtonMore;
    platform::Tween mRoll;
};

}  // namespace carline
