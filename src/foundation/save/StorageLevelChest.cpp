/*
 * Records claimed level chests and saves each claim at once.
 */
#include "foundation/save/StorageLevelChest.h"

namespace carline {

void StorageLevelChest::SetLevelChestAward(int level) {
    levelChestAwardRecord[level] = true;
    Save();
}

bool StorageLevelChest::GetLevelChestAwardStatus(int level) const {
    // Uses find, so asking about an unclaimed level adds no entry.
    auto it = levelChestAwardRecord.find(level);
    return it != levelChestAwardRecord.end() && it->second;
}

}  // namespace carline
