/*
 * Answers both questions by walking the whole preference store: EachGrade filters out entries that
 * are no valid level grade, and each query folds the rest in a lambda. Nothing is cached, so a
 * call sees the store as it stands and costs a full scan.
 */
#include "app/save/GradeRecords.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <variant>

#include "app/data/LevelNumber.h"
#include "app/save/PrefKeys.h"
#include "platform/prefs/PreferenceStore.h"

namespace carline {

namespace {

// Calls `visit(level, grade)` for every grade record of a level in range.
template <class Visit>
void EachGrade(const platform::PreferenceStore& prefs, Visit visit) {
    for (const platform::PrefEntry& entry : prefs.All()) {
        const std::string& key = entry.key;
        if (!key.starts_with(PrefKeys::kLevelRecordGrade)) continue;
        const int* grade = std::get_if<int>(&entry.value);
        if (!grade) continue;
        int level = 0;
        const char* digits = key.data() + PrefKeys::kLevelRecordGrade.size();
        const auto [end, ec] = std::from_chars(digits, key.data() + key.size(), level);
        // The whole rest of the key must be the number: "LevelRecordGrade_12" gives 12,
        // "LevelRecordGrade_12x" stops before the end and is skipped, and a number too large for
        // int sets ec.
        if (ec != std::errc() || end != key.data() + key.size() || level < 1 || !LevelNumber::InRange(level))
            continue;
        visit(level, *grade);
    }
}

}  // namespace

int GradeRecords::HighestGraded(const platform::PreferenceStore& prefs) {
    int highest = 0;
    EachGrade(prefs, [&](int level, int grade) {
        if (grade >= 1) highest = std::max(highest, level);
    });
    return highest;
}

int GradeRecords::BestGradeSum(const platform::PreferenceStore& prefs) {
    int sum = 0;
    // Clamping comes before adding, so a stored 7 counts as 3 and a stored -2 cannot lower the
    // sum.
    EachGrade(prefs, [&](int, int grade) { sum = LevelNumber::SaturatingAdd(sum, std::clamp(grade, 0, 3)); });
    return sum;
}

}  // namespace carline
