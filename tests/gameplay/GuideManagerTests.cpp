#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../devtools/automation/AutomationFixture.h"
#include "economy/items/ItemManager.h"
#include "flow/GlobalManager.h"
#include "foundation/core/GameServices.h"
#include "gameplay/car/UCar.h"
#include "gameplay/car/ULine.h"
#include "gameplay/guide/GuideManager.h"
#include "gameplay/level/LevelManager.h"
#include "level_ui/UIHud.h"
#include "platform/core/Resources.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace carline::test {
namespace {

using platform::Json;

class GuideTest : public AutomationTest {
  public:
    void SetUp() override {
        AutomationTest::SetUp();
        SkipStartingItems();
    }
    void Enter(int level) { Ok({{"cmd", "level"}, {"n", level}}); }
    Json Guide() { return State()["guide"]; }
    static bool Has(const Json& guide, const char* prompt) {
        const Json& p = guide["prompts"];
        return std::find(p.begin(), p.end(), prompt) != p.end();
    }
    static glm::vec2 Screen(const Json& point) { return {point[0].get<float>(), point[1].get<float>()}; }
    glm::vec2 ScreenOf(const glm::vec3& world) {
        const Json p = Ok({{"cmd", "world_to_screen"}, {"x", world.x}, {"y", world.y}, {"z", world.z}});
        return {p["x"].get<float>(), p["y"].get<float>()};
    }
    // The finger's animations in the order they start, over `frames` frames.
    std::vector<std::string> Animations(int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            const Json finger = Guide()["finger"];
            const std::string anim = finger.is_null() ? "" : finger["animation"].get<std::string>();
            if (seen.empty() || seen.back() != anim) seen.push_back(anim);
            Step1();
        }
        return seen;
    }
};

// On map 1 the finger presses on the car, drags to its target in 2 s while
// the red line grows behind it, lets go and starts over, until the player
// draws; a car that then stops short is pointed at, and tapping it to draw
// again does not bring the demonstration back under the drawing finger.
TEST_F(GuideTest, MapOneDemonstratesTheDrawingUntilThePlayerDraws) {
    Enter(1);
    UCar& car = *LevelManager::Instance().Cars().front();
    EXPECT_TRUE(Has(Guide(), "draw_line"));
    const std::vector<std::string> loop = Animations(5 * 60);
    const std::vector<std::string> cycle{"Vfx_common_finger2", "Vfx_common_finger3", "Vfx_common_finger4"};
    ASSERT_GE(loop.size(), 5u);
    const size_t first = size_t(std::find(cycle.begin(), cycle.end(), loop[0]) - cycle.begin());
    ASSERT_LT(first, cycle.size()) << loop[0];
    for (size_t i = 0; i < loop.size(); ++i)
        EXPECT_EQ(loop[i], cycle[(first + i) % 3]) << i;

    // Mid-drag the finger is between the car and its target, and the line
    // shows the part already dragged.
    while (Guide()["finger"]["animation"] != "Vfx_common_finger3")
        Step1();
    Ok({{"cmd", "wait"}, {"seconds", 1.0}});
    const glm::vec2 from = ScreenOf(car.StartPosition()), to = ScreenOf(car.EndPosition());
    const glm::vec2 at = Screen(Guide()["finger"]["screen"]);
    EXPECT_LT(std::min(from.y, to.y), at.y);
    EXPECT_GT(std::max(from.y, to.y), at.y);
    EXPECT_GT(LevelManager::Instance().GPLineR()->Points().size(), 2u);

    Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{0, 0}}}});
    EXPECT_FALSE(Has(Guide(), "draw_line"));
    EXPECT_TRUE(LevelManager::Instance().GPLineR()->Points().empty());
    Ok({{"cmd", "wait"}, {"seconds", 3.0}});
    ASSERT_EQ(CarOf(State(), "red")["state"], "ecs_stop");
    Json guide = Guide();
    EXPECT_TRUE(Has(guide, "click_car"));
    EXPECT_EQ(guide["finger"]["animation"], "Vfx_common_finger1");
    const glm::vec2 start = ScreenOf(car.StartPosition());
    EXPECT_NEAR(Screen(guide["finger"]["screen"]).x, start.x, 40.f);
    EXPECT_NEAR(Screen(guide["finger"]["screen"]).y, start.y, 80.f);

    Ok({{"cmd", "pointer"}, {"action", "press"}, {"x", start.x}, {"y", start.y}});
    guide = Guide();
    EXPECT_TRUE(guide["prompts"].empty());
    EXPECT_TRUE(guide["finger"].is_null());
    Ok({{"cmd", "pointer"}, {"action", "release"}, {"x", start.x}, {"y", start.y}});
}

// After a crash on map 2 the finger taps the reset button; the reset brings
// the demonstration back.
TEST_F(GuideTest, ACrashPointsAtResetAndTheResetBringsTheDemonstrationBack) {
    Enter(2);
    Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{0, 16}}}});
    Ok({{"cmd", "draw"}, {"color", "blue"}, {"points", {{0, 0}, {0, -14}}}});
    Ok({{"cmd", "wait"}, {"seconds", 1.5}});
    Json guide = Guide();
    ASSERT_TRUE(Has(guide, "click_reset"));
    EXPECT_FALSE(Has(guide, "draw_line"));
    const glm::vec2 button =
        platform::RectTransform::ScreenRectOf(UIHud::Instance()->BtnReset()->GetGameObject()).Center();
    EXPECT_NEAR(Screen(guide["finger"]["screen"]).x, button.x, 60.f);
    EXPECT_NEAR(Screen(guide["finger"]["screen"]).y, button.y, 60.f);

    Ok({{"cmd", "reset"}});
    guide = Guide();
    EXPECT_FALSE(Has(guide, "click_reset"));
    EXPECT_TRUE(Has(guide, "draw_line"));
    EXPECT_EQ(guide["finger"]["animation"], "Vfx_common_finger2");
}

// A finished lift brings the demonstration back, unless the helicopter took
// the very car it demonstrates.
TEST_F(GuideTest, AfterALiftTheDemonstrationReturnsWhileItsCarIsStillThere) {
    struct Case {
        const char* lifted;
        bool again;
    };
    for (Case c : {Case{"blue", true}, Case{"red", false}}) {
        ItemManager::Instance().SetNum(ItemID::Helicopter, 1);
        Enter(2);
        ASSERT_TRUE(Has(Guide(), "draw_line"));
        Ok({{"cmd", "click"}, {"node", "BtnHelicopter"}});
        EXPECT_FALSE(Has(Guide(), "draw_line")) << c.lifted;
        Ok({{"cmd", "tap_car"}, {"color", c.lifted}});
        Ok({{"cmd", "wait"}, {"seconds", 6.0}});
        ASSERT_TRUE(State()["helicopter"]["phase"].is_null()) << c.lifted;
        EXPECT_EQ(Has(Guide(), "draw_line"), c.again) << c.lifted;
    }
}

TEST_F(GuideTest, ClickPromptsOnlyOnMapsUpToFiftyAndNeverForTheExcavator) {
    struct Case {
        int level;
        bool shown;
    };
    for (Case c : {Case{50, true}, Case{51, false}}) {
        Enter(c.level);
        GuideManager::Instance().ShowClickResetBtn();
        EXPECT_EQ(Has(Guide(), "click_reset"), c.shown) << c.level;
        GuideManager::Instance().HideClickReset();
        GuideManager::Instance().ShowClickReset(LevelManager::Instance().Cars().front());
        EXPECT_EQ(Has(Guide(), "click_car"), c.shown) << c.level;
        GuideManager::Instance().HideClickReset();
    }

    Enter(31);
    GuideManager& guide = GuideManager::Instance();
    guide.ShowClickReset(nullptr);
    for (UCar* car : LevelManager::Instance().Cars())
        if (car->ColorType() == EColorType::ect_excavator) guide.ShowClickReset(car);
    EXPECT_FALSE(guide.IsShowGuideClick());
}

// A black car that reaches the end of its fixed route cannot be tapped: no
// finger points at it, on any map where one drives.
TEST_F(GuideTest, NoTapPromptOnABlackCarAtTheEndOfItsRoute) {
    for (int level : {9, 16, 24}) {
        SCOPED_TRACE(level);
        Enter(level);
        auto guide = host->GetEngine().GetResources().LoadJson("MapGuidePaths/MGP_" + std::to_string(level));
        ASSERT_TRUE(guide);
        for (const auto& [key, colour] : {std::pair{"PositionsRed", "red"},
                                          {"PositionsYellow", "yellow"},
                                          {"PositionsGreen", "green"},
                                          {"PositionsBlue", "blue"}}) {
            if (!guide->contains(key)) continue;
            Json points = Json::array();
            const Json& path = (*guide)[key];
            for (size_t i = 1; i < path.size(); ++i)
                points.push_back({path[i]["X"], path[i]["Z"]});
            Ok({{"cmd", "draw"}, {"color", colour}, {"points", points}});
        }
        bool blackStopped = false;
        for (int frame = 0; frame < 600 && !blackStopped; ++frame) {
            Step1();
            const Json state = State();
            blackStopped = CarOf(state, "black")["state"] == "ecs_stop";
            EXPECT_FALSE(Has(state["guide"], "click_car")) << "frame " << frame;
        }
        ASSERT_TRUE(blackStopped);
        Ok({{"cmd", "wait"}, {"seconds", 1}});
        const Json state = State();
        EXPECT_FALSE(Has(state["guide"], "click_car"));
        EXPECT_TRUE(state["guide"]["finger"].is_null());
    }
}

// Map 31 teaches the excavator with a swipe to the right from the second car.
TEST_F(GuideTest, MapThirtyOneSwipesRightFromTheSecondCar) {
    Enter(31);
    GuideManager& guide = GuideManager::Instance();
    ASSERT_TRUE(guide.IsShowGuideDrawLine());
    UCar& second = *LevelManager::Instance().Cars()[1];
    while (Guide()["finger"]["animation"] != "Vfx_common_finger3")
        Step1();
    const glm::vec2 begin = Screen(Guide()["finger"]["screen"]);
    // Taken where the car stood at level entry: on its start.
    const glm::vec2 expected = UIHud::Instance()->WorldToGuidePoint(second.StartPosition());
    EXPECT_NEAR(guide.StartPoint().x, expected.x, 1.f);
    EXPECT_NEAR(guide.StartPoint().y, expected.y, 1.f);
    EXPECT_FLOAT_EQ(guide.EndPoint().x - guide.StartPoint().x, GuideManager::kSwipeLength);
    EXPECT_FLOAT_EQ(guide.EndPoint().y, guide.StartPoint().y);

    Ok({{"cmd", "wait"}, {"seconds", 1.0}});
    const glm::vec2 later = Screen(Guide()["finger"]["screen"]);
    EXPECT_GT(later.x, begin.x + 50.f);
    EXPECT_NEAR(later.y, begin.y, 1.f);
}

// Leaving level 5 without pressing tips keeps the prompt for the next time;
// pressing it once is free and ends it for good.
TEST_F(GuideTest, TheTipsPromptWaitsForItsPressAndThenNeverReturns) {
    auto visible = [&](const char* node) {
        return host->GetEngine().GetSystem<platform::UiSystem>()->FindVisible(node) != nullptr;
    };
    Enter(5);
    EXPECT_TRUE(Has(Guide(), "tips_button"));
    EXPECT_FALSE(visible("ObjTipsAds"));
    Enter(5);
    EXPECT_TRUE(Has(Guide(), "tips_button"));

    Ok({{"cmd", "click"}, {"node", "BtnTips"}});
    EXPECT_TRUE(LevelManager::Instance().IsTips());
    EXPECT_EQ(ItemManager::Instance().GetNum(ItemID::Tips), 0);
    EXPECT_EQ(GlobalManager::Instance().mRewardVideoRequests, 0);
    EXPECT_FALSE(Has(Guide(), "tips_button"));
    EXPECT_EQ(GameServices::Prefs().GetInt(GuideManager::kPromptPropGuideKey, 0), 1);

    GuideManager::ResetInstance();
    Enter(5);
    EXPECT_FALSE(Has(Guide(), "tips_button"));
    EXPECT_TRUE(visible("ObjTipsAds"));
}

}  // namespace
}  // namespace carline::test
