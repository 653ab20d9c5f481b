/*
 * Runs the shop screen from waking to removal. Waking binds the close button and the coin display,
 * then adds the animation component, whose opening sequence calls back into CreateShopList and
 * then PlayEntry. That order matters, because PlayEntry slides only the rows the list has already
 * collected. The coin number is redrawn on the item event and as bought coins land. Callbacks hold
 * a Ref and test it, so a late one does nothing once the dialog is gone.
 */
#include "economy/shop/ShopDialog.h"

#include "economy/items/OwnItemCpt.h"
#include "ui_toolkit/ItemFlight.h"

#include "economy/items/ItemManager.h"
#include "economy/shop/ShopDialogAni.h"
#include "economy/shop/ShopItemCpt.h"
#include "economy/shop/ShopManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/AudioPlayManager.h"

namespace carline {

void ShopDialog::OnAwake() {
    platform::GameObject& self = GetGameObject();
    platform::Button* close = nullptr;
    if (platform::GameObject* o = self.Find(btnClose)) close = o->GetComponent<platform::Button>();
    if (!close) GetEngine().GetLog().Errorf("shop: no close button at \"{}\"", btnClose);
    platform::Ref<ShopDialog> me(this);
    AddClickListener(close, [me] {
        if (ShopDialog* d = me.Get()) d->OnClickClose();
    });
    if (platform::GameObject* o = self.Find(coinText)) {
        mCoinText_ = platform::Ref<platform::Text>(o->GetComponent<platform::Text>());
        mCounter = platform::Ref<OwnItemCpt>(o->GetComponentInParent<OwnItemCpt>());
    }
    // Comes after the lookups above; run earlier, it would have no text or counter to draw on.
    RefreshCoins();
    AddEventListener(GameEventName::RefreshItem, [me] {
        if (ShopDialog* d = me.Get()) d->RefreshCoins();
    });
    platform::TweenSystem::Ensure(GetEngine())
        .DelayedCall(kWhooshDelay, [] { AudioPlayManager::Instance().PlaySound("Effect_whoosh", false); })
        .SetTarget(*this);
    TryAddComponent<ShopDialogAni>(self);
}

// A missing background object or image counts as clear and gives 0.
float ShopDialog::BackgroundAlpha() const {
    platform::GameObject* o = GetGameObject().Find(imgBackground);
    const platform::UiImage* bg = o ? o->GetComponent<platform::UiImage>() : nullptr;
    return bg ? bg->color.a : 0.f;
}

// With 500 coins owned and 120 in flight the text becomes 380. The string is stored even when a
// counter does the drawing, so CoinText() answers either way.
void ShopDialog::RefreshCoins() {
    // Coins still flying to the counter are not shown yet.
    mCoinText = std::to_string(ItemManager::Instance().GetNum(ItemID::Gold) -
                               ItemFlight::InFlight(int(ItemID::Gold)));
    // A counter of the layout rolls the number itself.
    if (OwnItemCpt* counter = mCounter.Get()) {
        counter->RefreshUI();
        return;
    }
    if (platform::Text* t = mCoinText_.Get()) t->SetText(mCoinText);
}

void ShopDialog::CreateShopList() {
    if (mListBuilt) return;
    // Set before the list is looked up, so a layout without a list is logged once and later calls
    // do nothing.
    mListBuilt = true;
    platform::GameObject& self = GetGameObject();
    platform::Engine& engine = GetEngine();
    platform::GameObject* list = self.Find(listRoot);
    if (!list) {
        engine.GetLog().Errorf("shop: no list at \"{}\"", listRoot);
        return;
    }
    platform::GameObject* effects = self.Find(effectRoot);
    platform::GameObject* target = self.Find(coinIcon);
    float y = 0.f;
    platform::Ref<ShopDialog> me(this);
    for (const TShop& good : ShopManager::Instance().GetCurrentShopList()) {
        const std::string path = kItemPrefix + good.Prefab;
        // A good that fails this check or the next is skipped before y grows, so the following row
        // takes its place without a hole.
        if (!engine.GetResources().Exists(path)) {
            engine.GetLog().Errorf("shop: Json/Shop row {} field Prefab: no layout {}", good.ID, path);
            continue;
        }
        platform::GameObject* node = engine.GetResources().Instantiate(path, GetScene(), list);
        ShopItemCpt* row = node ? node->GetComponent<ShopItemCpt>() : nullptr;
        if (!row) {
            engine.GetLog().Errorf("shop: layout {} has no shop row", path);
            // The node already hangs under the list, so it has to be destroyed or it would stay
            // there as a stray child.
            if (node) platform::Engine::Destroy(*node);
            continue;
        }
        // Named after its good, so each row can be told apart.
        node->SetName(good.Name);
        if (auto* rect = node->GetComponent<platform::RectTransform>()) {
            // Anchor and pivot at the top centre make y a distance down from the list's top edge.
            // With rows 200 high and the default gap of 26, they sit at 0, -226 and -452.
            rect->anchorMin = rect->anchorMax = glm::vec2(0.5f, 1.f);
            rect->pivot = glm::vec2(0.5f, 1.f);
            rect->anchoredPosition = glm::vec2(0.f, -y);
            y += rect->sizeDelta.y + rowGap;
        }
        // Init records the root's origin and parks the root to the left, which PlayEntry depends
        // on for its slide.
        row->Init(good);
        row->SetFlyTarget(effects, target, [me] {
            if (ShopDialog* d = me.Get()) d->RefreshCoins();
        });
        mRows.emplace_back(row);
    }
    // The gap after the last row is included: three rows of 200 with the default gap give 678.
    if (auto* rect = list->GetComponent<platform::RectTransform>()) rect->sizeDelta.y = y;
}

// Moves each row's inner root, not the node CreateShopList placed, so the slide leaves the
// vertical spacing alone.
void ShopDialog::PlayEntry() {
    platform::TweenSystem& tweens = platform::TweenSystem::Ensure(GetEngine());
    platform::Sequence entry = tweens.CreateSequence();
    int index = 0;
    for (const auto& ref : mRows) {
        ShopItemCpt* row = ref.Get();
        platform::GameObject* root = row ? row->Root() : nullptr;
        auto* rect = root ? root->GetComponent<platform::RectTransform>() : nullptr;
        if (!rect || !row->GetGameObject().ActiveInHierarchy()) continue;
        // The index grows only for rows that move, so a skipped row leaves no pause. With the
        // defaults, rows start at 0, 0.35 and 0.7 seconds, each as the one before it arrives.
        entry.Insert(
            aniIntervalSecond * float(index++),
            platform::DoAnchorPos(tweens, *rect, row->RootOrigin(), aniEnterSecond).SetEase(aniEase));
    }
    // PlayClose kills tweens by this same target, so closing during the entry stops the slide.
    entry.SetTarget(GetGameObject());
}

// The flag is never cleared, so a second tap cannot start a second removal. Without the animation
// component the dialog is removed at once.
void ShopDialog::OnClickClose() {
    if (mClosing) return;
    mClosing = true;
    platform::Ref<ShopDialog> me(this);
    auto remove = [me] {
        if (ShopDialog* d = me.Get()) d->RemoveUI();
    };
    if (ShopDialogAni* ani = GetGameObject().GetComponent<ShopDialogAni>())
        ani->PlayClose(remove);
    else
        remove();
}

}  // namespace carline
