/*
 * Plays through the victory dialog's multiplier bar and the rating dialog with automation
 * commands, and reads the results from the game's state. Win() finishes level 1 and waits until
 * the dialog takes taps; ArrowInto() then steps frames until the arrow stands in a wanted cell, so
 * a click lands on a known multiple. The video tests compare the gold before the click with the
 * gold after the video closes. The rating tests compare how often the store page was opened around
 * each confirmation.
 */
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "../devtools/automation/AutomationFixture.h"
#include "economy/items/ItemManager.h"
#include "flow/GameRoot.h"
#include "level_ui/LeftRightMoveAdsCtl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "services/WebPageSettings.h"

namespace carline::test {
namespace {

using platform::Json;

class VictoryBarTest : public AutomationTest {
  protected:
    void Frames(int n) { Ok({{"cmd", "step"}, {"frames", n}}); }
    Json Bar() { return State()["settings"]["multiplier_bar"]; }
    int Gold() { return ItemManager::Instance().GetNum(ItemID::Gold); }
    bool Interactive() {
        // Without a victory dialog the state holds no object here, and that counts as not
        // interactive.
        const Json dialog = State()["victory_dialog"];
        return dialog.is_object() && dialog.value("interactive", false);
    }
    // Wins level 1 (three coins on its road) and waits for the dialog to take taps.
    void Win() {
        Ok({{"cmd", "level"}, {"n", 1}});
        Ok({{"cmd", "draw"}, {"color", "red"}, {"points", Json::array({Json::array({0, 13})})}});
        // Gives up after 600 rounds of 5 frames, 3000 in all, and the check below then reports it.
        for (int i = 0; i < 600 && !Interactive(); ++i)
            Frames(5);
        ASSERT_TRUE(State()["victory_dialog"]["interactive"]);
    }
    // Runs frames until the arrow is well inside the cell.
    void ArrowInto(int cell) {
        for (int i = 0; i < 600; ++i) {
            const Json bar = Bar();
            // Cells are 100 units wide with their middles at -200, -100, 0, 100 and 200, so cell 1
            // is centred on -100. Stopping less than 20 from the middle keeps the arrow clear of
            // the edges, where a small move would change the cell.
            const float mid = -200.f + 100.f * float(cell);
            if (bar["cell"] == cell && std::abs(bar["arrow_x"].get<float>() - mid) < 20.f) return;
            Frames(1);
        }
        FAIL() << "the arrow never reached cell " << cell;
    }
};

TEST_F(VictoryBarTest, TheArrowSweepsTheCellsAndReportsTheOneUnderIt) {
    Win();
    Json bar = Bar();
    ASSERT_FALSE(bar.is_null());
    EXPECT_TRUE(bar["moving"]);
    platform::GameObject* dialog = GameRoot::TopDialog();
    ASSERT_NE(dialog, nullptr);
    const platform::GameObject* arrow = dialog->FindDeep("Arrow");
    ASSERT_NE(arrow, nullptr);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        bar = Bar();
        const int cell = bar["cell"].get<int>();
        // The set keeps each multiple once. The five cells share the values 2, 3 and 4, and the
        // 200 frames must be enough for the arrow to meet all three.
        seen.insert(bar["multiple"].get<int>());
        EXPECT_EQ(bar["shown"], "X" + std::to_string(bar["multiple"].get<int>()));
        // The player sees the arrow over the cell that counts.
        const platform::UiRect shown =
            platform::RectTransform::ScreenRectOf(*dialog->FindDeep("Lattice" + std::to_string(cell)));
        // Compared in screen pixels, with 4 to spare on each side for an arrow standing on an
        // edge.
        const float x = platform::RectTransform::ScreenRectOf(*arrow).Center().x;
        EXPECT_TRUE(x >= shown.min.x - 4.f && x <= shown.Max().x + 4.f) << "frame " << i << " x " << x;
        Frames(1);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST_F(VictoryBarTest, AWatchedVideoPaysTheCoinsTimesTheCellAtThePressOnce) {
    Win();
    ArrowInto(1);
    const int before = Gold();
    Ok({{"cmd", "click"}, {"node", "Btn_ad"}});
    Json bar = Bar();
    EXPECT_FALSE(bar["moving"]);
    EXPECT_EQ(bar["shown"], "X3");
    Frames(60);
    // The arrow must not move while the video is open, since the cell at the press decides the
    // payment.
    EXPECT_EQ(Bar()["arrow_x"], bar["arrow_x"]);
    Ok({{"cmd", "video"}, {"action", "finish"}});
    Ok({{"cmd", "video"}, {"action", "close"}});
    Frames(5);
    // Three coins times 3 make 9, but the three already won are not paid again, so the gain is 6.
    EXPECT_EQ(Gold() - before, 3 * 3 - 3);
    EXPECT_EQ(State()["sdk"]["last_close"]["Status"], "succ");
}

TEST_F(VictoryBarTest, ASkippedVideoPaysNothing) {
    Win();
    ArrowInto(2);
    const int before = Gold();
    Ok({{"cmd", "click"}, {"node", "Btn_ad"}});
    // Closed without "finish", which is how this test skips the video.
    Ok({{"cmd", "video"}, {"action", "close"}});
    // Leaves time for a late payment to show up.
    Frames(90);
    EXPECT_EQ(Gold(), before);
    EXPECT_EQ(State()["victory_dialog"]["coins"], "3");
}

TEST_F(VictoryBarTest, AnArrowOnASharedBoundaryCountsForTheLeftCell) {
    Win();
    auto* dialog = GameRoot::TopDialog();
    ASSERT_NE(dialog, nullptr);
    auto* bar = dialog->FindDeep("MultipleBar")->GetComponent<LeftRightMoveAdsCtl>();
    // Stopped so that the sweep does not move the arrow away from the positions set below.
    bar->SetStop();
    platform::Transform& arrow = dialog->FindDeep("Arrow")->GetTransform();
    struct Case {
        float x;
        int cell;
    };
    // Neighbouring cells share an edge: the right boundary of cell 0 is also the left one of cell
    // 1, and the answer must be 0. The outermost edges still belong to the bar, while one unit
    // past the last gives -1.
    for (const Case c :
         {Case{bar->lattices[0].rightBoundary, 0}, Case{bar->lattices[1].rightBoundary, 1},
          Case{bar->lattices.front().leftBoundary, 0}, Case{bar->lattices.back().rightBoundary, 4},
          Case{bar->lattices.back().rightBoundary + 1.f, -1}}) {
        arrow.SetLocalPosition({c.x, 0.f, 0.f});
        EXPECT_EQ(bar->CurrentCell(), c.cell) << c.x;
    }
}

class RateDialogTest : public AutomationTest {};

TEST_F(RateDialogTest, FourOrFiveStarsOpenTheStoreAndFewerDoNot) {
    Ok({{"cmd", "level"}, {"n", 1}});
    const std::string store = WebPageSettings::Instance().StorePageUrl();
    EXPECT_EQ(store, "https://example.org/store/apps/details?id=com.carline.game");
    // Zero means that no star is pressed: the dialog opens with three lit, and confirming those
    // must not open the store.
    for (int stars = 0; stars <= 5; ++stars) {
        // The count goes on rising through the rounds, so each round compares with its own
        // starting value.
        const int opened = WebPageSettings::Instance().OpenCount();
        Ok({{"cmd", "open_dialog"}, {"name", "RateDialog"}});
        EXPECT_EQ(State()["settings"]["rate_dialog"]["lit"], 3);
        // Node names count from zero, so four stars means a click on "Star3".
        if (stars > 0) Ok({{"cmd", "click"}, {"node", "Star" + std::to_string(stars - 1)}});
        EXPECT_EQ(State()["settings"]["rate_dialog"]["lit"], stars > 0 ? stars : 3) << stars;
        Ok({{"cmd", "click"}, {"node", "BtnConfirm"}});
        Ok({{"cmd", "step"}, {"frames", 1}});
        EXPECT_TRUE(State()["settings"]["rate_dialog"].is_null()) << stars;
        EXPECT_EQ(WebPageSettings::Instance().OpenCount() - opened, stars > 3 ? 1 : 0) << stars;
        if (stars > 3) {
            EXPECT_EQ(WebPageSettings::Instance().LastOpened(), store);
        }
    }
    // Later and the close button only close it.
    for (const char* button : {"BtnLater", "BtnClose"}) {
        Ok({{"cmd", "open_dialog"}, {"name", "RateDialog"}});
        // The fifth star, a rating with which BtnConfirm would open the store.
        Ok({{"cmd", "click"}, {"node", "Star4"}});
        Ok({{"cmd", "click"}, {"node", button}});
        Ok({{"cmd", "step"}, {"frames", 1}});
        EXPECT_TRUE(State()["settings"]["rate_dialog"].is_null()) << button;
    }
}

}  // namespace
}  // namespace carline::test
