#include <string>

#include <gtest/gtest.h>

#include "MetaGameFixture.h"
#include "economy/energy/EnergyCpt.h"
#include "economy/energy/EnergyHelper.h"
#include "flow/GameFlowManager.h"
#include "foundation/core/GameServices.h"
#include "foundation/save/PrefKeys.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "ui_toolkit/ToastCpt.h"

namespace carline::test {
namespace {

using platform::Json;

// The energy counter on the home screen, tapped as a player taps it.
class EnergyWidgetTest : public MetaGameTest {
  protected:
    std::string Toast() {
        const platform::GameObject* node =
            host->GetEngine().GetSystem<platform::UiSystem>()->FindVisible("Toast/Bubble/Text");
        return node ? node->GetComponent<platform::Text>()->GetText() : "";
    }
    bool EnergyDialogOpen() {
        const Json state = State();
        for (const Json& d : state["dialogs"])
            if (d == "EnergyDialog") return true;
        return false;
    }
    // Past any toast still on screen or waiting for its turn, then a tap on the counter.
    void TapCounter() {
        Seconds(5.f);
        ToastCpt::ResetForTests();
        Click("EnergyCpt/BtnInfo");
        Frames(20);
    }
};

// Every state of the counter answers a tap: free, full, unlimited for a
// while, or short (the offers open).
TEST_F(EnergyWidgetTest, TappingTheCounterAlwaysSaysWhatEnergyIs) {
    Launch(2);
    TapCounter();
    EXPECT_EQ(Toast(), "Energy is free until you pass level 10. Then each level costs 1 energy.");
    EXPECT_FALSE(EnergyDialogOpen());

    PlayerHelper::SetMaxPassLevel(12);
    TapCounter();
    EXPECT_EQ(Toast(), "Energy is full: 5 of 5. Each level costs 1 energy.");
    EXPECT_FALSE(EnergyDialogOpen());

    EnergyHelper::CostEnergy(2);
    TapCounter();
    EXPECT_TRUE(EnergyDialogOpen()) << "a short counter opens the offers";
    Ok({{"cmd", "back"}});
    Seconds(1.f);
    ASSERT_FALSE(EnergyDialogOpen());

    EnergyHelper::StartUnLimit(1800);
    TapCounter();
    // The clock runs on while the test waits: half an hour, to the second or so.
    const std::string text = Toast();
    EXPECT_TRUE(text == "Unlimited energy for 30:00. Then each level costs 1 energy." ||
                text.starts_with("Unlimited energy for 29:5"))
        << text;
}

// The level that unlocks energy costs is followed by one explanation, never
// a second one, also after a restart.
TEST_F(EnergyWidgetTest, WhenCostsBeginTheCounterSaysSoOnce) {
    Launch(9);
    GameFlowManager::LevelStart();  // a level played free of energy
    Seconds(2.f);
    // Level 10 won: the home screen reads the records.
    PlayerHelper::SetMaxPassLevel(10);
    GameServices::Prefs().SetInt(PrefKeys::kLevelRecord, 10);
    GameFlowManager::ReturnHome();
    for (int frame = 0; frame < 300 && Toast().empty(); ++frame)
        Frames(1);
    EXPECT_EQ(Toast(), EnergyCpt::kCostsBeginTip);
    EXPECT_EQ(GameServices::Prefs().GetInt(PrefKeys::kEnergyCostsTold, 0), 1);
    Seconds(3.f);
    ToastCpt::ResetForTests();
    GameFlowManager::ReturnHome();
    Seconds(2.f);
    EXPECT_EQ(Toast(), "");
}

// A save that was past the unlock before it could be told is not told now.
TEST_F(EnergyWidgetTest, APlayerWhoNeverPlayedFreeIsNotTold) {
    Launch(12);
    Seconds(3.f);
    EXPECT_EQ(Toast(), "");
    EXPECT_FALSE(GameServices::Prefs().HasKey(PrefKeys::kEnergyCostsTold));
}

}  // namespace
}  // namespace carline::test
