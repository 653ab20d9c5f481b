/*
 * Keeps per-level bests in the preference store, with in-memory maps in front for grade and gas. A
 * win enters through TaskLevelRecord, which raises the highest-level entry and then tries both
 * records. Each check compares with its map, or with the store when the level is not in the map,
 * and writes both places on a better value. The Save methods write the store only.
 */
#include "gameplay/RecordManager.h"

#include "app/GameServices.h"
#include "platform/prefs/PreferenceStore.h"

namespace carline {

namespace {
std::string Key(const char* prefix, int level) {
    return prefix + std::to_string(level);
}
}  // namespace

ETRecordBreaking RecordManager::TaskLevelRecord(int level, int grade, float gas) {
    auto& prefs = GameServices::Prefs();
    if (prefs.GetInt(kLevelRecord, 0) < level) prefs.SetInt(kLevelRecord, level);
    // Both checks must run, since each saves its own record; returning after the grade would lose
    // a new gas record.
    const bool g = TaskGradeRecord(level, grade);
    if (TaskGradeGas(level, gas)) return g ? ETRecordBreaking::e_trb_gg : ETRecordBreaking::e_trb_gas;
    return g ? ETRecordBreaking::e_trb_grade : ETRecordBreaking::e_trb_null;
}

bool RecordManager::TaskGradeRecord(int level, int grade) {
    if (level < 1 || grade < 1) return false;
    if (auto it = mLevelGradeList.find(level); it != mLevelGradeList.end()) {
        // Higher is better and a tie is no record: against 2, another 2 is refused and 3 is kept.
        if (it->second >= grade) return false;
        it->second = grade;
    } else {
        // An absent entry reads as 0, so a first grade of 1 passes.
        const int stored = GetGradeRecord(level);
        if (stored >= 1 && stored >= grade) return false;
        mLevelGradeList[level] = grade;
    }
    SaveGradeRecord(level, grade);
    return true;
}

bool RecordManager::TaskGradeGas(int level, float gas) {
    if (level < 1 || gas <= 0.f) return false;
    auto it = mLevelGasList.find(level);
    // Lower is better: against 12.5, 12.5 is refused and 12.0 is saved.
    const float current = it != mLevelGasList.end() ? it->second : GetGradeGas(level);
    // A negative record means none yet.
    if (current >= 0.f && !(gas < current)) return false;
    mLevelGasList[level] = gas;
    SaveGradeGas(level, gas);
    return true;
}

int RecordManager::GetGradeRecord(int level) const {
    return GameServices::Prefs().GetInt(Key(kLevelRecordGrade, level), 0);
}

void RecordManager::SaveGradeRecord(int level, int grade) {
    auto& prefs = GameServices::Prefs();
    prefs.SetInt(Key(kLevelRecordGrade, level), grade);
    prefs.SetInt(kTotalRecordGrade, prefs.GetInt(kTotalRecordGrade, 0) + grade);
}

float RecordManager::GetGradeGas(int level) const {
    return GameServices::Prefs().GetFloat(Key(kLevelRecordGas, level), -1.f);
}

void RecordManager::SaveGradeGas(int level, float gas) {
    GameServices::Prefs().SetFloat(Key(kLevelRecordGas, level), gas);
}

void RecordManager::SavePictureRecord(int level, int id) {
    GameServices::Prefs().SetInt(Key(kLevelRecordPicture, level), id);
}

int RecordManager::GetPictureRecord(int level) const {
    return GameServices::Prefs().GetInt(Key(kLevelRecordPicture, level), 0);
}

void RecordManager::SaveTrunLevelRecord(int level, int sL) {
    GameServices::Prefs().SetInt(Key(kTrunLevelRecord, level), sL);
}

int RecordManager::GetTrunLevelRecord(int level) const {
    // Without an entry a level stands for itself: 7 gives 7.
    return GameServices::Prefs().GetInt(Key(kTrunLevelRecord, level), level);
}

}  // namespace carline
