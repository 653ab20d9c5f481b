#include "economy/ShopManager.h"

#include "app/GameRoot.h"

namespace carline {

void ShopManager::ShowShopDialog() {
    ++mShopRequests;
    GameRoot::AddTopNode("ShopDialog");
}

}  // namespace carline
