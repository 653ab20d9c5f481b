#include <algorithm>
#include <cmath>
#include <string>

#include "AutomationFixture.h"
#include "flow/GameRoot.h"
#include "foundation/core/GameServices.h"
#include "foundation/save/PrefKeys.h"
#include "foundation/save/StorageEnergy.h"
#include "foundation/save/StorageManager.h"
#include "foundation/save/StoragePlayer.h"
#include "level_ui/Item.h"
#include "level_ui/PauseDialog.h"
#include "level_ui/ScrollViewCircle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "services/AdvertisingProxy.h"

namespace carline::test {

using platform::Json;

namespace {

bool Contains(const Json& list, const std::string& name) {
    return std::find(list.begin(), list.end(), Json(name)) != list.end();
}

// The ways between a level's dialogs as a player takes them: every dialog
// opened over another closes back to it, and the screen under the last one
// always has a way on.
class DialogFlowTest : public AutomationTest {
  protected:
    void SetUp() override {
        AutomationTest::SetUp();
        SkipStartingItems();
    }

    // A returning player past the levels that start for free.
    void StartAfterWinning(int level) {
        StoragePlayer& player = StorageManager::Instance().LoadData<StoragePlayer>();
        player.FirstEnterGame = false;
        player.SetMaxPassLevel(level);
        GameServices::Prefs().SetInt(PrefKeys::kLevelRecord, level);
        StorageManager::ResetInstance();
        Ok({{"cmd", "start"}});
    }

    StorageEnergy& Energy() { return StorageManager::Instance().LoadData<StorageEnergy>(); }

    void DrawGuide(int level) {
        const Json guide =
            *host->GetEngine().GetResources().LoadJson("MapGuidePaths/MGP_" + std::to_string(level));
        for (const char* colour : {"Red", "Yellow", "Green", "Blue"}) {
            const std::string key = std::string("Positions") + colour;
            if (!guide.contains(key)) continue;
            Json points = Json::array();
            for (size_t i = 1; i < guide[key].size(); ++i)
                points.push_back({guide[key][i]["X"], guide[key][i]["Z"]});
            std::string name = colour;
            name[0] = char(std::tolower(name[0]));
            Ok({{"cmd", "draw"}, {"color", name}, {"points", points}});
        }
    }

    // Plays `level` to its victory dialog and waits until it takes taps.
    Json WinLevel(int level) {
        Ok({{"cmd", "level"}, {"n", level}});
        DrawGuide(level);
        Json state = State();
        for (int i = 0; i < 400 && !(state["victory_dialog"].is_object() &&
                                     state["victory_dialog"]["interactive"].get<bool>());
             ++i) {
            Ok({{"cmd", "step"}, {"frames", 3}});
            state = State();
        }
        EXPECT_TRUE(state["victory_dialog"].is_object()) << "level " << level << " was not won";
        return state;
    }

    Json Back() { return Ok({{"cmd", "back"}}); }
    Json Dialogs() { return State()["dialogs"]; }
};

// Continue and Again at 0 energy open the energy dialog over the victory
// dialog; closing it, by its button or the key, comes back to the victory
// dialog with all its ways on, and the progress stays as the win left it.
TEST_F(DialogFlowTest, TheEnergyDialogFromTheVictoryClosesBackToIt) {
    for (const char* button : {"Btn_Continue", "Btn_Again"}) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(button) + (byKey ? " closed by the back key" : " closed by its button"));
            Relaunch();
            SkipStartingItems();
            StartAfterWinning(12);
            WinLevel(13);
            Energy().SetOwnEnergyCount(0);
            Ok({{"cmd", "click"}, {"node", button}});
            Ok({{"cmd", "step"}, {"frames", 30}});
            ASSERT_TRUE(Contains(Dialogs(), "EnergyDialog"));
            if (byKey)
                Back();
            else
                Ok({{"cmd", "click"}, {"node", "EnergyDialog/Panel/BtnClose"}});
            Ok({{"cmd", "step"}, {"frames", 30}});
            const Json state = State();
            EXPECT_FALSE(Contains(state["dialogs"], "EnergyDialog"));
            ASSERT_TRUE(state["victory_dialog"].is_object()) << "the won level was left without a dialog";
            EXPECT_TRUE(Contains(state["victory_dialog"]["buttons"], "Btn_ReturnHome"));
            EXPECT_EQ(state["scene"], "Game");
            EXPECT_EQ(PlayerHelper::GetMaxPassLevel(), 13)
                << "a start that did not happen changed the progress";

            // With energy back the same button goes on.
            Energy().SetOwnEnergyCount(3);
            Ok({{"cmd", "click"}, {"node", button}});
            Ok({{"cmd", "wait"}, {"seconds", 2}});
            EXPECT_EQ(State()["level"], std::string(button) == "Btn_Again" ? 13 : 14);
            EXPECT_EQ(Energy().EnergyCount, 2);
        }
    }
}

// Energy bought in the dialog over the victory closes it and takes the way
// the player pressed.
TEST_F(DialogFlowTest, EnergyBoughtOverTheVictoryStartsTheLevelPressed) {
    StartAfterWinning(12);
    WinLevel(13);
    Energy().SetOwnEnergyCount(0);
    Ok({{"cmd", "video"}, {"action", "load"}});
    Ok({{"cmd", "click"}, {"node", "Btn_Again"}});
    Ok({{"cmd", "step"}, {"frames", 30}});
    ASSERT_TRUE(Contains(Dialogs(), "EnergyDialog"));
    Ok({{"cmd", "click"}, {"node", "BtnAds"}});
    Ok({{"cmd", "video"}, {"action", "finish"}});
    Ok({{"cmd", "video"}, {"action", "close"}});
    Ok({{"cmd", "step"}, {"frames", 40}});
    Ok({{"cmd", "click"}, {"node", "BtnClaimWithoutAds"}});
    Ok({{"cmd", "wait"}, {"seconds", 2}});
    const Json state = State();
    EXPECT_EQ(state["level"], 13);
    EXPECT_TRUE(state["victory_dialog"].is_null());
    EXPECT_EQ(state["dialogs"], Json::array());
    EXPECT_EQ(Energy().EnergyCount, 0);
}

// A replay from the level browser at 0 energy: the energy dialog opens over
// the pause dialog, and closing it leaves the level paused under that
// dialog, with the progress untouched.
TEST_F(DialogFlowTest, TheEnergyDialogFromTheLevelBrowserClosesBackToThePause) {
    StartAfterWinning(12);
    Ok({{"cmd", "level"}, {"n", 13}});
    Energy().SetOwnEnergyCount(0);
    Ok({{"cmd", "click"}, {"node", "BtnSetting"}});
    auto* pause = GameRoot::TopDialog()->GetComponent<PauseDialog>();
    ASSERT_NE(pause, nullptr);
    Item* cell = nullptr;
    for (Item* item : pause->Browser()->VisibleItems())
        if (item->Data().level == 12) cell = item;
    ASSERT_NE(cell, nullptr);
    cell->OnBtnClick();
    Ok({{"cmd", "step"}, {"frames", 30}});
    ASSERT_EQ(Dialogs(), Json::array({"PauseDialog", "EnergyDialog"}));
    EXPECT_EQ(State()["pause"], true);
    Back();
    Ok({{"cmd", "step"}, {"frames", 30}});
    const Json state = State();
    EXPECT_EQ(state["dialogs"], Json::array({"PauseDialog"}));
    EXPECT_EQ(state["pause"], true);
    EXPECT_EQ(state["level"], 13);
    EXPECT_EQ(PlayerHelper::GetMaxPassLevel(), 12);
}

// Every dialog opened over a running level stands the level still, as the
// pause dialog and the videos do, and it goes on when the dialog closes.
TEST_F(DialogFlowTest, ADialogOverTheLevelPausesIt) {
    StartAfterWinning(3);
    Ok({{"cmd", "level"}, {"n", 3}});
    const Json guide = *host->GetEngine().GetResources().LoadJson("MapGuidePaths/MGP_3");
    Json points = Json::array();
    for (size_t i = 1; i < guide["PositionsRed"].size(); ++i)
        points.push_back({guide["PositionsRed"][i]["X"], guide["PositionsRed"][i]["Z"]});
    Ok({{"cmd", "draw"}, {"color", "red"}, {"points", points}});
    ASSERT_EQ(CarOf(State(), "red")["state"], "ecs_run");
    auto moved = [this](const Json& from) {
        const Json at = CarOf(State(), "red")["position"];
        return std::abs(at[0].get<float>() - from[0].get<float>()) +
               std::abs(at[2].get<float>() - from[2].get<float>());
    };

    Ok({{"cmd", "click"}, {"node", "BtnShop"}});
    ASSERT_TRUE(Contains(Dialogs(), "ShopDialog"));
    const Json under = CarOf(State(), "red")["position"];
    Ok({{"cmd", "step"}, {"frames", 60}});
    EXPECT_EQ(State()["pause"], true);
    EXPECT_LT(moved(under), 0.01f) << "the car drove on under the shop";

    // The pause dialog over the shop lifts its own pause; the shop keeps the level still.
    Ok({{"cmd", "app_event"}, {"event", "background"}});
    Ok({{"cmd", "app_event"}, {"event", "foreground"}});
    ASSERT_EQ(Dialogs(), Json::array({"ShopDialog", "PauseDialog"}));
    Ok({{"cmd", "click"}, {"node", "PauseDialog/SafeArea/Panel/BtnClose"}});
    Ok({{"cmd", "step"}, {"frames", 30}});
    EXPECT_EQ(State()["pause"], true);
    EXPECT_LT(moved(under), 0.01f) << "the car drove on under the shop";

    Back();
    Ok({{"cmd", "wait"}, {"seconds", 1.5}});
    ASSERT_EQ(Dialogs(), Json::array());
    EXPECT_EQ(State()["pause"], false);
    EXPECT_GT(moved(under), 0.5f) << "the level stayed frozen";
}

// The helicopter flies on under the pause dialog; when it sets the only
// colour car on its target the win ends the pause, so the victory never
// opens over the pause dialog, whether the gear or the key paused.
TEST_F(DialogFlowTest, AWinDuringThePauseClosesThePauseDialogFirst) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "paused by the back key" : "paused by the gear");
        Relaunch();
        SkipStartingItems();
        Ok({{"cmd", "level"}, {"n", 1}});
        Ok({{"cmd", "items"}, {"set", {{"Helicopter", 1}}}});
        Ok({{"cmd", "click"}, {"node", "BtnHelicopter"}});
        Ok({{"cmd", "tap_car"}, {"color", "red"}});
        ASSERT_FALSE(State()["helicopter"]["phase"].is_null()) << "no helicopter flies";
        if (byKey)
            Back();
        else
            Ok({{"cmd", "click"}, {"node", "BtnSetting"}});
        ASSERT_EQ(Dialogs(), Json::array({"PauseDialog"}));
        Json state = State();
        for (int i = 0; i < 600 && state["victory_dialog"].is_null(); ++i) {
            Ok({{"cmd", "step"}, {"frames", 2}});
            state = State();
        }
        ASSERT_FALSE(state["victory_dialog"].is_null()) << "the level was not won";
        EXPECT_EQ(state["dialogs"], Json::array({"VictoryDialog"}));
        Step1();
        EXPECT_EQ(State()["pause"], true) << "the victory dialog holds the won level still";
        Ok({{"cmd", "wait"}, {"seconds", 1}});
        Ok({{"cmd", "click"}, {"node", "Btn_Again"}});
        Ok({{"cmd", "wait"}, {"seconds", 2}});
        state = State();
        EXPECT_EQ(state["level"], 1);
        EXPECT_EQ(state["dialogs"], Json::array());
        EXPECT_EQ(state["pause"], false);
    }
}

// The coin video closed before its end pays nothing and is not offered
// again: its button shows disabled (faint and grey), and a tap on it starts
// no video.
TEST_F(DialogFlowTest, TheCoinVideoClosedEarlyLeavesItsButtonShownDisabled) {
    Ok({{"cmd", "level"}, {"n", 1}});
    AdvertisingProxy::Initialize("Admob");
    Ok({{"cmd", "video"}, {"action", "load"}});
    Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{0, 13}}}});
    Ok({{"cmd", "wait"}, {"seconds", 3}});
    Json dialog = State()["victory_dialog"];
    ASSERT_TRUE(dialog.is_object());
    ASSERT_EQ(dialog["video_button"], "live");
    const platform::GameObject* button = GameRoot::TopDialog()->FindDeep("Btn_ad");
    ASSERT_NE(button, nullptr);
    const glm::vec4 live = button->GetComponent<platform::UiImage>()->color;

    Ok({{"cmd", "click"}, {"node", "Btn_ad"}});
    Ok({{"cmd", "video"}, {"action", "close"}});
    Ok({{"cmd", "step"}, {"frames", 30}});
    const Json state = State();
    ASSERT_EQ(state["sdk"]["last_close"]["Status"], "skipped");
    dialog = state["victory_dialog"];
    ASSERT_TRUE(dialog.is_object());
    EXPECT_EQ(dialog["video_button"], "disabled");
    EXPECT_FALSE(Contains(dialog["buttons"], "Btn_ad"));
    const glm::vec4 spent = button->GetComponent<platform::UiImage>()->color;
    EXPECT_NEAR(spent.r, spent.g, 1e-4f) << "the button still shows its live colour";
    EXPECT_NE(live.g, spent.g);
    const auto* group = button->GetComponent<platform::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_LT(group->alpha, 1.f);

    const int requests = State()["ads"]["requests"];
    Ok({{"cmd", "video"}, {"action", "load"}});
    Send({{"cmd", "click"}, {"node", "Btn_ad"}});
    Ok({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(State()["ads"]["requests"], requests);
    EXPECT_TRUE(State()["sdk"]["playing"].is_null());
}

}  // namespace
}  // namespace carline::test
