#pragma once

#include <map>
#include <vector>

#include "app/core/Singleton.h"
#include "app/data/TShop.h"

namespace carline {

// Opens the shop. Interim: the shop dialog's layout is opened when it
// exists; until then the request is logged.
class ShopManager : public Singleton<ShopManager> {
  public:
    ShopManager() = default;

    // Loads the goods table and picks out the goods the shop dialog lists.
    void Init();
    void ShowShopDialog();
    // The energy offers, in table order.
    std::vector<TShop> GetCurEnergyList() const;

    // Every good by ID, and the goods of type Fixed in table order.
    std::map<int, TShop> configs;
    std::vector<TShop> fixedShopList;
    int mShopRequests = 0;
};

}  // namespace carline
