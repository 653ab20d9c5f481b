#pragma once

#include <string>
#include <vector>

#include "economy/shop/ShopItemNormal.h"

namespace carline {

class ShopItemIcon;

// A pack of several rewards under a title: the coins in their own slot,
// every other reward in the next of the pack's item slots.
class ShopItemPack : public ShopItemNormal {
  public:
    std::string textTitle = "Root/Ribbon/TextTitle";
    std::string itemGold = "Root/Gold";
    std::vector<std::string> arrayItems{"Root/Items/Item1", "Root/Items/Item2", "Root/Items/Item3"};

    void RefreshUI() override;
    const char* Kind() const override { return "pack"; }

    const std::string& TitleText() const { return mTitleText; }
    // The rewards the row shows, as "x" counts by item id.
    std::vector<const ShopItemIcon*> ShownItems() const;

    CL_JSON_FIELDS_FRIEND(ShopItemPack, imageIcon, textGoldCount, buttonPurchase, textPrice, objRoot,
                          objGoldNode, objPayCoin, objPayVideo, textDesc, textTitle, itemGold, arrayItems)

  private:
    ShopItemIcon* IconAt(const std::string& path) const;

    std::string mTitleText;
};

}  // namespace carline
