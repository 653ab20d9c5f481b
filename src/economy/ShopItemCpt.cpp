/*
 * The shared part of a shop row: it binds the row's views, takes in its good, reads the rewards
 * from the good's content and flies coins to the header. The dialog calls Init first, which binds,
 * stores the good, moves the root to its entry offset and refreshes the view, and then
 * SetFlyTarget, which supplies the places and the callback that FlyFewGold uses. Views a layout
 * lacks are skipped, while the count and price strings are still kept.
 */
#include "economy/ShopItemCpt.h"

#include <exception>

#include <glm/glm.hpp>

#include "economy/ItemManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/AudioPlayManager.h"

namespace carline {
namespace {

// A cubic curve that starts at p0 for t = 0 and ends at p3 for t = 1. The inner points only pull
// on it: at t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
glm::vec2 Bezier(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, float t) {
    const float u = 1.f - t;
    return u * u * u * p0 + 3.f * u * u * t * p1 + 3.f * u * t * t * p2 + t * t * t * p3;
}

}  // namespace

void ShopItemCpt::OnAwake() {
    Bind();
}

void ShopItemCpt::Bind() {
    // Both OnAwake and Init call this, in whichever order they come. The guard keeps the click
    // listener from being added twice, and keeps mRootOrigin from being read again after PlaceRoot
    // has shifted the root.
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
    // The resting place as the layout has it, read before anything moves the root; the entry
    // animation ends here.
    if (platform::GameObject* root = mObjRoot.Get())
        if (auto* rect = root->GetComponent<platform::RectTransform>()) mRootOrigin = rect->anchoredPosition;
    platform::Ref<ShopItemCpt> me(this);
    AddClickListener(mButtonPurchase.Get(), [me] {
        if (ShopItemCpt* row = me.Get()) row->OnClickPurchase();
    });
}

void ShopItemCpt::Init(const TShop& row) {
    Bind();
    config = row;
    // Puts the root at its entry offset now, so the row isn't seen in its final place before the
    // dialog slides it in.
    PlaceRoot(true);
    RefreshUI();
}

// Works from mRootOrigin and not from the current position, so repeated calls don't add up.
// Passing false puts the root back at rest.
void ShopItemCpt::PlaceRoot(bool entering) {
    platform::GameObject* root = mObjRoot.Get();
    auto* rect = root ? root->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) return;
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

// Content that fails to parse is logged with the row's ID and gives an empty list, so callers get
// no exception from it and must cope with a good that has no rewards.
std::vector<ItemInfo> ShopItemCpt::Rewards() const {
    try {
        return ItemManager::Instance().ParseRewards(config.Content);
    } catch (const std::exception& e) {
        GetEngine().GetLog().Errorf("ShopItemCpt: Json/Shop row {} field Content: {}", config.ID, e.what());
    }
    return {};
}

void ShopItemCpt::SetCountText(std::string text) {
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

// Sends kFlyCoins coins off together from one spot; they spread out because each takes longer than
// the one before. The arrive callback runs for every coin that lands, so it has to bear being
// called several times.
void ShopItemCpt::FlyFewGold() {
    AudioPlayManager::Instance().PlaySound("Effect_coin", false);
    platform::GameObject* root = transformEffectRoot.Get();
    platform::GameObject* target = transformFlyTarget.Get();
    platform::GameObject* from = mObjGoldNode.Get();
    auto* rootRect = root ? root->GetComponent<platform::RectTransform>() : nullptr;
    auto* targetRect = target ? target->GetComponent<platform::RectTransform>() : nullptr;
    auto* fromRect = from ? from->GetComponent<platform::RectTransform>() : nullptr;
    if (!rootRect || !targetRect || !fromRect) {
        // Nowhere to fly: the counter still shows the new coins.
        if (flyArriveCallback) flyArriveCallback();
        return;
    }
    // Both ends in the effect layer's own space, which the coins move in.
    const glm::vec2 p = rootRect->ScreenToLocal(fromRect->LocalToScreen(glm::vec2(0.f)));
    const glm::vec2 t = rootRect->ScreenToLocal(targetRect->LocalToScreen(glm::vec2(0.f)));
    // The control points lie 100 units lower than the ends, one straight under the start and one
    // halfway across, so the path dips before rising into the target. For a start at (0, 0) and a
    // target at (400, 600) they are (0, -100) and (200, 500).
    const glm::vec2 c1{p.x, p.y - 100.f};
    const glm::vec2 c2{(p.x + t.x) * 0.5f, t.y - 100.f};
    platform::Engine& engine = GetEngine();
    platform::TweenSystem& tweens = platform::TweenSystem::Ensure(engine);
    for (int i = 0; i < kFlyCoins; ++i) {
        platform::GameObject* coin = engine.GetResources().Instantiate(kFlyGold, root->GetScene(), root);
        if (!coin) {
            engine.GetLog().Errorf("ShopItemCpt: no {}", kFlyGold);
            break;
        }
        auto* rect = coin->GetComponent<platform::RectTransform>();
        if (!rect) continue;
        // With both anchors on the layer's centre, anchoredPosition is a plain offset that the
        // tween can write directly.
        rect->anchorMin = rect->anchorMax = glm::vec2(0.5f);
        rect->anchoredPosition = p;
        platform::Ref<platform::RectTransform> coinRect(rect);
        platform::Ref<platform::GameObject> coinObj(coin);
        // Each coin keeps its own copy, so landing doesn't depend on the row still being there.
        auto arrive = flyArriveCallback;
        // Flight times are 1, 1.2, 1.4 seconds and so on, which makes the coins land one after
        // another.
        const float seconds = 1.f + 0.2f * float(i);
        tweens
            .DoFloat(0.f, 1.f, seconds,
                     [coinRect, p, c1, c2, t](float k) {
                         if (platform::RectTransform* r = coinRect.Get())
                             r->anchoredPosition = Bezier(p, c1, c2, t, k);
                     })
            .SetEase(platform::Ease::Linear)
            .SetTarget(*coin)
            .OnComplete([coinObj, arrive] {
                if (platform::GameObject* o = coinObj.Get()) platform::Engine::Destroy(*o);
                if (arrive) arrive();
            });
    }
}

}  // namespace carline
