/*
 * Drives the game through automation commands and reads back what it sent to the analytics
 * services from the development SDK's call log. Calls turns that log into Sent records, and Events
 * narrows them to one event name. The log keeps growing during a test, so tests note its length
 * before an action and look at what was added, or count the events by name. Consent comes first:
 * until a test sends the allow action, nothing is expected in the log. The last test checks the
 * event builder by itself, without the game.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../devtools/automation/AutomationFixture.h"
#include "economy/PlayerHelper.h"
#include "platform/core/Resources.h"
#include "services/AppsflyerSDK.h"
#include "services/DevSdkBridge.h"
#include "services/DeviceSdk.h"
#include "services/FacebookSDK.h"
#include "services/ThinkingAnalyticsSDK.h"
#include "services/ZoEvent.h"
#include "services/ZoLogEvent.h"

namespace carline::test {
namespace {

using platform::Json;

// One analytics call as the development SDK logged it: the service ("TK",
// "AF", "FB"), the method and, for events, the name and properties.
struct Sent {
    // For userSet the name is empty and the properties are the ones being set; for timeEvent the
    // name is the timed event and the properties are null.
    std::string service, method, name;
    Json props;
};

// The game with the development SDK; its JSON-lines call log is what the
// services would have received.
class AnalyticsTest : public AutomationTest {
  public:
    // Reads the log file from its start on each call, so the result holds everything sent so far,
    // in order. Calls with methods other than the five handled below, such as initialize, are left
    // out.
    std::vector<Sent> Calls() {
        auto* sdk = dynamic_cast<DevSdkBridge*>(&DeviceSdk::Of(host->GetEngine()).Bridge());
        // An ASSERT needs a function that returns void, so the check is an EXPECT followed by an
        // explicit early return.
        EXPECT_NE(sdk, nullptr);
        std::vector<Sent> sent;
        if (!sdk) return sent;
        std::ifstream in(sdk->CallsFile());
        for (std::string line; std::getline(in, line);) {
            const Json call = Json::parse(line);
            const std::string cls = call["class"], method = call["method"];
            const Json& args = call["args"];
            std::string service = cls == ThinkingAnalyticsSDK::kClass ? "TK"
                                  : cls == AppsflyerSDK::kClass       ? "AF"
                                  : cls == FacebookSDK::kClass        ? "FB"
                                                                      : "";
            // The event methods carry name and properties as their first two arguments. userSet
            // has just properties and timeEvent just a name, so each fills one field and leaves
            // the other blank.
            if (method == "track" || method == "sendEvent" || method == "logAppEvent")
                sent.push_back({service, method, args[0], args[1]});
            else if (method == "userSet" || method == "timeEvent")
                sent.push_back({service, method, method == "timeEvent" ? args[0] : Json(""),
                                method == "userSet" ? args[0] : Json()});
        }
        return sent;
    }
    // Timers are left out because they bear the name of an event still to come: starting a level
    // times Level_Victory, which would otherwise count as a victory already sent.
    std::vector<Sent> Events(const std::string& name) {
        std::vector<Sent> found;
        for (Sent& s : Calls())
            if (s.name == name && s.method != "timeEvent") found.push_back(std::move(s));
        return found;
    }
    // Gives the keys in the order they were put in, not sorted, so the tests can check the order
    // of the properties as well.
    static std::vector<std::string> Keys(const Json& props) {
        std::vector<std::string> keys;
        for (auto it = props.begin(); it != props.end(); ++it)
            keys.push_back(it.key());
        return keys;
    }

    // The scene flow's level start (energy, mask, scene load), as the home screen's play button.
    void StartNextLevel() {
        // The 90 frames let the scene change finish; reading the state right after LevelStart
        // could still show the old scene.
        GameFlowManager::LevelStart();
        Ok({{"cmd", "step"}, {"frames", 90}});
    }

    // Reaches `level` through the scene flow and wins it along its guide paths.
    void WinLevel(int level) {
        // The flow enters the level after the highest one passed, so storing 2 leads to level 3. A
        // failed ASSERT in this helper ends the helper alone; the calling test goes on.
        PlayerHelper::SetMaxPassLevel(level - 1);
        StartNextLevel();
        ASSERT_EQ(State()["level"], level);
        auto guide = host->GetEngine().GetResources().LoadJson("MapGuidePaths/MGP_" + std::to_string(level));
        ASSERT_TRUE(guide);
        for (auto [key, colour] :
             {std::pair{"PositionsRed", "red"}, std::pair{"PositionsYellow", "yellow"},
              std::pair{"PositionsGreen", "green"}, std::pair{"PositionsBlue", "blue"}}) {
            // A level need not have all four colours; those without a path are skipped.
            if (!guide->contains(key)) continue;
            Json points = Json::array();
            const Json& path = (*guide)[key];
            // Starts at 1, so the first point of the path is not sent: a path of five points draws
            // four.
            for (size_t i = 1; i < path.size(); ++i)
                points.push_back({path[i]["X"], path[i]["Z"]});
            Ok({{"cmd", "draw"}, {"color", colour}, {"points", points}});
        }
        // The count is compared with its value before the wait, since earlier wins in the same
        // test have raised it. The wait stops at the win or after 300 rounds of 3 frames, 900 in
        // all.
        const int won = GameFlowManager::VictoryCount();
        for (int i = 0; i < 300 && GameFlowManager::VictoryCount() == won; ++i)
            Ok({{"cmd", "step"}, {"frames", 3}});
        ASSERT_GT(GameFlowManager::VictoryCount(), won) << "level " << level << " was not won";
    }
};

TEST_F(AnalyticsTest, NothingIsSentUntilThePlayerAllowsItNorAfterSwitchingOff) {
    Ok({{"cmd", "start"}});
    EXPECT_EQ(State()["analytics"]["consent"], "unanswered");
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(Calls().empty()) << "sent before the answer: " << Calls().front().name;

    struct Phase {
        const char* action;
        bool flows;
    };
    // Both answers come twice, which shows that switching off works after sending has begun and
    // that allowing again resumes it.
    const Phase phases[] = {{"deny", false}, {"allow", true}, {"deny", false}, {"allow", true}};
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.action);
        // Taken before the answer is given, so anything sent by the answer itself would also show
        // up in the comparison below.
        const size_t before = Calls().size();
        Ok({{"cmd", "analytics"}, {"action", p.action}});
        StartNextLevel();
        const std::vector<Sent> calls = Calls();
        if (!p.flows) {
            EXPECT_EQ(calls.size(), before);
            continue;
        }
        // A level start goes to attribution and event analytics, then times the level's endings.
        std::vector<std::string> seen;
        for (size_t i = before; i < calls.size(); ++i)
            seen.push_back(calls[i].service + ":" + calls[i].method + ":" + calls[i].name);
        const std::vector<std::string> expected = {"AF:sendEvent:Level_Start", "TK:track:Level_Start",
                                                   "TK:timeEvent:Level_Quit", "TK:timeEvent:Level_Victory",
                                                   "TK:timeEvent:Level_Fail"};
        EXPECT_EQ(seen, expected);
        // No level has been won, so each allowed round starts level 1 again. The entry at this
        // index is the attribution event, the first of the two.
        EXPECT_EQ(calls[before].props["Enter_Level"], 1);
    }
}

TEST_F(AnalyticsTest, TheQuestionStoresTheAnswerTheSettingsSwitchChangesIt) {
    Ok({{"cmd", "start"}});
    Ok({{"cmd", "analytics"}, {"action", "ask"}});
    EXPECT_EQ(State()["analytics"]["asking"], true);
    // Closing the question without choosing counts as a refusal, and it is stored as an answer.
    Ok({{"cmd", "click"}, {"node", "Panel/BtnClose"}});
    Json analytics = State()["analytics"];
    EXPECT_EQ(analytics["consent"], "denied");
    EXPECT_EQ(analytics["asking"], false);
    // Answered: the question does not come back.
    Ok({{"cmd", "analytics"}, {"action", "ask"}});
    EXPECT_EQ(State()["analytics"]["asking"], false);

    Ok({{"cmd", "open_dialog"}, {"name", "SettingDialog"}});
    Ok({{"cmd", "click"}, {"node", "BtnAnalytics"}});
    EXPECT_EQ(State()["analytics"]["consent"], "allowed");
    Ok({{"cmd", "click"}, {"node", "BtnAnalytics"}});
    EXPECT_EQ(State()["analytics"]["consent"], "denied");
}

TEST_F(AnalyticsTest, StartsCountLaunchesAndUtcDays) {
    Ok({{"cmd", "analytics"}, {"action", "allow"}});
    struct Start {
        const char* clock;  // local time; the fixture's zone is the machine's
        bool newDay;
        int day;
        bool firstBegin, isNew;
    };
    // The second start is an hour after the first: no daily event and no first begin, but the
    // player is still new. The third comes two days later and is day 2, not 3, because days with a
    // start are counted, not days passed.
    const Start starts[] = {
        {"2026-03-10 12:00:00", true, 1, true, true},
        {"2026-03-10 13:00:00", false, 1, false, true},
        {"2026-03-12 12:00:00", true, 2, false, false},
    };
    std::string installTime;
    for (int i = 0; i < 3; ++i) {
        const Start& s = starts[i];
        SCOPED_TRACE(s.clock);
        Ok({{"cmd", "clock"}, {"set", s.clock}});
        const size_t before = Calls().size();
        ZoLogEvent::ResetInstance();  // a new process on the same store
        ZoLogEvent::Init();
        std::vector<Sent> calls = Calls();
        // Drops what earlier starts sent, so index 0 is the first call of this start.
        calls.erase(calls.begin(), calls.begin() + long(before));
        // Both login events go to two services, which makes four calls on a new day and two
        // otherwise. The ASSERT guards the indexing below.
        ASSERT_GE(calls.size(), s.newDay ? 4u : 2u);
        // Walks through the calls in sending order, attribution before event analytics, and then
        // stands at the first user property.
        size_t at = 0;
        if (s.newDay) {
            for (const char* service : {"AF", "TK"}) {
                EXPECT_EQ(calls[at].service, service);
                EXPECT_EQ(calls[at].name, "LoginDaily_Firstday");
                EXPECT_EQ(calls[at].props, (Json{{"day", s.day}, {"IsNew", s.isNew}, {"Level_ID", 1}}));
                ++at;
            }
        }
        for (const char* service : {"AF", "TK"}) {
            EXPECT_EQ(calls[at].service, service);
            EXPECT_EQ(calls[at].name, "Start_Login");
            EXPECT_EQ(calls[at].props,
                      (Json{{"FirstBegin", s.firstBegin}, {"IsNew", s.isNew}, {"Level_ID", 1}}));
            ++at;
        }
        // Then the user properties, event analytics only.
        std::vector<std::string> props;
        for (; at < calls.size(); ++at) {
            EXPECT_EQ(calls[at].service + calls[at].method, "TKuserSet");
            // Each property travels in a call of its own, so the first key names it.
            props.push_back(Keys(calls[at].props).at(0));
        }
        EXPECT_EQ(props, (std::vector<std::string>{"LoginTime", "GameVersion", "NowVersion", "OpenNum",
                                                   "PlayDays", "PhoneModel", "OSVersion"}));
        const Json record = State()["analytics"]["record"];
        EXPECT_EQ(record["OpenAppNum"], i + 1);
        EXPECT_EQ(record["ActiveDayNum"], s.day);
        // Remembered from the first start; the later starts move the clock, and a rewritten
        // install time would differ.
        if (i == 0) installTime = record["InstallUtcTime"];
        EXPECT_EQ(record["InstallUtcTime"], installTime) << "the install data is stored once";
    }
}

TEST_F(AnalyticsTest, AWinSendsItsVictoryOnceAndTheFirstWinOfALevelItsMilestones) {
    Ok({{"cmd", "analytics"}, {"action", "allow"}});
    WinLevel(3);
    std::vector<Sent> victory = Events("Level_Victory");
    // A single entry also means that the victory goes to event analytics and not to attribution.
    ASSERT_EQ(victory.size(), 1u);
    EXPECT_EQ(victory[0].service, "TK");
    EXPECT_EQ(Keys(victory[0].props),
              (std::vector<std::string>{"RetryTime", "IsVideo", "full_length", "length", "ImpactTime",
                                        "Enter_Level", "IsNew", "Level_ID"}));
    EXPECT_EQ(victory[0].props["Enter_Level"], 3);
    EXPECT_GT(victory[0].props["length"].get<double>(), 0.0);

    // Each service gets two milestones: a general one with the level as its count and one with the
    // level in its name and no properties. Winning level 3 gives af_Level with Count 4 and
    // af_Level_4 with an empty object.
    struct Milestone {
        const char* name;
        const char* service;
        bool counted;
    };
    // The victory reports the level reached, the one after the level won.
    for (const Milestone& m : {Milestone{"af_Level", "AF", true}, Milestone{"af_Level_4", "AF", false},
                               Milestone{"fb_Level", "FB", true}, Milestone{"fb_Level_4", "FB", false}}) {
        SCOPED_TRACE(m.name);
        std::vector<Sent> sent = Events(m.name);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].service, m.service);
        EXPECT_EQ(sent[0].props, (m.counted ? Json{{"Count", 4}} : Json::object()));
    }
    // After the win, events carry the next level to reach; a level is new only once.
    for (const char* type : {"New", "Continue"}) {
        StartNextLevel();
        // A level start is sent to attribution first and event analytics second, so back() is the
        // event analytics copy of the latest start.
        const Json start = Events("Level_Start").back().props;
        EXPECT_EQ(start["Level_Type"], type);
        EXPECT_EQ(start["Enter_Level"], 4);
        EXPECT_EQ(start["Level_ID"], 5);
    }

    // WinLevel sets the highest passed level back to 2 to play level 3 again. The victory is sent
    // a second time, yet the milestones stay at one, so they must not rest on that stored level
    // alone.
    WinLevel(3);
    EXPECT_EQ(Events("Level_Victory").size(), 2u);
    EXPECT_EQ(Events("af_Level").size(), 1u) << "a level won again is no new milestone";
}

TEST(ZoEventTest, KeepsInsertionOrderAndTheFirstValueOfAKeyPutTwice) {
    ZoEvent event = ZoEvent::Build("E");
    // The second "b" changes neither the value nor the position of the first. The float is written
    // as 12.3, not with the extra digits it would show when widened to a double.
    event.Put("b", 1).Put("a", "x").Put("b", 2).Put("f", 12.3f).Put("ok", true);
    EXPECT_EQ(platform::WriteJson(event.dicParams), R"({"b":1,"a":"x","f":12.3,"ok":true})");
}

}  // namespace
}  // namespace carline::test
