#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/core/Singleton.h"
#include "foundation/data/TShop.h"

namespace carline {

// The shop's goods and how they are bought. The table is read once at
// start-up; the shop dialog lists the fixed goods (highest Sort first) and
// the energy dialog the energy goods. A coin good is paid in coins and a
// video good by a rewarded video; either way the rewards dialog hands the
// good over. The shop opens no screen itself: it announces ShopOpened, or
// ShopRefused with what to tell the player, and EconomyScreens shows them.
class ShopManager : public Singleton<ShopManager> {
  public:
    static constexpr const char* kDialog = "ShopDialog";
    static constexpr const char* kNotEnoughCoins = "Not enough coins!";
    static constexpr const char* kNoVideo = "Ads Loading.";
    // The shop's video goods share the coin video's daily count and cool-down.
    static constexpr const char* kVideosUsedUp = "No more free videos today. Come back tomorrow!";
    static constexpr const char* kVideosSoon = "More free videos soon!";

    ShopManager() = default;

    // Loads the goods table and picks out the goods the shop dialog lists.
    void Init();
    // Asks for the shop dialog when the shop is unlocked.
    void ShowShopDialog();
    // The shop's goods, highest Sort first (a new list).
    std::vector<TShop> GetCurrentShopList() const;
    // The energy offers, in table order.
    std::vector<TShop> GetCurEnergyList() const;
    // Buys a good: coins are taken at once, a video good waits for the
    // video to be watched to the end.
    void StartPurchase(const TShop& config);

    // Why a video good cannot be watched now, or empty when it can.
    static std::string VideoRefusal();

    // "Shop/" + the good's Image.
    static std::string SpritePath(const TShop& config);
    // The coins a coin good costs; -1 when its Price is not a number.
    static int CoinPrice(const TShop& config);

    // Every good by ID, and the goods of type Fixed in table order.
    std::map<int, TShop> configs;
    std::vector<TShop> fixedShopList;
    int mShopRequests = 0;
    int mPurchases = 0;

  private:
    static void Refuse(const std::string& why);
};

}  // namespace carline
