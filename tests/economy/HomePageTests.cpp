/*
 * Drives the home screen in a running game: its texts, the garage mark, the entry animation, the
 * chest cards and the buttons. A test usually prepares preferences or items, calls Launch with the
 * number of levels passed, and then reads either the State() report or the live HomePage and its
 * nodes. Changes on screen need frames to pass, so Frames or Seconds stands between an action and
 * the check that depends on it. Several tests go back through GameFlowManager::ReturnHome, which
 * opens the screen anew.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MetaGameFixture.h"
#include "economy/home/HomePage.h"
#include "economy/home/HomePageAni.h"
#include "flow/GameFlowManager.h"
#include "flow/GameRoot.h"
#include "gameplay/level/ETRecordBreaking.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace carline::test {
namespace {

using platform::Json;

class HomePageTest : public MetaGameTest {
  protected:
    // Asks for the live page at each call, because ReturnHome replaces the screen and a pointer
    // kept from before would mean the old one.
    HomePage* Home() { return HomePage::Live(); }
};

TEST_F(HomePageTest, TheScreenShowsTheNextLevelStarsAndCoins) {
    // Stored before Launch so that the star total is already there when the screen first reads it.
    GameServices::Prefs().SetInt(PrefKeys::kTotalRecordGrade, 17);
    Launch(8);
    const Json home = State()["home"];
    ASSERT_FALSE(home.is_null());
    EXPECT_EQ(home["level_text"], "Level 9");
    EXPECT_EQ(home["stars_text"], "17");
    EXPECT_EQ(home["coins_text"], std::to_string(Owned(ItemID::Gold)));
    // The screen is not reopened after this gain, so the coin text has to follow the ledger by
    // itself.
    ItemManager::Instance().Obtain(ItemID::Gold, 5, Placement::Test);
    EXPECT_EQ(State()["home"]["coins_text"], std::to_string(Owned(ItemID::Gold)));
}

// Two numbers disagree after a replay: the max pass level falls from 7 to 6 while the level record
// stays 7. The home screen must go by the record and show 7 + 1 = "Level 8"; going by the pass
// level would give "Level 7".
TEST_F(HomePageTest, ReturningAfterAgainShowsTheRecordPlusOne) {
    Launch(6);
    GameFlowManager::LevelStart();
    Frames(70);
    PlayerHelper::SetMaxPassLevel(7);
    GameServices::Prefs().SetInt(PrefKeys::kLevelRecord, 7);
    GameFlowManager::LevelVictory(10, 0, 3, "12.5m", 3, ETRecordBreaking::e_trb_null);
    GameFlowManager::LastVictoryActions().againAction();
    ASSERT_EQ(PlayerHelper::GetMaxPassLevel(), 6);  // the replay lowered it
    Frames(70);
    GameFlowManager::ReturnHome();
    Frames(70);
    ASSERT_NE(Home(), nullptr);
    EXPECT_EQ(Home()->LevelText(), "Level 8");
}

TEST_F(HomePageTest, TheGarageMarkShowsFromTheGaragePriceAndGoesWithATap) {
    // One coin below the price of 500, so the two halves of the test sit on either side of the
    // limit.
    ItemManager::Instance().SetNum(ItemID::Gold, 499);
    Launch(2);
    EXPECT_EQ(State()["home"]["garage_mark"], false);
    // The screen looks again whenever it opens.
    ItemManager::Instance().SetNum(ItemID::Gold, 500);
    GameFlowManager::ReturnHome();
    Frames(70);
    EXPECT_EQ(State()["home"]["garage_mark"], true);
    Seconds(1.5f);
    Click("BtnGarage");
    EXPECT_EQ(State()["home"]["garage_mark"], false);
}

TEST_F(HomePageTest, PanelsStartOffScreenAndSlideIntoPlace) {
    Launch(2);
    auto* ani = Home()->GetGameObject().GetComponent<HomePageAni>();
    ASSERT_NE(ani, nullptr);
    // 1080 x 1920: half a screen away.
    const glm::vec2 top = ani->dicSavePosition.at(HomePageAni::kTop);
    // Half of 1080 is 540 and half of 1920 is 960. The top panel hides upwards (plus y) and the
    // left one to the left (minus x).
    const glm::vec2 left = ani->dicSavePosition.at(HomePageAni::kLeft);
    EXPECT_EQ(ani->dicHidePosition.at(HomePageAni::kTop), top + glm::vec2(0.f, 960.f));
    EXPECT_EQ(ani->dicHidePosition.at(HomePageAni::kLeft), left - glm::vec2(540.f, 0.f));
    // Knows just two panels: kTop gives the top node and any other name gives the right-hand
    // column. The name is compared as a std::string, so the text counts and not the pointer.
    auto at = [&](const char* name) {
        const std::string path = name == std::string(HomePageAni::kTop) ? ani->TopNode : ani->RightSideNode;
        return Home()->GetGameObject().Find(path)->GetComponent<platform::RectTransform>()->anchoredPosition;
    };
    // The timeline again: the top bar lands first, the right-hand column last.
    ani->HideUI();
    ani->PlayEnterAni();
    EXPECT_TRUE(ani->Playing());
    // At 0.4 s the top bar is exactly in place and the right-hand column has not yet moved. The
    // later 1.1 s bring the total to 1.5 s, when the whole timeline is over.
    Seconds(0.4f);
    EXPECT_EQ(at(HomePageAni::kTop), top);
    EXPECT_EQ(at(HomePageAni::kRightSide), ani->dicHidePosition.at(HomePageAni::kRightSide));
    Seconds(1.1f);
    EXPECT_FALSE(ani->Playing());
    EXPECT_EQ(at(HomePageAni::kRightSide), ani->dicSavePosition.at(HomePageAni::kRightSide));
}

// The frame in which the screen opens is drawn before the animation starts:
// every panel must already be in its first pose, off the screen.
TEST_F(HomePageTest, TheFirstFrameOfTheScreenShowsNoPanelInPlace) {
    Launch(2);
    // Marked, so the new screen can be told from the old one.
    const std::string homeName = Home()->GetGameObject().Name();
    Home()->GetGameObject().SetName("LeavingHome");
    GameFlowManager::ReturnHome();
    auto opened = [&] { return Home() && Home()->GetGameObject().Name() == homeName; };
    // Goes one frame at a time and stops at the first frame with the new page. A larger step could
    // run into the animation and miss the pose this test is about. The limit of 300 turns a screen
    // that never opens into a failure instead of an endless loop.
    for (int frame = 0; frame < 300 && !opened(); ++frame)
        Frames(1);
    ASSERT_TRUE(opened());
    auto* ani = Home()->GetGameObject().GetComponent<HomePageAni>();
    ASSERT_NE(ani, nullptr);
    // The map is keyed by short panel names while the component holds node paths, so each name is
    // matched to the path that ends with it.
    for (const auto& [name, hidden] : ani->dicHidePosition) {
        const std::string* path = nullptr;
        for (const std::string* p :
             {&ani->TopNode, &ani->LeftNode, &ani->RightNode, &ani->BottomNode, &ani->RightSideNode})
            if (p->ends_with(name)) path = p;
        ASSERT_NE(path, nullptr) << name;
        const platform::GameObject* panel = Home()->GetGameObject().Find(*path);
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_EQ(panel->GetComponent<platform::RectTransform>()->anchoredPosition, hidden) << name;
    }
    // An empty or shorter map would let the loop above pass without looking at all five panels.
    EXPECT_EQ(ani->dicHidePosition.size(), 5u);
}

// A full chest glows and carries a "!": both stay off its title, on either card.
TEST_F(HomePageTest, AFullChestsMarksLeaveItsTitleReadable) {
    Launch(5);
    for (const char* card : {"LevelChestCpt", "StarChestCpt"}) {
        platform::GameObject* cpt = Home()->GetGameObject().FindDeep(card);
        ASSERT_NE(cpt, nullptr) << card;
        platform::GameObject* title = cpt->FindChild("Title");
        platform::GameObject* chest = cpt->FindChild("Chest");
        platform::GameObject* finish = cpt->FindChild("Finish");
        ASSERT_TRUE(title && chest && finish) << card;
        // Switched on by hand, so both cards are measured with the mark present whatever their
        // progress is.
        finish->SetActive(true);
        const platform::UiRect mark = platform::Intersect(platform::RectTransform::ScreenRectOf(*title),
                                                          platform::RectTransform::ScreenRectOf(*finish));
        // Two rectangles are apart as soon as their intersection has no extent along one axis;
        // both need not be empty.
        EXPECT_TRUE(mark.size.x <= 0.f || mark.size.y <= 0.f) << card << ": the mark covers the title";
        // Drawn in child order: the title over the chest and its glow.
        const auto& children = cpt->Children();
        // Gives the position among the card's direct children. A node that is not there would give
        // the child count, but both nodes asked for were found by FindChild.
        auto index = [&](const platform::GameObject* node) {
            return std::find_if(children.begin(), children.end(),
                                [&](const auto& c) { return c.get() == node; }) -
                   children.begin();
        };
        EXPECT_GT(index(title), index(chest)) << card << ": the glow covers the title";
    }
    // Five passed levels fill the level chest; with two, as in the button test, a toast still
    // tells how many are missing.
    EXPECT_EQ(State()["level_chest"]["claimable"], true);
}

TEST_F(HomePageTest, EveryButtonAnswersATap) {
    Launch(2);
    Seconds(1.5f);
    Click("BtnSetting");  // the settings dialog, or a toast while there is none
    const std::vector<std::string> open = GameRoot::OpenNodes(true);
    const bool settings = std::find(open.begin(), open.end(), HomePage::kSettingDialog) != open.end();
    EXPECT_TRUE(settings || std::find(open.begin(), open.end(), "Toast") != open.end());
    if (settings) {
        // Back closes the settings dialog, and the check after it makes sure no dialog is left on
        // top before the home screen is tapped again.
        host->GetEngine().GetSystem<platform::Input>()->onBack.Emit();
        Frames(1);
        ASSERT_EQ(GameRoot::TopDialog(), nullptr);
    }
    Seconds(2.5f);
    Click("LevelChestCpt/BtnClick");  // 2 of 5: a toast tells how many levels are left
    Seconds(2.5f);
    Click("StarChestCpt/BtnClick");
    Seconds(2.5f);
    Click("BtnStart");
    Frames(70);
    EXPECT_EQ(State()["scene"], "Game");
    // Launch(2) means two levels passed, so the start button leads to level 3.
    EXPECT_EQ(State()["level"], 3);
}

}  // namespace
}  // namespace carline::test
