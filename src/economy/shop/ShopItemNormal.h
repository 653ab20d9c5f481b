#pragma once

#include "economy/shop/ShopItemCpt.h"

namespace carline {

// A plain good: its picture, "x" and the count of its first reward, and its
// price (coins, or a video for a free good).
class ShopItemNormal : public ShopItemCpt {
  public:
    std::string objPayCoin = "Root/BtnBuy/Coin";
    std::string objPayVideo = "Root/BtnBuy/Video";
    // The good's name under its picture (optional).
    std::string textDesc = "Root/TextDesc";

    void RefreshUI() override;
    void OnClickPurchase() override;
    void Update(float dt) override;
    const char* Kind() const override { return "normal"; }

    CL_JSON_FIELDS_FRIEND(ShopItemNormal, imageIcon, textGoldCount, buttonPurchase, textPrice, objRoot,
                          objGoldNode, objPayCoin, objPayVideo, textDesc)

  protected:
    // The count text; the fuel good shows a time instead.
    virtual std::string CountText(const ItemInfo& first) const;
    // Shows the coin or the video mark on the button, as the good is paid.
    void ShowPayMark();
    // A video good shares the coin video's daily count and cool-down: its
    // button shows greyed while they hold and live again once they lift.
    void ShowVideoAllowance();
};

}  // namespace carline
