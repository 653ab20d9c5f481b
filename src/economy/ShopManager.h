#pragma once

#include <vector>

#include "app/TShop.h"
#include "gameplay/Singleton.h"

namespace carline {

// Opens the shop. Interim: the shop dialog's layout is opened when it
// exists; until then the request is logged.
class ShopManager : public Singleton<ShopManager> {
  public:
    ShopManager() = default;

    void ShowShopDialog();
    // The energy offers, in table order.
    std::vector<TShop> GetCurEnergyList() const;

    int mShopRequests = 0;
};

}  // namespace carline
