/*
 * Feeds wins to the record manager and checks both the verdict it returns and the values it leaves
 * in the preference store. The table tests replay wins in order, so each row is judged against the
 * records left by the rows before it, and reordering rows changes the expected results.
 * TaskLevelRecord reports a first win as records set, while TaskBeatenRecord reports only stored
 * records that were beaten. The last test covers the level list built from the highest level won.
 */
#include "LevelCoreFixture.h"
#include "app/core/GameServices.h"
#include "platform/prefs/PreferenceStore.h"

namespace carline::test {

using RecordManagerTest = LevelCoreTest;

TEST_F(RecordManagerTest, RecordBreakingSequence) {
    auto& rm = RecordManager::Instance();
    auto& prefs = GameServices::Prefs();
    // Less gas is better and a tie beats nothing. The third win's 45 leaves the 40 in place, which
    // is why 39.5 counts in the fourth. A better grade adds its whole value to the total, not the
    // difference: 2 + 3 = 5.
    const struct {
        int grade;
        float gas;
        ETRecordBreaking result;
        int total;
    } wins[] = {
        {2, 40.f, ETRecordBreaking::e_trb_gg, 2},
        {2, 40.f, ETRecordBreaking::e_trb_null, 2},
        {3, 45.f, ETRecordBreaking::e_trb_grade, 5},
        {2, 39.5f, ETRecordBreaking::e_trb_gas, 5},
    };
    for (auto& w : wins) {
        EXPECT_EQ(rm.TaskLevelRecord(3, w.grade, w.gas), w.result) << w.grade << "/" << w.gas;
        EXPECT_EQ(prefs.GetInt("TotalRecordGrade"), w.total);
    }
    // The two bests come from different wins: the grade from the third, the gas from the fourth.
    EXPECT_EQ(prefs.GetInt("LevelRecordGrade_3"), 3);
    EXPECT_FLOAT_EQ(prefs.GetFloat("LevelRecordGas_3"), 39.5f);
    EXPECT_EQ(prefs.GetInt("LevelRecord"), 3);
}

// The badge's view of the same wins: a first win sets records but beats
// none; after it each stored record that is beaten counts.
TEST_F(RecordManagerTest, OnlyAStoredRecordCanBeBeaten) {
    auto& rm = RecordManager::Instance();
    // Level 5 opens with a gas of 0, which stores no length. Its next win therefore beats only the
    // grade, and 12 becomes the first length that 11 can beat.
    const struct {
        int level, grade;
        float gas;
        ETRecordBreaking beaten;
    } wins[] = {
        {3, 2, 40.f, ETRecordBreaking::e_trb_null},  {3, 2, 40.f, ETRecordBreaking::e_trb_null},
        {3, 3, 45.f, ETRecordBreaking::e_trb_grade}, {3, 2, 39.5f, ETRecordBreaking::e_trb_gas},
        {3, 3, 30.f, ETRecordBreaking::e_trb_gas},   {5, 1, 0.f, ETRecordBreaking::e_trb_null},
        {5, 3, 12.f, ETRecordBreaking::e_trb_grade}, {5, 3, 11.f, ETRecordBreaking::e_trb_gas},
    };
    for (auto& w : wins)
        EXPECT_EQ(rm.TaskBeatenRecord(w.level, w.grade, w.gas), w.beaten)
            << "level " << w.level << ", " << w.grade << "/" << w.gas;
    // Records stored by an earlier run count as well.
    GameServices::Prefs().SetInt("LevelRecordGrade_7", 1);
    GameServices::Prefs().SetFloat("LevelRecordGas_7", 50.f);
    EXPECT_EQ(rm.TaskBeatenRecord(7, 2, 20.f), ETRecordBreaking::e_trb_gg);
    EXPECT_EQ(GameServices::Prefs().GetInt("LevelRecordGrade_7"), 2);
}

TEST_F(RecordManagerTest, ZeroLengthWinSetsNoLengthRecord) {
    auto& rm = RecordManager::Instance();
    EXPECT_EQ(rm.TaskLevelRecord(4, 3, 0.f), ETRecordBreaking::e_trb_grade);
    // A negative value means that no length is stored, so the 12 that follows counts as a record
    // although it is greater than 0.
    EXPECT_LT(rm.GetGradeGas(4), 0.f);
    EXPECT_EQ(rm.TaskLevelRecord(4, 3, 12.f), ETRecordBreaking::e_trb_gas);
}

TEST_F(RecordManagerTest, HighestLevelOnlyGrowsAndMapDefaultsToLevel) {
    auto& rm = RecordManager::Instance();
    rm.TaskLevelRecord(10, 1, 5.f);
    rm.TaskLevelRecord(2, 1, 5.f);
    EXPECT_EQ(GameServices::Prefs().GetInt("LevelRecord"), 10);
    // A level with nothing saved maps to its own number, whereas a picture record that was never
    // saved reads as 0.
    EXPECT_EQ(rm.GetTrunLevelRecord(77), 77);
    rm.SaveTrunLevelRecord(201, 88);
    EXPECT_EQ(rm.GetTrunLevelRecord(201), 88);
    rm.SavePictureRecord(5, 4);
    EXPECT_EQ(rm.GetPictureRecord(5), 4);
    EXPECT_EQ(rm.GetPictureRecord(6), 0);
}

TEST_F(RecordManagerTest, BrowserListsWonLevelsTheNextOneAndLockedOnesInFullRows) {
    // In these cases the cell count is the highest level plus 3, rounded up to a full row of two:
    // 2 gives 5, hence 6 cells, and 5 gives 8.
    struct Case {
        int highest, cells;
    };
    for (Case c : {Case{0, 4}, Case{1, 4}, Case{2, 6}, Case{5, 8}}) {
        ResetGameSingletons();
        GameServices::Prefs().SetInt("LevelRecord", c.highest);
        int columns = 0, rows = 0;
        const auto items = RecordManager::Instance().EncapsulateDataAndGive(columns, rows);
        ASSERT_EQ(int(items.size()), c.cells) << c.highest;
        EXPECT_EQ(columns, 2);
        EXPECT_EQ(rows, c.cells / 2);
        for (const ItemData& item : items) {
            EXPECT_EQ(item.level, item.index);
            // Type 1 is won, 2 is next and 3 is locked. With a highest level of 2, cells 1 and 2
            // are won, 3 is next, and 4 to 6 are locked.
            const int type = item.level <= c.highest ? 1 : item.level == c.highest + 1 ? 2 : 3;
            EXPECT_EQ(item.type, type) << c.highest << " cell " << item.index;
        }
    }
    // A won level's records, and a missing length as -1 that a later win still beats.
    ResetGameSingletons();
    RecordManager::Instance().TaskLevelRecord(1, 2, 0.f);
    int columns = 0, rows = 0;
    auto items = RecordManager::Instance().EncapsulateDataAndGive(columns, rows);
    EXPECT_EQ(items[0].grade, 2);
    EXPECT_FLOAT_EQ(items[0].gas, -1.f);
    EXPECT_EQ(RecordManager::Instance().TaskLevelRecord(1, 2, 30.f), ETRecordBreaking::e_trb_gas);
}

}  // namespace carline::test
