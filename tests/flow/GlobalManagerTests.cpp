/*
 * Follows a reward video from GlobalManager::ShowRewardVideo through the ad code to a fake device
 * bridge and back as messages. The fake answers whether an ad is ready, reports the close status a
 * test has chosen and notes analytics events. The tests then compare callbacks, the stored daily
 * tally and those events. Close messages arrive on a later frame, so the engine must run frames
 * between showing a video and checking its outcome. The last test covers the manager's own life:
 * one instance, kept across scenes, that runs registered callbacks each frame.
 */
#include <algorithm>
#include "flow/GlobalManager.h"

#include <gtest/gtest.h>

#include "services/AnalyticsConsent.h"
#include "services/ThinkingAnalyticsSDK.h"

#include <string>
#include <vector>

#include "../foundation/clock/ClockFixture.h"
#include "foundation/core/GameEvent.h"
#include "foundation/save/StorageManager.h"
#include "foundation/save/StoragePlayer.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "services/AdManager.h"
#include "services/AdvertisingProxy.h"
#include "services/DeviceSdk.h"
#include "services/DeviceSdkBridge.h"
#include "ui_toolkit/ToastCpt.h"

namespace carline::test {
namespace {

// An ad network that answers at once: ready or not, and the close status
// of the next video.
class FakeAdBridge : public DeviceSdkBridge {
  public:
    // Stands in for the static calls to the device. Analytics events are noted and ad calls
    // answered; whatever else is asked gets a null Json, so unrelated services can call through it
    // too.
    platform::Json CallStatic(std::string_view className, std::string_view method,
                              const platform::Json& args) override {
        // The first argument is the event name, the second an object that may lack AdsType. A
        // click on the AdTips placement becomes "Ads_Click AdsType=AdTips", the exact text Tracked
        // compares with.
        if (className == ThinkingAnalyticsSDK::kClass && method == "track")
            tracked.push_back(args.at(0).get<std::string>() + " AdsType=" + args.at(1).value("AdsType", ""));
        if (className != AdvertisingProxy::kClass) return nullptr;
        if (method == "isReadyRewardAd") return ready;
        if (method == "showRewardAds") {
            const std::string placement = args.at(0).get<std::string>();
            shown.push_back(placement);
            // The impression is sent before the close and whatever the status, so a skipped or
            // failed video counts as shown too.
            SendMessage(AdvertisingProxy::kReceiver, "OnRewardAdImpression",
                        platform::WriteJson(platform::Json{{"Placement", placement}, {"Mediation", "Fake"}}));
            SendMessage(AdvertisingProxy::kReceiver, "OnRewardAdClose",
                        platform::WriteJson(platform::Json{{"Placement", placement}, {"Status", status}}));
        }
        return nullptr;
    }

    bool ready = true;
    std::string status = "succ";
    std::vector<std::string> shown;
    std::vector<std::string> tracked;  // analytics events: name and AdsType
};

class GlobalManagerTest : public ClockTest {
  protected:
    void SetUp() override {
        ClockTest::SetUp();
        AdManager::ResetInstance();
        ToastCpt::ResetForTests();
        auto bridge = std::make_unique<FakeAdBridge>();
        // The bridge is handed over to DeviceSdk in the next step; this plain pointer only lets
        // the tests steer and read it, and owns nothing.
        ads = bridge.get();
        DeviceSdk::Install(*engine, std::move(bridge));
        // The fake is in place before either manager is initialised, so that a device call made
        // during Init already reaches it.
        AdManager::Instance().Init();
        GlobalManager::Instance().Init();
    }
    void TearDown() override {
        AdManager::ResetInstance();
        ToastCpt::ResetForTests();
        ClockTest::TearDown();
    }

    int Tracked(const std::string& event) const {
        return int(std::count(ads->tracked.begin(), ads->tracked.end(), event));
    }
    // Loads the record at each call instead of keeping it, so it also works after the
    // StorageManager has been reset.
    static int Watched() { return StorageManager::Instance().LoadData<StoragePlayer>().WatchAdsBuyGold; }

    FakeAdBridge* ads = nullptr;
};

TEST_F(GlobalManagerTest, OnlyAVideoWatchedToTheEndSucceedsAndCounts) {
    const struct {
        bool ready;
        const char* status;
        int successes, failures, counted;
    } cases[] = {
        {true, "succ", 1, 0, 1},
        {true, "skipped", 0, 1, 0},
        {true, "failed", 0, 1, 0},
        {false, "succ", 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ready ? "ready, " : "not ready, ") + c.status);
        ToastCpt::ResetForTests();
        logs.clear();
        ads->ready = c.ready;
        ads->status = c.status;
        // All four cases share one fixture, so the tally and the events pile up; each case is
        // judged by the difference from these starting values.
        const int before = Watched();
        AnalyticsConsent::Set(true);
        const int clicks = Tracked("Ads_Click AdsType=AdTips");
        const int returns = Tracked("Ads_Return AdsType=AdTips");
        const int paid = Tracked("Ads_Suc AdsType=AdTips");
        int successes = 0, failures = 0;
        GlobalManager::Instance().ShowRewardVideo(
            "AdTips", [&] { ++successes; }, [&] { ++failures; });
        if (!c.ready) {
            // At once, with the toast, and no video asked for.
            EXPECT_EQ(failures, 1);
            EXPECT_TRUE(ToastCpt::lastShowTime.has_value());
        }
        engine->RunFrames(2);  // the close message arrives on a frame
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(Watched() - before, c.counted);
        EXPECT_EQ(Tracked("Ads_Click AdsType=AdTips") - clicks, 1);
        EXPECT_EQ(Tracked("Ads_Return AdsType=AdTips") - returns, c.ready ? 1 : 0);
        // Expected for every video that was shown, skipped and failed ones included, so this event
        // does not tell how many rewards were earned.
        EXPECT_EQ(Tracked("Ads_Suc AdsType=AdTips") - paid, c.ready ? 1 : 0);
    }
    // Three of the four cases had an ad ready; the fourth must not have asked for a video.
    EXPECT_EQ(ads->shown.size(), 3u);
}

TEST_F(GlobalManagerTest, EverySuccessfulVideoCountsAndTheTallyRestartsEachDay) {
    GlobalManager& global = GlobalManager::Instance();
    global.ShowRewardVideo("BuyEnergy", [] {}, {});
    engine->RunFrames(2);
    global.ShowRewardVideo("AdStarDouble", {}, {});  // no callbacks at all
    engine->RunFrames(2);
    EXPECT_EQ(Watched(), 2);

    GameEvent::Instance().NotifyEvent(GameEventName::RefreshNewDay);
    EXPECT_EQ(Watched(), 0);
    // The record was saved, not only changed in memory.
    StorageManager::ResetInstance();
    EXPECT_EQ(Watched(), 0);
}

TEST_F(GlobalManagerTest, OneManagerLivesOnGlobalAcrossScenesAndTicksItsCallbacks) {
    GlobalManager& first = GlobalManager::Instance();
    EXPECT_EQ(first.GetGameObject().Name(), "Global");
    // The Survivors scene is not the active one, which is why the LoadScene below leaves the
    // manager alone.
    EXPECT_EQ(&first.GetScene(), &engine->Scenes().Survivors());

    // A second one, e.g. from a scene file, removes itself.
    platform::GameObject& other = engine->Scenes().Active().CreateObject("Global");
    other.AddComponent<GlobalManager>();
    // The duplicate takes its whole object with it, not just the component, and does so within
    // AddComponent, before a frame has run.
    EXPECT_TRUE(other.IsDestroyed());
    EXPECT_EQ(&GlobalManager::Instance(), &first);

    std::vector<std::string> calls;
    int second = 0;
    first.RegisterUpdate([&] { calls.push_back("a"); });
    second = first.RegisterUpdate([&] { calls.push_back("b"); });
    // Removes "b" while the manager is going through its callbacks, after "b" has had its turn in
    // that frame. It runs again each later frame, so removing an id that is already gone must do
    // no harm.
    first.RegisterUpdate([&] {
        calls.push_back("c");
        first.RemoveUpdateEvent(second);
    });
    engine->RunFrames(2);
    // The first frame gives a, b, c and the second only a, c.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "a", "c"}));

    engine->Scenes().RegisterScene("Next", [](platform::Scene&) {});
    engine->Scenes().LoadScene("Next");
    engine->RunFrames(1);
    EXPECT_EQ(&GlobalManager::Instance(), &first);
    EXPECT_EQ(first.UIPlacement(), "Next");
    // The five calls so far plus a and c from the one frame after the load: callbacks registered
    // before a scene change keep running.
    EXPECT_EQ(calls.size(), 7u);
}

}  // namespace
}  // namespace carline::test
