#pragma once

#include <set>
#include <string>

namespace platform {
struct PrefWriteReport;
}

namespace carline {

// Tells the player once per launch when their saved game could not be used
// as it was: a damaged save kept aside and started afresh, or a data folder
// where nothing can be saved. The preference store reports the fact; this
// turns it into a toast once the first screen is up. During play it also
// has the store retry the changes the device refused, and tells the player
// once per cause when they keep not reaching the file, and once per loss
// what a damaged record cost them (StorageManager::Losses).
class StoreNotice {
  public:
    static constexpr const char* kReplacedText = "Your save was damaged. A new save has started.";
    static constexpr const char* kReadOnlyText = "Progress cannot be saved: folder is read-only.";
    static constexpr const char* kUnusableText = "Progress cannot be saved on this device.";
    static constexpr const char* kReadOnlyFileText = "Progress cannot be saved: the save file is read-only.";
    static constexpr const char* kFullText = "Progress cannot be saved: the device is full";
    static constexpr const char* kBusyText =
        "Progress cannot be saved: the save is in use by another program.";
    // A lock held by another program is often let go at once; a full device is not.
    static constexpr int kBusyAttemptsBeforeTelling = 8;

    // The text for this launch's store; empty when all is well.
    static std::string Text();
    // Shows the toast unless it was shown already this launch.
    static void ShowOnce();
    static bool Shown() { return sShown; }
    // Every frame: retries the refused changes and tells the player why they
    // are not saved, then what damaged records lost. Returns the text shown
    // this frame, if any.
    static std::string Watch();
    // The text for a refused save; empty when nothing needs saying yet.
    static std::string WriteText(const platform::PrefWriteReport& report);
    // The refused-save texts shown this launch.
    static const std::set<std::string>& ToldWrite() { return sToldWrite; }
    // The losses of damaged records told this launch.
    static const std::set<std::string>& ToldLosses() { return sToldLosses; }
    static void ResetForTests() {
        sShown = false;
        sToldWrite.clear();
        sToldLosses.clear();
    }

  private:
    // Shows the first loss not told yet, once the first screen is up.
    static std::string TellLoss();

    static inline bool sShown = false;
    static inline std::set<std::string> sToldWrite;
    static inline std::set<std::string> sToldLosses;
};

}  // namespace carline
