/*
 * Guards the table of preference keys from two sides. The first test looks up literal key texts
 * and then each registered entry, so a changed text or an overlap between entries shows up. The
 * second plays through the automation server, wins level 1, opens level 205 and looks up each key
 * found in the store. A new key therefore has to be registered before play may write it.
 */
#include <string>

#include "../../devtools/automation/AutomationFixture.h"
#include "app/save/PrefKeys.h"
#include "platform/core/Resources.h"

namespace carline::test {

using platform::Json;

// The texts are what players' stores hold; each stored key finds its own
// entry, and no entry hides behind another one's prefix.
TEST(PrefKeysTest, StoredKeysFindTheirEntry) {
    // The stored texts are written out instead of built from the constants, so renaming a
    // constant's text fails here rather than losing players' values.
    const struct {
        const char* stored;
        std::string_view entry;  // empty: belongs to no entry
    } cases[] = {
        {"LevelRecord", PrefKeys::kLevelRecord},
        {"TotalRecordGrade", PrefKeys::kTotalRecordGrade},
        {"LevelRecordGrade_12", PrefKeys::kLevelRecordGrade},
        {"LevelRecordGas_3", PrefKeys::kLevelRecordGas},
        {"LevelRecordPicture_7", PrefKeys::kLevelRecordPicture},
        {"TrunLevelRecord_1", PrefKeys::kTrunLevelRecord},
        {"LevelRandom_201", PrefKeys::kLevelRandom},
        {"Skin_Unlocked_4", PrefKeys::kSkinUnlocked},
        {"GMD_InfiniteTime", PrefKeys::kInfiniteTime},
        {"GMD_InfiniteTime_TotalTime", PrefKeys::kInfiniteTotalTime},
        {"GMD_InfiniteTime_Date", PrefKeys::kInfiniteDate},
        {"FunctionTimer", PrefKeys::kFunctionTimer},
        {"ClockLastStamp", PrefKeys::kClockLastStamp},
        {"Project.Storage.StoragePlayer", PrefKeys::kStorage},
        {"Project.Storage.StoragePlayer.Broken", PrefKeys::kStorage},
        {"PromptPropGuide", PrefKeys::kPromptPropGuide},
        {"HelicopterPropGuidance", PrefKeys::kHelicopterPropGuidance},
        {"Interim.PlayerMaxPassLevel", PrefKeys::kOldMaxPassLevel},
        {"Device.Identifier", PrefKeys::DeviceIdentifier()},
        {"LevelRecordGrade_", ""},  // a bare prefix is no key
        {"LevelRecords", ""},
        {"Unknown", ""},
    };
    for (const auto& c : cases) {
        // The result is null for an unregistered key, hence the null test before its text is read.
        // Comparing texts also catches a hit on the wrong entry, such as LevelRecordGrade_12 being
        // taken for LevelRecord.
        const PrefKey* found = PrefKeys::Find(c.stored);
        if (c.entry.empty())
            EXPECT_EQ(found, nullptr) << c.stored;
        else
            EXPECT_TRUE(found && found->text == c.entry) << c.stored;
    }
    for (const PrefKey& key : PrefKeys::All()) {
        // A prefix entry needs something after it to count as a key, so LevelRecordGrade_ is
        // looked up as LevelRecordGrade_5, while a plain entry is looked up as it stands.
        const std::string sample = std::string(key.text) + (key.prefix ? "5" : "");
        const PrefKey* found = PrefKeys::Find(sample);
        EXPECT_TRUE(found && found->text == key.text) << key.text << " is shadowed";
    }
    EXPECT_EQ(PrefKeys::PerLevel(PrefKeys::kLevelRecordGrade, 3), "LevelRecordGrade_3");
}

// Whatever a session of play leaves in the store is a registered key, so a
// reader elsewhere can find it by name.
TEST_F(AutomationTest, PlayLeavesOnlyRegisteredKeysInTheStore) {
    Ok({{"cmd", "level"}, {"n", 1}});
    auto guide = host->GetEngine().GetResources().LoadJson("MapGuidePaths/MGP_1");
    ASSERT_TRUE(guide);
    for (auto [key, colour] : {std::pair{"PositionsRed", "red"},
                               {"PositionsYellow", "yellow"},
                               {"PositionsGreen", "green"},
                               {"PositionsBlue", "blue"}}) {
        // A map need not have all four colours, and the draw command refuses an empty list of
        // points.
        if (!guide->contains(key)) continue;
        Json points = Json::array();
        // Drawing starts from the second guide point; the first, at index 0, is not sent.
        for (size_t i = 1; i < (*guide)[key].size(); ++i)
            points.push_back({(*guide)[key][i]["X"], (*guide)[key][i]["Z"]});
        Ok({{"cmd", "draw"}, {"color", colour}, {"points", points}});
    }
    Json state = State();
    // At most 200 rounds of 3 frames, 600 in all, so a level that is never won fails below instead
    // of hanging the test.
    for (int i = 0; i < 200 && state["last_victory"].is_null(); ++i) {
        Ok({{"cmd", "step"}, {"frames", 3}});
        state = State();
    }
    ASSERT_FALSE(state["last_victory"].is_null()) << "level 1 was not won";
    Ok({{"cmd", "level"}, {"n", 205}});  // past the designed levels: a drawn map

    const Json prefs = Ok({{"cmd", "prefs"}})["prefs"];
    ASSERT_FALSE(prefs.empty());
    bool perLevel = false;
    for (const Json& entry : prefs) {
        const std::string key = entry["key"];
        EXPECT_NE(PrefKeys::Find(key), nullptr) << key << " is stored but not in PrefKeys";
        // The flag gathers over the whole list, since the key LevelRandom_205 may stand anywhere
        // in it.
        perLevel |= key == PrefKeys::PerLevel(PrefKeys::kLevelRandom, 205);
    }
    EXPECT_TRUE(perLevel) << "the drawn map of level 205 was not stored";
}

}  // namespace carline::test
