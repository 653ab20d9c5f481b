#pragma once

#include <string>
#include <vector>

#include "foundation/core/BaseUI.h"
#include "gameplay/support/ItemData.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class GameObject;
class RectTransform;
class Text;
class UiImage;
}  // namespace platform

namespace carline {

// One cell of the level browser: a won level with its stars, best length
// and map picture, the next level to play, or a locked level under a cover.
// Tapping a won or the next level replays it; a locked one says why not.
class Item : public BaseUI {
  public:
    static constexpr const char* kText = "Text_Index";
    static constexpr const char* kImgLevel = "ImgLevel";
    static constexpr const char* kTextLevel = "TextLevel";
    static constexpr const char* kTextGas = "TextGas";
    static constexpr const char* kGrades = "Grades";
    static constexpr const char* kStarLit = "On";
    static constexpr const char* kBtnClick = "BtnClick";
    static constexpr const char* kMask = "Mask";
    static constexpr const char* kCurrent = "Current";

    void OnAwake() override;

    void OnInit(const ItemData& data);
    void OnClear() {}
    void OnBtnClick();

    // "Length 26.5m" for a won level's best length; "Length 0m" without one.
    static std::string GasText(float gas);

    platform::RectTransform* Rect() const { return mRect.Get(); }
    const ItemData& Data() const { return mDate; }
    void SetIndexText(int position);
    // What the cell shows, for the automation and tests.
    std::string LevelText() const;
    std::string LengthText() const;
    int LitStars() const;
    bool PictureShown() const;
    bool LockShown() const;
    bool CurrentShown() const;

    // The map picture is drawn off-screen, which takes a while: a cell shows
    // a picture already made, else its background picture, and the browser
    // asks for the map picture later, one cell per frame.
    bool PicturePending() const { return mPicturePending; }
    void MakePicture();

  private:
    void ShowPicture();
    void ShowFallbackPicture();

    platform::Ref<platform::RectTransform> mRect;
    platform::Ref<platform::Text> mText, mTextLevel, mTextGas;
    platform::Ref<platform::UiImage> mImgLevel;
    platform::Ref<platform::GameObject> mObjGrades, mMask, mImgCurrent;
    std::vector<platform::Ref<platform::GameObject>> mImgsGrades;
    platform::Ref<platform::Button> mBtnClick;
    ItemData mDate;
    bool mPicturePending = false;
};

}  // namespace carline
