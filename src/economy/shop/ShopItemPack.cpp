/*
 * Draws a pack good: title, picture, price and an icon for each reward that finds a slot.
 * RefreshUI hides the slots and then deals out the parsed rewards, while ShownItems reads back
 * which slots are active.
 */
#include "economy/shop/ShopItemPack.h"

#include "economy/items/ItemTypes.h"
#include "economy/shop/ShopItemIcon.h"
#include "economy/shop/ShopManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace carline {

ShopItemIcon* ShopItemPack::IconAt(const std::string& path) const {
    platform::GameObject* o = GetGameObject().Find(path);
    return o ? o->GetComponent<ShopItemIcon>() : nullptr;
}

void ShopItemPack::RefreshUI() {
    mTitleText = config.Desc;
    if (platform::GameObject* o = GetGameObject().Find(textTitle))
        if (auto* t = o->GetComponent<platform::Text>()) t->SetText(mTitleText);
    SetIcon(ShopManager::SpritePath(config));
    SetPriceText(config.Price);
    ShowPayMark();
    ShowVideoAllowance();

    ShopItemIcon* gold = IconAt(itemGold);
    // Slots are hidden before the rewards are dealt out, so a redraw with fewer rewards leaves no
    // old icon behind.
    if (gold) gold->GetGameObject().SetActive(false);
    std::vector<ShopItemIcon*> slots;
    for (const std::string& path : arrayItems)
        if (ShopItemIcon* slot = IconAt(path)) {
            slot->GetGameObject().SetActive(false);
            // Only paths that hold an icon are kept. If the second of three is missing, two
            // rewards go to the first and third.
            slots.push_back(slot);
        }
    size_t next = 0;
    for (const ItemInfo& info : Rewards()) {
        // In a layout without a gold slot, gold falls through and takes an ordinary slot like the
        // other items.
        if (info.ID == int(ItemID::Gold) && gold) {
            gold->Refresh(info);
        } else if (next < slots.size()) {
            slots[next++]->Refresh(info);
        } else {
            GetEngine().GetLog().Errorf("shop: Json/Shop row {} has more rewards than the row has slots",
                                        config.ID);
        }
    }
}

std::vector<const ShopItemIcon*> ShopItemPack::ShownItems() const {
    std::vector<const ShopItemIcon*> shown;
    // The result has gold first and then the order of arrayItems, whatever order the table lists
    // the rewards in.
    std::vector<std::string> paths{itemGold};
    paths.insert(paths.end(), arrayItems.begin(), arrayItems.end());
    for (const std::string& path : paths)
        if (const ShopItemIcon* slot = IconAt(path); slot && slot->GetGameObject().ActiveSelf())
            shown.push_back(slot);
    return shown;
}

}  // namespace carline
