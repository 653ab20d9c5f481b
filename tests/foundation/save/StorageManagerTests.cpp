/*
 * Checks how player records travel between the live objects held by StorageManager and their JSON
 * texts in the preference store. A test either changes a record got from LoadData and compares the
 * stored text, or plants a text and looks at the record read from it. LoadData keeps handing out
 * the same live object, so a text has to be planted before the first load or after Relaunch, which
 * drops the live objects and leaves the store alone. The later tests cover damaged and
 * out-of-range records, SaveAll and the move from an older key.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../clock/ClockFixture.h"
#include "economy/items/PlayerHelper.h"
#include "foundation/save/StorageEnergy.h"
#include "foundation/save/StorageItem.h"
#include "foundation/save/StorageLevelChest.h"
#include "foundation/save/StorageManager.h"
#include "foundation/save/StoragePlayer.h"
#include "foundation/save/StorageStarChest.h"

namespace carline::test {

// The store key of a record is "Project.Storage." followed by its class name. References from
// LoadData belong to the manager's live records, so fetch them again after Relaunch.
class StorageManagerTest : public ClockTest {
  protected:
    // What a relaunch does to the records: the live instances are gone, the store stays.
    void Relaunch() { StorageManager::ResetInstance(); }
    std::string Stored(const char* cls) { return prefs->GetString(std::string("Project.Storage.") + cls); }
    void Store(const char* cls, const std::string& text) {
        prefs->SetString(std::string("Project.Storage.") + cls, text);
    }
};

TEST_F(StorageManagerTest, FreshInstallStartsFromDefaultsWithoutWriting) {
    auto& player = StorageManager::Instance().LoadData<StoragePlayer>();
    EXPECT_TRUE(player.FirstEnterGame);
    EXPECT_EQ(player.MaxPassLevel, 0);
    EXPECT_EQ(PlayerHelper::GetNextLevel(), 1);
    EXPECT_EQ(StorageManager::Instance().LoadData<StorageItem>().GetItem(1001), 0);
    // Loading records and asking for an item nobody owns must leave no key behind.
    EXPECT_TRUE(prefs->Keys().empty());
}

TEST_F(StorageManagerTest, RecordsAreWrittenAsCompactJsonFieldsThenProperties) {
    auto& sm = StorageManager::Instance();
    sm.LoadData<StoragePlayer>().FirstEnterGame = false;  // in-memory change, saved with the next one
    sm.LoadData<StoragePlayer>().SetMaxPassLevel(3);
    // The setter writes the whole record, so the flag changed by hand above goes out with it. It
    // appears twice, as the field FirstEnterGame and as the property IsFirstEnterGame at the end.
    EXPECT_EQ(
        Stored("StoragePlayer"),
        R"({"FirstEnterGame":false,"ObtainInitialResourcesTag":false,"CurrentEnterLevel":0,)"
        R"("MaxPassLevel":3,"WatchAdsBuyGold":0,"WatchAdsBuyGoldStamp":0,"WatchAdsGetEnergyStamp":0,)"
        R"("WatchAdsBoostStamp":0,"PushRateDialogCount":0,"WatchAdsObtainGoldStamp":0,)"
        R"("WatchAdsObtainEnergyStamp":0,"WatchAdsStarGameWithBoostStamp":0,"IsFirstEnterGame":false})");

    auto& energy = sm.LoadData<StorageEnergy>();
    energy.SetOwnEnergyCount(-4);
    energy.SetUnLimitBuffStamp(63871234567);
    // The count of -4 is stored as 0. The stamp is larger than 32 bits can hold and must come
    // through undamaged.
    EXPECT_EQ(Stored("StorageEnergy"),
              R"({"EnergyCount":0,"EnergyRecoverStamp":0,"UnLimitEnergyBuffStamp":63871234567})");

    auto& items = sm.LoadData<StorageItem>();
    items.AddItem(1006, 2);
    items.AddItem(1001, 120);
    items.SubItem(1001, 500);
    // Taking 500 from 120 stops at 0 and keeps the entry. Keys come out in ascending order,
    // although 1006 was added first.
    EXPECT_EQ(Stored("StorageItem"), R"({"dicOwnItems":{"1001":0,"1006":2}})");

    sm.LoadData<StorageLevelChest>().SetLevelChestAward(10);
    EXPECT_EQ(Stored("StorageLevelChest"), R"({"levelChestAwardRecord":{"10":true}})");

    auto& stars = sm.LoadData<StorageStarChest>();
    stars.SetChestId(2);
    stars.SetStarChesAward(1);
    EXPECT_EQ(Stored("StorageStarChest"), R"({"CurrentChestId":2,"StarChestAwardRecord":{"1":true}})");
}

TEST_F(StorageManagerTest, ReadingMatchesMembersLooselyAndKeepsDefaults) {
    // Names match in any letter case and unknown members are ignored. One gold stamp is given
    // under both its names, 5 for the field and 9 for the property.
    Store("StoragePlayer",
          R"({"maxpasslevel":7,"Unknown":[1,2],"WatchAdsBuyGoldStamp":5,"WatchAdsObtainGoldStamp":9,)"
          R"("pushRateDialogCount":2})");
    Store("StorageItem", R"({"DICOWNITEMS":{"1001":250,"1006":2},"extra":{}})");
    Store("StorageStarChest", R"({"StarChestAwardRecord":{"3":true,"4":false}})");

    auto& sm = StorageManager::Instance();
    auto& player = sm.LoadData<StoragePlayer>();
    EXPECT_EQ(player.MaxPassLevel, 7);
    EXPECT_TRUE(player.FirstEnterGame);         // absent under both names
    EXPECT_EQ(player.WatchAdsBuyGoldStamp, 9);  // the property wins over its field
    EXPECT_EQ(player.PushRateDialogCount, 2);
    auto& items = sm.LoadData<StorageItem>();
    EXPECT_EQ(items.GetItem(1001), 250);
    EXPECT_EQ(items.GetItem(1006), 2);
    auto& stars = sm.LoadData<StorageStarChest>();
    EXPECT_EQ(stars.CurrentChestId, 0);
    EXPECT_TRUE(stars.GetStarChestAwardStatus(3));
    // A stored false reads the same as chest 5, which has no entry at all.
    EXPECT_FALSE(stars.GetStarChestAwardStatus(4));
    EXPECT_FALSE(stars.GetStarChestAwardStatus(5));
    EXPECT_EQ(CountLogs("damaged"), 0);
}

TEST_F(StorageManagerTest, LiveRecordIsSharedAndSurvivesARelaunch) {
    auto& first = StorageManager::Instance().LoadData<StorageItem>();
    auto& second = StorageManager::Instance().LoadData<StorageItem>();
    EXPECT_EQ(&first, &second);
    first.AddItem(1007, 3);
    EXPECT_EQ(second.GetItem(1007), 3);

    // This setter and AddItem above write to the store at once, so both values outlast the
    // relaunch without a SaveAll.
    PlayerHelper::SetMaxPassLevel(12);
    Relaunch();
    EXPECT_EQ(StorageManager::Instance().LoadData<StorageItem>().GetItem(1007), 3);
    EXPECT_EQ(PlayerHelper::GetMaxPassLevel(), 12);
    EXPECT_EQ(PlayerHelper::GetNextLevel(), 13);
}

TEST_F(StorageManagerTest, DamagedTextIsKeptAsideAndTheGameGoesOn) {
    const struct {
        const char* text;
        int maxPass;  // what survives of the record
    } cases[] = {
        {"{\"MaxPassLevel\":4", 0},                          // cut short
        {"[1,2,3]", 0},                                      // not an object
        {"\xff\xfe garbage", 0},                             // not text at all
        {R"({"MaxPassLevel":5,"FirstEnterGame":"no"})", 5},  // one member of the wrong type
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        logs.clear();
        // Drop the live record before planting the text, or LoadData would return the old object
        // and never read it.
        Relaunch();
        Store("StoragePlayer", c.text);
        auto& player = StorageManager::Instance().LoadData<StoragePlayer>();
        // Text that cannot be read as an object gives a default record, while a single member of
        // the wrong type costs just that member: MaxPassLevel 5 survives and FirstEnterGame falls
        // back to true.
        EXPECT_EQ(player.MaxPassLevel, c.maxPass);
        EXPECT_TRUE(player.FirstEnterGame);
        EXPECT_EQ(prefs->GetString("Project.Storage.StoragePlayer.Broken"), c.text);
        EXPECT_EQ(CountLogs("Project.Storage.StoragePlayer is damaged"), 1);

        player.SetEnterLevel(2);  // the next save writes a sound record
        Relaunch();
        EXPECT_EQ(StorageManager::Instance().LoadData<StoragePlayer>().CurrentEnterLevel, 2);
        // Still 1, so the reload after the save raised no new message.
        EXPECT_EQ(CountLogs("damaged"), 1);
    }
}

TEST_F(StorageManagerTest, EmptyOrWronglyTypedRecordIsKeptAsideLikeADamagedOne) {
    const struct {
        const char* name;
        std::function<void(platform::PreferenceStore&)> store;
        const char* kept;
    } cases[] = {
        {"empty text", [](platform::PreferenceStore& p) { p.SetString("Project.Storage.StoragePlayer", ""); },
         ""},
        {"integer", [](platform::PreferenceStore& p) { p.SetInt("Project.Storage.StoragePlayer", 42); },
         "42"},
        {"float", [](platform::PreferenceStore& p) { p.SetFloat("Project.Storage.StoragePlayer", 1.5f); },
         "1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        Relaunch();
        // Remove the copy kept by the case before, so that what is found below was written by this
        // one.
        prefs->DeleteKey("Project.Storage.StoragePlayer.Broken");
        c.store(*prefs);
        EXPECT_EQ(StorageManager::Instance().LoadData<StoragePlayer>().MaxPassLevel, 0);
        // This matters most for the empty text: it shows that a string was really stored under the
        // key, though there is nothing in it. Numbers are kept as their text, 42 as "42".
        EXPECT_EQ(prefs->TypeOf("Project.Storage.StoragePlayer.Broken"), platform::PrefType::String);
        EXPECT_EQ(prefs->GetString("Project.Storage.StoragePlayer.Broken"), c.kept);
        EXPECT_EQ(CountLogs("Project.Storage.StoragePlayer is damaged"), 1);
    }
}

TEST_F(StorageManagerTest, ImpossibleCountsAreBroughtBackIntoRangeOnRead) {
    Store("StorageItem", R"({"dicOwnItems":{"1001":-50,"1006":2}})");
    Store("StorageEnergy", R"({"EnergyCount":-3})");
    Store("StoragePlayer", R"({"MaxPassLevel":2147483647,"CurrentEnterLevel":-8,"WatchAdsBuyGold":-1})");
    auto& sm = StorageManager::Instance();
    EXPECT_EQ(sm.LoadData<StorageItem>().GetItem(1001), 0);
    EXPECT_EQ(sm.LoadData<StorageItem>().GetItem(1006), 2);
    EXPECT_EQ(sm.LoadData<StorageEnergy>().EnergyCount, 0);
    const StoragePlayer& player = sm.LoadData<StoragePlayer>();
    // 2147483647 is the largest 32-bit int, and the next level is one more than this value, so
    // without the cap it would no longer fit.
    EXPECT_EQ(player.MaxPassLevel, 1'000'000);
    EXPECT_EQ(player.CurrentEnterLevel, 0);
    EXPECT_EQ(player.WatchAdsBuyGold, 0);
    // One message per record, not per value: StoragePlayer held three bad values but adds one to
    // the count, next to StorageItem and StorageEnergy.
    EXPECT_EQ(CountLogs("held values out of range"), 3);
    EXPECT_EQ(CountLogs("MaxPassLevel 2147483647 -> 1000000"), 1);
    // A sound text is read as it is, without a word.
    logs.clear();
    Relaunch();
    Store("StorageEnergy", R"({"EnergyCount":4})");
    EXPECT_EQ(StorageManager::Instance().LoadData<StorageEnergy>().EnergyCount, 4);
    EXPECT_EQ(CountLogs("out of range"), 0);
}

TEST_F(StorageManagerTest, SaveAllWritesOnlyTheRecordsInUse) {
    // Written by the game, this record would carry all three of its fields, so finding the short
    // text again proves that it was not rewritten.
    const std::string storedEnergy = R"({"EnergyCount":3})";
    Store("StorageEnergy", storedEnergy);
    auto& sm = StorageManager::Instance();
    sm.LoadData<StoragePlayer>().FirstEnterGame = false;  // not saved yet
    sm.LoadData<StorageItem>();
    EXPECT_FALSE(prefs->HasKey("Project.Storage.StoragePlayer"));

    EXPECT_TRUE(sm.SaveAll());
    EXPECT_NE(Stored("StoragePlayer").find("\"FirstEnterGame\":false"), std::string::npos);
    // In use means loaded, not changed: the item record was merely fetched and is still written,
    // with an empty list.
    EXPECT_EQ(Stored("StorageItem"), R"({"dicOwnItems":{}})");
    // Records nobody loaded keep their text, and absent ones stay absent.
    EXPECT_EQ(Stored("StorageEnergy"), storedEnergy);
    EXPECT_FALSE(prefs->HasKey("Project.Storage.StorageLevelChest"));
    EXPECT_FALSE(prefs->HasKey("Project.Storage.StorageStarChest"));

    Relaunch();
    EXPECT_FALSE(StorageManager::Instance().LoadData<StoragePlayer>().FirstEnterGame);
}

TEST_F(StorageManagerTest, LevelFromTheOldKeyMovesIntoThePlayerRecord) {
    prefs->SetInt("Interim.PlayerMaxPassLevel", 9);
    // The first read moves the 9 into the player record and deletes the old key, so the read after
    // the relaunch can come from nowhere but the record.
    EXPECT_EQ(PlayerHelper::GetMaxPassLevel(), 9);
    EXPECT_FALSE(prefs->HasKey("Interim.PlayerMaxPassLevel"));
    Relaunch();
    EXPECT_EQ(PlayerHelper::GetMaxPassLevel(), 9);
}

}  // namespace carline::test
