/*
 * Tests how device ad messages reach game callbacks, and how consent starts and switches the
 * analytics services. Each test gets a fresh engine with a RecordingBridge installed as its device
 * SDK. Outgoing calls pile up in the bridge's list, while incoming messages are played through
 * Device() and followed by an engine tick before their effect is checked. The proxy and the
 * managers are reached through static calls, so the singletons are reset both before and after a
 * test.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/core/GameContext.h"
#include "foundation/core/GameServices.h"
#include "foundation/core/GameSingletons.h"
#include "foundation/save/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/AdManager.h"
#include "services/AdvertisingProxy.h"
#include "services/AnalyticsConsent.h"
#include "services/DeviceSdk.h"
#include "services/FirebaseSDK.h"

namespace carline::test {
namespace {

using platform::Json;

// A device SDK that records every call and answers the ready poll as told;
// tests play the device's messages through it.
class RecordingBridge : public DeviceSdkBridge {
  public:
    // Holds owned copies, because the string views passed to CallStatic need not outlive the call.
    struct Call {
        std::string className, method;
        Json args;
    };
    Json CallStatic(std::string_view className, std::string_view method, const Json& args) override {
        calls.push_back({std::string(className), std::string(method), args});
        // Only the ready poll gets a real answer; other methods get null.
        return method == "isReadyRewardAd" ? Json(ready) : Json(nullptr);
    }
    void Device(const std::string& method, const std::string& payload) {
        SendMessage(AdvertisingProxy::kReceiver, method, payload);
    }
    // Matches on the method name alone, whatever the class, and counts from the start of the test.
    int Count(std::string_view method) const {
        int n = 0;
        for (const Call& c : calls)
            n += c.method == method;
        return n;
    }
    std::vector<Call> calls;
    bool ready = true;
};

class AdvertisingProxyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = std::make_unique<platform::Engine>();
        engine->GetLog().SetStderrEnabled(false);
        GameContext::Set(engine.get());
        ResetGameSingletons();
        auto owned = std::make_unique<RecordingBridge>();
        // Ownership moves to DeviceSdk below, so the raw pointer is taken first. SetUp replaces
        // it, so a test that restarts the fixture must read it again from this member.
        bridge = owned.get();
        DeviceSdk::Install(*engine, std::move(owned));
    }
    void TearDown() override {
        // Singletons are reset while the engine and the context still stand; the context is
        // cleared last, so it is not left pointing at a destroyed engine.
        ResetGameSingletons();
        engine.reset();
        GameContext::Set(nullptr);
    }
    // The calls from `from` on as "Class.method", with a switch's argument.
    std::vector<std::string> CallOrder(size_t from) const {
        std::vector<std::string> order;
        for (size_t i = from; i < bridge->calls.size(); ++i) {
            const RecordingBridge::Call& c = bridge->calls[i];
            // Keeps what follows the last dot. A name without a dot stays whole, since npos + 1
            // wraps round to 0.
            std::string call = c.className.substr(c.className.rfind('.') + 1) + "." + c.method;
            // The argument tells on from off, as in "Analytics.setEnabled(false)".
            if (c.method == "setEnabled") call += "(" + c.args[0].dump() + ")";
            order.push_back(std::move(call));
        }
        return order;
    }
    std::string Close(const std::string& status) {
        return platform::WriteJson(Json{{"Placement", "AdTips"}, {"Status", status}, {"Mediation", "X"}});
    }

    std::unique_ptr<platform::Engine> engine;
    RecordingBridge* bridge = nullptr;
};

TEST_F(AdvertisingProxyTest, OnlyTheLatestShowHearsTheCloseAndOnlyOnce) {
    std::vector<std::string> first, second;
    AdvertisingProxy::ShowRewardAds([&](const std::string& s) { first.push_back(s); }, "AdTips");
    AdvertisingProxy::ShowRewardAds([&](const std::string& s) { second.push_back(s); }, "AdKeyChest");
    // The second show goes out although the first has not closed yet, and carries just its
    // placement.
    EXPECT_EQ(bridge->calls.back().args, Json::array({"AdKeyChest"}));

    bridge->Device("OnRewardAdClose", Close("succ"));
    // A repeated close before the tick: the first one uses up the callback, so the second finds
    // nobody to tell.
    bridge->Device("OnRewardAdClose", Close("succ"));
    engine->Tick();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<std::string>{"succ"});
}

// A handler that offers the next video at once must keep that video's callback.
TEST_F(AdvertisingProxyTest, ACallbackThatShowsAgainKeepsTheNewCallbackPending) {
    std::vector<std::string> heard;
    AdvertisingProxy::ShowRewardAds(
        [&](const std::string& s) {
            heard.push_back("first:" + s);
            // Registers a new callback while the old one is still running. A proxy that cleared
            // its pending callback after the call, not before, would lose this one and
            // "second:succ" would never be heard.
            AdvertisingProxy::ShowRewardAds([&](const std::string& t) { heard.push_back("second:" + t); },
                                            "AdGold");
        },
        "AdTips");
    bridge->Device("OnRewardAdClose", Close("skipped"));
    engine->Tick();
    bridge->Device("OnRewardAdClose", Close("succ"));
    engine->Tick();
    EXPECT_EQ(heard, (std::vector<std::string>{"first:skipped", "second:succ"}));
}

TEST_F(AdvertisingProxyTest, AdManagerShowsOnlyWhenReadyAndPassesTheStatus) {
    struct Case {
        bool ready;
        std::string closeText;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, Close("succ"), {"succ"}},
        {true, Close("skipped"), {"skipped"}},
        // Unreadable or incomplete close texts end the video without a reward.
        {true, "not json", {""}},
        {true, R"({"Status": 1})", {""}},
        // Nothing ready: no show, and the callback never runs.
        {false, Close("succ"), {}},
    };
    for (const Case& c : cases) {
        bridge->ready = c.ready;
        // The bridge is shared by all the cases, so shows are counted as a difference from here.
        const int shows = bridge->Count("showRewardAds");
        std::vector<std::string> heard;
        EXPECT_EQ(AdManager::Instance().bRewardedVideoOk(), c.ready);
        AdManager::Instance().ShowRewardedVideo([&](const std::string& s) { heard.push_back(s); }, "AdTips");
        EXPECT_EQ(bridge->Count("showRewardAds") - shows, c.ready ? 1 : 0) << c.closeText;
        // Sent even when nothing was shown, to prove that a refused show leaves no callback
        // waiting.
        bridge->Device("OnRewardAdClose", c.closeText);
        engine->Tick();
        EXPECT_EQ(heard, c.expected) << c.closeText;
        // Only "succ" earns the reward; "skipped" and the empty status do not. In the case that is
        // not ready, the list is empty and this checks nothing.
        for (const std::string& s : heard)
            EXPECT_EQ(AdManager::IsSuccess(s), s == "succ");
    }
}

TEST_F(AdvertisingProxyTest, AdManagerInitReportsLoadedIdsAndImpressions) {
    std::vector<AdManager::AdImpressionData> impressions;
    AdManager& ads = AdManager::Instance();
    ads.TrackRewardAdCallback = [&](const AdManager::AdImpressionData& d) { impressions.push_back(d); };
    ads.Init();
    ads.Init();  // a second call must not double the reports

    bridge->Device("OnRewardAdLoaded", "resp-7");
    bridge->Device("OnRewardAdImpression",
                   R"({"AdsType":"Rewarded","Mediation":"NetA","AdUnit":"u1","Value":1250.5,)"
                   R"("Precision":"exact","Placement":"AdTips","CurrencyCode":"EUR"})");
    // An unreadable impression is dropped without a callback, so just one arrives below.
    bridge->Device("OnRewardAdImpression", "{broken");
    engine->Tick();

    // One report despite two Init calls. It must also be the last call on the bridge, so the
    // impressions after it sent nothing to the device.
    ASSERT_EQ(bridge->Count("logCrash"), 1);
    EXPECT_EQ(bridge->calls.back().className, FirebaseSDK::kClass);
    EXPECT_EQ(bridge->calls.back().args, Json::array({"rewarded_ad_response_id", "resp-7"}));
    ASSERT_EQ(impressions.size(), 1u);
    const AdManager::AdImpressionData& d = impressions[0];
    EXPECT_EQ(d.AdsType, "Rewarded");
    EXPECT_EQ(d.Mediation, "NetA");
    EXPECT_EQ(d.AdUnit, "u1");
    EXPECT_FLOAT_EQ(d.Value, 1250.5f);
    EXPECT_EQ(d.Precision, "exact");
    EXPECT_EQ(d.Placement, "AdTips");
    EXPECT_EQ(d.CurrencyCode, "EUR");
}

TEST_F(AdvertisingProxyTest, StartUpInitialisesTheSixWrappersInOrderWithTheirKeys) {
    // Allowed in an earlier run.
    GameServices::Prefs().SetInt(PrefKeys::kAnalyticsConsent, AnalyticsConsent::kAllowed);
    // Consent is read here, so the preference has to be stored beforehand.
    DeviceSdk::InitializeAll();
    // The positions in this list are the indexes used below: 0 starts analytics, 1 identifies the
    // device, 3 and 4 belong to attribution and 5 to advertising.
    EXPECT_EQ(CallOrder(0), (std::vector<std::string>{
                                "Analytics.initialize", "Analytics.identify", "Analytics.enableAutoTrack",
                                "Attribution.setCustomerUserId", "Attribution.initialize",
                                "Advertising.initialize", "CrashReport.initialize", "Social.initialize"}));
    // Keys come from the setting assets, not from the code.
    EXPECT_EQ(bridge->calls[0].args[0], "placeholder-analytics-app-key");
    EXPECT_EQ(bridge->calls[4].args[0], "placeholder-attribution-app-key");
    // The first argument is JSON text inside a string, so it needs a parse of its own.
    const Json init = Json::parse(bridge->calls[5].args[0].get<std::string>());
    EXPECT_EQ(init["RewardUnitID"], "placeholder-android-reward-unit");
    EXPECT_EQ(bridge->calls[5].args[1], "Admob");
    const std::string device = bridge->calls[1].args[0];
    EXPECT_FALSE(device.empty());
    // Analytics and attribution must be given the same device id.
    EXPECT_EQ(bridge->calls[3].args[0], device);
    for (const char* receiver : {"ZoUtils", "AppsflyerSDK", "AdvertisingProxy", "FacebookSDK"})
        EXPECT_TRUE(DeviceSdk::Current().HasReceiver(receiver)) << receiver;
    // Allowing again starts nothing twice.
    AnalyticsConsent::Set(true);
    // Still the eight calls of the start-up: consent that is already in force neither starts nor
    // resumes a service.
    EXPECT_EQ(bridge->calls.size(), 8u);
}

// The analytics services hear nothing, not even their start, before the
// player allows it; the answer and the settings switch start, stop and
// resume them, each once.
TEST_F(AdvertisingProxyTest, AnalyticsStartOnceAllowedAndStopWhenSwitchedOff) {
    // Advertising and crash reports are absent here because they start without consent, as the
    // check after InitializeAll shows.
    const std::vector<std::string> start = {"Analytics.initialize",      "Analytics.identify",
                                            "Analytics.enableAutoTrack", "Attribution.setCustomerUserId",
                                            "Attribution.initialize",    "Social.initialize"};
    const std::vector<std::string> stop = {"Analytics.setEnabled(false)", "Attribution.setEnabled(false)",
                                           "Social.setEnabled(false)"};
    const std::vector<std::string> resume = {"Analytics.setEnabled(true)", "Attribution.setEnabled(true)",
                                             "Social.setEnabled(true)"};
    for (const bool deniedBefore : {false, true}) {
        SCOPED_TRACE(deniedBefore ? "denied in an earlier run" : "not asked yet");
        // The framework has already run SetUp once, so each pass tears that fixture down and
        // builds a new engine and bridge.
        TearDown();
        SetUp();
        if (deniedBefore)
            GameServices::Prefs().SetInt(PrefKeys::kAnalyticsConsent, AnalyticsConsent::kDenied);
        DeviceSdk::InitializeAll();
        EXPECT_EQ(CallOrder(0),
                  (std::vector<std::string>{"Advertising.initialize", "CrashReport.initialize"}));
        // The receiver is registered when the service starts, not when the game does.
        EXPECT_FALSE(DeviceSdk::Current().HasReceiver("AppsflyerSDK"));

        struct Step {
            bool allowed;
            std::vector<std::string> calls;
        };
        // In turn: off before any start does nothing, on starts, on again does nothing, off stops,
        // off again does nothing, on resumes through setEnabled(true) without a second initialize,
        // and off stops once more.
        const Step steps[] = {{false, {}}, {true, start},  {true, {}},   {false, stop},
                              {false, {}}, {true, resume}, {false, stop}};
        for (const Step& step : steps) {
            // Marks the end of the list, so that CallOrder returns only what this switch caused.
            const size_t before = bridge->calls.size();
            AnalyticsConsent::Set(step.allowed);
            EXPECT_EQ(CallOrder(before), step.calls) << "switched " << (step.allowed ? "on" : "off");
        }
        // The last step switched the services off, yet their receivers stay registered.
        EXPECT_TRUE(DeviceSdk::Current().HasReceiver("AppsflyerSDK"));
        EXPECT_TRUE(DeviceSdk::Current().HasReceiver("FacebookSDK"));
    }
}

}  // namespace
}  // namespace carline::test
