/*
 * Turns an item count into display text: timed items become minutes or hours, other items a plain
 * count. Of picks the form and multiplies a timed count by the minutes one unit is worth.
 */
#include "economy/items/AmountText.h"

#include <fmt/format.h>

#include "economy/items/ItemManager.h"
#include "economy/items/RewardText.h"
#include "foundation/data/Constant.h"

namespace carline {

std::string AmountText::Duration(int minutes) {
    // From two hours on only whole hours are shown: 119 stays in minutes, while 150 becomes 2
    // hours.
    if (minutes < 120) return fmt::format(fmt::runtime(kMinutes), minutes);
    return fmt::format(fmt::runtime(kHours), minutes / 60);
}

std::string AmountText::Count(int count) {
    return fmt::format(fmt::runtime(kCount), count);
}

bool AmountText::IsTimed(int itemId) {
    return itemId == int(ItemID::InfiniteGas) || itemId == int(ItemID::UnLimitEnergy);
}

int AmountText::MinutesPerUnit(int itemId) {
    // Fuel keeps its minutes in its item row, unlimited energy its seconds
    // in a constant.
    if (itemId == int(ItemID::InfiniteGas))
        return RewardText::Int(ItemManager::Instance().LoadItemConfig(itemId).Param).value_or(0);
    if (itemId == int(ItemID::UnLimitEnergy)) {
        const auto seconds = Constant::Instance().TryGetValue(ConstantName::UnlimitedEnergyTime);
        // Whole minutes only, so 90 seconds give 1; a missing or non-integer constant gives 0.
        return seconds && seconds->IsInt() ? seconds->AsInt() / 60 : 0;
    }
    return 0;
}

std::string AmountText::Of(int itemId, int count) {
    return IsTimed(itemId) ? Duration(count * MinutesPerUnit(itemId)) : Count(count);
}

}  // namespace carline
