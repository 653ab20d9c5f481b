/*
 * Fills the dialog with one offer per row of the current energy list and passes each purchase back
 * to OnBought. A retry set through SetFinishCallback waits in OnCloseCallback until a purchase
 * makes energy enough, and is dropped when the dialog is removed for another reason.
 */
#include "economy/energy/MoreEnergyDialog.h"

#include "economy/energy/EnergyBuyItem.h"
#include "economy/energy/EnergyHelper.h"
#include "economy/shop/ShopManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace carline {

void MoreEnergyDialog::OnAwake() {
    platform::GameObject& self = GetGameObject();
    if (auto* o = self.Find(buttonClose)) mButtonClose = o->GetComponent<platform::Button>();
    mObjContant = self.Find(objContant);
    // Listeners capture this reference and test it, so a call after the dialog is gone does
    // nothing.
    platform::Ref<MoreEnergyDialog> me(this);
    AddClickListener(mButtonClose.Get(), [me] {
        if (MoreEnergyDialog* d = me.Get()) d->OnClickClose();
    });
    platform::GameObject* content = mObjContant.Get();
    if (!content) {
        GetEngine().GetLog().Errorf("energy: MoreEnergyDialog {}: nothing at \"{}\"", self.Path(),
                                    objContant);
        return;
    }
    for (const TShop& row : ShopManager::Instance().GetCurEnergyList()) {
        platform::GameObject* node =
            GetEngine().GetResources().Instantiate(kItemPrefix + row.Prefab, GetScene(), content);
        EnergyBuyItem* item = node ? node->GetComponent<EnergyBuyItem>() : nullptr;
        // A row without a usable layout is logged and skipped. Positions count the offers already
        // added, so it leaves no gap: the third good one sits at -500 with a spacing of 250.
        if (!item) {
            GetEngine().GetLog().Errorf("energy: no offer layout {}{}", kItemPrefix, row.Prefab);
            continue;
        }
        // Offers stack downwards from the top of the list.
        if (auto* rect = node->GetComponent<platform::RectTransform>())
            rect->anchoredPosition.y = -rowSpacing * static_cast<float>(energyItems.size());
        item->Init(row);
        item->SetBoughtCallback([me] {
            if (MoreEnergyDialog* d = me.Get()) d->OnBought();
        });
        energyItems.emplace_back(item);
    }
}

void MoreEnergyDialog::OnClickClose() {
    RemoveUI();
}

void MoreEnergyDialog::OnBought() {
    // If the purchase is still too small, the retry is kept for the next one.
    if (!OnCloseCallback || !EnergyHelper::IsEnough()) return;
    // Moved out first: the start may open this dialog again.
    auto callback = std::move(OnCloseCallback);
    OnCloseCallback = nullptr;
    // OnRemove clears the member, which no longer matters as the retry is held in the local.
    RemoveUI();
    callback();
}

void MoreEnergyDialog::OnRemove() {
    OnCloseCallback = nullptr;
}

}  // namespace carline
