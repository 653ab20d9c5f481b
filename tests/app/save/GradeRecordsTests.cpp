#include <gtest/gtest.h>

#include "../clock/ClockFixture.h"
#include "app/save/GradeRecords.h"

namespace carline::test {

using GradeRecordsTest = ClockTest;

// Only a level's own grade counts: keys that name no level in range, and
// values of another type, are nobody's progress.
TEST_F(GradeRecordsTest, OnlyLevelsInRangeCountEachAtMostThreeStars) {
    EXPECT_EQ(GradeRecords::HighestGraded(*prefs), 0);
    EXPECT_EQ(GradeRecords::BestGradeSum(*prefs), 0);

    prefs->SetInt("LevelRecordGrade_1", 3);
    prefs->SetInt("LevelRecordGrade_2", 2);
    prefs->SetInt("LevelRecordGrade_7", 1);
    prefs->SetInt("LevelRecordGrade_9", 0);        // no grade
    prefs->SetInt("LevelRecordGrade_4", 9);        // damaged: a level gives three at most
    prefs->SetInt("LevelRecordGrade_5", -2);       // damaged: gives none
    prefs->SetInt("LevelRecordGrade_0", 3);        // no such level
    prefs->SetInt("LevelRecordGrade_2000000", 3);  // beyond any level
    prefs->SetInt("LevelRecordGrade_12x", 3);      // not a level number
    prefs->SetFloat("LevelRecordGrade_30", 3.f);   // not a grade
    prefs->SetString("LevelRecordGrade_31", "3");  // not a grade
    prefs->SetInt("LevelRecordGas_40", 3);         // another record
    EXPECT_EQ(GradeRecords::HighestGraded(*prefs), 7);
    EXPECT_EQ(GradeRecords::BestGradeSum(*prefs), 3 + 2 + 1 + 3);
}

}  // namespace carline::test
