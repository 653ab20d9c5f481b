/*
 * Loads the goods table, keeps the fixed goods in a list of their own, and opens the shop dialog.
 */
#include "economy/ShopManager.h"

#include "app/core/ScreenLayers.h"
#include "app/data/ConfigManager.h"

namespace carline {

void ShopManager::Init() {
    configs = ConfigManager::Instance().LoadConfig<TShop>();
    // Emptied first, so a second Init does not list goods twice.
    fixedShopList.clear();
    for (const auto& [id, row] : configs)
        if (row.IsType(TShopType::Fixed)) fixedShopList.push_back(row);
}

void ShopManager::ShowShopDialog() {
    ++mShopRequests;
    ScreenLayers::AddTopNode("ShopDialog");
}

std::vector<TShop> ShopManager::GetCurEnergyList() const {
    std::vector<TShop> rows;
    // Reads the table itself, not configs, so it works before Init.
    for (const auto& [id, row] : ConfigManager::Instance().LoadConfig<TShop>())
        if (row.IsType(TShopType::EnergyShop)) rows.push_back(row);
    return rows;
}

}  // namespace carline
