/*
 * Fills the cell of a plain good from its config and starts the purchase on a click. RefreshUI
 * goes through the virtual CountText, so a derived good can change how the count reads and keep
 * the rest.
 */
#include "economy/ShopItemNormal.h"

#include "economy/AmountText.h"
#include "economy/ShopManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace carline {

std::string ShopItemNormal::CountText(const ItemInfo& first) const {
    return AmountText::Of(first.ID, first.Count);
}

void ShopItemNormal::ShowPayMark() {
    const bool video = config.IsMethod(TShopMethod::AD);
    platform::GameObject& self = GetGameObject();
    // Each mark is optional; one present is on exactly when its pay method applies.
    if (platform::GameObject* coin = self.Find(objPayCoin)) coin->SetActive(!video);
    if (platform::GameObject* mark = self.Find(objPayVideo)) mark->SetActive(video);
}

void ShopItemNormal::RefreshUI() {
    SetIcon(ShopManager::SpritePath(config));
    const std::vector<ItemInfo> rewards = Rewards();
    // Only the first reward is counted.
    SetCountText(rewards.empty() ? std::string() : CountText(rewards.front()));
    SetPriceText(config.Price);
    ShowPayMark();
    if (platform::GameObject* o = GetGameObject().Find(textDesc))
        if (auto* t = o->GetComponent<platform::Text>()) t->SetText(config.Desc);
}

void ShopItemNormal::OnClickPurchase() {
    ShopManager::Instance().StartPurchase(config);
}

}  // namespace carline
