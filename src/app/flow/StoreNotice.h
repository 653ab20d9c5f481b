#pragma once

#include <string>

namespace carline {

// Tells the player once per launch when their saved game could not be used
// as it was: a damaged save kept aside and started afresh, or a data folder
// where nothing can be saved. The preference store reports the fact; this
// turns it into a toast once the first screen is up.
class StoreNotice {
  public:
    static constexpr const char* kReplacedText = "Your save was damaged. A new save has started.";
    static constexpr const char* kReadOnlyText = "Progress cannot be saved: folder is read-only.";
    static constexpr const char* kUnusableText = "Progress cannot be saved on this device.";

    // The text for this launch's store; empty when all is well.
    static std::string Text();
    // Shows the toast unless it was shown already this launch.
    static void ShowOnce();
    static bool Shown() { return sShown; }
    static void ResetForTests() { sShown = false; }

  private:
    static inline bool sShown = false;
};

}  // namespace carline
