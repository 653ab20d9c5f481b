#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "../devtools/automation/AutomationFixture.h"
#include "economy/items/ItemRecordRepair.h"
#include "flow/GameRoot.h"
#include "flow/StoreNotice.h"
#include "foundation/core/GameServices.h"
#include "foundation/save/PrefKeys.h"
#include "foundation/save/StorageItem.h"
#include "foundation/save/StorageManager.h"
#include "platform/prefs/SpaceLimitVfs.h"

namespace carline::test {

using platform::Json;

namespace {

// The player's device fills up, or its save is locked or read-only, while
// they play: what they won stays theirs in play, lands whole or not at all,
// and they are told why it is not saved.
class StoreFaultLaunchTest : public AutomationTest {
  protected:
    // Level 4 paid out and its victory dialog open.
    Json WinLevelFour() {
        Ok({{"cmd", "level"}, {"n", 4}});
        Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{-8, 6}, {8, 6}, {8, 15}}}});
        Json state = State();
        for (int i = 0; i < 300 && state["victory_dialog"].is_null(); ++i) {
            Ok({{"cmd", "step"}, {"frames", 2}});
            state = State();
        }
        EXPECT_FALSE(state["victory_dialog"].is_null());
        return state;
    }

    // A fresh install that has had its start, and the coins it holds.
    int Started() {
        Ok({{"cmd", "start"}});
        SkipStartingItems();
        server->Frames(5);
        return ItemManager::Instance().GetNum(ItemID::Gold);
    }
};

TEST_F(StoreFaultLaunchTest, FullDeviceKeepsTheWinTellsOnceSavesItLater) {
    const int before = Started();
    Relaunch({"--save-space", "0"});
    Ok({{"cmd", "start"}});
    const Json won = WinLevelFour();
    const int paid = won["last_victory"]["gold"].get<int>();
    ASSERT_GT(paid, 0);
    EXPECT_EQ(won["coins"].get<int>(), before + paid);
    server->Frames(3);
    auto& prefs = GameServices::Prefs();
    EXPECT_GT(prefs.PendingWrites(), 0u);
    EXPECT_EQ(StoreNotice::ToldWrite(), std::set<std::string>{StoreNotice::kFullText});

    // Room again: the next retry saves the whole win.
    platform::SpaceLimitVfs::SetFree(int64_t(64) << 20);
    std::this_thread::sleep_for(platform::PreferenceStore::kRetryInterval);
    server->Frames(1);
    EXPECT_EQ(prefs.PendingWrites(), 0u);
    Relaunch();
    Ok({{"cmd", "start"}});
    EXPECT_EQ(ItemManager::Instance().GetNum(ItemID::Gold), before + paid);
    EXPECT_EQ(GameServices::Prefs().GetInt(PrefKeys::kLevelRecord), 4);
}

TEST_F(StoreFaultLaunchTest, WinRefusedByAFullDeviceIsPaidOnceAfterAKill) {
    const int before = Started();
    Relaunch({"--save-space", "0"});
    Ok({{"cmd", "start"}});
    const int paid = WinLevelFour()["last_victory"]["gold"].get<int>();
    // Killed with the win only in memory: neither its coins nor the level.
    Relaunch();
    Ok({{"cmd", "start"}});
    EXPECT_EQ(ItemManager::Instance().GetNum(ItemID::Gold), before);
    EXPECT_LT(GameServices::Prefs().GetInt(PrefKeys::kLevelRecord), 4);
    // So winning it again pays it once.
    WinLevelFour();
    EXPECT_EQ(ItemManager::Instance().GetNum(ItemID::Gold), before + paid);
}

TEST_F(StoreFaultLaunchTest, LockedSaveNeverHoldsUpAFrameAndIsSavedOnceReleased) {
    const int before = Started();
    Relaunch();
    Ok({{"cmd", "start"}});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(GameServices::Prefs().File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    using Clock = std::chrono::steady_clock;
    Clock::duration longest{};
    Ok({{"cmd", "level"}, {"n", 4}});
    Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{-8, 6}, {8, 6}, {8, 15}}}});
    for (int i = 0; i < 600 && State()["victory_dialog"].is_null(); ++i) {
        const auto start = Clock::now();
        server->Frames(1);
        longest = std::max(longest, Clock::now() - start);
    }
    // The retries are paced by the wall clock: frames go on, a little apart,
    // until the store gives up telling the lock will pass (at most 5 s).
    for (int i = 0; i < 500 && StoreNotice::ToldWrite().empty(); ++i) {
        const auto start = Clock::now();
        server->Frames(1);
        longest = std::max(longest, Clock::now() - start);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const double ms = std::chrono::duration<double, std::milli>(longest).count();
    std::printf("longest frame with the save locked: %.1f ms\n", ms);
    EXPECT_LT(ms, 250.0);
    EXPECT_EQ(StoreNotice::ToldWrite(), std::set<std::string>{StoreNotice::kBusyText});

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    std::this_thread::sleep_for(platform::PreferenceStore::kRetryInterval);
    server->Frames(1);
    EXPECT_EQ(GameServices::Prefs().PendingWrites(), 0u);
    const int coins = ItemManager::Instance().GetNum(ItemID::Gold);
    EXPECT_GT(coins, before);
    Relaunch();
    Ok({{"cmd", "start"}});
    EXPECT_EQ(ItemManager::Instance().GetNum(ItemID::Gold), coins);
}

TEST_F(StoreFaultLaunchTest, ReadOnlySaveIsPlayedAndSaysItIsReadOnly) {
    Started();
    WinLevelFour();
    const int coins = ItemManager::Instance().GetNum(ItemID::Gold);
    Relaunch({"--save-read-only"});
    Ok({{"cmd", "start"}});
    server->Frames(5);
    EXPECT_EQ(ItemManager::Instance().GetNum(ItemID::Gold), coins);
    EXPECT_EQ(GameServices::Prefs().GetInt(PrefKeys::kLevelRecord), 4);
    EXPECT_EQ(StoreNotice::Text(), StoreNotice::kReadOnlyFileText);
}

// Stored values a device or an editor damaged: what can be rebuilt from the
// rest of the save is, and nothing granted once is granted again.
TEST_F(StoreFaultLaunchTest, LevelRecordBelowTheGradedLevelsIsRepairedFromThem) {
    Started();
    PlayerHelper::Data().SetIsFirstEnterGame(false);
    PlayerHelper::SetMaxPassLevel(25);
    auto& prefs = GameServices::Prefs();
    for (int level = 1; level <= 25; ++level)
        prefs.SetInt(PrefKeys::PerLevel(PrefKeys::kLevelRecordGrade, level), 3);
    prefs.SetInt(PrefKeys::kLevelRecord, 0);
    Relaunch();
    Ok({{"cmd", "start"}});
    server->Frames(5);
    EXPECT_EQ(PlayerHelper::GetMaxPassLevel(), 25);
    EXPECT_EQ(GameServices::Prefs().GetInt(PrefKeys::kLevelRecord), 25);
}

TEST_F(StoreFaultLaunchTest, DamagedPlayerRecordNeverGrantsTheStartingGiftAgain) {
    Ok({{"cmd", "start"}});
    server->Frames(5);
    ASSERT_TRUE(PlayerHelper::Data().GetObtainInitialResourcesTag());
    const int coins = ItemManager::Instance().GetNum(ItemID::Gold);
    ASSERT_GT(coins, 0);
    GameServices::Prefs().SetString(StorageManager::GetStorageKey<StoragePlayer>(),
                                    "{\"FirstEnterGame\":fal");
    Relaunch();
    Ok({{"cmd", "start"}});
    server->Frames(5);
    EXPECT_EQ(ItemManager::Instance().GetNum(ItemID::Gold), coins);
    EXPECT_TRUE(PlayerHelper::Data().GetObtainInitialResourcesTag());
}

TEST_F(StoreFaultLaunchTest, DamagedItemRecordGetsStarsBackNoSecondGift) {
    Started();
    WinLevelFour();
    auto& items = ItemManager::Instance();
    const int owned = items.GetNum(ItemID::OwnStar);
    const int earned = items.GetNum(ItemID::TotalStar);
    ASSERT_GT(owned, 0);
    ASSERT_GT(items.GetNum(ItemID::Tips), 0);
    const std::string key = StorageManager::GetStorageKey<StorageItem>();
    const std::string damaged = "{\"dicOwnItems\":{\"1001\":2";
    GameServices::Prefs().SetString(key, damaged);

    Relaunch();
    Ok({{"cmd", "start"}});
    server->Frames(5);
    auto& again = ItemManager::Instance();
    EXPECT_EQ(again.GetNum(ItemID::OwnStar), owned);
    EXPECT_EQ(again.GetNum(ItemID::TotalStar), earned);
    // Nothing else keeps coins or boosters; the starting gift is not theirs again.
    EXPECT_EQ(again.GetNum(ItemID::Gold), 0);
    EXPECT_EQ(again.GetNum(ItemID::Tips), 0);
    EXPECT_EQ(again.GetNum(ItemID::Helicopter), 0);
    EXPECT_EQ(GameServices::Prefs().GetString(key + ".Broken"), damaged);
    EXPECT_EQ(StoreNotice::ToldLosses(), std::set<std::string>{ItemRecordRepair::kLostText});

    // The rebuilt record was saved: the next launch has nothing to tell.
    Relaunch();
    Ok({{"cmd", "start"}});
    server->Frames(5);
    EXPECT_EQ(ItemManager::Instance().GetNum(ItemID::OwnStar), owned);
    EXPECT_TRUE(StoreNotice::ToldLosses().empty());
}

TEST_F(StoreFaultLaunchTest, DamagedRecordOfAReturningPlayerOpensHome) {
    const int coins = Started();
    WinLevelFour();
    const int won = ItemManager::Instance().GetNum(ItemID::Gold);
    ASSERT_GT(won, coins);
    GameServices::Prefs().SetString(StorageManager::GetStorageKey<StoragePlayer>(), "{\"MaxPassLevel\":4,");
    Relaunch();
    EXPECT_EQ(Ok({{"cmd", "start"}})["scene"], "Home");
    server->Frames(5);
    EXPECT_EQ(PlayerHelper::GetMaxPassLevel(), 4);
    EXPECT_FALSE(PlayerHelper::Data().FirstEnterGame);
    EXPECT_EQ(ItemManager::Instance().GetNum(ItemID::Gold), won);
    // Everything the player owns came back: nothing to tell.
    EXPECT_TRUE(StoreNotice::ToldLosses().empty());
}

// Whatever else the save holds decides whether the damaged record was a
// returning player's; only grades with no level to go with them are lost.
TEST_F(StoreFaultLaunchTest, DamagedPlayerRecordIsFirstRunOnlyWithoutPlay) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> keys;
        const char* scene;
        int passed;
        bool told;
    };
    const Case cases[] = {
        {"nothing else", {}, "Game", 0, false},
        {"the starting gift", {{"InitialResourcesGiven", 1}}, "Home", 0, false},
        {"grades without a level record",
         {{"LevelRecordGrade_1", 3}, {"LevelRecordGrade_2", 1}, {"LevelRecordGrade_3", 2}},
         "Home",
         3,
         false},
        {"a level record", {{"LevelRecord", 6}}, "Home", 6, false},
        {"only the grade total", {{"TotalRecordGrade", 5}}, "Home", 0, true},
    };
    for (const Case& c : cases) {
        auto& prefs = GameServices::Prefs();
        prefs.DeleteAll();
        for (const auto& [key, value] : c.keys)
            prefs.SetInt(key, value);
        prefs.SetString(StorageManager::GetStorageKey<StoragePlayer>(), "[true");
        Relaunch();
        EXPECT_EQ(Ok({{"cmd", "start"}})["scene"], std::string(c.scene)) << c.what;
        server->Frames(5);
        EXPECT_EQ(PlayerHelper::GetMaxPassLevel(), c.passed) << c.what;
        EXPECT_TRUE(PlayerHelper::Data().GetObtainInitialResourcesTag()) << c.what;
        EXPECT_EQ(StoreNotice::ToldLosses().contains(PlayerHelper::kProgressLostText), c.told) << c.what;
    }
}

}  // namespace
}  // namespace carline::test
