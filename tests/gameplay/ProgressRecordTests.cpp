#include <limits>

#include "LevelCoreFixture.h"
#include "economy/home/HomePage.h"
#include "economy/items/PlayerHelper.h"
#include "foundation/core/GameServices.h"
#include "foundation/data/LevelNumber.h"
#include "foundation/save/StorageManager.h"
#include "foundation/save/StoragePlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PreferenceStore.h"

namespace carline::test {

// The player's highest level against damaged, missing and extreme stored values.
class ProgressRecordTest : public LevelCoreTest {
  protected:
    platform::PreferenceStore& Prefs() { return GameServices::Prefs(); }

    // A player record that says `level` was passed, read afresh as a new launch would.
    void StorePassed(int level) {
        StorageManager::Instance().LoadData<StoragePlayer>().SetMaxPassLevel(level);
        StorageManager::ResetInstance();
    }

    std::string OpenHome() {
        auto& home = engine->ActiveScene().CreateObject("Home").AddComponent<HomePage>();
        return home.LevelText();
    }
};

TEST_F(ProgressRecordTest, HomeKeepsProgressWhenTheLevelRecordIsDamagedOrMissing) {
    const struct {
        const char* name;
        std::function<void(platform::PreferenceStore&)> damage;
    } cases[] = {
        {"missing", [](platform::PreferenceStore& p) { p.DeleteKey("LevelRecord"); }},
        {"text", [](platform::PreferenceStore& p) { p.SetString("LevelRecord", "25"); }},
        {"NaN",
         [](platform::PreferenceStore& p) {
             p.SetFloat("LevelRecord", std::numeric_limits<float>::quiet_NaN());
         }},
        {"huge",
         [](platform::PreferenceStore& p) { p.SetInt("LevelRecord", std::numeric_limits<int>::max()); }},
        {"negative", [](platform::PreferenceStore& p) { p.SetInt("LevelRecord", -7); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameSingletons();
        logs.clear();
        StorePassed(25);
        c.damage(Prefs());
        EXPECT_EQ(OpenHome(), "Level 26");
        EXPECT_EQ(PlayerHelper::GetMaxPassLevel(), 25);
        EXPECT_EQ(Prefs().TypeOf("LevelRecord"), platform::PrefType::Int);
        EXPECT_EQ(Prefs().GetInt("LevelRecord"), 25);
        EXPECT_EQ(CountLogs("keeping level 25 from the player record"), 1);
    }
}

TEST_F(ProgressRecordTest, ReadableRecordUndoesAReplayAndAFreshGameStaysUntouched) {
    // "Again" after winning level 25 lowered the player record to 24.
    StorePassed(24);
    Prefs().SetInt("LevelRecord", 25);
    EXPECT_EQ(OpenHome(), "Level 26");
    EXPECT_EQ(PlayerHelper::GetMaxPassLevel(), 25);

    ResetGameSingletons();
    Prefs().DeleteAll();
    logs.clear();
    EXPECT_EQ(OpenHome(), "Level 1");
    EXPECT_FALSE(Prefs().HasKey("LevelRecord"));
    EXPECT_EQ(CountLogs("LevelRecord"), 0);
}

TEST_F(ProgressRecordTest, ExtremeStoredLevelsAndTotalsNeverOverflow) {
    constexpr int kIntMax = std::numeric_limits<int>::max();
    // A player record edited to the largest int: the next level stays a real number.
    StorePassed(kIntMax);
    EXPECT_EQ(PlayerHelper::GetMaxPassLevel(), LevelNumber::kMax);
    EXPECT_EQ(PlayerHelper::GetNextLevel(), LevelNumber::kMax + 1);
    PlayerHelper::SetMaxPassLevel(-5);
    EXPECT_EQ(PlayerHelper::GetMaxPassLevel(), 0);

    // A win on top of a grade total near the maximum saturates instead of wrapping.
    auto& records = RecordManager::Instance();
    Prefs().SetInt("TotalRecordGrade", kIntMax - 1);
    records.TaskLevelRecord(3, 3, 40.f);
    EXPECT_EQ(Prefs().GetInt("TotalRecordGrade"), LevelNumber::kMaxTotal);
    Prefs().SetInt("TotalRecordGrade", -100);
    records.TaskLevelRecord(4, 2, 40.f);
    EXPECT_EQ(Prefs().GetInt("TotalRecordGrade"), 2);

    // A level number beyond the range is recorded at its end, and the
    // browser never lists more cells than the range allows.
    records.TaskLevelRecord(kIntMax, 1, 10.f);
    EXPECT_EQ(Prefs().GetInt("LevelRecord"), LevelNumber::kMax);
    Prefs().SetInt("LevelRecord", kIntMax);
    int columns = 0, rows = 0;
    EXPECT_EQ(records.EncapsulateDataAndGive(columns, rows).size(), 4u);
}

}  // namespace carline::test
