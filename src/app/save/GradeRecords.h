#pragma once

namespace platform {
class PreferenceStore;
}

namespace carline {

// Reads the per-level best grades as a whole. A level is won once it has a
// grade, so these records outlive a damaged player or item record and tell
// how far the player got and how many stars the levels earned. Keys that
// are not a level number in range, and values that are not integers, are
// no level's grade and are left out.
class GradeRecords {
  public:
    // The highest level with a grade of at least 1; 0 when none has one.
    static int HighestGraded(const platform::PreferenceStore& prefs);
    // The best grades added up, each held to the three stars a level can give.
    static int BestGradeSum(const platform::PreferenceStore& prefs);
};

}  // namespace carline
