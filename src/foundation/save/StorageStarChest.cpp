/*
 * Records the current chest and the claimed chest indexes, saving after each change; an index with
 * no entry reads as unclaimed.
 */
#include "foundation/save/StorageStarChest.h"

namespace carline {

void StorageStarChest::SetChestId(int id) {
    CurrentChestId = id;
    Save();
}

void StorageStarChest::SetStarChesAward(int index) {
    StarChestAwardRecord[index] = true;
    Save();
}

bool StorageStarChest::GetStarChestAwardStatus(int index) const {
    auto it = StarChestAwardRecord.find(index);
    return it != StarChestAwardRecord.end() && it->second;
}

}  // namespace carline
