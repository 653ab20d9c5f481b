/*
 * The energy record's setters: each changes one member, then saves the whole record; a negative
 * count is stored as 0.
 */
#include "app/save/StorageEnergy.h"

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

}  // namespace carline
