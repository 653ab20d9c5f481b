/*
 * Shows the icon of a won skin and offers to wear it. Close and cancel share one handler that just
 * removes the dialog, while equip also makes the id given to Init the current skin.
 */
#include "economy/garage/CarEquipDialog.h"

#include "economy/garage/SkinManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

namespace carline {

void CarEquipDialog::OnAwake() {
    platform::GameObject& self = GetGameObject();
    auto button = [&](const std::string& path) {
        platform::GameObject* o = self.Find(path);
        return o ? o->GetComponent<platform::Button>() : nullptr;
    };
    if (platform::GameObject* o = self.Find(imgIcon))
        mIcon = platform::Ref<platform::UiImage>(o->GetComponent<platform::UiImage>());
    platform::Ref<CarEquipDialog> me(this);
    auto close = [me] {
        if (CarEquipDialog* d = me.Get()) d->RemoveUI();
    };
    AddClickListener(button(btnClose), close);
    AddClickListener(button(btnCancel), close);
    AddClickListener(button(btnEquip), [me] {
        if (CarEquipDialog* d = me.Get()) d->OnClickEquip();
    });
}

void CarEquipDialog::Init(int id) {
    mId = id;
    // The icon is bound in OnAwake, so Init has to come after it; called earlier, it would store
    // the id but set no picture.
    if (platform::UiImage* icon = mIcon.Get()) icon->SetSprite(SkinManager::IconResource(id));
}

void CarEquipDialog::OnClickEquip() {
    RemoveUI();
    SkinManager::Instance().SetCurrentSkinId(mId);
}

}  // namespace carline
