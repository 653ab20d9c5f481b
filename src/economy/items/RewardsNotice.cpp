/*
 * Keeps the close callback in one slot that copies of a notice share.
 */
#include "economy/items/RewardsNotice.h"

#include <utility>

namespace carline {

RewardsNotice::RewardsNotice(std::vector<ItemInfo> rewards, std::string placement, AdType adType,
                             bool justShow, std::function<void()> onClose)
    : rewards(std::move(rewards)),
      placement(std::move(placement)),
      adType(adType),
      justShow(justShow),
      mClose(std::make_shared<std::function<void()>>(std::move(onClose))) {}

std::function<void()> RewardsNotice::TakeClose() const {
    // Emptying the slot marks the callback as taken for the copies too, so only one taker gets it.
    return std::exchange(*mClose, nullptr);
}

}  // namespace carline
