#pragma once

#include <functional>
#include <string>

#include "foundation/core/BaseUI.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"

namespace platform {
class Button;
class UiImage;
}  // namespace platform

namespace carline {

// What a garage tile shows.
enum class EGItemCarType { e_gict_null = 0, e_gict_lock = 1, e_gict_unlock = 2, e_gict_sel = 3 };

const char* GItemCarTypeName(EGItemCarType type);

// One tile of the garage: a locked skin shows the padlock, an owned one its
// car and can be tapped to wear it, the worn one sits on the selected
// background. During a highlight run the tile's background takes the
// highlight colour.
class GItemCar : public BaseUI {
  public:
    // Paths below this object and the sprites of the three looks.
    std::string imgBG = "Bg";
    std::string imgIcon = "Icon";
    std::string btnClick = "Btn";
    std::string spBG_Sel = "Texture/Garage/TileSel";
    std::string spBG_NoSel = "Texture/Garage/TileNoSel";
    std::string spIcon_Lock = "Texture/Garage/Lock";

    void OnAwake() override;

    // Gives the tile its skin id and its tap handler.
    void Init(int id, std::function<void(GItemCar&)> owner);
    void SetType(EGItemCarType type, const std::string& icon);
    void SetHighlight(bool lit);

    EGItemCarType Type() const { return mType; }
    int Id() const { return mID; }
    bool Highlighted() const { return mLit; }
    platform::GameObject* Button() const;

    CL_JSON_FIELDS_FRIEND(GItemCar, imgBG, imgIcon, btnClick, spBG_Sel, spBG_NoSel, spIcon_Lock)

  private:
    void Bind();

    platform::Ref<platform::UiImage> mImgBG;
    platform::Ref<platform::UiImage> mImgIcon;
    platform::Ref<platform::Button> mBtnClick;
    std::function<void(GItemCar&)> mOwner;
    EGItemCarType mType = EGItemCarType::e_gict_null;
    int mID = 0;
    bool mLit = false;
    bool mBound = false;
};

}  // namespace carline
