#include <algorithm>
#include <cmath>
#include <string>

#include "AutomationFixture.h"
#include "flow/GameRoot.h"
#include "foundation/core/GameServices.h"
#include "foundation/core/ScreenLayers.h"
#include "foundation/save/PrefKeys.h"
#include "foundation/save/StorageManager.h"
#include "foundation/save/StoragePlayer.h"
#include "level_ui/UIHud.h"
#include "platform/core/Resources.h"
#include "services/AdvertisingProxy.h"

namespace carline::test {

using platform::Json;

namespace {

bool Contains(const Json& list, const std::string& name) {
    return std::find(list.begin(), list.end(), Json(name)) != list.end();
}

}  // namespace

// The back key on every screen a player meets, pressed as the device does.
class BackKeyTest : public AutomationTest {
  protected:
    void SetUp() override {
        AutomationTest::SetUp();
        SkipStartingItems();
    }
    // A returning player: the game opens on the home screen.
    void StartAtHome() {
        StoragePlayer& player = StorageManager::Instance().LoadData<StoragePlayer>();
        player.FirstEnterGame = false;
        player.SetMaxPassLevel(3);
        GameServices::Prefs().SetInt(PrefKeys::kLevelRecord, 3);
        StorageManager::ResetInstance();
        Ok({{"cmd", "start"}});
        ASSERT_TRUE(Contains(State()["screens"], "Home"));
    }
    Json Back() { return Ok({{"cmd", "back"}}); }
    bool HasPauseDialog() { return host->GetEngine().GetResources().Exists("Prefabs/UI/PauseDialog"); }
};

TEST_F(BackKeyTest, OnTheHomeScreenItAsksBeforeLeaving) {
    StartAtHome();
    Json reply = Back();
    EXPECT_TRUE(Contains(reply["dialogs"], "QuitDialog"));
    reply = Back();  // the question's own close
    EXPECT_FALSE(Contains(reply["dialogs"], "QuitDialog"));
    EXPECT_TRUE(Contains(reply["screens"], "Home"));
    EXPECT_EQ(reply["quit"], false);

    Back();
    Ok({{"cmd", "click"}, {"node", "BtnStay"}});
    Ok({{"cmd", "step"}, {"frames", 1}});
    EXPECT_FALSE(Contains(State()["dialogs"], "QuitDialog"));
    EXPECT_FALSE(host->GetEngine().QuitRequested());
    Back();
    Ok({{"cmd", "click"}, {"node", "BtnQuit"}});
    EXPECT_TRUE(host->GetEngine().QuitRequested());
}

// Closing the energy dialog by the key leaves the player at home with
// nothing started, as its close button does.
TEST_F(BackKeyTest, ADialogClosesThroughItsCloseButton) {
    StartAtHome();
    ASSERT_NE(ScreenLayers::AddTopNode("EnergyDialog"), nullptr);
    Ok({{"cmd", "step"}, {"frames", 1}});
    const Json reply = Back();
    EXPECT_FALSE(Contains(reply["dialogs"], "EnergyDialog"));
    Ok({{"cmd", "wait"}, {"seconds", 1}});
    EXPECT_EQ(State()["scene"], "Home");
}

// In a level: the out-of-fuel offer closes as its close button would; with
// none open the key is the settings gear, which pauses the level once the
// pause dialog exists and until then leaves the level running.
TEST_F(BackKeyTest, InALevelItClosesTheFuelOfferOrPressesTheGear) {
    Ok({{"cmd", "level"}, {"n", 1}});
    UIHud::Instance()->ShowBuyGasDialog();
    ASSERT_EQ(State()["hud"]["buy_gas_dialog"], true);
    Back();
    EXPECT_EQ(State()["hud"]["buy_gas_dialog"], false);

    Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{0, 0}}}});
    const Json reply = Back();
    const Json state = State();
    if (HasPauseDialog()) {
        EXPECT_TRUE(Contains(reply["dialogs"], "PauseDialog"));
        EXPECT_EQ(state["pause"], true);
        Back();
        EXPECT_FALSE(Contains(State()["dialogs"], "PauseDialog"));
        EXPECT_EQ(State()["pause"], false);
    } else {
        EXPECT_EQ(reply["dialogs"], Json::array());
        EXPECT_EQ(state["pause"], false);
        EXPECT_EQ(CarOf(state, "red")["state"], "ecs_run") << "the level must go on";
    }
}

// The victory dialog has no close button: the key leaves it, and the level
// behind it, exactly as they were.
TEST_F(BackKeyTest, TheVictoryDialogKeepsTheKeyAndStaysUsable) {
    Ok({{"cmd", "level"}, {"n", 1}});
    Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{0, 13}}}});
    Ok({{"cmd", "wait"}, {"seconds", 3}});
    ASSERT_FALSE(State()["victory_dialog"].is_null());
    for (int press = 0; press < 3; ++press)
        Back();
    const Json dialog = State()["victory_dialog"];
    ASSERT_FALSE(dialog.is_null()) << "the key removed the victory dialog";
    EXPECT_TRUE(Contains(dialog["buttons"], "Btn_Continue"));
    Ok({{"cmd", "click"}, {"node", "Btn_Again"}});
    Ok({{"cmd", "wait"}, {"seconds", 2}});
    EXPECT_EQ(State()["scene"], "Game");
    EXPECT_EQ(State()["level"], 1);
    EXPECT_TRUE(State()["victory_dialog"].is_null());
}

// A video over a level: the level stands still while it plays, the key
// closes it as its close button does (unwatched: no reward), and the level
// goes on.
TEST_F(BackKeyTest, AVideoPausesTheLevelAndTheKeyClosesIt) {
    Ok({{"cmd", "level"}, {"n", 3}});
    AdvertisingProxy::Initialize("Admob");
    Ok({{"cmd", "video"}, {"action", "load"}});
    const Json guide = *host->GetEngine().GetResources().LoadJson("MapGuidePaths/MGP_3");
    Json points = Json::array();
    for (size_t i = 1; i < guide["PositionsRed"].size(); ++i)
        points.push_back({guide["PositionsRed"][i]["X"], guide["PositionsRed"][i]["Z"]});
    Ok({{"cmd", "draw"}, {"color", "red"}, {"points", points}});
    ASSERT_EQ(CarOf(State(), "red")["state"], "ecs_run");

    Ok({{"cmd", "click"}, {"node", "BtnTips"}});
    ASSERT_FALSE(State()["sdk"]["playing"].is_null());
    const Json before = CarOf(State(), "red")["position"];
    Ok({{"cmd", "step"}, {"frames", 30}});
    Json state = State();
    EXPECT_EQ(state["pause"], true);
    const Json under = CarOf(state, "red")["position"];
    EXPECT_NEAR(under[0].get<float>(), before[0].get<float>(), 0.01f) << "the car drove under the video";
    EXPECT_NEAR(under[2].get<float>(), before[2].get<float>(), 0.01f) << "the car drove under the video";

    Back();
    Ok({{"cmd", "step"}, {"frames", 1}});
    state = State();
    EXPECT_TRUE(state["sdk"]["playing"].is_null());
    EXPECT_EQ(state["sdk"]["last_close"]["Status"], "skipped");
    EXPECT_EQ(state["pause"], false);
    Ok({{"cmd", "step"}, {"frames", 5}});
    const Json after = CarOf(State(), "red")["position"];
    EXPECT_GT(std::abs(after[0].get<float>() - before[0].get<float>()) +
                  std::abs(after[2].get<float>() - before[2].get<float>()),
              0.5f)
        << "the level stayed frozen";
}

}  // namespace carline::test
