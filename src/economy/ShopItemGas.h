#pragma once

#include <string>

#include "economy/ShopItemNormal.h"

namespace carline {

// A good of unlimited fuel: like a plain good, but its count reads as the
// time it gives ("90 min", "2 h", AmountText).
class ShopItemGas : public ShopItemNormal {
  public:
    const char* Kind() const override { return "gas"; }

    CL_JSON_FIELDS_FRIEND(ShopItemGas, imageIcon, textGoldCount, buttonPurchase, textPrice, objRoot,
                          objGoldNode, objPayCoin, objPayVideo, textDesc)

  protected:
    std::string CountText(const ItemInfo& first) const override;
};

}  // namespace carline
