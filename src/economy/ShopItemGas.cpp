/*
 * Turns a fuel good's first reward into a time text, logging an error first when its item gives no
 * positive minutes per unit.
 */
#include "economy/ShopItemGas.h"

#include "economy/AmountText.h"
#include "platform/core/Engine.h"

namespace carline {

std::string ShopItemGas::CountText(const ItemInfo& first) const {
    if (AmountText::MinutesPerUnit(first.ID) <= 0)
        GetEngine().GetLog().Errorf("shop: Json/Item row {} field Param is not a number of minutes",
                                    first.ID);
    return AmountText::Of(first.ID, first.Count);
}

}  // namespace carline
