/*
 * Setters for the energy record, each writing the whole record through Save() at once.
 */
#include "foundation/save/StorageEnergy.h"

#include <algorithm>

namespace carline {

void StorageEnergy::SetOwnEnergyCount(int count) {
    EnergyCount = std::max(count, 0);
    Save();
}

void StorageEnergy::SetEnergyRecoverStamp(int64_t stamp) {
    EnergyRecoverStamp = stamp;
    Save();
}

void StorageEnergy::SetUnLimitBuffStamp(int64_t stamp) {
    UnLimitEnergyBuffStamp = stamp;
    Save();
}

// Only the count is checked, not the stamps: a stored -3 becomes 0 and returns "EnergyCount -3 ->
// 0".
std::string StorageEnergy::ClampCounts() {
    if (EnergyCount >= 0) return {};
    std::string changed = "EnergyCount " + std::to_string(EnergyCount) + " -> 0";
    EnergyCount = 0;
    return changed;
}

}  // namespace carline
