#pragma once

#include <functional>
#include <string>

#include "foundation/core/Singleton.h"
#include "gameplay/level/ETRecordBreaking.h"
#include "platform/core/Ref.h"

namespace carline {

class VictoryDialog;

// Opens the victory dialog after a won level, at most one at a time, with
// what its Continue, Home and Again buttons do.
class SettlementManager : public Singleton<SettlementManager> {
  public:
    using Action = std::function<void()>;
    static constexpr const char* kVictoryDialog = "VictoryDialog";

    SettlementManager() = default;

    void Init() {}
    // `level` is the level Continue will start (the one after the level won).
    void Victory(int level, int score, int coin, const std::string& gas, int grade,
                 ETRecordBreaking rBreaking, Action continueAction, Action returnHomeAction,
                 Action againAction);
    void ClearVictory();
    // The open dialog, or null.
    VictoryDialog* GetVictoryDialog() const;

    platform::Ref<VictoryDialog> mVictoryDialog;
};

}  // namespace carline
