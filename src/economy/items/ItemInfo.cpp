/*
 * Copies the item's table row at construction, but asks ItemManager for the owned number on each
 * call.
 */
#include "economy/items/ItemInfo.h"

#include "economy/items/ItemManager.h"

namespace carline {

ItemInfo::ItemInfo(int id, int count)
    : config(ItemManager::Instance().LoadItemConfig(id)), ID(id), Count(count) {}

int ItemInfo::OwnNum() const {
    return ItemManager::Instance().GetNum(ID);
}

}  // namespace carline
