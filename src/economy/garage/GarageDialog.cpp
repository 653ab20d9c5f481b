/*
 * Runs the garage screen, where tapping an owned tile wears its car and the buy button draws a
 * random locked one. OnAwake binds the parts, gives each tile its look and hooks up mLantern,
 * which plays the highlight run. OnClickBuy checks the coins and starts the run with the locked
 * tiles; when it ends, Reveal unlocks the car, takes the coins and raises the price. Taps, buying
 * and closing are ignored while the run is on. mPrice and the tile types are shared by all of
 * this, so the buy button is refreshed after either changes.
 */
#include "economy/garage/GarageDialog.h"

#include "economy/garage/CarSkinGlobal.h"
#include "economy/garage/GItemCar.h"
#include "economy/garage/SkinManager.h"
#include "economy/items/ItemManager.h"
#include "foundation/core/GameServices.h"
#include "foundation/core/ScreenLayers.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/Random.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/AudioPlayManager.h"
#include "services/ZoLogEvent.h"

namespace carline {
namespace {

// The lighter grey goes to the first image in mBuyLook, the darker one to the rest.
constexpr platform::UiColor kBuyGrey{0.66f, 0.68f, 0.72f, 1.f};
constexpr platform::UiColor kBuyGreyDark{0.45f, 0.47f, 0.52f, 1.f};

}  // namespace

void GarageDialog::OnAwake() {
    platform::GameObject& self = GetGameObject();
    platform::Log& log = GetEngine().GetLog();
    auto text = [&](const std::string& path) {
        platform::GameObject* o = self.Find(path);
        return platform::Ref<platform::Text>(o ? o->GetComponent<platform::Text>() : nullptr);
    };
    auto button = [&](const std::string& path) {
        platform::GameObject* o = self.Find(path);
        return platform::Ref<platform::Button>(o ? o->GetComponent<platform::Button>() : nullptr);
    };
    mTextCoin = text(textCoin);
    mTextBuyCoin = text(textBuyCoin);
    mBtnClose = button(btnClose);
    mBtnBuy = button(btnBuy);
    mAllOwned = platform::Ref<platform::GameObject>(self.Find(objAllOwned));
    mAnimFx = platform::Ref<platform::GameObject>(self.Find(animFx));
    if (!mBtnClose) log.Errorf("garage: no close button at \"{}\"", btnClose);
    if (!mBtnBuy) log.Errorf("garage: no buy button at \"{}\"", btnBuy);

    platform::Ref<GarageDialog> me(this);
    AddClickListener(mBtnClose.Get(), [me] {
        if (GarageDialog* d = me.Get()) d->OnClickClose();
    });
    AddClickListener(mBtnBuy.Get(), [me] {
        if (GarageDialog* d = me.Get()) d->OnClickBuy();
    });
    // Coins can change while the dialog is open, which affects both the amount shown and whether
    // the buy button is grey.
    AddEventListener(GameEventName::RefreshItem, [me] {
        if (GarageDialog* d = me.Get()) {
            d->RefreshCoins();
            d->RefreshBuyButton();
        }
    });
    // The authored colour is stored beside each image, because greying overwrites it and
    // RefreshBuyButton has to bring it back.
    if (platform::Button* buy = mBtnBuy.Get())
        for (const char* part : {"Face", "Lip"})
            if (platform::GameObject* o = buy->GetGameObject().FindChild(part))
                if (auto* image = o->GetComponent<platform::UiImage>())
                    mBuyLook.emplace_back(platform::Ref<platform::UiImage>(image), image->color);

    // The order of the tiles in the grid decides their skin ids. Children without a GItemCar are
    // passed over and use up no id.
    if (platform::GameObject* grid = self.Find(objGrid))
        for (const auto& child : grid->Children())
            if (GItemCar* tile = child->GetComponent<GItemCar>()) mGItemCars.emplace_back(tile);
    if (mGItemCars.empty()) log.Errorf("garage: no tiles under \"{}\"", objGrid);

    // The lantern reports positions in mGItemCars, not skin ids; the range is checked before each
    // use.
    mLantern.onLight = [me](int index) {
        GarageDialog* d = me.Get();
        if (!d || index < 0 || index >= int(d->mGItemCars.size())) return;
        if (GItemCar* tile = d->mGItemCars[index].Get()) tile->SetHighlight(true);
        AudioPlayManager::Instance().PlaySound("Vel_Scroll_Box", false);
    };
    mLantern.onUnlight = [me](int index) {
        GarageDialog* d = me.Get();
        if (!d || index < 0 || index >= int(d->mGItemCars.size())) return;
        if (GItemCar* tile = d->mGItemCars[index].Get()) tile->SetHighlight(false);
    };
    mLantern.onReveal = [me](int index) {
        if (GarageDialog* d = me.Get()) d->Reveal(index);
    };

    RefreshCoins();
    // The price is needed by RefreshPrice and by RefreshBuyButton, and the latter also needs the
    // tile types set in InitTiles, so it runs last.
    mPrice = SkinManager::Instance().GetGaragePrice();
    RefreshPrice();
    InitTiles();
    RefreshBuyButton();
    if (platform::GameObject* fx = mAnimFx.Get()) fx->SetActive(false);
    mIsBuy = false;
    mBuyCount = 0;
    ZoLogEvent::TrackCarShopIN();
}

std::string GarageDialog::IconOf(int id) const {
    // Ids start at 1 and the list at 0, so id 3 reads iconCars[2]. An id outside the list or an
    // empty entry falls back to the skin manager's icon.
    if (id >= 1 && id <= int(iconCars.size()) && !iconCars[id - 1].empty()) return iconCars[id - 1];
    return SkinManager::IconResource(id);
}

void GarageDialog::InitTiles() {
    SkinManager& skins = SkinManager::Instance();
    const int equipped = skins.GetCurrentSkinId();
    for (size_t i = 0; i < mGItemCars.size(); ++i) {
        GItemCar* tile = mGItemCars[i].Get();
        if (!tile) continue;
        const int id = int(i) + 1;
        platform::Ref<GarageDialog> me(this);
        tile->Init(id, [me](GItemCar& t) {
            if (GarageDialog* d = me.Get()) d->OnClickTile(t);
        });
        // The order of the tests matters. A tile past the last skin (id 10 with 9 skins) becomes
        // null rather than locked, which keeps it out of the draw and out of the locked check for
        // the buy button. The worn skin is tested before ownership, or it could show as merely
        // owned.
        EGItemCarType type = EGItemCarType::e_gict_lock;
        if (id > CarSkinGlobal::CarSkinTotalCount)
            type = EGItemCarType::e_gict_null;
        else if (id == equipped)
            type = EGItemCarType::e_gict_sel;
        else if (skins.GetSkinTheIsUnlocked(id))
            type = EGItemCarType::e_gict_unlock;
        SetTileType(*tile, int(type));
        tile->SetHighlight(false);
    }
}

void GarageDialog::SetTileType(GItemCar& tile, int type) {
    const auto t = EGItemCarType(type);
    tile.SetType(t, IconOf(tile.Id()));
    // Remembered so that Select can turn this tile back to owned when another is chosen.
    if (t == EGItemCarType::e_gict_sel) mCurSelGItemCar = platform::Ref<GItemCar>(&tile);
}

void GarageDialog::Update(float dt) {
    // The highlight run advances only through this call.
    mLantern.Update(dt);
}

void GarageDialog::OnClickTile(GItemCar& tile) {
    if (mLantern.Running()) return;
    if (tile.Type() == EGItemCarType::e_gict_lock) {
        ScreenLayers::ShowToast(kLockedTileTip, {std::to_string(mPrice)});
        return;
    }
    // The worn tile and the empty ones do not react.
    if (tile.Type() != EGItemCarType::e_gict_unlock) return;
    Select(tile, true);
}

void GarageDialog::Select(GItemCar& tile, bool withSound) {
    // The old tile goes back to owned before the new one is marked, as marking replaces
    // mCurSelGItemCar. Choosing the tile already worn skips this step.
    if (GItemCar* old = mCurSelGItemCar.Get(); old && old != &tile)
        SetTileType(*old, int(EGItemCarType::e_gict_unlock));
    SetTileType(tile, int(EGItemCarType::e_gict_sel));
    if (withSound) AudioPlayManager::Instance().PlaySound("Vel_ChangeCar", false);
    SkinManager::Instance().CarDisplayedSwitchingGarage(tile.Id());
}

void GarageDialog::OnClickBuy() {
    if (mLantern.Running()) return;
    // Nothing is charged here; the coins are taken in Reveal, once the drawn car is known.
    if (!ItemManager::Instance().IsEnough(ItemID::Gold, mPrice)) {
        ScreenLayers::ShowToast(kNotEnoughCoins);
        return;
    }
    // Collects tile positions, which is what the lantern callbacks expect: if skins 3 and 5 are
    // locked, the list is 2 and 4.
    std::vector<int> locked;
    for (size_t i = 0; i < mGItemCars.size(); ++i)
        if (GItemCar* tile = mGItemCars[i].Get(); tile && tile->Type() == EGItemCarType::e_gict_lock)
            locked.push_back(int(i));
    if (locked.empty()) return;
    mLantern.Start(std::move(locked), [](int count) { return GameServices::Rand().Range(0, count); });
}

void GarageDialog::Reveal(int tileIndex) {
    // These checks come before any change, so a bad index or a missing tile costs no coins.
    if (tileIndex < 0 || tileIndex >= int(mGItemCars.size())) return;
    GItemCar* tile = mGItemCars[tileIndex].Get();
    if (!tile) return;
    if (platform::GameObject* fx = mAnimFx.Get()) {
        auto* fxRect = fx->GetComponent<platform::RectTransform>();
        auto* tileRect = tile->GetGameObject().GetComponent<platform::RectTransform>();
        // Moves the shared effect onto the tile that was drawn.
        if (fxRect && tileRect) fxRect->anchoredPosition = tileRect->anchoredPosition;
        fx->SetActive(true);
        if (auto* animator = fx->GetComponent<platform::Animator>()) animator->Play(kRevealAppear);
        // The delayed call holds references and tests them, since the effect or the tile may be
        // gone by then.
        platform::Ref<platform::GameObject> fxRef(fx);
        platform::Ref<GItemCar> tileRef(tile);
        platform::TweenSystem::Ensure(GetEngine())
            .DelayedCall(kRevealSeconds,
                         [fxRef, tileRef] {
                             if (platform::GameObject* o = fxRef.Get()) {
                                 if (auto* animator = o->GetComponent<platform::Animator>())
                                     animator->Play(kRevealIdle);
                                 o->SetActive(false);
                             }
                             // The prize keeps its light only while it is being shown.
                             if (GItemCar* t = tileRef.Get()) t->SetHighlight(false);
                         })
            .SetTarget(*this);
    }
    AudioPlayManager::Instance().PlaySound("Vel_New_Car", false);
    // The car, its coins and the next price land in one commit.
    platform::PreferenceStore::Transaction purchase(GameServices::Prefs());
    SkinManager& skins = SkinManager::Instance();
    // Unlocked first, because Select then makes this skin the displayed one. Select stays silent,
    // as the new-car sound has just been played.
    skins.UnlockSkin(tile->Id());
    Select(*tile, false);

    // Charges the price that was shown, so it has to come before the raise: a car bought for 500
    // makes the next one 1500.
    ItemManager::Instance().Cost(ItemID::Gold, mPrice, Placement::BuyCar);
    RefreshCoins();
    mPrice += CarSkinGlobal::BuyCarSkinAddCoin;
    skins.SetGaragePrice(mPrice);
    RefreshPrice();
    // Runs after the raise so that affordability is judged by the new price. The drawn tile now
    // counts as selected, so if it was the last locked one the button gives way to the all-owned
    // object.
    RefreshBuyButton();
    mIsBuy = true;
    ++mBuyCount;
}

void GarageDialog::OnClickClose() {
    // Leaving in the middle of a run would drop the draw before Reveal hands over the car.
    if (mLantern.Running()) return;
    // Reports whether anything was bought during this visit, and how many cars.
    ZoLogEvent::TrackCarShopOUT(mIsBuy, mBuyCount);
    SkinManager::Instance().CloseGarage();
    RemoveUI();
}

void GarageDialog::RefreshCoins() {
    mCoinText = std::to_string(ItemManager::Instance().GetNum(ItemID::Gold));
    if (platform::Text* t = mTextCoin.Get()) t->SetText(mCoinText);
}

void GarageDialog::RefreshPrice() {
    mPriceText = std::to_string(mPrice);
    if (platform::Text* t = mTextBuyCoin.Get()) t->SetText(mPriceText);
}

bool GarageDialog::BuyShown() const {
    const platform::Button* buy = mBtnBuy.Get();
    return buy && buy->GetGameObject().ActiveSelf();
}

void GarageDialog::RefreshBuyButton() {
    bool anyLocked = false;
    for (const auto& ref : mGItemCars)
        if (const GItemCar* tile = ref.Get(); tile && tile->Type() == EGItemCarType::e_gict_lock)
            anyLocked = true;
    // The buy button and the all-owned object take turns: one locked tile is enough to show the
    // button.
    if (platform::Button* buy = mBtnBuy.Get()) buy->GetGameObject().SetActive(anyLocked);
    if (platform::GameObject* done = mAllOwned.Get()) done->SetActive(!anyLocked);
    // Greyed while short of coins; a tap still says why nothing happens.
    mBuyAffordable = ItemManager::Instance().IsEnough(ItemID::Gold, mPrice);
    for (size_t i = 0; i < mBuyLook.size(); ++i)
        if (platform::UiImage* image = mBuyLook[i].first.Get())
            image->color = mBuyAffordable ? mBuyLook[i].second : (i == 0 ? kBuyGrey : kBuyGreyDark);
}

}  // namespace carline
