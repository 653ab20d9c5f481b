/*
 * Checks consent first and then hands each event or property to the matching SDK. Events carry
 * their name and parameters unchanged, and calls made without consent simply return.
 */
#include "services/ZoTrack.h"

#include "services/AnalyticsConsent.h"
#include "services/AppsflyerSDK.h"
#include "services/FacebookSDK.h"
#include "services/ThinkingAnalyticsSDK.h"

namespace carline {

void ZoTrack::DoTrack(const ZoEvent& event, DoTrackTarget target) {
    if (!AnalyticsConsent::IsAllowed()) return;
    switch (target) {
        case AF:
            AppsflyerSDK::SendEvent(event.Name, event.dicParams);
            break;
        case TK:
            ThinkingAnalyticsSDK::Track(event.Name, event.dicParams);
            break;
        case FB:
            FacebookSDK::LogAppEvent(event.Name, event.dicParams);
            break;
        // AF_TK lands here, as would a value outside the enum, so both services get the event.
        default:
            AppsflyerSDK::SendEvent(event.Name, event.dicParams);
            ThinkingAnalyticsSDK::Track(event.Name, event.dicParams);
            break;
    }
}

void ZoTrack::SetUserProperty(const std::string& key, const platform::Json& value, DoTrackTarget target) {
    if (target == AF || !AnalyticsConsent::IsAllowed()) return;
    // UserSet takes an object, so a single pair is wrapped: key "level" with value 3 becomes
    // {"level": 3}.
    platform::Json props = platform::Json::object();
    props[key] = value;
    ThinkingAnalyticsSDK::UserSet(props);
}

void ZoTrack::TrackTime(const std::string& key) {
    if (!AnalyticsConsent::IsAllowed()) return;
    ThinkingAnalyticsSDK::TimeEvent(key);
}

}  // namespace carline
