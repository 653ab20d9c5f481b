#pragma once

#include <span>
#include <string>
#include <string_view>

namespace carline {

// One stored preference key or key family and what it is for.
struct PrefKey {
    std::string_view text;
    bool prefix;  // a family: text + level number or record name
    std::string_view holds;
};

// Every key the game keeps in the preference store, in one place. Readers
// and writers name keys through these constants instead of repeating the
// text, and a key missing here is caught by the tests. The texts are what
// players' stores already hold: never change one, add a new key instead.
//
// To add a key: a constant here, a line in All() (PrefKeys.cpp), then use
// the constant wherever the key is read or written.
class PrefKeys {
  public:
    // Level records (RecordManager).
    static constexpr std::string_view kLevelRecord = "LevelRecord";
    static constexpr std::string_view kTotalRecordGrade = "TotalRecordGrade";
    static constexpr std::string_view kLevelRecordGrade = "LevelRecordGrade_";
    static constexpr std::string_view kLevelRecordGas = "LevelRecordGas_";
    static constexpr std::string_view kLevelRecordPicture = "LevelRecordPicture_";
    static constexpr std::string_view kTrunLevelRecord = "TrunLevelRecord_";
    // Which map a level past the last designed one plays (LevelManager).
    static constexpr std::string_view kLevelRandom = "LevelRandom_";

    // Skins the player owns, by skin id (SkinManager).
    static constexpr std::string_view kSkinUnlocked = "Skin_Unlocked_";

    // Unlimited fuel (GasManager).
    static constexpr std::string_view kInfiniteTime = "GMD_InfiniteTime";
    static constexpr std::string_view kInfiniteTotalTime = "GMD_InfiniteTime_TotalTime";
    static constexpr std::string_view kInfiniteDate = "GMD_InfiniteTime_Date";

    // Clock (TimeManager): the day of the last daily refresh and the last
    // time stamp seen, which catches a clock turned back.
    static constexpr std::string_view kFunctionTimer = "FunctionTimer";
    static constexpr std::string_view kClockLastStamp = "ClockLastStamp";

    // Storage records (StorageManager): prefix + record name, and the copy
    // of a damaged record kept beside it under the same prefix.
    static constexpr std::string_view kStorage = "Project.Storage.";
    static constexpr std::string_view kStorageBrokenSuffix = ".Broken";

    // The worn car skin and the garage's next price (SkinManager).
    static constexpr std::string_view kSkinCurrentId = "Skin_CurrentSkinId";
    static constexpr std::string_view kGarageBuyCarPrice = "GarageBuyCarPrice";

    // The player's switches: music, sound effects and a vibration switch
    // nothing reads (AudioPlayManager: prefix + "Music", "Sound",
    // "Vibrate"), and the haptics switch (VibrationController).
    static constexpr std::string_view kAudio = "Project.Audio";
    static constexpr std::string_view kVibrationActive = "VibrationControllerActive";
    // The picture quality the player chose ("low", "medium", "high"); absent:
    // what suits the device (GameHost).
    static constexpr std::string_view kGraphicsQuality = "GraphicsQuality";

    // Install data and counters of the analytics (ZoLogEvent), as JSON.
    static constexpr std::string_view kZoTrack = "ZoTrack";
    // The player's answer to sending analytics: 1 yes, 0 no, absent not asked
    // yet (AnalyticsConsent).
    static constexpr std::string_view kAnalyticsConsent = "AnalyticsConsent";

    // Tutorials shown once (GuideManager): the tips button prompt and the
    // helicopter prompt, 1 once shown.
    static constexpr std::string_view kPromptPropGuide = "PromptPropGuide";
    static constexpr std::string_view kHelicopterPropGuidance = "HelicopterPropGuidance";
    // 0 once a level started free of energy, 1 once the player was then told
    // that levels cost energy (EnergyHelper, EnergyCpt).
    static constexpr std::string_view kEnergyCostsTold = "EnergyCostsTold";

    // 1 once the starting gift was granted: kept beside the player record,
    // so a damaged record cannot grant it again (PlayerHelper).
    static constexpr std::string_view kInitialResourcesGiven = "InitialResourcesGiven";

    // The highest level won, as kept before the player record held it; read
    // once to move it into the record, then deleted (PlayerHelper).
    static constexpr std::string_view kOldMaxPassLevel = "Interim.PlayerMaxPassLevel";

    // The install's anonymous identifier, written by the engine's device
    // information (its text lives there, where this layer cannot see it).
    static std::string_view DeviceIdentifier();

    // `prefix` followed by the level number: PerLevel(kLevelRecordGrade, 3)
    // is "LevelRecordGrade_3".
    static std::string PerLevel(std::string_view prefix, int level);
    // `prefix` followed by the skin id.
    static std::string PerSkin(std::string_view prefix, int skin) { return PerLevel(prefix, skin); }

    static std::span<const PrefKey> All();
    // The entry a stored key belongs to, exact or by prefix; null if none.
    static const PrefKey* Find(std::string_view key);
};

}  // namespace carline
