#include "services/ZoTrack.h"

#include <utility>
#include <vector>

#include "foundation/core/GameContext.h"
#include "foundation/core/Singleton.h"
#include "platform/core/Engine.h"
#include "services/AnalyticsConsent.h"
#include "services/AppsflyerSDK.h"
#include "services/FacebookSDK.h"
#include "services/ThinkingAnalyticsSDK.h"

namespace carline {

namespace {

// One call kept for the player's first answer: an event with its route, a
// user property, or a timer start.
struct HeldCall {
    enum Kind { Event, UserProperty, Timer };
    Kind kind = Event;
    ZoEvent event;
    ZoTrack::DoTrackTarget target = ZoTrack::TK;
    std::string key;
    platform::Json value;
};

// What a run with no stored answer would have sent, in its order. On a
// fresh install the question comes over the first level, after the launch,
// the loading page and the level's start have been reported; keeping them
// lets the first day count once the player agrees. Memory only: nothing is
// stored, so a run that ends unanswered sends none of it.
class HeldCalls : public Singleton<HeldCalls> {
  public:
    std::vector<HeldCall> calls;
    bool warnedFull = false;
};

void SendEvent(const ZoEvent& event, ZoTrack::DoTrackTarget target) {
    switch (target) {
        case ZoTrack::AF:
            AppsflyerSDK::SendEvent(event.Name, event.dicParams);
            break;
        case ZoTrack::TK:
            ThinkingAnalyticsSDK::Track(event.Name, event.dicParams);
            break;
        case ZoTrack::FB:
            FacebookSDK::LogAppEvent(event.Name, event.dicParams);
            break;
        default:
            AppsflyerSDK::SendEvent(event.Name, event.dicParams);
            ThinkingAnalyticsSDK::Track(event.Name, event.dicParams);
            break;
    }
}

void SendUserProperty(const std::string& key, const platform::Json& value) {
    platform::Json props = platform::Json::object();
    props[key] = value;
    ThinkingAnalyticsSDK::UserSet(props);
}

// True when the call was taken (or dropped) for the first answer.
bool HoldForTheAnswer(HeldCall call) {
    if (AnalyticsConsent::IsAnswered()) return false;
    HeldCalls& held = HeldCalls::Instance();
    if (held.calls.size() < ZoTrack::kHoldCap) {
        held.calls.push_back(std::move(call));
    } else if (!held.warnedFull) {
        // The earliest calls are the ones that matter (launch, first level);
        // past the cap the rest of the unanswered run is not reported.
        held.warnedFull = true;
        if (platform::Engine* engine = GameContext::TryEngine())
            engine->GetLog().Warningf(
                "analytics: {} calls wait for the analytics answer; later ones are dropped",
                ZoTrack::kHoldCap);
    }
    return true;
}

}  // namespace

void ZoTrack::DoTrack(const ZoEvent& event, DoTrackTarget target) {
    if (HoldForTheAnswer({HeldCall::Event, event, target, {}, {}})) return;
    if (!AnalyticsConsent::IsAllowed()) return;
    SendEvent(event, target);
}

void ZoTrack::SetUserProperty(const std::string& key, const platform::Json& value, DoTrackTarget target) {
    if (target == AF) return;
    if (HoldForTheAnswer({HeldCall::UserProperty, {}, target, key, value})) return;
    if (!AnalyticsConsent::IsAllowed()) return;
    SendUserProperty(key, value);
}

void ZoTrack::TrackTime(const std::string& key) {
    if (HoldForTheAnswer({HeldCall::Timer, {}, TK, key, {}})) return;
    if (!AnalyticsConsent::IsAllowed()) return;
    ThinkingAnalyticsSDK::TimeEvent(key);
}

void ZoTrack::SendHeld() {
    if (!HeldCalls::HasInstance() || !AnalyticsConsent::IsAllowed()) return;
    // Moved out first, so what was held goes out at most once.
    std::vector<HeldCall> calls = std::exchange(HeldCalls::Instance().calls, {});
    HeldCalls::Instance().warnedFull = false;
    for (const HeldCall& call : calls) {
        switch (call.kind) {
            case HeldCall::Event:
                SendEvent(call.event, call.target);
                break;
            case HeldCall::UserProperty:
                SendUserProperty(call.key, call.value);
                break;
            case HeldCall::Timer:
                ThinkingAnalyticsSDK::TimeEvent(call.key);
                break;
        }
    }
}

void ZoTrack::DropHeld() {
    if (!HeldCalls::HasInstance()) return;
    HeldCalls::Instance().calls.clear();
    HeldCalls::Instance().warnedFull = false;
}

std::size_t ZoTrack::HeldCount() {
    return HeldCalls::HasInstance() ? HeldCalls::Instance().calls.size() : 0;
}

}  // namespace carline
