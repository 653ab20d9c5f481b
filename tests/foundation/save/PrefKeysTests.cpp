#include <algorithm>
#include <set>
#include <string>

#include "../../devtools/automation/AutomationFixture.h"
#include "economy/items/ItemManager.h"
#include "flow/GameFlowManager.h"
#include "foundation/core/GameServices.h"
#include "foundation/save/PrefKeys.h"
#include "foundation/save/StorageEnergy.h"
#include "foundation/save/StorageManager.h"
#include "foundation/save/StoragePlayer.h"
#include "gameplay/support/GameGlobal.h"
#include "platform/core/Resources.h"

namespace carline::test {

using platform::Json;

// The texts are what players' stores hold; each stored key finds its own
// entry, and no entry hides behind another one's prefix.
TEST(PrefKeysTest, StoredKeysFindTheirEntry) {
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
        const PrefKey* found = PrefKeys::Find(c.stored);
        if (c.entry.empty())
            EXPECT_EQ(found, nullptr) << c.stored;
        else
            EXPECT_TRUE(found && found->text == c.entry) << c.stored;
    }
    for (const PrefKey& key : PrefKeys::All()) {
        const std::string sample = std::string(key.text) + (key.prefix ? "5" : "");
        const PrefKey* found = PrefKeys::Find(sample);
        EXPECT_TRUE(found && found->text == key.text) << key.text << " is shadowed";
    }
    EXPECT_EQ(PrefKeys::PerLevel(PrefKeys::kLevelRecordGrade, 3), "LevelRecordGrade_3");
}

// A session that reaches every writer of the store: a level won, the tips
// and helicopter tutorials, the pause dialog's switches, the analytics
// answer, a prize of unlimited fuel, a relaunch with a picture quality, a
// garage purchase and a drawn map past the designed levels. Every key it
// leaves is registered, and every registered key turns up, so neither list
// can drift from the other.
TEST_F(AutomationTest, PlayWritesEveryRegisteredKeyAndNothingElse) {
    std::set<std::string> seen;
    auto snapshot = [&](const char* after) {
        const Json prefs = Ok({{"cmd", "prefs"}})["prefs"];
        for (const Json& entry : prefs) {
            const std::string key = entry["key"];
            EXPECT_NE(PrefKeys::Find(key), nullptr)
                << key << " is stored (after " << after << ") but not in PrefKeys";
            seen.insert(key);
        }
    };
    // What an older version left: a damaged record, kept aside when read, and
    // the old highest-level key, which the game moves into the record.
    const std::string damaged = std::string(PrefKeys::kStorage) + StorageEnergy::kClassName;
    GameServices::Prefs().SetString(damaged, "{\"Count\": ");
    GameServices::Prefs().SetInt(PrefKeys::kOldMaxPassLevel, 1);

    Ok({{"cmd", "level"}, {"n", 1}});
    EXPECT_FALSE(GameServices::Prefs().HasKey(PrefKeys::kOldMaxPassLevel)) << "the old key was not moved";
    auto guide = host->GetEngine().GetResources().LoadJson("MapGuidePaths/MGP_1");
    ASSERT_TRUE(guide);
    for (auto [key, colour] : {std::pair{"PositionsRed", "red"},
                               {"PositionsYellow", "yellow"},
                               {"PositionsGreen", "green"},
                               {"PositionsBlue", "blue"}}) {
        if (!guide->contains(key)) continue;
        Json points = Json::array();
        for (size_t i = 1; i < (*guide)[key].size(); ++i)
            points.push_back({(*guide)[key][i]["X"], (*guide)[key][i]["Z"]});
        Ok({{"cmd", "draw"}, {"color", colour}, {"points", points}});
    }
    Json state = State();
    for (int i = 0; i < 200 && state["last_victory"].is_null(); ++i) {
        Ok({{"cmd", "step"}, {"frames", 3}});
        state = State();
    }
    ASSERT_FALSE(state["last_victory"].is_null()) << "level 1 was not won";
    snapshot("level 1");
    // Continue starts level 2 through the flow, which notes that levels still start free of energy.
    const auto next = GameFlowManager::LastVictoryActions().continueAction;
    ASSERT_TRUE(next);
    next();
    Ok({{"cmd", "step"}, {"frames", 70}});
    snapshot("level 2 started from the victory");

    Ok({{"cmd", "level"}, {"n", GameGlobal::GuideTipsLevel}});
    Ok({{"cmd", "click"}, {"node", "BtnTips"}});
    Ok({{"cmd", "back"}});
    for (const char* button : {"BtnMusic", "BtnSound", "BtnShake"})
        Ok({{"cmd", "click"}, {"node", button}});
    Ok({{"cmd", "level"}, {"n", GameGlobal::GuideHelicopterLevel}});
    Ok({{"cmd", "click"}, {"node", "BtnHelicopter"}});
    Ok({{"cmd", "analytics"}, {"action", "allow"}});
    ItemManager::Instance().Obtain(ItemID::InfiniteGas, 1, Placement::KeyChest);
    snapshot("the tutorials, switches and prizes");

    Relaunch({"--quality", "low"});
    // A returning player starts on the home screen, where the garage is.
    StorageManager::Instance().LoadData<StoragePlayer>().FirstEnterGame = false;
    StorageManager::Instance().SaveData<StoragePlayer>();
    StorageManager::ResetInstance();
    ASSERT_EQ(Ok({{"cmd", "start"}})["scene"], "Home");
    Ok({{"cmd", "set_item"}, {"item", "Gold"}, {"count", 5000}});
    Ok({{"cmd", "garage"}, {"action", "open"}});
    Ok({{"cmd", "click"}, {"node", "BtnBuy"}});
    Ok({{"cmd", "wait"}, {"seconds", 4.0}});
    snapshot("a garage purchase");

    Ok({{"cmd", "level"}, {"n", 205}});  // past the designed levels: a drawn map
    snapshot("level 205");

    EXPECT_TRUE(seen.count(PrefKeys::PerLevel(PrefKeys::kLevelRandom, 205))) << "no drawn map for level 205";
    EXPECT_TRUE(seen.count(damaged + std::string(PrefKeys::kStorageBrokenSuffix)))
        << "the damaged record was not kept";
    for (const PrefKey& entry : PrefKeys::All()) {
        // Only older versions wrote it; the game reads it once and deletes it (checked above).
        if (entry.text == PrefKeys::kOldMaxPassLevel) continue;
        const bool written = std::any_of(
            seen.begin(), seen.end(), [&](const std::string& key) { return PrefKeys::Find(key) == &entry; });
        EXPECT_TRUE(written) << entry.text << " (" << entry.holds << ") was never written";
    }
}

}  // namespace carline::test
