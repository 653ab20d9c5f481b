/*
 * Forwards per-frame callback registration and removal to an installed pair of function pointers,
 * both null until start-up supplies them.
 */
#include "foundation/core/FrameUpdates.h"

namespace carline {

namespace {

FrameUpdates::Runner& Installed() {
    static FrameUpdates::Runner runner{nullptr, nullptr};
    return runner;
}

}  // namespace

void FrameUpdates::Install(Runner runner) {
    Installed() = runner;
}

int FrameUpdates::RegisterUpdate(std::function<void()> callback) {
    const Runner& runner = Installed();
    return runner.registerUpdate ? runner.registerUpdate(std::move(callback)) : 0;
}

void FrameUpdates::RemoveUpdateEvent(int id) {
    const Runner& runner = Installed();
    // Id 0 is what RegisterUpdate returns without a runner, so it is never passed on.
    if (runner.removeUpdate && id != 0) runner.removeUpdate(id);
}

}  // namespace carline
