#pragma once

#include <functional>
#include <string>

#include "foundation/core/BaseUI.h"
#include "foundation/data/TShop.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"

namespace platform {
class Button;
class Text;
class GameObject;
}  // namespace platform

namespace carline {

// One energy offer of the energy dialog, drawn from an energy-shop row: its
// icon and count (or the unlimited icon), its description and either a coin
// button with the price or a video button ("FREE", or the cool-down left).
class EnergyBuyItem : public BaseUI {
  public:
    static constexpr const char* kFree = "FREE";
    static constexpr const char* kVideoPlacement = "BuyEnergy";

    // Paths below this object.
    std::string imgIcon = "Icon";
    std::string imgUnlimitIcon = "UnlimitIcon";
    std::string txtCount = "TextCount";
    std::string objButtonBuy = "BtnBuy";
    std::string objButtonAds = "BtnAds";
    std::string imgCoin = "BtnBuy/Coin";
    std::string txtPrice = "BtnBuy/TextPrice";
    std::string txtWatchAds = "BtnAds/TextWatch";
    std::string txtDesc = "TextDesc";

    void OnAwake() override;
    void Update(float dt) override;

    void Init(const TShop& row);
    void OnClickBuy();
    // Run once a purchase or a watched video has credited its energy.
    void SetBoughtCallback(std::function<void()> callback) { mOnBought = std::move(callback); }
    void NotifyBought() {
        if (mOnBought) mOnBought();
    }
    static std::string FormatSeconds(long long seconds);
    // The energy video is off cool-down.
    static bool IsWatchAdsGetEnergyValid();
    static long long GetWatchAdsGetEnergyValidTime();

    TShop config;
    platform::Ref<platform::GameObject> mImgIcon;
    platform::Ref<platform::GameObject> mImgUnlimitIcon;
    platform::Ref<platform::Text> mTxtCount;
    platform::Ref<platform::GameObject> mObjButtonBuy;
    platform::Ref<platform::GameObject> mObjButtonAds;
    platform::Ref<platform::Text> mTxtPrice;
    platform::Ref<platform::Text> mTxtWatchAds;
    platform::Ref<platform::Text> mTxtDesc;
    platform::Ref<platform::Button> btnBuy;

    CL_JSON_FIELDS_FRIEND(EnergyBuyItem, imgIcon, imgUnlimitIcon, txtCount, objButtonBuy, objButtonAds,
                          imgCoin, txtPrice, txtWatchAds, txtDesc)

  private:
    bool mInitialised = false;
    std::function<void()> mOnBought;
};

}  // namespace carline
