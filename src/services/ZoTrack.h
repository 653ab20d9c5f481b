#pragma once

#include <string>

#include "platform/json/Json.h"
#include "services/ZoEvent.h"

namespace carline {

// Routes analytics events and user properties to the event-analytics,
// attribution and social services. Nothing is sent unless the player has
// allowed analytics (AnalyticsConsent); what is refused is dropped, not kept.
class ZoTrack {
  public:
    enum DoTrackTarget { AF = 0, TK = 1, AF_TK = 2, FB = 3 };

    static void DoTrack(const ZoEvent& event, DoTrackTarget target);
    // Event analytics only; the attribution target sets nothing.
    static void SetUserProperty(const std::string& key, const platform::Json& value,
                                DoTrackTarget target = TK);
    // The event-analytics service measures the time until an event `key` is sent.
    static void TrackTime(const std::string& key);
};

}  // namespace carline
