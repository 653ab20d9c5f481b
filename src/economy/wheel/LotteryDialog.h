#pragma once

#include <functional>

namespace carline {

// A dialog that a won level opens before its settlement (the key chest).
// The level hands it the action that continues the settlement; the dialog
// runs it once, when the player leaves it.
class LotteryDialog {
  public:
    virtual ~LotteryDialog() = default;
    virtual void SetEndLotteryAction(std::function<void(bool)> action) = 0;
};

}  // namespace carline
