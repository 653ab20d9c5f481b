#include "economy/ShopItemGas.h"

#include <exception>

#include <fmt/format.h>

#include "economy/ItemManager.h"
#include "platform/core/Engine.h"

namespace carline {

std::string ShopItemGas::FormatMinutes(int minutes) {
    if (minutes < 120) return fmt::format(fmt::runtime(kMinutes), minutes);
    return fmt::format(fmt::runtime(kHours), minutes / 60);
}

std::string ShopItemGas::CountText(const ItemInfo& first) const {
    // Each unit of the item is worth the minutes its own row says.
    int perUnit = 0;
    const TItem row = ItemManager::Instance().LoadItemConfig(first.ID);
    try {
        perUnit = std::stoi(row.Param);
    } catch (const std::exception&) {
        GetEngine().GetLog().Errorf("shop: Json/Item row {} field Param is not a number of minutes",
                                    first.ID);
    }
    return FormatMinutes(first.Count * perUnit);
}

}  // namespace carline
