#pragma once

namespace carline {

// The player's answer to whether analytics may be sent, kept in the
// preference store. Until the player has answered, and while the answer is
// no, nothing reaches the analytics, attribution or social services.
class AnalyticsConsent {
  public:
    // Stored values of the key; no key means the player was not asked yet.
    static constexpr int kDenied = 0;
    static constexpr int kAllowed = 1;

    static bool IsAnswered();
    static bool IsAllowed();
    // The player's answer, from the first-start dialog or the settings switch;
    // starts or stops the services' SDKs to match.
    static void Set(bool allowed);
};

}  // namespace carline
