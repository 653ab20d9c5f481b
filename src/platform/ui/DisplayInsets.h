#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace platform {

struct Screen;

// The safe-area insets the system reports for the display (a phone's
// notch or punch hole, read by the app's activity), in pixels of the
// drawable surface. The system posts them from its own thread with no engine
// at hand, so there is one mailbox for the process; the input system takes
// what was posted at the start of a frame and applies it to its screen.
class DisplayInsets {
  public:
    struct Insets {
        int top = 0;
        int bottom = 0;
        int left = 0;
        int right = 0;
        bool operator==(const Insets&) const = default;
    };

    static DisplayInsets& Process();

    // Any thread; a later post replaces one not taken yet.
    void Post(Insets insets);
    std::optional<Insets> Take();

    // Sets the screen's insets; on values that are negative or leave nothing
    // of the screen it returns what is wrong and leaves the screen alone.
    static std::string Apply(const Insets& insets, Screen& screen);

  private:
    std::mutex mMutex;
    std::optional<Insets> mPending;
};

}  // namespace platform
