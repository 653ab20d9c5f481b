#pragma once

#include <string>

#include "economy/items/ItemInfo.h"
#include "foundation/core/BaseUI.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"

namespace platform {
class Text;
class UiImage;
}  // namespace platform

namespace carline {

// One reward of a pack good: the item's picture and "x" count. With
// `fitSize` a coin sits a little higher at full size and any other item a
// little smaller, so mixed pictures look alike.
class ShopItemIcon : public BaseUI {
  public:
    std::string imageIcon = "Icon";
    std::string textCount = "TextCount";
    bool fitSize = false;

    void OnAwake() override;
    void Refresh(const ItemInfo& info);

    const std::string& CountText() const { return mCountText; }
    int ItemId() const { return mItemId; }

    CL_JSON_FIELDS_FRIEND(ShopItemIcon, imageIcon, textCount, fitSize)

  private:
    void Bind();

    platform::Ref<platform::UiImage> mImageIcon;
    platform::Ref<platform::Text> mTextCount;
    std::string mCountText;
    int mItemId = 0;
    bool mBound = false;
};

}  // namespace carline
