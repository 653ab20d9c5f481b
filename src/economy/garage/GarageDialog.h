#pragma once

#include <string>
#include <utility>
#include <vector>

#include "economy/home/WalkingLantern.h"
#include "foundation/core/BaseUI.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"
#include "platform/ui/UiTypes.h"

namespace platform {
class Animator;
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace platform

namespace carline {

class GItemCar;

// The garage screen over the garage stand: the player's coins, a tile per
// skin, and a buy button that spends the current price on a random locked
// skin. The prize is found by a highlight run across the locked tiles; the
// coins are taken when it is revealed. While a run lasts the tiles, buy
// and close ignore taps.
class GarageDialog : public BaseUI {
  public:
    static constexpr const char* kRevealAppear = "Anim_GIU_appear";
    static constexpr const char* kRevealIdle = "Anim_GIU_idle";
    static constexpr float kRevealSeconds = 0.25f;
    static constexpr const char* kNotEnoughCoins = "Not enough coins!";
    static constexpr const char* kLockedTileTip = "Tap NEW CAR to win a locked car for {0} coins";

    // Paths below this object.
    std::string textCoin = "SafeArea/TopBar/Coins/TextCoin";
    std::string textBuyCoin = "SafeArea/Panel/BtnBuy/TextPrice";
    std::string btnClose = "SafeArea/TopBar/BtnClose";
    std::string btnBuy = "SafeArea/Panel/BtnBuy";
    std::string objAllOwned = "SafeArea/Panel/AllOwned";
    std::string animFx = "SafeArea/Panel/Grid/RevealFx";
    std::string objGrid = "SafeArea/Panel/Grid";
    // Tile icons by skin id (entry id - 1).
    std::vector<std::string> iconCars;

    void OnAwake() override;
    void Update(float dt) override;

    void OnClickBuy();
    void OnClickClose();
    void OnClickTile(GItemCar& tile);

    bool LanternRunning() const { return mLantern.Running(); }
    const WalkingLantern& Lantern() const { return mLantern; }
    int Price() const { return mPrice; }
    bool BuyShown() const;
    // NEW CAR looks pressable only while the coins pay for it.
    bool BuyAffordable() const { return mBuyAffordable; }
    const std::vector<platform::Ref<GItemCar>>& Tiles() const { return mGItemCars; }
    int BuyCount() const { return mBuyCount; }
    bool IsBuy() const { return mIsBuy; }
    const std::string& CoinText() const { return mCoinText; }
    const std::string& PriceText() const { return mPriceText; }

    CL_JSON_FIELDS_FRIEND(GarageDialog, textCoin, textBuyCoin, btnClose, btnBuy, objAllOwned, animFx, objGrid,
                          iconCars)

  private:
    void InitTiles();
    void SetTileType(GItemCar& tile, int type);
    void Select(GItemCar& tile, bool withSound);
    void Reveal(int tileIndex);
    void RefreshCoins();
    void RefreshPrice();
    void RefreshBuyButton();
    std::string IconOf(int id) const;

    platform::Ref<platform::Text> mTextCoin;
    platform::Ref<platform::Text> mTextBuyCoin;
    platform::Ref<platform::Button> mBtnClose;
    platform::Ref<platform::Button> mBtnBuy;
    platform::Ref<platform::GameObject> mAllOwned;
    platform::Ref<platform::GameObject> mAnimFx;
    std::vector<platform::Ref<GItemCar>> mGItemCars;
    platform::Ref<GItemCar> mCurSelGItemCar;
    WalkingLantern mLantern;
    std::string mCoinText;
    std::string mPriceText;
    int mPrice = 0;
    bool mBuyAffordable = true;
    // The button's face and lip colours from the layout, for when it is affordable again.
    std::vector<std::pair<platform::Ref<platform::UiImage>, platform::UiColor>> mBuyLook;
    bool mIsBuy = false;
    int mBuyCount = 0;
};

}  // namespace carline
