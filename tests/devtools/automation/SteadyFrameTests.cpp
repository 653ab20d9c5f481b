#include <algorithm>
#include <string>

#include "AutomationFixture.h"
#include "foundation/core/GameServices.h"
#include "foundation/save/PrefKeys.h"
#include "foundation/save/StorageManager.h"
#include "foundation/save/StoragePlayer.h"
#include "platform/device/WallClock.h"

namespace carline::test {

using platform::Json;

// Screens the player leaves standing must not touch the preference store
// frame after frame: widgets read their records when those change.
class SteadyFrameTest : public AutomationTest {
  protected:
    void SetUp() override {
        AutomationTest::SetUp();
        SkipStartingItems();
        StoragePlayer& player = StorageManager::Instance().LoadData<StoragePlayer>();
        player.FirstEnterGame = false;
        player.SetMaxPassLevel(3);
        GameServices::Prefs().SetInt(PrefKeys::kLevelRecord, 3);
        StorageManager::ResetInstance();
        // Stopped: the clock's own stamp, saved every half minute of wall
        // time, is not a per-frame read, but a slow run could cross it.
        if (auto* clock = host->GetEngine().GetService<platform::WallClock>())
            clock->SetOverride(clock->Now());
    }
    // Store statements over `frames` frames once the screen has settled.
    uint64_t QueriesOver(int frames) {
        Ok({{"cmd", "step"}, {"frames", 180}});
        const uint64_t before = GameServices::Prefs().Queries();
        Ok({{"cmd", "step"}, {"frames", frames}});
        return GameServices::Prefs().Queries() - before;
    }
};

TEST_F(SteadyFrameTest, TheRestingHomeScreenReadsNoRecords) {
    Ok({{"cmd", "start"}});
    const Json screens = State()["screens"];
    ASSERT_NE(std::find(screens.begin(), screens.end(), Json("Home")), screens.end());
    EXPECT_EQ(QueriesOver(120), 0u);
}

TEST_F(SteadyFrameTest, ALevelWaitingForTheFirstLineReadsNoRecords) {
    Ok({{"cmd", "level"}, {"n", 1}});
    EXPECT_EQ(QueriesOver(120), 0u);
}

}  // namespace carline::test
