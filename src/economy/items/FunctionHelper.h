#pragma once

#include <map>
#include <vector>

#include "economy/items/FunctionName.h"
#include "foundation/data/TFunctionUnlock.h"

namespace carline {

// Which features the player's progress has opened, over the unlock table: a
// feature is open once the highest passed level reaches its row's Unlock.
// A feature without a row is logged and stays locked; the table check makes
// sure the features the game asks about have rows.
//
// One helper lives in GlobalManager; the static IsUnLock asks it, or reads
// the table itself when there is none (a bare level or a tool).
class FunctionHelper {
  public:
    FunctionHelper();
    ~FunctionHelper();
    FunctionHelper(const FunctionHelper&) = delete;
    FunctionHelper& operator=(const FunctionHelper&) = delete;

    static FunctionHelper* Live() { return sLive; }

    bool IsUnLock(FunctionName functionName) const;
    // The row's Unlock; -1 (logged) without a row.
    int GetUnLockValue(FunctionName functionName) const;
    // Every feature of the table that is open now, in ID order.
    std::vector<FunctionName> UnlockedFunctions() const;

    // Through the live helper, or a fresh read of the table.
    static bool IsFunctionUnLock(FunctionName functionName);

    std::map<int, TFunctionUnlock> configs;

  private:
    const TFunctionUnlock* Row(FunctionName functionName) const;

    static inline FunctionHelper* sLive = nullptr;
};

}  // namespace carline
