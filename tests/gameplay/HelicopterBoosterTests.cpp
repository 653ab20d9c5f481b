/*
 * Plays the helicopter booster through real levels: automation commands press buttons and tap
 * cars, and a JSON snapshot of the game shows the outcome. A press opens a choice of car, a tap on
 * a car sends the helicopter, and the flight runs over later frames until LevelManager has no
 * active helicopter. The tests take the ways of paying in turn (tutorial, owned item, watched
 * video), then the win when no colour car is left, then the flight itself. Each Heli() or State()
 * call takes a new snapshot, so a copy kept from before a command does not follow it.
 */
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "../devtools/automation/AutomationFixture.h"
#include "economy/items/ItemManager.h"
#include "flow/GlobalManager.h"
#include "foundation/core/GameServices.h"
#include "gameplay/booster/Helicopter.h"
#include "gameplay/car/UCar.h"
#include "gameplay/guide/GuideManager.h"
#include "gameplay/level/LevelManager.h"
#include "level_ui/UIHud.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/UiSystem.h"
#include "services/AdvertisingProxy.h"

namespace carline::test {
namespace {

using platform::Json;

// Levels with their colour cars: 7 has blue and green, 8 only green.
class HelicopterTest : public AutomationTest {
  public:
    void SetUp() override {
        AutomationTest::SetUp();
        SkipStartingItems();
    }
    void Enter(int level) { Ok({{"cmd", "level"}, {"n", level}}); }
    void Click(const std::string& node) { Ok({{"cmd", "click"}, {"node", node}}); }
    void TapCar(const std::string& color) { Ok({{"cmd", "tap_car"}, {"color", color}}); }
    Json Heli() { return State()["helicopter"]; }
    int Owned() { return ItemManager::Instance().GetNum(ItemID::Helicopter); }
    bool Visible(const std::string& node) {
        return host->GetEngine().GetSystem<platform::UiSystem>()->FindVisible(node) != nullptr;
    }
    std::vector<std::string> CarColours() {
        std::vector<std::string> colours;
        // The snapshot stays in a local because the loop walks an array inside it, and a temporary
        // would be gone before the first car is read.
        const Json state = State();
        for (const Json& car : state["cars"])
            colours.push_back(car["color"]);
        return colours;
    }
    // Runs frames until no helicopter is in flight; false when one still is.
    bool FlyOut(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (!LevelManager::Instance().ActiveHelicopter()) return true;
            Step1();
        }
        // Asked once more after the loop, so a flight that ends in the very last allowed step
        // still counts as finished.
        return !LevelManager::Instance().ActiveHelicopter();
    }
};

TEST_F(HelicopterTest, LevelSevenTutorialIsFreeLiftsTheChosenCarAndNeverReturns) {
    Enter(7);
    // Copied once so that begin and end below belong to the same array; two State() calls would
    // give iterators of two different snapshots.
    const Json prompts = State()["guide"]["prompts"];
    EXPECT_NE(std::find(prompts.begin(), prompts.end(), "helicopter_button"), prompts.end());
    // The free use shows no video badge.
    EXPECT_FALSE(Visible("ObjHelicopterAds"));

    Click("BtnHelicopter");
    Json h = Heli();
    EXPECT_TRUE(h["mode"]);
    EXPECT_EQ(h["fingers"], Json::array({"HelicopterFinger_B", "HelicopterFinger_G"}));
    EXPECT_EQ(Owned(), 0);
    EXPECT_EQ(GlobalManager::Instance().mRewardVideoRequests, 0);
    // The tutorial is marked as done by the press itself, before a car has been chosen.
    EXPECT_EQ(GameServices::Prefs().GetInt(GuideManager::kHelicopterPropGuidanceKey, 0), 1);
    EXPECT_TRUE(State()["guide"]["prompts"].empty());

    TapCar("blue");
    h = Heli();
    EXPECT_EQ(h["phase"], "approach");
    EXPECT_EQ(h["carried"], "blue");
    EXPECT_TRUE(h["fingers"].empty());
    // The chosen car leaves the car list at the tap, while the helicopter is still approaching,
    // and not when the flight ends.
    EXPECT_EQ(CarColours(), std::vector<std::string>{"green"});

    // A second touch during the flight sends no second helicopter.
    TapCar("green");
    EXPECT_EQ(Heli()["carried"], "blue");
    EXPECT_EQ(CarColours(), std::vector<std::string>{"green"});

    ASSERT_TRUE(FlyOut());
    const Json state = State();
    EXPECT_FALSE(state["helicopter"]["mode"]);
    // Green is still on the map, so removing blue does not win the level.
    EXPECT_FALSE(state["victory"]);
    EXPECT_EQ(CarOf(state, "green")["state"], "ecs_idle");

    // As after a relaunch: only the stored flag remembers the tutorial.
    GuideManager::ResetInstance();
    Enter(7);
    EXPECT_TRUE(State()["guide"]["prompts"].empty());
    EXPECT_TRUE(Visible("ObjHelicopterAds"));
}

TEST_F(HelicopterTest, OwnedHelicopterIsSpentOnceOnTheChosenCarAndLastCarWins) {
    // Two are owned so that a double charge would show: the stock must go from 2 to 1, not to 0.
    ItemManager::Instance().SetNum(ItemID::Helicopter, 2);
    Enter(8);
    Click("BtnHelicopter");
    EXPECT_TRUE(Heli()["item_pending"]);
    // The press only marks the item as pending. It is taken from the stock at the tap on a car.
    EXPECT_EQ(Owned(), 2);
    // Pressing again while choosing neither charges nor opens a second choice.
    Click("BtnHelicopter");
    EXPECT_EQ(Owned(), 2);

    TapCar("green");
    EXPECT_EQ(Owned(), 1);
    EXPECT_FALSE(Heli()["item_pending"]);
    ASSERT_TRUE(FlyOut());

    // No colour car is left: the normal victory flow, with nothing drawn.
    EXPECT_TRUE(State()["victory"]);
    // The win is declared at once, but its result is recorded by a timer 0.6 seconds later, so a
    // full second is waited before last_victory is read.
    Ok({{"cmd", "wait"}, {"seconds", 1.0}});
    const Json state = State();
    ASSERT_FALSE(state["last_victory"].is_null());
    EXPECT_EQ(state["last_victory"]["level"], 8);
    EXPECT_EQ(state["last_victory"]["stars"], 3);
    EXPECT_FALSE(state["victory_dialog"].is_null());

    // After the win the button (reached past the mask) changes nothing.
    UIHud::Instance()->OnClickBtnHelicopter();
    EXPECT_EQ(Owned(), 1);
    EXPECT_FALSE(Heli()["mode"]);
}

// Map 25 has a red car and a white one on its fixed route.
TEST_F(HelicopterTest, CarryingTheOnlyColourCarWinsWhateverTheWhiteCarDoes) {
    ItemManager::Instance().SetNum(ItemID::Helicopter, 1);
    Enter(25);
    Click("BtnHelicopter");
    // The white car gets no finger: it is not offered as a choice.
    EXPECT_EQ(Heli()["fingers"], Json::array({"HelicopterFinger_R"}));
    TapCar("red");
    ASSERT_TRUE(FlyOut());
    const Json state = State();
    EXPECT_TRUE(state["victory"]);
    // The white car has not driven its route, yet the level is won, so it has no part in the
    // victory condition.
    EXPECT_EQ(CarOf(state, "white")["state"], "ecs_idle");
}

TEST_F(HelicopterTest, WithNoneOwnedOnlyAVideoWatchedToTheEndStartsTheChoice) {
    Enter(8);
    EXPECT_TRUE(Visible("ObjHelicopterAds"));
    AdvertisingProxy::Initialize("Admob");

    Ok({{"cmd", "video"}, {"action", "load"}});
    Click("BtnHelicopter");
    EXPECT_EQ(GlobalManager::Instance().mLastPlacement, "AdHelicopter");
    // The press has only asked for the video; the choice stays closed while it is showing.
    EXPECT_FALSE(Heli()["mode"]);
    // Skipped: nothing is granted.
    Ok({{"cmd", "video"}, {"action", "close"}});
    EXPECT_FALSE(Heli()["mode"]);

    Ok({{"cmd", "video"}, {"action", "load"}});
    Click("BtnHelicopter");
    Ok({{"cmd", "video"}, {"action", "finish"}});
    Ok({{"cmd", "video"}, {"action", "close"}});
    // Checked after both finish and close. The difference from the skipped video above is the
    // finish step, so that is what earns the choice.
    EXPECT_TRUE(Heli()["mode"]);
    // The video has paid for this use, so no item is pending and the tap below leaves the stock at
    // 0.
    EXPECT_FALSE(Heli()["item_pending"]);
    TapCar("green");
    EXPECT_EQ(Owned(), 0);
    EXPECT_EQ(Heli()["carried"], "green");
}

// The flight frame by frame: in from world -z to 4.05 above the car, the
// car hooked and lifted 10.25 straight up, then off along +z (100 units
// when no scenery is in the way), the sound swelling and fading.
TEST_F(HelicopterTest, TheFlightApproachesLiftsAndLeavesAlongItsRoute) {
    ItemManager::Instance().SetNum(ItemID::Helicopter, 1);
    Enter(8);
    UCar* car = LevelManager::Instance().Cars().front();
    // The raw pointer is good for reading the car during the flight, but it cannot tell when the
    // car is destroyed. The Ref can, and is asked at the end.
    const platform::Ref<UCar> carRef(car);
    const glm::vec3 ground = car->GetTransform().Position();
    // The hover height is a world height and not an offset from the car. With GroundHeight at 2.05
    // it is 4.05, and the lift of five ground heights (10.25) then ends at 14.3.
    const glm::vec3 hover(ground.x, GameGlobal::GroundHeight + 2.f, ground.z);
    Click("BtnHelicopter");
    TapCar("green");
    Helicopter* heli = LevelManager::Instance().ActiveHelicopter();
    ASSERT_NE(heli, nullptr);
    ASSERT_NE(heli->Propeller(), nullptr);
    EXPECT_EQ(heli->Car(), car);

    const glm::vec3 first = heli->GetTransform().Position();
    // Already at the hover point's x and y on the first frame, so the approach has only z left to
    // cover, at most 60 units of it.
    EXPECT_FLOAT_EQ(first.x, hover.x);
    EXPECT_FLOAT_EQ(first.y, hover.y);
    EXPECT_LT(first.z, hover.z);
    EXPECT_LE(hover.z - first.z, 60.f + 1e-3f);
    const float furthest = heli->mFurthestVolume;
    EXPECT_NEAR(heli->Volume(), furthest, 0.02f);

    std::vector<EHelicopterPhase> phases{heli->Phase()};
    glm::vec3 liftTop(0.f), last = first;
    glm::quat rotor = heli->Propeller()->GetTransform().Rotation();
    int frames = 0;
    float hoverVolume = 0.f, lastVolume = 0.f;
    std::optional<glm::vec3> hooked;
    for (; frames < 600 && LevelManager::Instance().ActiveHelicopter(); ++frames) {
        Step1();
        Helicopter* h = LevelManager::Instance().ActiveHelicopter();
        // The step that ends the flight leaves no helicopter to read, so last and lastVolume keep
        // the values of the final frame that had one.
        if (!h) break;
        const glm::vec3 at = h->GetTransform().Position();
        const glm::quat turned = h->Propeller()->GetTransform().Rotation();
        // Multiplying by the inverse of the previous rotation leaves the turn made in this one
        // frame, which must exceed one degree in every phase.
        EXPECT_GT(glm::degrees(glm::angle(turned * glm::inverse(rotor))), 1.f) << "frame " << frames;
        rotor = turned;
        // A phase is added only when it changes, so the list ends up as the bare sequence, and a
        // skipped or repeated phase fails the comparison after the loop.
        if (h->Phase() != phases.back()) {
            phases.push_back(h->Phase());
            if (h->Phase() == EHelicopterPhase::e_lift) hoverVolume = h->Volume();
            // It rose straight up from the hover point.
            if (h->Phase() == EHelicopterPhase::e_leave) liftTop = {hover.x, at.y, hover.z};
        }
        if (h->Phase() != EHelicopterPhase::e_approach) {
            // Hooked: the car keeps its place below the helicopter.
            const glm::vec3 offset = car->GetTransform().Position() - at;
            // The first offset after hooking is the reference that later frames are compared with;
            // a car that lagged or swung would drift from it.
            if (!hooked) hooked = offset;
            EXPECT_LT(offset.y, -1.5f);
            EXPECT_NEAR(glm::distance(offset, *hooked), 0.f, 1e-3f) << "frame " << frames;
        }
        if (h->Phase() == EHelicopterPhase::e_leave) {
            EXPECT_FLOAT_EQ(at.x, hover.x);
            EXPECT_FLOAT_EQ(at.y, liftTop.y);
            EXPECT_GE(at.z, last.z);
        }
        last = at;
        lastVolume = h->Volume();
    }
    EXPECT_EQ(phases, (std::vector<EHelicopterPhase>{EHelicopterPhase::e_approach, EHelicopterPhase::e_lift,
                                                     EHelicopterPhase::e_leave}));
    EXPECT_NEAR(hoverVolume, 0.75f, 0.02f);
    EXPECT_NEAR(lastVolume, furthest, 0.02f);
    EXPECT_NEAR(liftTop.y, hover.y + GameGlobal::GroundHeight * 5.f, 1e-3f);

    // Nothing of the scenery ahead: it flies the full 100 units.
    platform::Engine& engine = host->GetEngine();
    platform::RaycastHit hit;
    // Looks along the leaving route from the top of the lift, on the Default layer alone. If
    // something is hit the route may be shorter, and its length is then not checked.
    const bool blocked = platform::PhysicsWorld::For(engine.ActiveScene())
                             .Raycast(liftTop, {0.f, 0.f, 1.f}, std::numeric_limits<float>::infinity(),
                                      1u << *engine.Layers().Find("Default"), hit);
    if (!blocked) {
        // The tolerance of 40/60, about 0.67 units, leaves room for the last stretch: the frame
        // that removes the helicopter is not recorded, so last can fall a little short of the end.
        EXPECT_NEAR(last.z - liftTop.z, 100.f, 40.f / 60.f + 1e-3f);
    }
    // The car is destroyed together with the flight's end, not merely taken off the list.
    EXPECT_EQ(carRef.Get(), nullptr);
    EXPECT_TRUE(LevelManager::Instance().Cars().empty());
    EXPECT_TRUE(State()["victory"]);
}

}  // namespace
}  // namespace carline::test
