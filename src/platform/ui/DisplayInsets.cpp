/*
 * Passes the newest insets from the posting thread to the taking one through a mutex-guarded
 * optional, and checks them against a screen's size before copying them in.
 */
#include "platform/ui/DisplayInsets.h"

#include <fmt/format.h>

#include "platform/core/Screen.h"

namespace platform {

DisplayInsets& DisplayInsets::Process() {
    static DisplayInsets mailbox;
    return mailbox;
}

void DisplayInsets::Post(Insets insets) {
    std::lock_guard lock(mMutex);
    mPending = insets;
}

std::optional<DisplayInsets::Insets> DisplayInsets::Take() {
    std::lock_guard lock(mMutex);
    std::optional<Insets> taken;
    // Swapping with an empty optional reads and clears the mailbox under one lock, so a post is
    // handed out once.
    taken.swap(mPending);
    return taken;
}

std::string DisplayInsets::Apply(const Insets& insets, Screen& screen) {
    if (insets.top < 0 || insets.bottom < 0 || insets.left < 0 || insets.right < 0)
        return fmt::format("insets {},{},{},{} are negative", insets.top, insets.bottom, insets.left,
                           insets.right);
    // At least one pixel must remain: at height 1920, 1000 + 920 is refused and 1000 + 919 passes.
    if (insets.top + insets.bottom >= screen.height || insets.left + insets.right >= screen.width)
        return fmt::format("insets {},{},{},{} leave nothing of a {}x{} screen", insets.top, insets.bottom,
                           insets.left, insets.right, screen.width, screen.height);
    screen.safeTop = insets.top;
    screen.safeBottom = insets.bottom;
    screen.safeLeft = insets.left;
    screen.safeRight = insets.right;
    return {};
}

}  // namespace platform
