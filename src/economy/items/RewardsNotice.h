#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/items/ItemInfo.h"
#include "services/AdType.h"

namespace carline {

// Rewards as a screen shows them: what is about to be credited (or only
// shown), where it comes from, the video that may double it, and what to run
// when the screen closes. A screen that will run the close callback takes
// it; when nobody took it, the rule runs it once the rewards are credited,
// so a caller never waits on a dialog that did not open.
class RewardsNotice {
  public:
    // What one screen has room for; the rule leaves the rest out.
    static constexpr int kMaxRewards = 5;

    RewardsNotice(std::vector<ItemInfo> rewards, std::string placement, AdType adType, bool justShow,
                  std::function<void()> onClose);

    // The close callback the first time; empty afterwards.
    std::function<void()> TakeClose() const;

    std::vector<ItemInfo> rewards;
    std::string placement;
    AdType adType = AdType::None;
    bool justShow = false;

  private:
    // Shared so a listener holding the notice by const reference can take it.
    std::shared_ptr<std::function<void()>> mClose;
};

}  // namespace carline
