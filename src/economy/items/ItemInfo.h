#pragma once

#include <string>

#include "foundation/data/TItem.h"

namespace carline {

// An item id with a count (negative in a spending's change event) and its
// table row. An id without a row takes the coin row, so the picture and the
// name are always something sensible.
class ItemInfo {
  public:
    ItemInfo() = default;
    ItemInfo(int id, int count);

    TItem config;
    int ID = 0;
    int Count = 0;

    // Resource path of the item's picture.
    std::string Sprite() const { return "Item/" + config.Icon; }
    int OwnNum() const;

    bool operator==(const ItemInfo& o) const { return ID == o.ID && Count == o.Count; }
};

}  // namespace carline
