/*
 * Holds the one table that describes the stored keys and looks a stored key up in it. A row is
 * either a full key or the start of a family; PerLevel builds the members of a family, and Find
 * leads from such a member back to its row.
 */
#include "app/save/PrefKeys.h"

#include "platform/device/DeviceInfo.h"

namespace carline {

std::string_view PrefKeys::DeviceIdentifier() {
    return platform::DeviceInfo::kIdentifierKey;
}

std::string PrefKeys::PerLevel(std::string_view prefix, int level) {
    std::string key(prefix);
    key += std::to_string(level);
    return key;
}

// The table is built on the first call, which is also when DeviceIdentifier() is asked, and lives
// until the program ends, so the span and pointers from Find stay valid.
std::span<const PrefKey> PrefKeys::All() {
    static const PrefKey kAll[] = {
        {kLevelRecord, false, "highest level won"},
        {kInitialResourcesGiven, false, "the starting gift was granted"},
        {kTotalRecordGrade, false, "sum of the record grades"},
        {kLevelRecordGrade, true, "best grade of a level"},
        {kLevelRecordGas, true, "shortest winning line length of a level"},
        {kLevelRecordPicture, true, "background picture a level used"},
        {kTrunLevelRecord, true, "map a level used"},
        {kLevelRandom, true, "map drawn for a level past the designed ones"},
        {kSkinUnlocked, true, "a skin the player owns"},
        {kInfiniteTime, false, "unlimited fuel seconds left"},
        {kInfiniteTotalTime, false, "unlimited fuel seconds granted in all"},
        {kInfiniteDate, false, "when unlimited fuel was last granted"},
        {kFunctionTimer, false, "day code of the last daily refresh"},
        {kClockLastStamp, false, "last time stamp seen"},
        {kStorage, true, "storage record (JSON) and its damaged copy"},
        {kSkinCurrentId, false, "car skin the colour cars wear"},
        {kGarageBuyCarPrice, false, "coins the garage asks for the next skin"},
        {kAudio, true, "music and sound switches (1 on, 0 off)"},
        {kVibrationActive, false, "vibration switch (1 on, 0 off)"},
        {kGraphicsQuality, false, "picture quality the player chose (low, medium, high)"},
        {kZoTrack, false, "analytics install data and counters (JSON)"},
        {kAnalyticsConsent, false, "analytics allowed (1 yes, 0 no)"},
        {kPromptPropGuide, false, "tips button tutorial shown"},
        {kHelicopterPropGuidance, false, "helicopter tutorial shown"},
        {kEnergyCostsTold, false, "levels played free of energy (0), then told they cost (1)"},
        {kOldMaxPassLevel, false, "highest level won, old form"},
        {DeviceIdentifier(), false, "anonymous install identifier"},
    };
    return kAll;
}

// A family matches only with something after its text: "LevelRecordGrade_3" finds its row, a bare
// "LevelRecordGrade_" finds none. Full keys must be equal, so "LevelRecord" does not catch
// "LevelRecordGrade_3". The first match wins, so a family whose text begins another row's text
// would have to stand after it.
const PrefKey* PrefKeys::Find(std::string_view key) {
    for (const PrefKey& entry : All())
        if (entry.prefix ? key.starts_with(entry.text) && key.size() > entry.text.size() : key == entry.text)
            return &entry;
    return nullptr;
}

}  // namespace carline
