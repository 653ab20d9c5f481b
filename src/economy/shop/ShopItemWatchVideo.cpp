/*
 * Drives the shop row that gives coins for a rewarded video. The video count and the cool-down
 * stamp live in the player's save, so the row itself keeps only its timer text, and ShopManager
 * can ask the same static questions without a row. Update picks what shows: the timer while the
 * cool-down runs, otherwise RefreshUI, which chooses between the offer and the claimed mark. A
 * purchase plays the video and pays the first reward; at the limit it also clears the count and
 * stamps the time, which starts the cool-down.
 */
#include "economy/shop/ShopItemWatchVideo.h"

#include <fmt/format.h>

#include "economy/energy/EnergyFormat.h"
#include "economy/items/AmountText.h"
#include "economy/items/ItemManager.h"
#include "economy/items/PlayerHelper.h"
#include "economy/shop/ShopManager.h"
#include "foundation/clock/DateTimeEx.h"
#include "foundation/core/ScreenLayers.h"
#include "foundation/data/Constant.h"
#include "foundation/save/StoragePlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "services/RewardVideoRoad.h"

namespace carline {

std::string ShopItemWatchVideo::FormatSeconds(long long seconds) {
    return EnergyFormat::FormatSeconds(seconds);
}

int ShopItemWatchVideo::WatchedCount() {
    return PlayerHelper::Data().WatchAdsBuyGold;
}

int ShopItemWatchVideo::Limit() {
    return Constant::Instance().GetValue(ConstantName::ADSCoinTime).AsInt();
}

long long ShopItemWatchVideo::CoolDownLeft() {
    const long long stamp = PlayerHelper::Data().GetWatchAdsObtainGoldStamp();
    // The cool-down is worked out afresh from the saved stamp on each call. With a stamp of 1000
    // and a length of 600, it gives 100 at time 1500 and turns negative from 1601.
    return stamp + Constant::Instance().GetValue(ConstantName::ADSCoin).AsInt() - DateTimeEx::NowTimeStamp();
}

platform::GameObject* ShopItemWatchVideo::Node(const std::string& path) const {
    return GetGameObject().Find(path);
}

void ShopItemWatchVideo::Show(platform::GameObject* node, bool shown) const {
    if (node) node->SetActive(shown);
}

void ShopItemWatchVideo::RefreshUI() {
    SetIcon(ShopManager::SpritePath(config));
    const std::vector<ItemInfo> rewards = Rewards();
    SetCountText(rewards.empty() ? std::string() : AmountText::Of(rewards.front().ID, rewards.front().Count));
    const int count = WatchedCount();
    const int limit = Limit();
    // The two tests are opposites, so one node is on and the other off: with a limit of 3, counts
    // 0 to 2 show the offer and 3 or more the claimed mark.
    Show(Node(objShowCount), count < limit);
    Show(Node(objClaim), count >= limit);
    SetPriceText(fmt::format("{}/{}", count, limit));
}

void ShopItemWatchVideo::Update(float) {
    if (config.ID == 0) return;
    const long long left = CoolDownLeft();
    if (left < 0) {
        Show(Node(objTimer), false);
        Show(Node(objClaim), false);
        Show(Node(objShowCount), false);
        mTimerText.clear();
        // Runs on every update outside the cool-down, so a count raised by videos elsewhere shows
        // here without any notice.
        RefreshUI();
        return;
    }
    Show(Node(objClaim), false);
    Show(Node(objShowCount), false);
    Show(Node(objTimer), true);
    mTimerText = FormatSeconds(left);
    if (platform::GameObject* o = Node(textTimer))
        if (auto* t = o->GetComponent<platform::Text>()) t->SetText(mTimerText);
}

std::string ShopItemWatchVideo::State() const {
    if (CoolDownLeft() >= 0) return "timer";
    return WatchedCount() >= Limit() ? "claim" : "offer";
}

void ShopItemWatchVideo::OnClickPurchase() {
    if (WatchedCount() >= Limit()) {
        ScreenLayers::ShowToast(kClaimedTip);
        return;
    }
    if (CoolDownLeft() >= 0) {
        ScreenLayers::ShowToast(kCoolDownTip);
        return;
    }
    RewardVideoRoad* road = RewardVideoRoad::Find(GetEngine());
    if (!road) return;
    const std::vector<ItemInfo> rewards = Rewards();
    if (rewards.empty()) return;
    const ItemInfo first = rewards.front();
    // The row may be gone when the video ends, so the callback keeps a Ref to it and its own copy
    // of the reward.
    platform::Ref<ShopItemWatchVideo> me(this);
    road->ShowRewardVideo(kPlacement,
                          [me, first] {
                              // Paid even when the shop was closed while the video played.
                              ItemManager::Instance().Obtain(first.ID, first.Count,
                                                             PlacementName(Placement::AdGold));
                              if (ShopItemWatchVideo* row = me.Get()) row->FlyFewGold(first.ID, first.Count);
                              // The road has counted this video already.
                              StoragePlayer& player = PlayerHelper::Data();
                              // With a limit of 3, the third video brings the count to 3: it is
                              // cleared and the stamp set, so the next Update shows the timer
                              // instead of the claimed mark.
                              if (player.WatchAdsBuyGold >= Limit()) {
                                  player.ClearWatchAdsBuyGoldCount();
                                  player.SetWatchAdsObtainGoldStamp(DateTimeEx::NowTimeStamp());
                              }
                              if (ShopItemWatchVideo* row = me.Get()) row->RefreshUI();
                          },
                          {});
}

}  // namespace carline
