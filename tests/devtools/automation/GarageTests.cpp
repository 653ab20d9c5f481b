/*
 * Drives the garage, its purchases and the showroom car through automation commands, then checks
 * the JSON state that comes back. Each test starts on the home screen with a seeded save, sends
 * commands through the small helpers and takes a new snapshot after them, because a Json value
 * read earlier does not follow the game. Where the snapshot is not enough, such as for a mesh
 * name, a button colour or a screen position, the test reads the engine objects directly. Effects
 * that take time, such as the highlight run or a closing dialog, need a wait or some steps before
 * they are checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "AutomationFixture.h"
#include "economy/garage/DisplayCar.h"
#include "economy/garage/GarageDialog.h"
#include "economy/garage/SkinManager.h"
#include "economy/home/HomePageAni.h"
#include "foundation/core/GameServices.h"
#include "foundation/save/PrefKeys.h"
#include "foundation/save/StorageManager.h"
#include "foundation/save/StoragePlayer.h"
#include "gameplay/car/UCar.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "ui_toolkit/ToastCpt.h"

namespace carline::test {
namespace {

using platform::Json;

// A returning player on the home screen, with the garage one call away.
class GarageTest : public AutomationTest {
  protected:
    // The base fixture comes first, since the save and the host belong to its setup. The storage
    // manager is reset after the edits and before `start`, so `player` must not be used past the
    // reset. A failed assertion here makes GoogleTest skip the test body, so no test runs from
    // another screen.
    void SetUp() override {
        AutomationTest::SetUp();
        StoragePlayer& player = StorageManager::Instance().LoadData<StoragePlayer>();
        player.FirstEnterGame = false;
        player.SetMaxPassLevel(3);
        GameServices::Prefs().SetInt(PrefKeys::kLevelRecord, 3);
        StorageManager::ResetInstance();
        ASSERT_EQ(Ok({{"cmd", "start"}})["scene"], "Home");
    }
    // Sets the balance rather than adding to it: Coins(499) followed by Coins(500) leaves 500.
    void Coins(int n) { Ok({{"cmd", "set_item"}, {"item", "Gold"}, {"count", n}}); }
    Json Open() { return Ok({{"cmd", "garage"}, {"action", "open"}})["garage"]; }
    Json Garage() { return State()["garage"]; }
    void Click(const std::string& node) { Ok({{"cmd", "click"}, {"node", node}}); }
    // Ids start at 1 and the array at 0, so id 4 reads tiles[3]. This relies on the tiles being
    // listed in id order, and `id` must not be below 1.
    static Json Tile(const Json& garage, int id) { return garage["tiles"][id - 1]; }
    // Gives 0 when no tile is selected, which is no valid id, so a comparison with a real skin
    // then fails. With several selected tiles the last one would count.
    static int Selected(const Json& garage) {
        int sel = 0;
        for (const Json& tile : garage["tiles"])
            if (tile["state"] == "e_gict_sel") sel = tile["id"].get<int>();
        return sel;
    }
};

// Checks both sides of the price: 499 coins leave everything as it was, 500 start the run. The
// coins are taken only by the end of the run, so the balance is read before and after it.
TEST_F(GarageTest, APurchaseRunsTheHighlightThenOwnsAndWearsTheWinner) {
    Coins(499);
    Json garage = Open();
    EXPECT_EQ(garage["price"], 500);
    EXPECT_EQ(garage["price_text"], "500");
    EXPECT_EQ(Selected(garage), 1);
    Click("BtnBuy");
    garage = Garage();
    EXPECT_FALSE(garage["lantern"]["running"]) << "499 coins buy nothing";
    EXPECT_EQ(State()["coins"], 499);

    Coins(500);
    EXPECT_EQ(Garage()["coins"], "500");
    Click("BtnBuy");
    garage = Garage();
    ASSERT_TRUE(garage["lantern"]["running"]);
    // During the run the coins stay, and close, buy and tiles are ignored.
    EXPECT_EQ(State()["coins"], 500);
    Click("BtnClose");
    Click("BtnBuy");
    EXPECT_TRUE(State()["dialogs"].dump().find("GarageDialog") != std::string::npos);
    EXPECT_TRUE(Garage()["lantern"]["running"]);

    // 3.2 seconds outlast the highlight run; only then are the winner, the coins and the new price
    // final.
    Ok({{"cmd", "wait"}, {"seconds", 3.2}});
    garage = Garage();
    EXPECT_FALSE(garage["lantern"]["running"]);
    // The winner is drawn at random, so the test reads it from the tiles and checks the rest
    // against it. It must be 2 or higher because skin 1 is owned from the start.
    const int won = Selected(garage);
    ASSERT_GE(won, 2);
    EXPECT_EQ(State()["coins"], 0);
    EXPECT_EQ(garage["coins"], "0");
    EXPECT_EQ(garage["price"], 1500);
    EXPECT_EQ(garage["buy_count"], 1);
    EXPECT_EQ(Tile(garage, 1)["state"], "e_gict_unlock");
    EXPECT_TRUE(Tile(garage, 1)["button"]);
    const Json skins = State()["skins"];
    EXPECT_EQ(skins["equipped"], won);
    EXPECT_EQ(skins["owned"], Json::array({1, won}));
    EXPECT_EQ(skins["price"], 1500);

    // Back home the showroom car is the new skin; the next level wears it too.
    Click("BtnClose");
    // The dialog needs frames to go away before the state reports no garage.
    Ok({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(State()["garage"], nullptr);
    DisplayCar* home = SkinManager::Instance().HomeCar();
    ASSERT_NE(home, nullptr);
    // The mesh name follows from the skin id: a win of 4 gives Models/Cars/C4_Body.
    const std::string body = "Models/Cars/C" + std::to_string(won) + "_Body";
    // A missing node or renderer gives an empty string, so the comparison fails with a readable
    // message instead of a null access.
    auto bodyOf = [](platform::GameObject& car) {
        platform::GameObject* node = car.Find("CarMode/Body");
        auto* mesh = node ? node->GetComponent<platform::MeshRenderer>() : nullptr;
        return mesh ? mesh->MeshName() : std::string();
    };
    EXPECT_EQ(bodyOf(home->GetGameObject()), body);
    Ok({{"cmd", "level"}, {"n", 4}});
    int colourCars = 0;
    for (UCar* car : LevelManager::Instance().Cars()) {
        // White cars, black cars and excavators are left out of the skin check, and the object's
        // name is what tells them apart.
        const std::string name = car->GetGameObject().Name();
        if (name.find("white") != std::string::npos || name.find("black") != std::string::npos ||
            name.find("excavator") != std::string::npos)
            continue;
        ++colourCars;
        EXPECT_EQ(bodyOf(car->GetGameObject()), body) << name;
    }
    // Without this count the loop would pass on a level where no car was checked at all.
    EXPECT_GT(colourCars, 0);
}

TEST_F(GarageTest, TheLastLockedSkinIsRevealedAtOnceAndTheBuyButtonGoes) {
    // With skin 1 owned from the start, owning 2 to 8 leaves 9 as the only locked skin, so the
    // result is known and there is nothing for a highlight to run over.
    Ok({{"cmd", "skin"}, {"own", Json::array({2, 3, 4, 5, 6, 7, 8})}, {"price", 7500}});
    Coins(8000);
    Json garage = Open();
    EXPECT_EQ(garage["price_text"], "7500");
    Click("BtnBuy");
    garage = Garage();
    EXPECT_FALSE(garage["lantern"]["running"]);
    EXPECT_EQ(Selected(garage), 9);
    EXPECT_FALSE(garage["buy_button"]);
    // 8000 - 7500 = 500. The price still rises by 1000 to 8500, although no skin is left to buy.
    EXPECT_EQ(State()["coins"], 500);
    EXPECT_EQ(State()["skins"]["price"], 8500);
    EXPECT_EQ(Send({{"cmd", "click"}, {"node", "BtnBuy"}})["ok"], false) << "the buy button is gone";
}

TEST_F(GarageTest, TappingAnOwnedTileWearsItAndClosingUnchangedKeepsTheCar) {
    Ok({{"cmd", "skin"}, {"own", Json::array({5})}});
    Open();
    // The pointer is kept to compare identity at the end: the same object must still stand there,
    // not a new car with the same look.
    DisplayCar* before = SkinManager::Instance().HomeCar();
    ASSERT_NE(before, nullptr);
    Click("GItemCar5/Btn");
    Json garage = Garage();
    EXPECT_EQ(Selected(garage), 5);
    EXPECT_EQ(Tile(garage, 1)["state"], "e_gict_unlock");
    EXPECT_EQ(State()["skins"]["equipped"], 5);
    // A locked tile is not worn by a tap.
    Click("GItemCar3/Btn");
    EXPECT_EQ(Selected(Garage()), 5);
    // Back to the first skin before leaving: the home car stays as it was.
    Click("GItemCar1/Btn");
    Click("BtnClose");
    Ok({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(SkinManager::Instance().HomeCar(), before);
}

// A locked tile says how it is won; NEW CAR shows its price greyed until the
// coins pay for it, and a tap then says why nothing happens.
TEST_F(GarageTest, LockedTilesAndAnUnaffordableNewCarSayWhy) {
    Coins(499);
    Open();
    // Called on the spot to find the open dialog, because the greyed state of the button is read
    // from the component and not from the snapshot.
    auto* dialog = [this]() -> GarageDialog* {
        for (const auto& root : host->GetEngine().ActiveScene().Roots())
            if (auto found = root->GetComponentsInChildren<GarageDialog>(); !found.empty())
                return found.back();
        return nullptr;
    }();
    ASSERT_NE(dialog, nullptr);
    // An empty string means that no bubble is visible.
    auto toast = [this] {
        const platform::GameObject* node =
            host->GetEngine().GetSystem<platform::UiSystem>()->FindVisible("Toast/Bubble/Text");
        return node ? node->GetComponent<platform::Text>()->GetText() : std::string();
    };
    // Returns the colour by value, so `grey` below keeps the old colour when the button lights up.
    auto face = [dialog] {
        return dialog->GetGameObject()
            .FindDeep("BtnBuy")
            ->FindChild("Face")
            ->GetComponent<platform::UiImage>()
            ->color;
    };
    EXPECT_FALSE(dialog->BuyAffordable());
    EXPECT_EQ(Garage()["price_text"], "500") << "the price shows while the button is greyed";
    const platform::UiColor grey = face();

    ToastCpt::ResetForTests();
    Click("GItemCar4/Btn");
    // The bubble gets 20 frames to appear before its text is read.
    Ok({{"cmd", "step"}, {"frames", 20}});
    EXPECT_EQ(toast(), "Tap NEW CAR to win a locked car for 500 coins");
    EXPECT_EQ(Tile(Garage(), 4)["state"], "e_gict_lock");

    // 300 frames, five seconds at 60 a second, separate the two taps so that the second reading
    // does not meet the first bubble.
    Ok({{"cmd", "step"}, {"frames", 300}});
    ToastCpt::ResetForTests();
    Click("BtnBuy");
    Ok({{"cmd", "step"}, {"frames", 20}});
    EXPECT_EQ(toast(), GarageDialog::kNotEnoughCoins);
    EXPECT_FALSE(Garage()["lantern"]["running"]);

    // Coins won while the garage is open light it up at once.
    Coins(500);
    EXPECT_TRUE(dialog->BuyAffordable());
    EXPECT_NE(face(), grey);
}

// The showroom stays clear of the title bar: no shade over the car, and
// with a notch the turntable moves down with the bar.
TEST_F(GarageTest, TheShowroomClearsTheTitleBarWithAndWithoutANotch) {
    // GoogleTest's ASSERT macros need a function returning void, so a missing camera or stand is
    // reported with EXPECT and a zero vector is returned.
    auto standTop = [this] {
        platform::Camera* camera = platform::Camera::Main(host->GetEngine());
        platform::GameObject* stand = nullptr;
        for (const auto& root : host->GetEngine().ActiveScene().Roots())
            if (!stand) stand = root->FindDeep(SkinManager::kBase2);
        EXPECT_TRUE(camera && stand);
        return camera && stand ? camera->WorldToScreenPoint(stand->GetTransform().Position())
                               : glm::vec3(0.f);
    };
    Open();
    const glm::vec3 plain = standTop();
    for (const auto& root : host->GetEngine().ActiveScene().Roots())
        EXPECT_EQ(root->FindDeep("TopShade"), nullptr) << "a shade over the showroom car";
    Click("GarageDialog/SafeArea/TopBar/BtnClose");
    Ok({{"cmd", "step"}, {"frames", 2}});

    platform::Screen& screen = host->GetEngine().GetScreen();
    // The inset changes while the garage is closed, so the second opening lays the showroom out
    // with it.
    screen.safeTop = 132;
    Open();
    const glm::vec3 notched = standTop();
    // Screen points count down from the top: the stand is 132 pixels lower.
    EXPECT_NEAR(notched.y - plain.y, 132.f, 3.f);
    screen.safeTop = 0;
}

// Owning and wearing are separate: the skin is in the owned list before the offer opens,
// cancelling leaves skin 1 on, and only the equip button changes it.
TEST_F(GarageTest, ASkinWonElsewhereIsOwnedAndWornOnlyWhenThePlayerEquipsIt) {
    Ok({{"cmd", "skin"}, {"own", Json::array({6})}});
    Ok({{"cmd", "garage"}, {"action", "offer"}, {"id", 6}});
    Click("CarEquipDialog/SafeArea/Panel/BtnCancel");
    Ok({{"cmd", "step"}, {"frames", 1}});
    EXPECT_EQ(State()["skins"]["equipped"], 1);
    EXPECT_EQ(State()["skins"]["owned"], Json::array({1, 6}));
    Ok({{"cmd", "garage"}, {"action", "offer"}, {"id", 6}});
    Click("BtnEquip");
    Ok({{"cmd", "step"}, {"frames", 1}});
    EXPECT_EQ(State()["skins"]["equipped"], 6);
    EXPECT_EQ(State()["dialogs"].dump().find("CarEquipDialog"), std::string::npos);
}

TEST_F(GarageTest, TheBackKeyWaitsForTheRunThenLeavesTheGarage) {
    Coins(500);
    Open();
    Click("BtnBuy");
    // No frames are stepped between the purchase and the back key, so the key arrives while the
    // highlight is still running.
    Ok({{"cmd", "back"}});
    EXPECT_NE(Garage(), nullptr) << "the run finishes first";
    Ok({{"cmd", "wait"}, {"seconds", 3.2}});
    Ok({{"cmd", "back"}});
    Ok({{"cmd", "step"}, {"frames", 2}});
    const Json state = State();
    EXPECT_EQ(state["garage"], nullptr);
    EXPECT_EQ(state["screens"], Json::array({"Home"}));
}

// The garage button comes last as the home screen slides in. `start`
// returns once the panels have landed, so a click can follow at once; while
// they slide a tap cannot reach the button, so `click` refuses it.
TEST_F(GarageTest, TheGarageButtonIsClickedOnlyOnceItHasSlidIn) {
    // There is deliberately no wait between the fixture's `start` and this click, as that is the
    // case under test.
    Click("BtnGarage");
    Ok({{"cmd", "wait"}, {"seconds", 0.5}});
    ASSERT_NE(Garage(), nullptr) << "the garage did not open right after start";
    Click("GarageDialog/SafeArea/TopBar/BtnClose");
    Ok({{"cmd", "wait"}, {"seconds", 1.0}});
    ASSERT_EQ(Garage(), nullptr);

    // The home screen plays its entrance again, as when it opens.
    HomePageAni* ani = nullptr;
    for (auto& root : host->GetEngine().ActiveScene().Roots())
        for (HomePageAni* found : root->GetComponentsInChildren<HomePageAni>())
            ani = found;
    ASSERT_NE(ani, nullptr);
    // Hiding comes before playing, so the entrance starts from its hidden state again.
    ani->HideUI();
    ani->PlayEnterAni();
    Ok({{"cmd", "step"}, {"frames", 10}});
    // Send is used here because a refusal is the expected answer, and its error text is checked
    // below.
    const Json early = Send({{"cmd", "click"}, {"node", "BtnGarage"}});
    EXPECT_FALSE(early["ok"]) << early;
    EXPECT_NE(early.value("error", "").find("off screen"), std::string::npos) << early;
    EXPECT_EQ(Garage(), nullptr);

    // The full duration is waited although 10 frames have already passed, so the slide is over
    // whatever the rounding of frames.
    Ok({{"cmd", "wait"}, {"seconds", HomePageAni::kDuration}});
    Click("BtnGarage");
    Ok({{"cmd", "wait"}, {"seconds", 0.5}});
    EXPECT_NE(Garage(), nullptr) << "the garage did not open";
}

}  // namespace
}  // namespace carline::test
