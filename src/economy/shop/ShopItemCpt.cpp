/*
 * Supplies what the shop's rows share: finding the layout's parts, setting texts and icon, greying
 * the button and flying coins. Init binds the parts, stores the good, parks the root to the left
 * and calls the subclass's RefreshUI, which draws through the setters here. The dialog then hands
 * over the fly target, which FlyFewGold reads when coins are to fly. The setters skip a part the
 * layout lacks.
 */
#include "economy/shop/ShopItemCpt.h"

#include <exception>

#include "economy/items/ItemManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/AudioPlayManager.h"
#include "ui_toolkit/ItemFlight.h"

namespace carline {
void ShopItemCpt::OnAwake() {
    Bind();
}

void ShopItemCpt::Bind() {
    // Both OnAwake and Init come here. The flag keeps the click listener from being added twice,
    // and keeps the origin from being read again after PlaceRoot has moved the root.
    if (mBound) return;
    mBound = true;
    platform::GameObject& self = GetGameObject();
    if (auto* o = self.Find(imageIcon))
        mImageIcon = platform::Ref<platform::UiImage>(o->GetComponent<platform::UiImage>());
    if (auto* o = self.Find(textGoldCount))
        mTextGoldCount = platform::Ref<platform::Text>(o->GetComponent<platform::Text>());
    if (auto* o = self.Find(buttonPurchase))
        mButtonPurchase = platform::Ref<platform::Button>(o->GetComponent<platform::Button>());
    if (auto* o = self.Find(textPrice))
        mTextPrice = platform::Ref<platform::Text>(o->GetComponent<platform::Text>());
    mObjRoot = platform::Ref<platform::GameObject>(self.Find(objRoot));
    platform::GameObject* gold = objGoldNode.empty() ? nullptr : self.Find(objGoldNode);
    // Coins start from the icon when the layout names no other place.
    if (!gold && mImageIcon) gold = &mImageIcon->GetGameObject();
    mObjGoldNode = platform::Ref<platform::GameObject>(gold);
    if (platform::GameObject* root = mObjRoot.Get())
        if (auto* rect = root->GetComponent<platform::RectTransform>()) mRootOrigin = rect->anchoredPosition;
    platform::Ref<ShopItemCpt> me(this);
    AddClickListener(mButtonPurchase.Get(), [me] {
        if (ShopItemCpt* row = me.Get()) row->OnClickPurchase();
    });
}

void ShopItemCpt::Init(const TShop& row) {
    Bind();
    // Stored before RefreshUI, since subclasses draw from config.
    config = row;
    PlaceRoot(true);
    RefreshUI();
}

void ShopItemCpt::PlaceRoot(bool entering) {
    platform::GameObject* root = mObjRoot.Get();
    auto* rect = root ? root->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) return;
    // Always measured from the saved origin, so repeated calls do not add up. With an origin x of
    // 0, an entering row stands at -1200.
    rect->anchoredPosition = mRootOrigin - glm::vec2(entering ? kEntryOffset : 0.f, 0.f);
}

void ShopItemCpt::SetFlyTarget(platform::GameObject* effectRoot, platform::GameObject* flyTarget,
                               std::function<void()> arrive) {
    transformEffectRoot = platform::Ref<platform::GameObject>(effectRoot);
    transformFlyTarget = platform::Ref<platform::GameObject>(flyTarget);
    flyArriveCallback = std::move(arrive);
}

platform::GameObject* ShopItemCpt::PurchaseButton() const {
    platform::Button* button = mButtonPurchase.Get();
    return button ? &button->GetGameObject() : nullptr;
}

std::vector<ItemInfo> ShopItemCpt::Rewards() const {
    // An exception must not escape, or one bad row would break off the building of the whole list.
    // The row is drawn without rewards instead.
    try {
        return ItemManager::Instance().ParseRewards(config.Content);
    } catch (const std::exception& e) {
        GetEngine().GetLog().Errorf("shop: Json/Shop row {} field Content: {}", config.ID, e.what());
    }
    return {};
}

void ShopItemCpt::SetCountText(std::string text) {
    // Stored even when the layout has no such text, so CountText() still reports it.
    mCountText = std::move(text);
    if (platform::Text* t = mTextGoldCount.Get()) t->SetText(mCountText);
}

void ShopItemCpt::SetPriceText(std::string text) {
    mPriceText = std::move(text);
    if (platform::Text* t = mTextPrice.Get()) t->SetText(mPriceText);
}

void ShopItemCpt::SetIcon(const std::string& sprite) {
    if (platform::UiImage* icon = mImageIcon.Get()) icon->SetSprite(sprite);
}

// Changes only the look. The click listener stays in place, so a greyed button still reaches
// OnClickPurchase.
void ShopItemCpt::ShowButtonLive(bool live) {
    if (live) {
        mButtonLook.Restore();
        return;
    }
    if (platform::GameObject* button = PurchaseButton()) mButtonLook.Apply(*button);
}

void ShopItemCpt::FlyFewGold(int itemID, int amount) {
    AudioPlayManager::Instance().PlaySound("Effect_coin", false);
    ItemFlight::Request flight;
    flight.itemID = itemID;
    flight.amount = amount;
    flight.pieces = kFlyCoins;
    flight.layer = transformEffectRoot.Get();
    flight.from = mObjGoldNode.Get();
    flight.to = transformFlyTarget.Get();
    // The flight gets its own copy of the callback, so a landing does not depend on this row still
    // existing. The callback is empty when SetFlyTarget was never called.
    flight.onLand = [arrive = flyArriveCallback](int) {
        if (arrive) arrive();
    };
    ItemFlight::Fly(flight);
}

}  // namespace carline
