#pragma once

#include <functional>

namespace carline {

// Per-frame callbacks for the foundation (the clock's tick). Start-up
// installs the global manager, which runs them every frame; this keeps the
// clock from naming it.
class FrameUpdates {
  public:
    struct Runner {
        int (*registerUpdate)(std::function<void()> callback);
        void (*removeUpdate)(int id);
    };

    static void Install(Runner runner);
    // A handle for RemoveUpdateEvent; 0 (nothing registered) without a runner.
    static int RegisterUpdate(std::function<void()> callback);
    static void RemoveUpdateEvent(int id);
};

}  // namespace carline
