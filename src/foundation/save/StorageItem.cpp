/*
 * Changes item counts in the map and saves after each change; both operations compute in 64 bits
 * and clamp back to the int range.
 */
#include "foundation/save/StorageItem.h"

#include <algorithm>
#include <limits>
#include <string>

namespace carline {

void StorageItem::AddItem(int id, int count) {
    int& owned = dicOwnItems[id];
    // Saturate rather than wrap: a wrapped count would turn a fortune negative.
    const long long sum = static_cast<long long>(owned) + count;
    owned = static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
    Save();
}

void StorageItem::SubItem(int id, int count) {
    // An unknown id starts at 0 and gets an entry even when nothing can be taken.
    int& owned = dicOwnItems[id];
    // Taking 5 from 3 gives -2, stored as 0; the caller is not told of the shortfall.
    const long long rest = static_cast<long long>(owned) - count;
    owned = static_cast<int>(std::clamp<long long>(rest, 0, std::numeric_limits<int>::max()));
    Save();
}

std::string StorageItem::ClampCounts() {
    std::string changed;
    for (auto& [id, count] : dicOwnItems) {
        if (count >= 0) continue;
        changed += (changed.empty() ? "" : ", ") + std::to_string(id) + " " + std::to_string(count) + " -> 0";
        count = 0;
    }
    return changed;
}

int StorageItem::GetItem(int id) {
    return dicOwnItems[id];
}

}  // namespace carline
