#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "economy/items/ItemInfo.h"
#include "foundation/core/BaseUI.h"
#include "foundation/data/TShop.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"
#include "ui_toolkit/DisabledLook.h"

namespace platform {
class Button;
class GameObject;
class RectTransform;
class Text;
class UiImage;
}  // namespace platform

namespace carline {

// One good of the shop: its picture, count and price, and a button that
// buys it. Each kind of good (plain, fuel time, pack, the coin video)
// draws itself and handles its button in a subclass; the base knows the
// row's parts and flies coins to the dialog's coin counter.
class ShopItemCpt : public BaseUI {
  public:
    static constexpr int kFlyCoins = 4;
    // How far left a row starts before it slides in.
    static constexpr float kEntryOffset = 1200.f;

    // Paths below this object.
    std::string imageIcon = "Root/Icon";
    std::string textGoldCount = "Root/TextCount";
    std::string buttonPurchase = "Root/BtnBuy";
    std::string textPrice = "Root/BtnBuy/TextPrice";
    std::string objRoot = "Root";
    std::string objGoldNode;

    void OnAwake() override;

    // Gives the row its good and draws it.
    void Init(const TShop& row);
    // Where bought coins fly: the effect layer, the counter's icon, and what
    // to run as each coin lands.
    void SetFlyTarget(platform::GameObject* effectRoot, platform::GameObject* flyTarget,
                      std::function<void()> arrive);

    virtual void RefreshUI() {}
    virtual void OnClickPurchase() {}

    // Four coins from the row to the counter, one after another, carrying
    // `amount` of the item that was just credited.
    void FlyFewGold(int itemID, int amount);
    // Puts the moving part back where the layout has it, or the entry's
    // distance to the left of it.
    void PlaceRoot(bool entering);
    glm::vec2 RootOrigin() const { return mRootOrigin; }

    const TShop& Config() const { return config; }
    platform::GameObject* Root() const { return mObjRoot.Get(); }
    platform::GameObject* PurchaseButton() const;
    const std::string& CountText() const { return mCountText; }
    const std::string& PriceText() const { return mPriceText; }
    // The kind of good, as the automation reports it.
    virtual const char* Kind() const = 0;
    // False while the buy button shows greyed (its tap says why it does nothing).
    bool ButtonLive() const { return !mButtonLook.Applied(); }

    CL_JSON_FIELDS_FRIEND(ShopItemCpt, imageIcon, textGoldCount, buttonPurchase, textPrice, objRoot,
                          objGoldNode)

  protected:
    // The good's rewards (logged and empty when the table text is bad).
    std::vector<ItemInfo> Rewards() const;
    void SetCountText(std::string text);
    void SetPriceText(std::string text);
    void SetIcon(const std::string& sprite);
    // Greys the buy button or gives it back its colours.
    void ShowButtonLive(bool live);

    TShop config;
    platform::Ref<platform::UiImage> mImageIcon;
    platform::Ref<platform::Text> mTextGoldCount;
    platform::Ref<platform::Button> mButtonPurchase;
    platform::Ref<platform::Text> mTextPrice;
    platform::Ref<platform::GameObject> mObjRoot;
    platform::Ref<platform::GameObject> mObjGoldNode;
    platform::Ref<platform::GameObject> transformEffectRoot;
    platform::Ref<platform::GameObject> transformFlyTarget;
    std::function<void()> flyArriveCallback;
    std::string mCountText;
    std::string mPriceText;
    glm::vec2 mRootOrigin{0.f};
    DisabledLook mButtonLook;
    bool mBound = false;

  private:
    void Bind();
};

}  // namespace carline
