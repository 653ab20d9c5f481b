#pragma once

#include <map>
#include <string>
#include <vector>

#include "gameplay/ETRecordBreaking.h"
#include "gameplay/ItemData.h"
#include "gameplay/Singleton.h"

namespace carline {

// Per-level records in the preference store: best grade, shortest winning
// length, the map and background picture a level used, the highest level
// won and the running total of record grades.
class RecordManager : public Singleton<RecordManager> {
  public:
    RecordManager() = default;

    ETRecordBreaking TaskLevelRecord(int level, int grade, float gas);
    bool TaskGradeRecord(int level, int grade);
    bool TaskGradeGas(int level, float gas);
    int GetGradeRecord(int level) const;
    void SaveGradeRecord(int level, int grade);
    float GetGradeGas(int level) const;
    void SaveGradeGas(int level, float gas);
    void SavePictureRecord(int level, int id);
    int GetPictureRecord(int level) const;
    void SaveTrunLevelRecord(int level, int sL);
    int GetTrunLevelRecord(int level) const;
    // The level browser's cells: every level won so far, the next one and
    // locked ones to fill the last row of two columns.
    std::vector<ItemData> EncapsulateDataAndGive(int& maxColumnCount, int& maxRowCount);

    std::map<int, int> mLevelGradeList;
    std::map<int, float> mLevelGasList;
};

}  // namespace carline
