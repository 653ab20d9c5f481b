#include <gmock/gmock.h>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "AnalyticsCallLog.h"
#include "flow/GameRoot.h"
#include "foundation/core/GameServices.h"
#include "foundation/save/PrefKeys.h"
#include "foundation/save/StorageManager.h"
#include "foundation/save/StoragePlayer.h"
#include "level_ui/Item.h"
#include "level_ui/PauseDialog.h"
#include "level_ui/ScrollViewCircle.h"
#include "level_ui/SettingCpt.h"
#include "services/ZoEvent.h"
#include "services/ZoTrack.h"

namespace carline::test {
namespace {

using platform::Json;

// Real flows played headlessly, with the call log as the oracle: which
// events each flow sends, to which services, in which order, with which
// properties, and that every line of the log keeps to the catalogue.
class AnalyticsFlowTest : public AnalyticsTest {
  public:
    void Allow() { Ok({{"cmd", "analytics"}, {"action", "allow"}}); }
    void Click(const std::string& node) { Ok({{"cmd", "click"}, {"node", node}}); }
    void Frames(int n) { Ok({{"cmd", "step"}, {"frames", n}}); }

    // A returning player who has passed `passed` levels, on the home screen.
    void StartAtHome(int passed) {
        StoragePlayer& player = StorageManager::Instance().LoadData<StoragePlayer>();
        player.FirstEnterGame = false;
        player.SetMaxPassLevel(passed);
        GameServices::Prefs().SetInt(PrefKeys::kLevelRecord, passed);
        StorageManager::ResetInstance();
        ASSERT_EQ(Ok({{"cmd", "start"}})["scene"], "Home");
    }

    // The HUD's tips button with no tips owned offers a video; watched to
    // the end or closed early.
    void TipsVideo(bool toTheEnd) {
        Ok({{"cmd", "set_item"}, {"item", "Tips"}, {"count", 0}});
        Ok({{"cmd", "video"}, {"action", "load"}});
        Click("BtnTips");
        if (toTheEnd) Ok({{"cmd", "video"}, {"action", "finish"}});
        Ok({{"cmd", "video"}, {"action", "close"}});
    }

    // Head on in level 2: both cars are thrown; then the reset.
    void Crash() {
        Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{0, 16}}}});
        Ok({{"cmd", "draw"}, {"color", "blue"}, {"points", {{0, 0}, {0, -14}}}});
        Frames(200);
        ASSERT_EQ(CarOf(State(), "red")["state"], "ecs_collision");
        Ok({{"cmd", "reset"}});
    }

    // From the home screen: the garage, one skin bought for 500 coins, closed.
    void BuySkin() {
        Ok({{"cmd", "set_item"}, {"item", "Gold"}, {"count", State()["skins"]["price"]}});
        Ok({{"cmd", "garage"}, {"action", "open"}});
        Click("BtnBuy");
        Ok({{"cmd", "wait"}, {"seconds", 3.2}});
        ASSERT_EQ(State()["garage"]["lantern"]["running"], false) << "no skin was bought";
        Click("BtnClose");
        Frames(2);
    }

    // The victory dialog's button, once the dialog is up.
    void VictoryButton(const char* node) {
        for (int i = 0; i < 120 && State()["victory_dialog"].is_null(); ++i)
            Frames(2);
        Frames(30);
        Click(node);
        Frames(90);
    }

    // From the home screen: level 3 with a video watched, won, back home, a skin bought.
    void PlayEverything() {
        PlayerHelper::SetMaxPassLevel(2);
        StartNextLevel();
        TipsVideo(true);
        DrawGuides(3);
        AwaitVictory(3);
        VictoryButton("Btn_ReturnHome");
        ASSERT_EQ(State()["scene"], "Home");
        BuySkin();
    }

    // Presses the open level browser's cell of `level`.
    void PickInBrowser(int level) {
        platform::GameObject* dialog = GameRoot::TopDialog();
        auto* pause = dialog ? dialog->GetComponent<PauseDialog>() : nullptr;
        ASSERT_NE(pause, nullptr);
        for (Item* item : pause->Browser()->VisibleItems())
            if (item->Data().level == level) {
                item->OnBtnClick();
                Ok({{"cmd", "wait"}, {"seconds", 2.5}});
                return;
            }
        FAIL() << "no cell for level " << level;
    }

    // The settings dialog's analytics switch, as a player flips it.
    void FlipSwitch() {
        Ok({{"cmd", "open_dialog"}, {"name", "SettingDialog"}});
        Click(SettingCpt::kBtnAnalytics);
        Click(SettingCpt::kBtnClose);
    }
};

// The properties of the n-th event of a flow that a case pins (a subset).
struct Pinned {
    size_t event;
    Json props;
};

struct Flow {
    const char* name;
    std::function<void(AnalyticsFlowTest&)> setUp, play;
    std::vector<std::string> routes;  // every event the flow sends, in order
    std::vector<Pinned> pinned;
    std::vector<std::string> userProperties;  // "key=value", in order
    bool checkUserProperties = true;
};

std::vector<std::string> LevelStart() {
    return {"AF Level_Start", "TK Level_Start"};
}

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A win of a level without pick-ups: the payout's ledger, then the victory.
const std::vector<std::string> kPayout = {"TK Item_Get", "TK Item_Get", "TK Item_Get", "TK Item_Get",
                                          "TK Item_Get"};

TEST_F(AnalyticsFlowTest, EachFlowSendsItsEventsToTheirServicesOnce) {
    const std::vector<Flow> flows = {
        {"a level start",
         [](AnalyticsFlowTest& t) {
             t.Ok({{"cmd", "start"}});
         },
         [](AnalyticsFlowTest& t) { t.StartNextLevel(); },
         LevelStart(),
         {{0, {{"Level_Type", "Continue"}, {"Enter_Level", 1}, {"IsNew", true}, {"Level_ID", 1}}}},
         {}},
        {"a crash and its reset, then the win",
         [](AnalyticsFlowTest& t) {
             t.Ok({{"cmd", "start"}});
             PlayerHelper::SetMaxPassLevel(1);
             t.StartNextLevel();
         },
         [](AnalyticsFlowTest& t) {
             t.Crash();
             // The crash and the reset send nothing themselves.
             EXPECT_EQ(t.Routes(0).back(), "TK Level_Click");
             t.DrawGuides(2);
             t.AwaitVictory(2);
         },
         Concat({{"AF Level_Click", "TK Level_Click"},
                 kPayout,
                 {"TK Level_Victory", "AF af_Level", "AF af_Level_3", "FB fb_Level", "FB fb_Level_3"}}),
         // Each car's drawing and the reset count as retries; each thrown car as an impact.
         {{7, {{"RetryTime", 5}, {"ImpactTime", 2}, {"IsVideo", false}, {"Enter_Level", 2}, {"Level_ID", 1}}},
          {8, {{"Count", 3}}}},
         {"MaxCoin=200", "NowCoin=200", "MaxStar=3", "MaxLevel=3"}},
        {"level 3 won, then continue",
         [](AnalyticsFlowTest& t) {
             t.Ok({{"cmd", "start"}});
         },
         [](AnalyticsFlowTest& t) {
             t.WinLevel(3);
             t.VictoryButton("Btn_Continue");
         },
         Concat({LevelStart(),
                 {"AF Level_Click", "TK Level_Click"},
                 kPayout,
                 {"TK Level_Victory", "AF af_Level", "AF af_Level_4", "FB fb_Level", "FB fb_Level_4"},
                 {"TK Victory_Button"},
                 LevelStart()}),
         {{0, {{"Level_Type", "New"}, {"Enter_Level", 3}, {"Level_ID", 1}}},
          {4, {{"ItemType", "TotalCoin"}, {"ItemNum", 0}, {"Type", "Victory"}, {"OpenUi", "Game"}}},
          {7, {{"ItemType", "TotalStar"}, {"ItemNum", 3}, {"Type", "Victory"}}},
          // The victory reports the level reached, the one after the level won.
          {9,
           {{"RetryTime", 4},
            {"IsVideo", false},
            {"ImpactTime", 0},
            {"Enter_Level", 3},
            {"IsNew", true},
            {"Level_ID", 1}}},
          {10, {{"Count", 4}}},
          {11, Json::object()},
          {14, {{"ButtonType", "Continue"}, {"Level_ID", 5}}},
          {15, {{"Level_Type", "New"}, {"Enter_Level", 4}, {"Level_ID", 5}}}},
         {"MaxCoin=200", "NowCoin=200", "MaxStar=3", "MaxLevel=4"}},
        {"level 3 played again: no new milestone",
         [](AnalyticsFlowTest& t) {
             t.Ok({{"cmd", "start"}});
             t.WinLevel(3);
         },
         [](AnalyticsFlowTest& t) {
             t.VictoryButton("Btn_Again");
             ASSERT_EQ(t.State()["level"], 3);
             t.DrawGuides(3);
             t.AwaitVictory(3);
         },
         Concat({{"TK Victory_Retry_Time"},
                 LevelStart(),
                 {"AF Level_Click", "TK Level_Click"},
                 kPayout,
                 {"TK Level_Victory"}}),
         {{0, {{"Enter_Level", 3}, {"Level_ID", 5}}}, {1, {{"Level_Type", "Continue"}, {"Enter_Level", 3}}}},
         {"MaxCoin=200", "NowCoin=200", "MaxStar=3"}},
        {"a video watched to the end",
         [](AnalyticsFlowTest& t) {
             t.Ok({{"cmd", "start"}});
         },
         [](AnalyticsFlowTest& t) {
             t.TipsVideo(true);
             EXPECT_TRUE(LevelManager::Instance().IsTips());
         },
         {"TK Ads_Click", "AF Ads_Suc", "TK Ads_Suc", "AF af_AdRewardAD", "FB fb_AdRewardAD",
          "TK Ads_Return"},
         {{0, {{"AdsType", "AdTips"}, {"OpenUi", "Game"}, {"Enter_Level", 1}}},
          {1,
           {{"AdsType", "AdTips"},
            {"adNetwork", "DevSdk"},
            {"precision", "estimated"},
            {"value", 0.012},
            {"currency", "USD"},
            {"OpenUi", "Game"},
            {"Enter_Level", 1}}},
          {3, {{"Count", 1}}},
          {5, {{"AdsType", "AdTips"}, {"OpenUi", "Game"}}}},
         {}},
        {"a second video, skipped",
         [](AnalyticsFlowTest& t) {
             t.Ok({{"cmd", "start"}});
             t.TipsVideo(true);
             t.StartNextLevel();
         },
         [](AnalyticsFlowTest& t) {
             t.TipsVideo(false);
             EXPECT_FALSE(LevelManager::Instance().IsTips());
         },
         // The impression is paid as the video starts, however it ends.
         {"TK Ads_Click", "AF Ads_Suc", "TK Ads_Suc", "AF af_AdRewardAD", "AF af_AdRewardAD_2",
          "FB fb_AdRewardAD", "FB fb_AdRewardAD_2", "TK Ads_Return"},
         {{3, {{"Count", 2}}}, {5, {{"Count", 2}}}},
         {}},
        {"the pause dialog's level browser",
         [](AnalyticsFlowTest& t) {
             t.Ok({{"cmd", "start"}});
             GameServices::Prefs().SetInt(PrefKeys::kLevelRecord, 2);
             GameServices::Prefs().SetInt(PrefKeys::PerLevel(PrefKeys::kLevelRecordGrade, 1), 2);
             PlayerHelper::SetMaxPassLevel(2);
             t.StartNextLevel();
         },
         [](AnalyticsFlowTest& t) {
             t.Click("BtnSetting");
             t.PickInBrowser(1);
             EXPECT_EQ(t.State()["level"], 1);
         },
         Concat({{"TK Change_level_in", "TK Change_Level"}, LevelStart()}),
         {{0, {{"Enter_Level", 3}}},
          {1, {{"Enter_Level", 3}, {"Change_level_ID", 1}, {"Change_Level_ID_Star", 2}}},
          {2, {{"Level_Type", "Continue"}, {"Enter_Level", 1}}}},
         {}},
        {"the pause dialog's way home",
         [](AnalyticsFlowTest& t) {
             t.Ok({{"cmd", "start"}});
         },
         [](AnalyticsFlowTest& t) {
             t.Click("BtnSetting");
             t.Click("BtnReturnHome");
             t.Ok({{"cmd", "wait"}, {"seconds", 1.5}});
             EXPECT_EQ(t.State()["scene"], "Home");
         },
         {"TK Change_level_in", "AF Level_Quit", "TK Level_Quit"},
         {{1, {{"Enter_Level", 1}}}},
         {}},
        {"the victory's coin video",
         [](AnalyticsFlowTest& t) {
             t.Ok({{"cmd", "start"}});
             t.DrawGuides(1);
             t.AwaitVictory(1);
         },
         [](AnalyticsFlowTest& t) {
             t.Ok({{"cmd", "video"}, {"action", "load"}});
             t.VictoryButton("Btn_ad");
             t.Ok({{"cmd", "video"}, {"action", "finish"}});
             t.Ok({{"cmd", "video"}, {"action", "close"}});
             t.Frames(120);
         },
         // The extra coins, then the dialog goes on to the next level by itself.
         Concat({{"TK Victory_Button", "TK Ads_Click", "AF Ads_Suc", "TK Ads_Suc", "AF af_AdRewardAD",
                  "FB fb_AdRewardAD", "TK Ads_Return", "TK Item_Get", "TK Item_Get"},
                 LevelStart()}),
         {{0, {{"ButtonType", "AdStarDouble"}}},
          {1, {{"AdsType", "AdStarDouble"}, {"OpenUi", "Game"}, {"Enter_Level", 1}}},
          {2, {{"AdsType", "AdStarDouble"}}},
          {7, {{"ItemType", "TotalCoin"}, {"Type", "Victory"}}},
          {8, {{"ItemType", "Gold"}, {"Type", "Victory"}}},
          {9, {{"Enter_Level", 2}, {"Level_ID", 3}}}},
         {},
         false},
        {"the lucky wheel opened and closed",
         [](AnalyticsFlowTest& t) {
             t.Ok({{"cmd", "start"}});
         },
         [](AnalyticsFlowTest& t) {
             const size_t before = t.Calls().size();
             t.Ok({{"cmd", "open"}, {"dialog", "TurntableDialog"}});
             const std::vector<Sent> calls = t.Calls();
             ASSERT_GE(calls.size(), before + 2);
             EXPECT_EQ(calls[before].method + " " + calls[before].name, "timeEvent Raffle_Quit")
                 << "timed first";
             t.Click("BtnClose");
             t.Frames(30);
         },
         {"TK Raffle_In", "TK Raffle_Quit"},
         {{0, {{"IsNew", true}, {"Level_ID", 1}}}, {1, {{"IsVideo", false}}}},
         {}},
        {"a skin bought in the garage",
         [](AnalyticsFlowTest& t) { t.StartAtHome(3); },
         [](AnalyticsFlowTest& t) { t.BuySkin(); },
         {"TK CarShop_IN", "TK Item_Get", "TK Item_Use", "TK CarShop_OUT"},
         {{1, {{"ItemType", "TotalUsedCoin"}, {"ItemNum", 500}, {"Type", "BuyCar"}, {"OpenUi", "Home"}}},
          {2, {{"ItemType", "Gold"}, {"ItemNum", 500}, {"Type", "BuyCar"}, {"OpenUi", "Home"}}},
          {3, {{"IsBuy", true}, {"BuyCount", 1}}}},
         {"ConsumeCoin=0", "NowCoin=0"}},
    };
    for (const Flow& flow : flows) {
        SCOPED_TRACE(flow.name);
        TearDown();
        SetUp();
        Allow();
        flow.setUp(*this);
        const size_t mark = Calls().size();
        flow.play(*this);
        const std::vector<Sent> events = EventsFrom(mark);
        EXPECT_EQ(Routes(mark), flow.routes);
        for (const Pinned& pin : flow.pinned) {
            ASSERT_LT(pin.event, events.size());
            for (auto it = pin.props.begin(); it != pin.props.end(); ++it)
                EXPECT_EQ(events[pin.event].props.value(it.key(), Json()), *it)
                    << events[pin.event].name << " " << it.key();
            if (pin.props.empty()) {
                EXPECT_EQ(events[pin.event].props, Json::object());
            }
        }
        if (flow.checkUserProperties) {
            EXPECT_EQ(UserProperties(mark), flow.userProperties);
        }
        ExpectCatalogueOnly();
    }
}

// The key chest's visit, from the events alone: opened with its first
// prize, each key spent and each prize reported, left with the counts the
// ledger saw, and only then the level's victory.
TEST_F(AnalyticsFlowTest, TheKeyChestReportsWhatTheLedgerSaw) {
    Allow();
    Ok({{"cmd", "start"}});
    PlayerHelper::SetMaxPassLevel(3);
    StartNextLevel();
    ItemManager::Instance().SetNum(ItemID::Key, 1);
    const size_t mark = Calls().size();
    DrawGuides(4);
    for (int i = 0; i < 300 && State()["key_chest"].is_null(); ++i)
        Frames(2);
    Step1();
    for (int i = 0; i < 9 && State()["keys"].get<int>() > 0; ++i)
        Click("Chest" + std::to_string(i) + "/ImgChest");
    Click("BtnClose");
    Frames(60);

    const std::vector<Sent> events = EventsFrom(mark);
    std::vector<std::string> names;
    int keysUsed = 0, chestCoins = 0, firstPrize = -1;
    for (const Sent& e : events) {
        if (names.empty() || names.back() != e.name) names.push_back(e.name);
        const std::string type = e.props.value("Type", "");
        if (e.name == "Item_Use" && e.props["ItemType"] == "Key") {
            EXPECT_EQ(type, "KeyChest");
            keysUsed += e.props["ItemNum"].get<int>();
        }
        if (e.name == "Item_Get" && e.props["ItemType"] == "Gold" && type == "KeyChest")
            chestCoins += e.props["ItemNum"].get<int>();
        if (e.name == "Key_Raffle_in") firstPrize = e.props["First_Prise_ID"];
    }
    // The payout with its two keys and the stars, the chest, the victory.
    ASSERT_GE(names.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
              (std::vector<std::string>{"Level_Click", "Item_Get", "Key_Raffle_in"}));
    EXPECT_EQ(std::vector<std::string>(names.end() - 6, names.end()),
              (std::vector<std::string>{"key_Raffle_out", "Level_Victory", "af_Level", "af_Level_5",
                                        "fb_Level", "fb_Level_5"}));
    EXPECT_EQ(Events("Key_Raffle_in").size(), 1u);
    const std::vector<Sent> out = Events("key_Raffle_out");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].props["Enter_Level"], 4);
    EXPECT_EQ(out[0].props["IS_ADS"], false);
    EXPECT_EQ(out[0].props["First_Prise_ID"], firstPrize);
    EXPECT_EQ(out[0].props["Use_Key_Count"], keysUsed);
    EXPECT_GE(keysUsed, 3);
    EXPECT_EQ(out[0].props["Get_Coin_Count"], chestCoins);
    bool paidKeys = false;
    for (const Sent& e : events)
        paidKeys = paidKeys || (e.name == "Item_Get" && e.props["ItemType"] == "Key" &&
                                e.props["ItemNum"] == 2 && e.props["Type"] == "Victory");
    EXPECT_TRUE(paidKeys) << "the level's two keys";
    EXPECT_EQ(Events("Level_Victory").size(), 1u);
    ExpectCatalogueOnly();
}

// A fresh install and its next starts, each a new process on the same
// data: the install data is stored once, every start counts, and a start
// on a new UTC day counts a day and says so.
TEST_F(AnalyticsFlowTest, FreshInstallStoresItsDataOnceThenCountsStartsAndDays) {
    struct Start {
        const char* clock;  // local time, noon, so the UTC day follows the local one
        bool newDay;
        int starts, days;
    };
    const Start starts[] = {
        {"2026-03-10 12:00:00", true, 1, 1},
        {"2026-03-10 13:00:00", false, 2, 1},
        {"2026-03-12 12:00:00", true, 3, 2},
    };
    Allow();
    Json install;
    for (const Start& s : starts) {
        SCOPED_TRACE(s.clock);
        if (s.starts > 1) RelaunchGame();
        Ok({{"cmd", "clock"}, {"set", s.clock}});
        const size_t mark = Calls().size();
        Ok({{"cmd", "start"}});
        std::vector<std::string> expected;
        if (s.newDay) expected = {"AF LoginDaily_Firstday", "TK LoginDaily_Firstday"};
        expected.insert(expected.end(), {"AF Start_Login", "TK Start_Login"});
        std::vector<std::string> routes = Routes(mark);
        ASSERT_GE(routes.size(), expected.size());
        routes.resize(expected.size());
        EXPECT_EQ(routes, expected);

        const std::vector<Sent> events = EventsFrom(mark);
        const bool isNew = s.days < 2;
        if (s.newDay) {
            EXPECT_EQ(events[0].props, (Json{{"day", s.days}, {"IsNew", isNew}, {"Level_ID", 1}}));
        }
        EXPECT_EQ(events[expected.size() - 1].props,
                  (Json{{"FirstBegin", s.starts == 1}, {"IsNew", isNew}, {"Level_ID", 1}}));
        EXPECT_EQ(Events("Start_Begin_Game").size(), 2u * s.starts) << "the loading page's end, once a start";

        const Json record = State()["analytics"]["record"];
        EXPECT_EQ(record["OpenAppNum"], s.starts);
        EXPECT_EQ(record["ActiveDayNum"], s.days);
        if (s.starts == 1) {
            install = record;
            EXPECT_THAT(record["InstallUtcTime"].get<std::string>(),
                        ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"));
        }
        EXPECT_EQ(record["InstallUtcTime"], install["InstallUtcTime"]) << "the install data is stored once";
        EXPECT_EQ(record["InstallVersion"], install["InstallVersion"]);

        std::vector<std::string> props = UserProperties(mark);
        props.resize(std::min<size_t>(props.size(), 7));
        const std::string version = record["CurrentVersion"];
        EXPECT_EQ(props, (std::vector<std::string>{
                             "LoginTime=" + install["InstallUtcTime"].get<std::string>(),
                             "GameVersion=" + version, "NowVersion=" + version,
                             "OpenNum=" + std::to_string(s.starts), "PlayDays=" + std::to_string(s.days),
                             "PhoneModel=" + record["PhoneModel"].get<std::string>(),
                             "OSVersion=" + record["OSVersion"].get<std::string>()}));
    }
    ExpectCatalogueOnly();
}

// Until the player says yes, nothing reaches any service, not even the
// services' start: neither before the answer nor after a no, in this run
// or the next. Flows that would report plenty are played in both runs.
TEST_F(AnalyticsFlowTest, NoAnswerOrANoSendsNothingAcrossARelaunch) {
    for (const bool answered : {false, true}) {
        SCOPED_TRACE(answered ? "answered no" : "not answered");
        TearDown();
        SetUp();
        Ok({{"cmd", "start"}});
        if (answered) {
            Ok({{"cmd", "analytics"}, {"action", "ask"}});
            Ok({{"cmd", "analytics"}, {"action", "press"}, {"button", "deny"}});
            EXPECT_EQ(State()["analytics"]["consent"], "denied");
        }
        PlayEverything();
        RelaunchGame();
        Ok({{"cmd", "start"}});
        StartNextLevel();
        EXPECT_EQ(Calls().size(), 0u) << "sent: " << Calls().front().service << " " << Calls().front().method;
        EXPECT_EQ(State()["sdk"]["analytics"], (Json{{"TK", "off"}, {"AF", "off"}, {"FB", "off"}}));
        EXPECT_EQ(State()["analytics"]["record"]["OpenAppNum"], 2) << "the game's own count goes on";
    }
}

// A fresh install asks over level 1, after the launch, the loading page
// and the level's start: all of it waits in memory for the answer. The
// first yes of the run sends it once, after the services start, with its
// values at the time, so level 1's victory follows its start and timers; a
// no drops it, and neither a later yes in the settings nor a yes in the
// next run sends an old run's calls.
TEST_F(AnalyticsFlowTest, WhatComesBeforeTheFirstAnswerWaitsForIt) {
    enum Step { Start, Relaunch, AskAllow, AskDeny, SwitchOn, WinFirst };
    struct Case {
        const char* name;
        std::vector<Step> steps;  // before the last step nothing may be sent
        bool firstRun;            // the held run is the install's first (a new day, starting items)
        const char* levelType;    // the held Level_Start of level 1; null: nothing held
        int openNum;              // the OpenNum the launch reports
    };
    const Case cases[] = {
        {"yes over level 1", {Start, AskAllow}, true, "New", 1},
        {"no over level 1, won, then yes in the settings",
         {Start, AskDeny, WinFirst, SwitchOn},
         false,
         nullptr,
         0},
        {"unanswered, then yes in the next run", {Start, Relaunch, Start, AskAllow}, false, "Continue", 2},
        {"no, then yes in the settings in the next run",
         {Start, AskDeny, Relaunch, Start, SwitchOn},
         false,
         nullptr,
         0},
    };
    const std::set<std::string> launchNames = {"LoginDaily_Firstday", "Start_Login"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Ok({{"cmd", "clock"}, {"set", "2026-03-10 12:00:00"}});
        for (Step step : c.steps) {
            ASSERT_EQ(Calls().size(), 0u) << "sent before the answer: " << Calls().front().service << " "
                                          << Calls().front().method << " " << Calls().front().name;
            switch (step) {
                case Start:
                    Ok({{"cmd", "start"}});
                    EXPECT_EQ(State()["level"], 1) << "a fresh install plays level 1 first";
                    break;
                case Relaunch:
                    RelaunchGame();
                    Ok({{"cmd", "clock"}, {"set", "2026-03-10 13:00:00"}});
                    break;
                case AskAllow:
                case AskDeny:
                    Ok({{"cmd", "analytics"}, {"action", "ask"}});
                    Ok({{"cmd", "analytics"},
                        {"action", "press"},
                        {"button", step == AskAllow ? "allow" : "deny"}});
                    EXPECT_EQ(State()["analytics"]["held"], 0) << "the answer empties the hold";
                    break;
                case SwitchOn:
                    FlipSwitch();
                    break;
                case WinFirst:
                    DrawGuides(1);
                    AwaitVictory(1);
                    break;
            }
        }
        ASSERT_EQ(State()["analytics"]["consent"], "allowed");

        // The services start before anything is sent to them.
        std::set<std::string> started;
        for (const Sent& s : Calls()) {
            if (s.method == "initialize") started.insert(s.service);
            if (!s.name.empty() || s.method == "userSet") {
                EXPECT_EQ(started.count(s.service), 1u) << s.service << " " << s.method << " " << s.name;
            }
        }
        // What the answer sent: the held run, once, in its order.
        std::vector<std::string> held;
        if (c.levelType) {
            // A fresh install's first run also reports its starting items.
            if (c.firstRun)
                held = {"AF LoginDaily_Firstday",
                        "TK LoginDaily_Firstday",
                        "AF Start_Login",
                        "TK Start_Login",
                        "TK Item_Get",
                        "TK Item_Get",
                        "TK Item_Get",
                        "TK Item_Get"};
            else
                held = {"AF Start_Login", "TK Start_Login"};
            held.insert(held.end(),
                        {"AF Start_Begin_Game", "TK Start_Begin_Game", "AF Level_Start", "TK Level_Start"});
        }
        ASSERT_EQ(Routes(0), held);
        if (c.levelType) {
            EXPECT_EQ(Events("Start_Login").front().props,
                      (Json{{"FirstBegin", c.openNum == 1}, {"IsNew", true}, {"Level_ID", 1}}));
            if (c.firstRun) {
                EXPECT_EQ(Events("LoginDaily_Firstday").front().props,
                          (Json{{"day", 1}, {"IsNew", true}, {"Level_ID", 1}}));
            }
            EXPECT_EQ(
                Events("Level_Start").front().props,
                (Json{{"Level_Type", c.levelType}, {"Enter_Level", 1}, {"IsNew", true}, {"Level_ID", 1}}));
            std::vector<std::string> props = UserProperties(0);
            ASSERT_GE(props.size(), 7u);
            EXPECT_EQ(props[0].substr(0, 10), "LoginTime=");
            EXPECT_EQ(props[3], "OpenNum=" + std::to_string(c.openNum));
            EXPECT_EQ(props[4], "PlayDays=1");

            // Level 1, still open, is won: its victory follows its start and
            // the timers the start asked for, with no second start.
            DrawGuides(1);
            AwaitVictory(1);
            std::vector<std::string> sequence;
            for (const Sent& s : Calls()) {
                if (s.service != "TK") continue;
                if (s.method == "timeEvent")
                    sequence.push_back("time " + s.name);
                else if (s.name == "Level_Start" || s.name == "Level_Victory")
                    sequence.push_back(s.name);
            }
            EXPECT_EQ(sequence,
                      (std::vector<std::string>{"Level_Start", "time Level_Quit", "time Level_Victory",
                                                "time Level_Fail", "Level_Victory"}));
        } else {
            EXPECT_TRUE(UserProperties(0).empty()) << "nothing held is sent after a no";
        }

        // Then a level's own events, and nothing of the held run again.
        const size_t mark = Calls().size();
        WinLevel(2);
        const std::vector<std::string> routes = Routes(mark);
        for (const char* route : {"AF Level_Start", "TK Level_Victory"})
            EXPECT_NE(std::find(routes.begin(), routes.end(), route), routes.end()) << route;
        for (const std::string& route : routes)
            EXPECT_EQ(launchNames.count(route.substr(3)) + (route == "TK Start_Begin_Game"), 0u)
                << route << " sent again";
        ExpectCatalogueOnly();
    }
}

// A run that is never answered holds at most its earliest calls; past the
// cap the rest is dropped (with one warning), and a yes sends what was kept.
TEST_F(AnalyticsFlowTest, TheHoldKeepsTheEarliestCallsUpToItsCap) {
    int warnings = 0;
    host->GetEngine().GetLog().SetSink([&](platform::LogLevel, std::string_view m) {
        if (m.find("wait for the analytics answer") != std::string_view::npos) ++warnings;
        if (m.find("reached a service that is") != std::string_view::npos) logs.emplace_back(m);
    });
    Ok({{"cmd", "start"}});
    const size_t before = State()["analytics"]["held"];
    ASSERT_GT(before, 0u) << "the launch is held";
    const size_t room = ZoTrack::kHoldCap - before;
    for (size_t i = 0; i < room + 20; ++i)
        ZoTrack::DoTrack(ZoEvent::Build("Probe_" + std::to_string(i)), ZoTrack::TK);
    EXPECT_EQ(State()["analytics"]["held"], ZoTrack::kHoldCap);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(Calls().size(), 0u);

    Allow();
    std::vector<std::string> probes;
    for (const Sent& s : EventsFrom(0))
        if (s.name.rfind("Probe_", 0) == 0) probes.push_back(s.name);
    ASSERT_EQ(probes.size(), room);
    EXPECT_EQ(probes.front(), "Probe_0");
    EXPECT_EQ(probes.back(), "Probe_" + std::to_string(room - 1));
    EXPECT_EQ(Routes(0).front(), "AF LoginDaily_Firstday") << "the launch leads";
    EXPECT_EQ(State()["analytics"]["held"], 0);
}

// The settings switch: off, levels, videos and a skin send nothing (the
// services are told to stop, once); on again, they report as before.
TEST_F(AnalyticsFlowTest, SwitchedOffNothingFlowsSwitchedBackOnEventsFlowAgain) {
    Allow();
    StartAtHome(2);
    struct Phase {
        bool on;
        const char* service;  // what the switch tells the services
    };
    for (const Phase phase : {Phase{false, "stopped"}, Phase{true, "running"}, Phase{false, "stopped"}}) {
        SCOPED_TRACE(phase.on ? "switched on" : "switched off");
        FlipSwitch();
        EXPECT_EQ(State()["analytics"]["consent"], phase.on ? "allowed" : "denied");
        EXPECT_EQ(State()["sdk"]["analytics"],
                  (Json{{"TK", phase.service}, {"AF", phase.service}, {"FB", phase.service}}));
        const size_t mark = Calls().size();
        PlayEverything();
        if (!phase.on) {
            EXPECT_EQ(Calls().size(), mark);
            continue;
        }
        const std::vector<std::string> routes = Routes(mark);
        for (const char* route : {"AF Level_Start", "TK Level_Victory", "TK Ads_Click", "AF Ads_Suc",
                                  "TK Ads_Return", "TK Victory_Button", "AF Level_Quit", "TK CarShop_OUT"})
            EXPECT_NE(std::find(routes.begin(), routes.end(), route), routes.end()) << route;
        EXPECT_FALSE(UserProperties(mark).empty());
    }
    ExpectCatalogueOnly();
    // Still off in the next run: the services are not even started.
    const size_t mark = Calls().size();
    RelaunchGame();
    Ok({{"cmd", "start"}});
    StartNextLevel();
    EXPECT_EQ(Calls().size(), mark);
}

}  // namespace
}  // namespace carline::test
