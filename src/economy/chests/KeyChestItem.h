#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace platform

namespace carline {

class KeyChestDialog;

// One chest of the key chest dialog: closed, it is a button that spends a
// key; opened, it shows its prize (picture and count) on the open face.
class KeyChestItem : public platform::Component {
  public:
    static constexpr const char* kIconPrefix = "Texture/KeyChestIcon/";

    void Awake() override;

    // Closed again, tapping into `dialog`.
    void Init(KeyChestDialog& dialog);
    // Shows a prize of kind 1-6; any other kind leaves the chest closed.
    void Open(int type, const std::string& iconName, int number);
    void OnClick();

    bool IsOpened() const { return mOpened; }
    // What the open chest shows (automation and tests).
    const std::string& IconSprite() const { return mIconSprite; }
    std::string NumberText() const;

    platform::Ref<platform::UiImage> mImageChest;
    platform::Ref<platform::GameObject> mOpenFace;
    platform::Ref<platform::UiImage> mImageIcon;
    platform::Ref<platform::Text> mTextNumber;
    platform::Ref<platform::Button> mBtnClick;
    platform::Ref<KeyChestDialog> mKeyChestDialog;

  private:
    void ShowIcon(const std::string& sprite, bool nativeSize);

    bool mOpened = false;
    std::string mIconSprite;
    int mClickId = 0;
};

}  // namespace carline
