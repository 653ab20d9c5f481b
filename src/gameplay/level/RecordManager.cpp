/*
 * Keeps the best grade and the lowest gas of each level in the preferences, with two in-memory
 * maps in front of them. A new result enters through TaskLevelRecord, which raises the level
 * record and then tries the grade and the gas; a value that wins is written to its map and its
 * preference together, so the two agree. TaskBeatenRecord wraps that call to tell an improved
 * result from a first one. EncapsulateDataAndGive reads through the same maps to fill the level
 * list.
 */
#include "gameplay/level/RecordManager.h"

#include <algorithm>

#include "economy/home/HomeFlow.h"
#include "foundation/core/GameServices.h"
#include "foundation/data/LevelNumber.h"
#include "foundation/save/GradeRecords.h"
#include "foundation/save/PrefKeys.h"
#include "platform/prefs/PreferenceStore.h"

namespace carline {

// The grade and the gas are both tried on every call, because each attempt also stores the value
// it accepts. The grade's outcome is held in g until the gas is known; a better grade with a worse
// gas gives e_trb_grade.
ETRecordBreaking RecordManager::TaskLevelRecord(int level, int grade, float gas) {
    level = LevelNumber::Clamp(level);
    if (GetLevelRecord() < level) GameServices::Prefs().SetInt(PrefKeys::kLevelRecord, level);
    const bool g = TaskGradeRecord(level, grade);
    if (TaskGradeGas(level, gas)) return g ? ETRecordBreaking::e_trb_gg : ETRecordBreaking::e_trb_gas;
    return g ? ETRecordBreaking::e_trb_grade : ETRecordBreaking::e_trb_null;
}

ETRecordBreaking RecordManager::TaskBeatenRecord(int level, int grade, float gas) {
    level = LevelNumber::Clamp(level);
    // The earlier records have to be looked up before TaskLevelRecord runs, since that call
    // overwrites them. A cached entry may be 0 or -1, put there by EncapsulateDataAndGive for a
    // level without results, so the value is tested and not just its presence.
    const auto cachedGrade = mLevelGradeList.find(level);
    const bool hadGrade =
        (cachedGrade != mLevelGradeList.end() ? cachedGrade->second : GetGradeRecord(level)) >= 1;
    const auto cachedGas = mLevelGasList.find(level);
    const bool hadGas = (cachedGas != mLevelGasList.end() ? cachedGas->second : GetGradeGas(level)) >= 0.f;
    const ETRecordBreaking broken = TaskLevelRecord(level, grade, gas);
    // For a level with grade 2 and no gas yet, a run with grade 3 stores both values, but only
    // e_trb_grade is reported.
    const bool g =
        hadGrade && (broken == ETRecordBreaking::e_trb_grade || broken == ETRecordBreaking::e_trb_gg);
    const bool l = hadGas && (broken == ETRecordBreaking::e_trb_gas || broken == ETRecordBreaking::e_trb_gg);
    if (l) return g ? ETRecordBreaking::e_trb_gg : ETRecordBreaking::e_trb_gas;
    return g ? ETRecordBreaking::e_trb_grade : ETRecordBreaking::e_trb_null;
}

// An entry that is not an integer or lies out of range gives no value, which a caller can tell
// apart from a real record.
std::optional<int> RecordManager::ReadLevelRecord() const {
    auto& prefs = GameServices::Prefs();
    if (prefs.TypeOf(PrefKeys::kLevelRecord) != platform::PrefType::Int) return std::nullopt;
    const int record = prefs.GetInt(PrefKeys::kLevelRecord, 0);
    if (!LevelNumber::InRange(record)) return std::nullopt;
    // Every won level has a grade: a record below a graded level was damaged.
    if (GetGradeRecord(LevelNumber::Clamp(record + 1)) < 1) return record;
    // Reached only when the next level already has a grade. With 5 stored and 9 as the highest
    // graded level the answer is 9; max keeps the result from falling below the stored record.
    return std::max(record, GradeRecords::HighestGraded(prefs));
}

// Higher is better and a tie is not a new record. A stored grade that wins is left out of the map,
// so the next attempt reads the preference again.
bool RecordManager::TaskGradeRecord(int level, int grade) {
    if (level < 1 || grade < 1) return false;
    if (auto it = mLevelGradeList.find(level); it != mLevelGradeList.end()) {
        if (it->second >= grade) return false;
        it->second = grade;
    } else {
        const int stored = GetGradeRecord(level);
        if (stored >= 1 && stored >= grade) return false;
        mLevelGradeList[level] = grade;
    }
    SaveGradeRecord(level, grade);
    return true;
}

// Lower is better: 12.5 replaces 13, while a second 12.5 returns false. Zero and below are
// refused, as nothing could beat them later.
bool RecordManager::TaskGradeGas(int level, float gas) {
    if (level < 1 || gas <= 0.f) return false;
    auto it = mLevelGasList.find(level);
    const float current = it != mLevelGasList.end() ? it->second : GetGradeGas(level);
    // A negative record means none yet.
    if (current >= 0.f && !(gas < current)) return false;
    mLevelGasList[level] = gas;
    SaveGradeGas(level, gas);
    return true;
}

int RecordManager::GetGradeRecord(int level) const {
    return GameServices::Prefs().GetInt(PrefKeys::PerLevel(PrefKeys::kLevelRecordGrade, level), 0);
}

void RecordManager::SaveGradeRecord(int level, int grade) {
    auto& prefs = GameServices::Prefs();
    prefs.SetInt(PrefKeys::PerLevel(PrefKeys::kLevelRecordGrade, level), grade);
    // A negative stored total counts as 0 before the grade is added.
    const int total = std::max(prefs.GetInt(PrefKeys::kTotalRecordGrade, 0), 0);
    prefs.SetInt(PrefKeys::kTotalRecordGrade, LevelNumber::SaturatingAdd(total, grade));
}

float RecordManager::GetGradeGas(int level) const {
    return GameServices::Prefs().GetFloat(PrefKeys::PerLevel(PrefKeys::kLevelRecordGas, level), -1.f);
}

void RecordManager::SaveGradeGas(int level, float gas) {
    GameServices::Prefs().SetFloat(PrefKeys::PerLevel(PrefKeys::kLevelRecordGas, level), gas);
}

void RecordManager::SavePictureRecord(int level, int id) {
    GameServices::Prefs().SetInt(PrefKeys::PerLevel(PrefKeys::kLevelRecordPicture, level), id);
}

int RecordManager::GetPictureRecord(int level) const {
    return GameServices::Prefs().GetInt(PrefKeys::PerLevel(PrefKeys::kLevelRecordPicture, level), 0);
}

void RecordManager::SaveTrunLevelRecord(int level, int sL) {
    GameServices::Prefs().SetInt(PrefKeys::PerLevel(PrefKeys::kTrunLevelRecord, level), sL);
}

// Without an entry the result is the level's own number, not 0.
int RecordManager::GetTrunLevelRecord(int level) const {
    return GameServices::Prefs().GetInt(PrefKeys::PerLevel(PrefKeys::kTrunLevelRecord, level), level);
}

std::vector<ItemData> RecordManager::EncapsulateDataAndGive(int& maxColumnCount, int& maxRowCount) {
    maxColumnCount = 2;
    const int a = GetLevelRecord();
    // Fills whole rows of two and shows three or four levels past the record: a = 4 and a = 5 both
    // give n = 8 and 4 rows.
    const int n = a % 2 == 0 ? a + 4 : a + 3;
    maxRowCount = n / 2;
    std::vector<ItemData> items;
    items.reserve(size_t(n));
    for (int k = 1; k <= n; ++k) {
        ItemData item;
        item.index = k;
        item.level = k;
        if (k <= a) {
            item.type = ItemData::kWon;
            auto grade = mLevelGradeList.find(k);
            if (grade == mLevelGradeList.end()) grade = mLevelGradeList.emplace(k, GetGradeRecord(k)).first;
            auto gas = mLevelGasList.find(k);
            if (gas == mLevelGasList.end()) gas = mLevelGasList.emplace(k, GetGradeGas(k)).first;
            item.grade = grade->second;
            item.gas = gas->second;
        } else {
            item.type = k == a + 1 ? ItemData::kNext : ItemData::kLocked;
        }
        items.push_back(item);
    }
    return items;
}

}  // namespace carline
