#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "gameplay/ETRecordBreaking.h"
#include "gameplay/ItemData.h"

namespace carline {

// Per-level records in the preference store: best grade, shortest winning
// length, the map and background picture a level used, the highest level
// won and the running total of record grades.
class RecordManager : public Singleton<RecordManager> {
  public:
    RecordManager() = default;

    ETRecordBreaking TaskLevelRecord(int level, int grade, float gas);
    // TaskLevelRecord, keeping only the records that beat a stored one: the
    // first win of a level sets its records but has none to beat.
    ETRecordBreaking TaskBeatenRecord(int level, int grade, float gas);
    // "LevelRecord" when it holds a level number; nullopt when it is missing,
    // of another type or outside the level range.
    std::optional<int> ReadLevelRecord() const;
    // The highest level won, 0 when the record is unreadable.
    int GetLevelRecord() const { return ReadLevelRecord().value_or(0); }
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
