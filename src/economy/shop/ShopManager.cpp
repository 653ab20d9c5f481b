/*
 * Holds the shop's goods table and carries out purchases. Init fills the table and the fixed list
 * that the shop dialog's getter sorts; the energy list is read straight from ConfigManager.
 * StartPurchase splits by payment method: a video good passes the shared limit check and then
 * waits for the video, while a coin good is checked for price and balance before its rewards are
 * claimed. Refusals meant for the player leave through one event, so this code needs no screen.
 */
#include "economy/shop/ShopManager.h"

#include <algorithm>
#include <charconv>

#include "economy/items/FunctionHelper.h"
#include "economy/items/ItemManager.h"
#include "economy/shop/ShopItemWatchVideo.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameEvent.h"
#include "foundation/data/ConfigManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "services/RewardVideoRoad.h"

namespace carline {

void ShopManager::Init() {
    configs = ConfigManager::Instance().LoadConfig<TShop>();
    // Cleared first so that a second Init does not list the goods twice.
    fixedShopList.clear();
    for (const auto& [id, row] : configs)
        if (row.IsType(TShopType::Fixed)) fixedShopList.push_back(row);
}

void ShopManager::ShowShopDialog() {
    ++mShopRequests;
    if (!FunctionHelper::IsFunctionUnLock(FunctionName::Store)) {
        // A tap on a shop button before the shop opens says when it will.
        const FunctionHelper* helper = FunctionHelper::Live();
        // Without a live helper the level is -1, which selects the general message; a level of 5
        // gives "Shop opens after level 5!".
        const int level = helper ? helper->GetUnLockValue(FunctionName::Store) : -1;
        Refuse(level > 0 ? "Shop opens after level " + std::to_string(level) + "!"
                         : "The shop is not open yet.");
        return;
    }
    GameEvent::Instance().NotifyEvent(GameEventName::ShopOpened);
}

std::vector<TShop> ShopManager::GetCurrentShopList() const {
    std::vector<TShop> list = fixedShopList;
    // Sorts a copy, so fixedShopList keeps its table order. The sort is stable: goods with Sort
    // 10, 30, 30 come out as the two 30s in table order, then the 10.
    std::stable_sort(list.begin(), list.end(),
                     [](const TShop& a, const TShop& b) { return a.Sort > b.Sort; });
    return list;
}

std::vector<TShop> ShopManager::GetCurEnergyList() const {
    std::vector<TShop> rows;
    for (const auto& [id, row] : ConfigManager::Instance().LoadConfig<TShop>())
        if (row.IsType(TShopType::EnergyShop)) rows.push_back(row);
    return rows;
}

std::string ShopManager::VideoRefusal() {
    if (ShopItemWatchVideo::WatchedCount() >= ShopItemWatchVideo::Limit()) return kVideosUsedUp;
    if (ShopItemWatchVideo::CoolDownLeft() >= 0) return kVideosSoon;
    return {};
}

void ShopManager::Refuse(const std::string& why) {
    GameEvent::Instance().NotifyEvent(GameEventName::ShopRefused, why);
}

std::string ShopManager::SpritePath(const TShop& config) {
    return "Shop/" + config.Image;
}

int ShopManager::CoinPrice(const TShop& config) {
    int price = 0;
    const char* begin = config.Price.data();
    const char* end = begin + config.Price.size();
    const auto [ptr, ec] = std::from_chars(begin, end, price);
    // The whole text must be a number: "120" gives 120, while "120c", an empty Price, a negative
    // one and one too large for an int all give -1. "0" is a valid price.
    if (ec != std::errc() || ptr != end || price < 0) return -1;
    return price;
}

void ShopManager::StartPurchase(const TShop& config) {
    platform::Engine& engine = GameContext::Engine();
    if (config.IsMethod(TShopMethod::AD)) {
        // Without the day's cap a free good could be taken without end.
        if (const std::string refusal = VideoRefusal(); !refusal.empty()) {
            Refuse(refusal);
            return;
        }
        RewardVideoRoad* road = RewardVideoRoad::Find(engine);
        if (!road) {
            Refuse(kNoVideo);
            return;
        }
        // The road counts the watched video, as for every other offer.
        const std::string placement = engine.Scenes().ActiveName() + "_" + config.Name;
        // The good is captured by value because the caller's reference may not last until the
        // video ends. The purchase is counted only when the reward callback runs.
        road->ShowRewardVideo(placement,
                              [config] {
                                  ++ShopManager::Instance().mPurchases;
                                  ItemManager::Instance().ShowRewardsDialog(config.Content, config.Name,
                                                                            AdType::None, false);
                              },
                              {});
        return;
    }
    if (!config.IsMethod(TShopMethod::Gold)) return;
    const int price = CoinPrice(config);
    if (price < 0) {
        engine.GetLog().Errorf("shop: Json/Shop row {} field Price \"{}\" is not a number of coins",
                               config.ID, config.Price);
        return;
    }
    // Coin goods are paid in coins (docs/economy.md), whatever their row ID.
    ItemManager& items = ItemManager::Instance();
    // The balance is checked before anything is claimed, since the charge itself comes later,
    // inside ClaimRewards.
    if (!items.IsEnough(ItemID::Gold, price)) {
        Refuse(kNotEnoughCoins);
        return;
    }
    ++mPurchases;
    // The charge is passed as a callback that captures locals by reference, so it may run only
    // while this call is still active.
    items.ClaimRewards(items.ParseRewards(config.Content), config.Name, AdType::None,
                       [&] { items.Cost(ItemID::Gold, price, config.Name); });
}

}  // namespace carline
