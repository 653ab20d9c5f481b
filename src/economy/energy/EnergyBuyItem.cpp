/*
 * Fills one energy offer from a shop row and handles its purchase, by video or by coins. OnAwake
 * must run before Init, because Init writes to the parts found there; Init then stores the row
 * that Update and OnClickBuy work from. Both ways of buying end in ItemManager::ClaimRewards, with
 * one callback for the price or the wait and another that reports the purchase through
 * NotifyBought. The video wait hangs on one time stamp in the saved player data, so it is shared
 * by all offers.
 */
#include "economy/energy/EnergyBuyItem.h"

#include <exception>

#include "economy/energy/EnergyFormat.h"
#include "economy/items/ItemManager.h"
#include "foundation/clock/DateTimeEx.h"
#include "foundation/core/ScreenLayers.h"
#include "foundation/data/Constant.h"
#include "foundation/save/StorageManager.h"
#include "foundation/save/StoragePlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/RewardVideoRoad.h"

namespace carline {

namespace {

// The rewards dialog credits the energy when it closes; the offer (and its
// dialog) may be gone by then.
std::function<void()> BoughtAction(platform::Ref<EnergyBuyItem> item) {
    return [item] {
        if (EnergyBuyItem* live = item.Get()) live->NotifyBought();
    };
}

}  // namespace

std::string EnergyBuyItem::FormatSeconds(long long seconds) {
    return EnergyFormat::FormatSeconds(seconds);
}

// Gives the wait left: the configured length plus the time of the last video energy, minus now.
// With a length of 600, a stamp of 1000 and a clock at 1200, 400 are left. The result goes
// negative once the wait is over.
long long EnergyBuyItem::GetWatchAdsGetEnergyValidTime() {
    const auto& player = StorageManager::Instance().LoadData<StoragePlayer>();
    return Constant::Instance().GetValue(ConstantName::ADSEnergys).AsInt() +
           player.GetWatchAdsObtainEnergyStamp() - DateTimeEx::NowTimeStamp();
}

bool EnergyBuyItem::IsWatchAdsGetEnergyValid() {
    // Strictly below zero: at exactly 0 the offer still waits, and it opens on the next tick of
    // the clock.
    return GetWatchAdsGetEnergyValidTime() < 0;
}

void EnergyBuyItem::OnAwake() {
    platform::GameObject& self = GetGameObject();
    // A missing node gives an empty reference instead of a failure, which is why each later use
    // tests Get() first.
    auto text = [&](const std::string& path) {
        platform::GameObject* o = self.Find(path);
        return platform::Ref<platform::Text>(o ? o->GetComponent<platform::Text>() : nullptr);
    };
    mImgIcon = self.Find(imgIcon);
    mImgUnlimitIcon = self.Find(imgUnlimitIcon);
    mTxtCount = text(txtCount);
    mObjButtonBuy = self.Find(objButtonBuy);
    mObjButtonAds = self.Find(objButtonAds);
    mTxtPrice = text(txtPrice);
    mTxtWatchAds = text(txtWatchAds);
    mTxtDesc = text(txtDesc);
}

void EnergyBuyItem::Init(const TShop& row) {
    config = row;
    mInitialised = true;
    std::vector<ItemInfo> rewards;
    // A row that can't be parsed is logged and still drawn, with the normal icon and a count of 0,
    // so one bad row doesn't stop the others.
    try {
        rewards = ItemManager::Instance().ParseRewards(row.Content);
    } catch (const std::exception& e) {
        GetEngine().GetLog().Errorf("energy: shop row {} has unreadable Content: {}", row.ID, e.what());
    }
    bool unlimited = false;
    int energy = 0;
    // Only these two item kinds affect the display. If energy is listed twice, the last count is
    // shown, not the sum.
    for (const ItemInfo& info : rewards) {
        if (info.ID == static_cast<int>(ItemID::UnLimitEnergy)) unlimited = true;
        if (info.ID == static_cast<int>(ItemID::Energy)) energy = info.Count;
    }
    if (auto* o = mImgUnlimitIcon.Get()) o->SetActive(unlimited);
    if (auto* o = mImgIcon.Get()) o->SetActive(!unlimited);
    if (auto* t = mTxtCount.Get()) {
        t->GetGameObject().SetActive(!unlimited);
        t->SetText(std::to_string(energy));
    }
    const bool video = row.IsMethod(TShopMethod::AD);
    if (auto* o = mObjButtonAds.Get()) o->SetActive(video);
    if (auto* o = mObjButtonBuy.Get()) o->SetActive(!video);
    if (video) {
        if (auto* t = mTxtWatchAds.Get()) t->SetText(kFree);
    } else if (auto* t = mTxtPrice.Get()) {
        t->SetText(row.Price);
    }
    if (auto* t = mTxtDesc.Get()) t->SetText(row.Desc);
    // Only the button left visible gets the click handler, so btnBuy always matches the row's
    // payment method.
    platform::GameObject* used = video ? mObjButtonAds.Get() : mObjButtonBuy.Get();
    btnBuy = used ? used->GetComponent<platform::Button>() : nullptr;
    platform::Ref<EnergyBuyItem> me(this);
    AddClickListener(btnBuy.Get(), [me] {
        if (EnergyBuyItem* item = me.Get()) item->OnClickBuy();
    });
}

void EnergyBuyItem::Update(float) {
    // Before Init the config holds no row to judge, and coin offers have no countdown to redraw.
    if (!mInitialised || !config.IsMethod(TShopMethod::AD)) return;
    if (auto* t = mTxtWatchAds.Get())
        t->SetText(IsWatchAdsGetEnergyValid() ? std::string(kFree)
                                              : FormatSeconds(GetWatchAdsGetEnergyValidTime()));
}

void EnergyBuyItem::OnClickBuy() {
    if (config.IsMethod(TShopMethod::AD)) {
        if (!IsWatchAdsGetEnergyValid()) {
            // The button shows the count-down; a tap says what it means.
            ScreenLayers::ShowToast("Next free energy in " + FormatSeconds(GetWatchAdsGetEnergyValidTime()));
            return;
        }
        // The video offer is one point, whatever the row's content says.
        RewardVideoRoad* videos = RewardVideoRoad::Find(GetEngine());
        if (!videos) return;
        platform::Ref<EnergyBuyItem> me(this);
        // The reward callback outlives this call and perhaps the offer too. It claims through the
        // singletons and needs the item only for the final notice, so the energy is still claimed
        // when the item is gone.
        videos->ShowRewardVideo(
            kVideoPlacement,
            [me] {
                // The wait for the next free energy starts with the energy it gave.
                ItemManager::Instance().ClaimRewards(
                    std::vector<ItemInfo>{ItemInfo(static_cast<int>(ItemID::Energy), 1)},
                    Placement::AdMoreEnergy, AdType::None,
                    [] {
                        StorageManager::Instance().LoadData<StoragePlayer>().SetWatchAdsObtainEnergyStamp(
                            DateTimeEx::NowTimeStamp());
                    },
                    BoughtAction(me));
            },
            {});
        return;
    }
    // Rows with any other payment method do nothing on a tap.
    if (!config.IsMethod(TShopMethod::Gold)) return;
    int price = 0;
    try {
        // stoi throws on empty or non-numeric text and on numbers too large for an int; either way
        // the purchase stops before anything is spent.
        price = std::stoi(config.Price);
    } catch (const std::exception&) {
        GetEngine().GetLog().Errorf("energy: shop row {} has no price", config.ID);
        return;
    }
    auto& items = ItemManager::Instance();
    // Too few coins lead to the shop dialog, and the purchase is not resumed afterwards: the
    // player has to tap again.
    if (!items.IsEnough(ItemID::Gold, price)) {
        ScreenLayers::AddTopNode("ShopDialog");
        return;
    }
    // The cost is handed over as a callback so that ClaimRewards decides when it is taken,
    // together with the reward. It reads price and items by reference, so it must run before this
    // method returns.
    items.ClaimRewards(
        items.ParseRewards(config.Content), Placement::AdMoreEnergy, AdType::None,
        [&] { items.Cost(ItemID::Gold, price, Placement::BuyEnergy); },
        BoughtAction(platform::Ref<EnergyBuyItem>(this)));
}

}  // namespace carline
