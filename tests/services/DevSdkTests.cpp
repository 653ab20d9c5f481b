#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../devtools/automation/AutomationFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "services/AdManager.h"
#include "services/AppsflyerSDK.h"
#include "services/DevSdkBridge.h"
#include "services/DeviceSdk.h"
#include "services/FacebookSDK.h"
#include "services/FirebaseSDK.h"
#include "services/ThinkingAnalyticsSDK.h"

namespace carline::test {
namespace {

using platform::Json;

// The game's own host with the development SDK, initialised as start-up does.
class DevSdkTest : public AutomationTest {
  public:
    // The order counts. The base class must run first because it provides the host, the log sink
    // is set before the SDKs start so that their start-up messages are caught, and the ad manager
    // is initialised after the SDK layer.
    void SetUp() override {
        AutomationTest::SetUp();
        host->GetEngine().GetLog().SetSink(
            [this](platform::LogLevel, std::string_view m) { logs.emplace_back(m); });
        DeviceSdk::InitializeAll();
        AdManager::Instance().Init();
        AdManager::Instance().TrackRewardAdCallback = [this](const AdManager::AdImpressionData& d) {
            impressions.push_back(d.Placement);
        };
        // The cast gives null if some other bridge is in use. The fatal assertion then keeps the
        // test body from running, so the tests may use sdk without checking it.
        sdk = dynamic_cast<DevSdkBridge*>(&DeviceSdk::Current().Bridge());
        ASSERT_NE(sdk, nullptr);
    }
    platform::Engine& Engine() { return host->GetEngine(); }
    // Reads the whole file afresh on each call, so two results can be compared as before and
    // after. A line that is not complete JSON makes the parser throw, which fails the test.
    std::vector<Json> CallLines() {
        std::vector<Json> lines;
        std::ifstream in(sdk->CallsFile());
        for (std::string line; std::getline(in, line);)
            lines.push_back(Json::parse(line));
        return lines;
    }
    bool Logged(std::string_view text) const {
        for (const std::string& line : logs)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    DevSdkBridge* sdk = nullptr;
    std::vector<std::string> logs;
    std::vector<std::string> impressions;
};

// Runs four outcomes through one sequence: set the mode, load, show, let frames pass, close if
// there is an overlay, then compare the reports. The impression is expected as soon as a video was
// shown, even when it was closed early and earned no reward.
TEST_F(DevSdkTest, VideoIsRewardedOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        DevVideoMode mode;
        // Also selects the branch below: a negative count means that no overlay is expected, so
        // just two frames are stepped for a possible report to arrive.
        int framesBeforeClose;  // -1: no overlay to close
        bool ready;
        std::vector<std::string> statuses;
        bool impression;
    };
    // Two frames beyond the video's length keep rounding from deciding the result; a video of 5 s
    // gives 300 + 2 = 302 frames.
    const int fullVideo = int(sdk->Settings().videoSeconds * 60.f) + 2;
    const Case cases[] = {
        {"watched", DevVideoMode::Normal, fullVideo, true, {"succ"}, true},
        {"closed early", DevVideoMode::Normal, 60, true, {"skipped"}, true},
        {"failing", DevVideoMode::Fail, -1, true, {"failed"}, false},
        {"unavailable", DevVideoMode::Unavailable, -1, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's list outlives one pass of the loop, so it is emptied here to keep a former
        // case's impression out of the count.
        impressions.clear();
        Ok({{"cmd", "video"}, {"mode", DevSdkSettings::ModeName(c.mode)}, {"action", "load"}});
        EXPECT_EQ(AdManager::Instance().bRewardedVideoOk(), c.ready);
        std::vector<std::string> statuses;
        AdManager::Instance().ShowRewardedVideo([&](const std::string& s) { statuses.push_back(s); },
                                                "AdTips");
        Step1();
        if (c.framesBeforeClose >= 0) {
            ASSERT_NE(sdk->PlayingVideo(), nullptr);
            Ok({{"cmd", "step"}, {"frames", c.framesBeforeClose}});
            // Reading statuses[0] is valid here because both cases with an overlay list a status.
            // The unavailable case has an empty list and must stay out of this branch.
            EXPECT_EQ(State()["sdk"]["playing"]["finished"], c.statuses[0] == "succ");
            EXPECT_TRUE(statuses.empty()) << "reported before the close";
            // Closed the player's way: a tap on the overlay's button.
            Ok({{"cmd", "video"}, {"action", "close"}});
        } else {
            Ok({{"cmd", "step"}, {"frames", 2}});
        }
        EXPECT_EQ(sdk->PlayingVideo(), nullptr);
        EXPECT_EQ(Engine().GetSystem<platform::UiSystem>()->FindVisible(DevRewardVideoOverlay::kObjectName),
                  nullptr);
        // Comparing the whole list also catches a status reported twice, and a report in the
        // unavailable case, where the callback must stay silent.
        EXPECT_EQ(statuses, c.statuses);
        EXPECT_EQ(impressions.size(), c.impression ? 1u : 0u);
    }
}

TEST_F(DevSdkTest, TheCloseReachesTheGameInTheFollowingFrameAndANewVideoLoads) {
    Ok({{"cmd", "video"}, {"action", "load"}});
    // Zero means not heard yet; the callback overwrites it with the number of the frame it runs
    // in.
    uint64_t heardIn = 0;
    AdManager::Instance().ShowRewardedVideo([&](const std::string&) { heardIn = Engine().Time().frameCount; },
                                            "AdGold");
    Step1();
    DevRewardVideoOverlay* video = sdk->PlayingVideo();
    ASSERT_NE(video, nullptr);
    // The overlay covers the screen above every other canvas and catches taps.
    platform::UiSystem& ui = *Engine().GetSystem<platform::UiSystem>();
    EXPECT_EQ(ui.Canvases().back()->GetGameObject().Name(), DevRewardVideoOverlay::kObjectName);
    EXPECT_NE(ui.Raycast({540.f, 1500.f}), nullptr);
    EXPECT_EQ(State()["sdk"]["playing"]["countdown"], "Reward in 5 s");

    // Taken before the close, so that the callback can be pinned to exactly one frame later. It
    // must not run inside Close() itself.
    const uint64_t closedIn = Engine().Time().frameCount;
    video->Close();
    EXPECT_EQ(heardIn, 0u);
    Step1();
    EXPECT_EQ(heardIn, closedIn + 1);
    EXPECT_FALSE(sdk->IsVideoReady());
    EXPECT_FALSE(AdManager::Instance().bRewardedVideoOk());

    // Videos loaded earlier have left crash keys of their own, so the test counts them now and
    // later expects exactly one more.
    const std::vector<Json> before = CallLines();
    const auto crashKeys =
        std::count_if(before.begin(), before.end(), [](const Json& l) { return l["method"] == "logCrash"; });
    // The extra 0.1 s puts the wait safely past the loading time.
    Ok({{"cmd", "wait"}, {"seconds", sdk->Settings().loadSeconds + 0.1}});
    EXPECT_TRUE(AdManager::Instance().bRewardedVideoOk());
    // Each loaded video's id is kept for crash reports.
    const std::vector<Json> lines = CallLines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](const Json& l) { return l["method"] == "logCrash"; }),
        crashKeys + 1);
    EXPECT_EQ(lines.back()["args"][0], "rewarded_ad_response_id");
}

TEST_F(DevSdkTest, CallsAreWrittenAsJsonLinesWithTheirArguments) {
    // Quotes, a backslash, a line break and non-ASCII text must all survive the round trip. An
    // unescaped line break would split the record in two and make CallLines() fail while parsing.
    const std::string awkward = "Quote \" back\\slash\nnew line 关卡";
    ThinkingAnalyticsSDK::Track(
        "Level_Start", {{"Level_Type", awkward}, {"Enter_Level", 3}, {"full_length", 12.5}, {"IsNew", true}});
    ThinkingAnalyticsSDK::UserSet({{"MaxLevel", 4}});
    ThinkingAnalyticsSDK::UserSetOnce({{"GameVersion", "0.1.0"}});
    ThinkingAnalyticsSDK::UserAdd("OpenNum", 2);
    ThinkingAnalyticsSDK::TimeEvent("Level_Quit");
    AppsflyerSDK::SendEvent("af_Level", {{"Count", 1}});
    FacebookSDK::LogAppEvent("fb_Level", {{"Count", 1}});
    FirebaseSDK::LogCrashCustomKey("rewarded_ad_response_id", "r-1");
    // The two odd inputs are treated differently: null properties are written as an empty object,
    // while an array, which is not a set of properties, is written as null and leaves an error in
    // the log.
    ThinkingAnalyticsSDK::Track("No_Props", nullptr);
    ThinkingAnalyticsSDK::Track("Bad_Props", Json::array({1, 2}));
    // Readiness queries are made here so that the check below can prove they are kept out of the
    // file.
    for (int i = 0; i < 3; ++i)
        (void)AdManager::Instance().bRewardedVideoOk();

    std::vector<Json> lines = CallLines();
    // Guards the erase further down, which steps back ten entries from the end and would be
    // undefined on a shorter list.
    ASSERT_GE(lines.size(), 10u);
    // Starts at 1 because each entry is compared with the one before it. A gap in the numbers
    // would mean a lost line.
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i]["seq"].get<int>(), lines[i - 1]["seq"].get<int>() + 1);
    for (const Json& line : lines)
        EXPECT_NE(line["method"], "isReadyRewardAd");
    // Start-up has written calls of its own, so just the last ten are kept, one for each row of
    // the table below. A new tracked call needs a new row, and both tens raised.
    lines.erase(lines.begin(), lines.end() - 10);
    struct Expect {
        const char* className;
        const char* method;
        Json args;
    };
    const Expect expected[] = {
        {ThinkingAnalyticsSDK::kClass, "track",
         Json::array(
             {"Level_Start",
              Json{{"Level_Type", awkward}, {"Enter_Level", 3}, {"full_length", 12.5}, {"IsNew", true}}})},
        {ThinkingAnalyticsSDK::kClass, "userSet", Json::array({Json{{"MaxLevel", 4}}})},
        {ThinkingAnalyticsSDK::kClass, "userSetOnce", Json::array({Json{{"GameVersion", "0.1.0"}}})},
        {ThinkingAnalyticsSDK::kClass, "userAdd", Json::array({Json{{"OpenNum", 2}}})},
        {ThinkingAnalyticsSDK::kClass, "timeEvent", Json::array({"Level_Quit"})},
        {AppsflyerSDK::kClass, "sendEvent", Json::array({"af_Level", Json{{"Count", 1}}})},
        {FacebookSDK::kClass, "logAppEvent", Json::array({"fb_Level", Json{{"Count", 1}}})},
        {FirebaseSDK::kClass, "logCrash", Json::array({"rewarded_ad_response_id", "r-1"})},
        {ThinkingAnalyticsSDK::kClass, "track", Json::array({"No_Props", Json::object()})},
        {ThinkingAnalyticsSDK::kClass, "track", Json::array({"Bad_Props", nullptr})},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(lines[i]["class"], expected[i].className) << i;
        EXPECT_EQ(lines[i]["method"], expected[i].method) << i;
        EXPECT_EQ(lines[i]["args"], expected[i].args) << i;
    }
    // Property order is kept as the events were built.
    EXPECT_EQ(lines[0]["args"][1].begin().key(), "Level_Type");
    EXPECT_TRUE(Logged("sdk: ThinkingAnalytics: unexpected exception: "));
}

TEST_F(DevSdkTest, SettingsRejectAPathForTheCallsFile) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("carline_devsdk_" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets / "Settings");
    struct Case {
        const char* text;
        std::string callsFile;
        DevVideoMode mode;
        float seconds;
    };
    // A plain file name is accepted, while a path that climbs out of its folder or starts at the
    // root falls back to the default name. An unknown mode becomes Normal and a length of -3
    // becomes 5, and missing entries get the same defaults.
    const Case cases[] = {
        {R"({"CallsFile":"calls.jsonl","VideoMode":"fail","VideoSeconds":2})", "calls.jsonl",
         DevVideoMode::Fail, 2.f},
        {R"({"CallsFile":"../outside.jsonl"})", DevSdkSettings::kDefaultCallsFile, DevVideoMode::Normal, 5.f},
        {R"({"CallsFile":"/tmp/x.jsonl","VideoMode":"sometimes","VideoSeconds":-3})",
         DevSdkSettings::kDefaultCallsFile, DevVideoMode::Normal, 5.f},
    };
    for (const Case& c : cases) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before Load() reads it. Opening it again replaces the former case's text.
        std::ofstream(assets / "Settings" / "DevSdkSetting.json") << c.text;
        platform::EngineConfig cfg;
        cfg.assetsRoot = assets;
        platform::Engine engine(cfg);
        engine.GetLog().SetStderrEnabled(false);
        const DevSdkSettings s = DevSdkSettings::Load(engine);
        EXPECT_EQ(s.callsFile, c.callsFile) << c.text;
        EXPECT_EQ(s.videoMode, c.mode) << c.text;
        EXPECT_FLOAT_EQ(s.videoSeconds, c.seconds) << c.text;
    }
    std::error_code ec;
    // The overload taking an error code does not throw on a file system error, so a failed
    // clean-up cannot fail the test.
    std::filesystem::remove_all(assets, ec);
}

}  // namespace
}  // namespace carline::test
