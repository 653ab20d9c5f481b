/*
 * Keeps the player's analytics answer in the preference store and, when it changes, starts or
 * stops the SDKs and sends or drops the events ZoTrack held back.
 */
#include "services/AnalyticsConsent.h"

#include "foundation/core/GameServices.h"
#include "foundation/save/PrefKeys.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/DeviceSdk.h"
#include "services/ZoTrack.h"

namespace carline {

bool AnalyticsConsent::IsAnswered() {
    return GameServices::Prefs().HasKey(PrefKeys::kAnalyticsConsent);
}

bool AnalyticsConsent::IsAllowed() {
    // Anything but a clear yes counts as no.
    return GameServices::Prefs().GetInt(PrefKeys::kAnalyticsConsent, kDenied) == kAllowed;
}

void AnalyticsConsent::Set(bool allowed) {
    // Stored first, so IsAllowed already gives the new answer to code run by the calls below.
    GameServices::Prefs().SetInt(PrefKeys::kAnalyticsConsent, allowed ? kAllowed : kDenied);
    if (allowed) {
        DeviceSdk::StartAnalytics();
        ZoTrack::SendHeld();
    } else {
        DeviceSdk::StopAnalytics();
        ZoTrack::DropHeld();
    }
}

}  // namespace carline
