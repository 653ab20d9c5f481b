#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "economy/ItemInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"

namespace platform {
class GameObject;
class Text;
class UiImage;
}  // namespace platform

namespace carline {

// One reward in the rewards dialog: the item's picture and its count
// ("x50"); timed items show the time they give ("30 min", "2 h"). Doubling
// counts the number up on screen.
class RewardsItem : public platform::Component {
  public:
    static constexpr float kDoubleSeconds = 0.5f;

    // Paths below this object.
    std::string imageIcon = "Icon";
    std::string textCount = "TextCount";

    // The count as the player reads it, by item (AmountText).
    static std::string CountText(int itemId, int value);

    void RefreshUI(const ItemInfo& info);
    void RefreshCount(int value);
    // Counts from the count to twice the count in kDoubleSeconds.
    void DoNumberRiseDouble();
    void RefreshDouble() { DoNumberRiseDouble(); }
    void Show(bool show);
    glm::vec3 IconPosition();
    platform::GameObject* IconNode();

    const std::string& CountShown() const { return mCountText; }

    ItemInfo itemInfo;

    CL_JSON_FIELDS_FRIEND(RewardsItem, imageIcon, textCount)

  private:
    void Bind();

    bool mBound = false;
    platform::Ref<platform::UiImage> mIcon;
    platform::Ref<platform::Text> mCount;
    std::string mCountText;
};

}  // namespace carline
