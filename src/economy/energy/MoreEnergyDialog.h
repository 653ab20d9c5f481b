#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/core/BaseUI.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace carline {

class EnergyBuyItem;

// The energy dialog ("EnergyDialog"): one EnergyBuyItem per energy-shop row,
// built from "Prefabs/UI/EnergyShopItem/" + the row's Prefab, and a close
// button. A level start that was short of energy leaves its retry here: a
// purchase or a watched video that makes energy enough closes the dialog and
// runs it. Closing the dialog only closes it, so the player is back where
// they were (retrying a start at 0 energy would open it again at once).
class MoreEnergyDialog : public BaseUI {
  public:
    static constexpr const char* kItemPrefix = "Prefabs/UI/EnergyShopItem/";

    // Paths below this object.
    std::string buttonClose = "Panel/BtnClose";
    std::string objContant = "Panel/Offers";
    // Canvas units from one offer to the next.
    float rowSpacing = 250.f;

    void OnAwake() override;
    void OnRemove() override;

    void SetFinishCallback(std::function<void()> callback) { OnCloseCallback = std::move(callback); }
    void OnClickClose();
    // An offer credited its energy.
    void OnBought();

    std::vector<platform::Ref<EnergyBuyItem>> energyItems;
    platform::Ref<platform::Button> mButtonClose;
    platform::Ref<platform::GameObject> mObjContant;
    std::function<void()> OnCloseCallback;

    CL_JSON_FIELDS_FRIEND(MoreEnergyDialog, buttonClose, objContant, rowSpacing)
};

}  // namespace carline
