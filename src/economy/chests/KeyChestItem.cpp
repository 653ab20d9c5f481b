/*
 * Runs one chest of the grid through its closed and opened states. Init puts the chest back to
 * closed and ties it to a dialog, and a tap is passed on to that dialog. The chest changes only
 * when Open is called with a prize. References found in Awake are tested before use, so a layout
 * node that is absent costs only its part of the picture.
 */
#include "economy/chests/KeyChestItem.h"

#include "economy/chests/KeyChestDialog.h"
#include "economy/items/AmountText.h"
#include "economy/items/ItemTypes.h"
#include "foundation/core/BaseUI.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace carline {

namespace {

// Searches at any depth below the root. A failed lookup is logged and gives an empty Ref.
template <class T>
platform::Ref<T> Child(platform::GameObject& root, const char* name) {
    platform::GameObject* node = root.FindDeep(name);
    T* component = node ? node->GetComponent<T>() : nullptr;
    if (!component)
        root.GetScene().GetEngine().GetLog().Errorf("key chest: KeyChestItem {}: nothing usable at \"{}\"",
                                                    root.Path(), name);
    return platform::Ref<T>(component);
}

void SetActive(platform::Component* c, bool on) {
    if (c) c->GetGameObject().SetActive(on);
}

}  // namespace

// The image and the button both sit on "ImgChest", so hiding the chest picture in Open also takes
// the button away.
void KeyChestItem::Awake() {
    platform::GameObject& root = GetGameObject();
    mImageChest = Child<platform::UiImage>(root, "ImgChest");
    mBtnClick = Child<platform::Button>(root, "ImgChest");
    mImageIcon = Child<platform::UiImage>(root, "Icon");
    mTextNumber = Child<platform::Text>(root, "Number");
    mOpenFace = platform::Ref<platform::GameObject>(root.FindDeep("ImgOpen"));
}

void KeyChestItem::Init(KeyChestDialog& dialog) {
    mKeyChestDialog = platform::Ref<KeyChestDialog>(&dialog);
    mOpened = false;
    mIconSprite.clear();
    SetActive(mImageChest.Get(), true);
    if (platform::GameObject* face = mOpenFace.Get()) face->SetActive(false);
    SetActive(mImageIcon.Get(), false);
    SetActive(mTextNumber.Get(), false);
    platform::Button* button = mBtnClick.Get();
    // A non-zero mClickId means the listener is already attached. A second Init therefore resets
    // the chest without making one tap count twice, and because OnClick reads mKeyChestDialog at
    // tap time, the old listener serves a new dialog too.
    if (!button || mClickId) return;
    platform::Ref<KeyChestItem> me(this);
    mClickId = BaseUI::AddClickListener(button, [me] {
        if (KeyChestItem* item = me.Get()) item->OnClick();
    });
}

// The tap changes nothing here; mOpened turns true only in Open.
void KeyChestItem::OnClick() {
    if (mOpened) return;
    if (KeyChestDialog* dialog = mKeyChestDialog.Get()) dialog->UseKeyOpenChest(*this);
}

void KeyChestItem::Open(int type, const std::string& iconName, int number) {
    // Tested before mOpened is set, so a rejected kind leaves the chest tappable.
    if (type < 1 || type > 6) return;
    mOpened = true;
    SetActive(mImageChest.Get(), false);
    if (platform::GameObject* face = mOpenFace.Get()) face->SetActive(true);
    platform::Text* count = mTextNumber.Get();
    std::string label;
    // Kind 1 prints the bare number, so 500 reads "500"; kinds 2 to 4 go through AmountText.
    if (type == 1) {
        ShowIcon(std::string(kIconPrefix).append(iconName), false);
        label = std::to_string(number);
    } else if (type <= 4) {
        ShowIcon(std::string(kIconPrefix).append(iconName), false);
        // Unlimited fuel reads as the time it gives.
        label = type == 4 ? AmountText::Of(int(ItemID::InfiniteGas), number) : AmountText::Count(number);
    } else {
        // Kinds 5 and 6 pass a complete sprite path, so no prefix is added, and they leave the
        // label empty, which hides the count below. Kind 5 is also moved to its anchor point.
        ShowIcon(iconName, true);
        if (type == 5)
            if (auto* rect = mImageIcon.Get()
                                 ? mImageIcon.Get()->GetGameObject().GetComponent<platform::RectTransform>()
                                 : nullptr)
                rect->anchoredPosition = {0.f, 0.f};
    }
    if (count) {
        count->SetText(label);
        count->GetGameObject().SetActive(!label.empty());
    }
}

void KeyChestItem::ShowIcon(const std::string& sprite, bool nativeSize) {
    // Recorded before the image is checked, so IconSprite() answers even without an icon node.
    mIconSprite = sprite;
    platform::UiImage* icon = mImageIcon.Get();
    if (!icon) return;
    icon->GetGameObject().SetActive(true);
    icon->SetSprite(sprite);
    if (!nativeSize) return;
    // The size comes from the picture just set, so SetSprite has to run first.
    if (const auto& picture = icon->Picture())
        if (auto* rect = icon->GetGameObject().GetComponent<platform::RectTransform>())
            rect->sizeDelta = {float(picture->width), float(picture->height)};
}

std::string KeyChestItem::NumberText() const {
    const platform::Text* t = mTextNumber.Get();
    return t && t->GetGameObject().ActiveSelf() ? t->GetText() : std::string();
}

}  // namespace carline
