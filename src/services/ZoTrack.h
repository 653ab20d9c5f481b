#pragma once

#include <cstddef>
#include <string>

#include "platform/json/Json.h"
#include "services/ZoEvent.h"

namespace carline {

// Routes analytics events and user properties to the event-analytics,
// attribution and social services. Nothing is sent unless the player has
// allowed analytics (AnalyticsConsent). Until the player's first answer,
// what would be sent is held in memory for that answer; after a no (or
// while the switch is off) it is dropped, not kept.
class ZoTrack {
  public:
    enum DoTrackTarget { AF = 0, TK = 1, AF_TK = 2, FB = 3 };

    // At most this many calls wait for the first answer; later ones are dropped.
    static constexpr std::size_t kHoldCap = 200;

    static void DoTrack(const ZoEvent& event, DoTrackTarget target);
    // Event analytics only; the attribution target sets nothing.
    static void SetUserProperty(const std::string& key, const platform::Json& value,
                                DoTrackTarget target = TK);
    // The event-analytics service measures the time until an event `key` is sent.
    static void TrackTime(const std::string& key);

    // The player's first answer: a yes sends what was held once, in its
    // order (the services must have started); a no drops it.
    static void SendHeld();
    static void DropHeld();
    // Calls waiting for the answer.
    static std::size_t HeldCount();
};

}  // namespace carline
