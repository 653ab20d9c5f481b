#pragma once

#include <string>

#include "foundation/core/BaseUI.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"

namespace platform {
class Button;
class UiImage;
}  // namespace platform

namespace carline {

// Offers to put on a car skin that was won outside the garage (the key
// chest's first prize). Equip wears it at once; close and cancel keep the
// current one, and the new skin stays owned either way.
class CarEquipDialog : public BaseUI {
  public:
    // Paths below this object.
    std::string imgIcon = "SafeArea/Panel/Icon";
    std::string btnClose = "SafeArea/Panel/BtnClose";
    std::string btnCancel = "SafeArea/Panel/BtnCancel";
    std::string btnEquip = "SafeArea/Panel/BtnEquip";

    void OnAwake() override;
    void Init(int id);
    void OnClickEquip();

    int SkinId() const { return mId; }

    CL_JSON_FIELDS_FRIEND(CarEquipDialog, imgIcon, btnClose, btnCancel, btnEquip)

  private:
    platform::Ref<platform::UiImage> mIcon;
    int mId = 0;
};

}  // namespace carline
