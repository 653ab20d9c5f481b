#pragma once

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "../devtools/automation/AutomationFixture.h"
#include "economy/items/PlayerHelper.h"
#include "platform/core/Resources.h"
#include "services/AppsflyerSDK.h"
#include "services/DevSdkBridge.h"
#include "services/DeviceSdk.h"
#include "services/FacebookSDK.h"
#include "services/ThinkingAnalyticsSDK.h"

namespace carline::test {

// One analytics call as the development SDK logged it: the service ("TK",
// "AF", "FB"), the method and, for events, the name and properties.
struct Sent {
    std::string service, method, name;
    platform::Json props;
};

// What the services may receive: each event with its properties in order
// (and their JSON kinds) and its routing. Written out by hand from the
// event list the game reports, so a slip in the game's catalogue shows.
struct CatalogueEvent {
    const char* name;
    const char* routing;                              // "AF_TK", "TK", "AF" or "FB"
    std::vector<std::pair<const char*, char>> props;  // kind: s string, i int, f number, b bool
    bool common = true;                               // ends with "IsNew" and "Level_ID"
};

inline const std::vector<CatalogueEvent>& Catalogue() {
    static const std::vector<CatalogueEvent> events = {
        {"Start_Login", "AF_TK", {{"FirstBegin", 'b'}}},
        {"LoginDaily_Firstday", "AF_TK", {{"day", 'i'}}},
        {"Start_Begin_Game", "AF_TK", {}},
        {"Level_Start", "AF_TK", {{"Level_Type", 's'}, {"Enter_Level", 'i'}}},
        {"Level_Click", "AF_TK", {{"Enter_Level", 'i'}}},
        {"Level_Quit", "AF_TK", {{"Enter_Level", 'i'}}},
        {"Level_Victory",
         "TK",
         {{"RetryTime", 'i'},
          {"IsVideo", 'b'},
          {"full_length", 'f'},
          {"length", 'f'},
          {"ImpactTime", 'i'},
          {"Enter_Level", 'i'}}},
        {"Victory_Button", "TK", {{"ButtonType", 's'}}},
        {"Victory_Retry_Time", "TK", {{"Enter_Level", 'i'}}},
        {"Change_level_in", "TK", {{"Enter_Level", 'i'}}},
        {"Change_Level",
         "TK",
         {{"Enter_Level", 'i'}, {"Change_level_ID", 'i'}, {"Change_Level_ID_Star", 'i'}}},
        {"Ads_Click", "TK", {{"AdsType", 's'}, {"OpenUi", 's'}, {"Enter_Level", 'i'}}},
        {"Ads_Return", "TK", {{"AdsType", 's'}, {"OpenUi", 's'}, {"Enter_Level", 'i'}}},
        {"Ads_Suc",
         "AF_TK",
         {{"AdsType", 's'},
          {"adNetwork", 's'},
          {"precision", 's'},
          {"value", 'f'},
          {"currency", 's'},
          {"OpenUi", 's'},
          {"Enter_Level", 'i'}}},
        {"Item_Get",
         "TK",
         {{"ItemType", 's'}, {"ItemNum", 'i'}, {"Type", 's'}, {"OpenUi", 's'}, {"Enter_Level", 'i'}}},
        {"Item_Use",
         "TK",
         {{"ItemType", 's'}, {"ItemNum", 'i'}, {"Type", 's'}, {"OpenUi", 's'}, {"Enter_Level", 'i'}}},
        {"CarShop_IN", "TK", {}},
        {"CarShop_OUT", "TK", {{"IsBuy", 'b'}, {"BuyCount", 'i'}}},
        {"Key_Raffle_in", "TK", {{"Enter_Level", 'i'}, {"First_Prise_ID", 'i'}}},
        {"key_Raffle_out",
         "TK",
         {{"Enter_Level", 'i'},
          {"IS_ADS", 'b'},
          {"IS_First_Prise", 'b'},
          {"First_Prise_ID", 'i'},
          {"Use_Key_Count", 'i'},
          {"Get_Coin_Count", 'i'}}},
        {"Raffle_In", "TK", {}},
        {"Raffle_Quit", "TK", {{"IsVideo", 'b'}}},
        {"af_AdRewardAD", "AF", {{"Count", 'i'}}, false},
        {"fb_AdRewardAD", "FB", {{"Count", 'i'}}, false},
        {"af_Level", "AF", {{"Count", 'i'}}, false},
        {"fb_Level", "FB", {{"Count", 'i'}}, false},
    };
    return events;
}

// Milestone events at listed counts carry no properties: "af_Level_4".
inline bool IsListedMilestone(const std::string& name) {
    static const std::set<int> adCounts = {2,  3,   5,   10,  20,  30,  40,  50,  60,  70,
                                           80, 100, 200, 250, 300, 350, 400, 450, 500, 700};
    static const std::set<int> levelCounts = {1,   2,   3,   4,   5,   6,   7,    8,    9,    10,   11,
                                              12,  13,  14,  15,  16,  17,  18,   19,   20,   25,   30,
                                              35,  40,  45,  50,  60,  70,  80,   90,   100,  130,  150,
                                              200, 250, 300, 400, 500, 800, 1000, 1200, 1500, 1800, 2100};
    for (const char* prefix : {"af", "fb"})
        for (auto [base, counts] :
             {std::pair{"_AdRewardAD_", &adCounts}, std::pair{"_Level_", &levelCounts}}) {
            const std::string head = std::string(prefix) + base;
            if (name.rfind(head, 0) != 0) continue;
            const std::string digits = name.substr(head.size());
            if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
            return counts->count(std::stoi(digits)) > 0;
        }
    return false;
}

inline bool HasKind(const platform::Json& value, char kind) {
    switch (kind) {
        case 's':
            return value.is_string();
        case 'i':
            return value.is_number_integer();
        case 'f':
            return value.is_number();
        case 'b':
            return value.is_boolean();
    }
    return false;
}

// The game with the development SDK; its JSON-lines call log is what the
// services would have received, and the test oracle.
class AnalyticsTest : public AutomationTest {
  public:
    void SetUp() override {
        AutomationTest::SetUp();
        WatchLog();
    }
    void TearDown() override {
        for (const std::string& line : logs)
            ADD_FAILURE() << "a call reached a service that was not running: " << line;
        AutomationTest::TearDown();
    }
    // The next run of the game on the same data folder (the call log goes on).
    void RelaunchGame(std::vector<std::string> options = {}) {
        Relaunch(std::move(options));
        WatchLog();
    }

    DevSdkBridge* Sdk() {
        auto* sdk = dynamic_cast<DevSdkBridge*>(&DeviceSdk::Of(host->GetEngine()).Bridge());
        EXPECT_NE(sdk, nullptr);
        return sdk;
    }
    // Every line of the call log that went to an analytics service.
    std::vector<Sent> Calls() {
        std::vector<Sent> sent;
        DevSdkBridge* sdk = Sdk();
        if (!sdk) return sent;
        std::ifstream in(sdk->CallsFile());
        for (std::string line; std::getline(in, line);) {
            const platform::Json call = platform::Json::parse(line);
            const std::string cls = call["class"], method = call["method"];
            const platform::Json& args = call["args"];
            std::string service = cls == ThinkingAnalyticsSDK::kClass ? "TK"
                                  : cls == AppsflyerSDK::kClass       ? "AF"
                                  : cls == FacebookSDK::kClass        ? "FB"
                                                                      : "";
            if (service.empty()) continue;
            if (method == "track" || method == "sendEvent" || method == "logAppEvent")
                sent.push_back({service, method, args[0], args[1]});
            else if (method == "userSet")
                sent.push_back({service, method, "", args[0]});
            else if (method == "timeEvent")
                sent.push_back({service, method, args[0], nullptr});
            else
                sent.push_back({service, method, "", args});
        }
        return sent;
    }
    // Only the events (no user properties, timers or service switches), from call `from` on.
    std::vector<Sent> EventsFrom(size_t from) {
        std::vector<Sent> events;
        std::vector<Sent> calls = Calls();
        for (size_t i = from; i < calls.size(); ++i)
            if (!calls[i].name.empty() && calls[i].method != "timeEvent")
                events.push_back(std::move(calls[i]));
        return events;
    }
    std::vector<Sent> Events(const std::string& name) {
        std::vector<Sent> found;
        for (Sent& s : EventsFrom(0))
            if (s.name == name) found.push_back(std::move(s));
        return found;
    }
    // "AF Level_Start", "TK Level_Start", ... for the events from call `from` on.
    std::vector<std::string> Routes(size_t from) {
        std::vector<std::string> routes;
        for (const Sent& s : EventsFrom(from))
            routes.push_back(s.service + " " + s.name);
        return routes;
    }
    // The user properties set from call `from` on, as "key=value".
    std::vector<std::string> UserProperties(size_t from) {
        std::vector<std::string> set;
        std::vector<Sent> calls = Calls();
        for (size_t i = from; i < calls.size(); ++i) {
            if (calls[i].method != "userSet") continue;
            EXPECT_EQ(calls[i].service, "TK") << "user properties go to event analytics only";
            for (auto it = calls[i].props.begin(); it != calls[i].props.end(); ++it)
                set.push_back(it.key() + "=" + (it->is_string() ? it->get<std::string>() : it->dump()));
        }
        return set;
    }
    static std::vector<std::string> Keys(const platform::Json& props) {
        std::vector<std::string> keys;
        for (auto it = props.begin(); it != props.end(); ++it)
            keys.push_back(it.key());
        return keys;
    }

    // Holds every line of the call log against the catalogue: known names,
    // their properties in order and of their kinds, the common properties,
    // the routing (attribution before event analytics, with equal
    // properties) and user properties to event analytics only.
    void ExpectCatalogueOnly() {
        std::map<std::string, const CatalogueEvent*> byName;
        for (const CatalogueEvent& e : Catalogue())
            byName[e.name] = &e;
        const std::vector<Sent> calls = Calls();
        for (size_t i = 0; i < calls.size(); ++i) {
            const Sent& s = calls[i];
            SCOPED_TRACE("call " + std::to_string(i) + ": " + s.service + " " + s.method + " " + s.name +
                         " " + s.props.dump());
            if (s.method == "userSet" || s.method == "timeEvent") {
                EXPECT_EQ(s.service, "TK");
                continue;
            }
            if (s.name.empty()) continue;  // a service's start or switch
            if (IsListedMilestone(s.name)) {
                EXPECT_EQ(s.service, s.name.substr(0, 2) == "af" ? "AF" : "FB");
                EXPECT_EQ(s.props, platform::Json::object());
                continue;
            }
            auto found = byName.find(s.name);
            if (found == byName.end()) {
                ADD_FAILURE() << "not in the catalogue";
                continue;
            }
            const CatalogueEvent& e = *found->second;
            std::vector<std::string> expectedKeys;
            for (auto [key, kind] : e.props) {
                expectedKeys.push_back(key);
                EXPECT_TRUE(s.props.contains(key) && HasKind(s.props[key], kind))
                    << key << " of kind " << kind;
            }
            if (e.common) {
                expectedKeys.insert(expectedKeys.end(), {"IsNew", "Level_ID"});
                EXPECT_TRUE(s.props.value("IsNew", platform::Json()).is_boolean());
                EXPECT_TRUE(s.props.value("Level_ID", platform::Json()).is_number_integer());
            }
            EXPECT_EQ(Keys(s.props), expectedKeys);
            const std::string routing = e.routing;
            if (routing == "AF_TK") {
                ASSERT_EQ(s.service, "AF") << "attribution hears it first";
                ASSERT_LT(i + 1, calls.size());
                EXPECT_EQ(calls[i + 1].service, "TK");
                EXPECT_EQ(calls[i + 1].name, s.name);
                EXPECT_EQ(calls[i + 1].props, s.props);
                ++i;
            } else {
                EXPECT_EQ(s.service, routing);
            }
        }
    }

    // The scene flow's level start (energy, mask, scene load), as the home screen's play button.
    void StartNextLevel() {
        GameFlowManager::LevelStart();
        Ok({{"cmd", "step"}, {"frames", 90}});
    }

    // Draws every colour car's guide path of the level that is open.
    void DrawGuides(int level) {
        auto guide = host->GetEngine().GetResources().LoadJson("MapGuidePaths/MGP_" + std::to_string(level));
        ASSERT_TRUE(guide);
        for (auto [key, colour] :
             {std::pair{"PositionsRed", "red"}, std::pair{"PositionsYellow", "yellow"},
              std::pair{"PositionsGreen", "green"}, std::pair{"PositionsBlue", "blue"}}) {
            if (!guide->contains(key)) continue;
            platform::Json points = platform::Json::array();
            const platform::Json& path = (*guide)[key];
            for (size_t i = 1; i < path.size(); ++i)
                points.push_back({path[i]["X"], path[i]["Z"]});
            Ok({{"cmd", "draw"}, {"color", colour}, {"points", points}});
        }
    }

    // Runs frames until the victory is declared to the scene flow.
    void AwaitVictory(int level) {
        const int won = GameFlowManager::VictoryCount();
        for (int i = 0; i < 300 && GameFlowManager::VictoryCount() == won; ++i)
            Ok({{"cmd", "step"}, {"frames", 3}});
        ASSERT_GT(GameFlowManager::VictoryCount(), won) << "level " << level << " was not won";
    }

    // Reaches `level` through the scene flow and wins it along its guide paths.
    void WinLevel(int level) {
        PlayerHelper::SetMaxPassLevel(level - 1);
        StartNextLevel();
        ASSERT_EQ(State()["level"], level);
        DrawGuides(level);
        AwaitVictory(level);
    }

    std::vector<std::string> logs;

  private:
    void WatchLog() {
        logs.clear();
        host->GetEngine().GetLog().SetSink([this](platform::LogLevel, std::string_view m) {
            if (m.find("reached a service that is") != std::string_view::npos) logs.emplace_back(m);
        });
    }
};

}  // namespace carline::test
