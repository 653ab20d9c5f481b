#pragma once

#include <map>
#include <string>

#include "economy/ItemTypes.h"
#include "gameplay/Singleton.h"

namespace carline {

// The ledger of what the player owns. Interim: counts are kept in memory for
// the process (no item table, no stored record, no events or analytics yet);
// gains and spendings are logged as the real ledger does.
class ItemManager : public Singleton<ItemManager> {
  public:
    ItemManager() = default;

    int GetNum(ItemID id) const;
    bool IsEnough(ItemID id, int needNum) const { return GetNum(id) >= needNum; }
    void Obtain(ItemID itemID, int num, Placement placement);
    void Obtain(ItemID itemID, int num, const std::string& placement);
    void Cost(ItemID itemID, int num, Placement placement);
    void Cost(ItemID itemID, int num, const std::string& placement);
    // Sets a count directly (tests and the automation's set-up).
    void SetNum(ItemID id, int num) { mCounts[id] = num; }

    std::map<ItemID, int> mCounts;
};

}  // namespace carline
