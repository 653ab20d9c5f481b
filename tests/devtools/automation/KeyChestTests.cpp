/*
 * Plays the key chest from the win that opens it to the victory dialog behind it, and checks the
 * weighted draw on its own. Tests reach the chest in two ways: by winning level 4, which covers
 * the hand-over between the dialogs, or by opening the dialog by command on level 1, with keys set
 * and often with a prize table served by the test. Tables and keys have to be in place before the
 * dialog opens. Each opened chest costs a key while a prize may give keys back, so the expected
 * key counts are net of that cost.
 */
#include <map>

#include "AutomationFixture.h"
#include "economy/chests/KeyChest.h"
#include "economy/chests/KeyChestDialog.h"
#include "economy/garage/SkinManager.h"
#include "flow/GameRoot.h"
#include "foundation/data/ConfigManager.h"
#include "level_ui/SettlementManager.h"
#include "level_ui/VictoryDialog.h"
#include "platform/core/Resources.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "ui_toolkit/FlyItemCpt.h"
#include "ui_toolkit/ToastCpt.h"

namespace carline::test {

using platform::Json;

namespace {

// The key chest as a player meets it: level 4 collects two keys, so one
// key owned before it makes three.
class KeyChestTest : public AutomationTest {
  protected:
    // `owned` is the count before the level's own two keys: 1 ends at 3 and opens the chest, 0
    // ends at 2 and does not. The count is set after the level has loaded and before the car
    // drives.
    Json WinLevelFourWithKeys(int owned) {
        Ok({{"cmd", "level"}, {"n", 4}});
        ItemManager::Instance().SetNum(ItemID::Key, owned);
        Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{-8, 6}, {8, 6}, {8, 15}}}});
        Json state = State();
        // Polls up to 300 times 2 frames and stops at whichever dialog comes first. If neither
        // comes, the last state is returned and the caller's checks fail.
        for (int i = 0; i < 300 && state["key_chest"].is_null() && state["victory_dialog"].is_null(); ++i) {
            Ok({{"cmd", "step"}, {"frames", 2}});
            state = State();
        }
        Step1();  // the dialog sets itself up in its first frame
        // A new snapshot is taken because the one from the loop is from before the dialog's first
        // frame.
        return State();
    }

    // Opens chests in order until the keys are gone; returns how many opened.
    int SpendAllKeys(int from = 0) {
        // The keys are read again before each chest, since a key prize raises the count, and the
        // nine chests bound the loop. Chests open in index order, so after a call from 0 the
        // returned count is also the index of the next closed chest, which is what later calls
        // pass as `from`.
        int opened = 0;
        for (int i = from; i < 9 && State()["keys"].get<int>() > 0; ++i, ++opened)
            OpenChest(i);
        return opened;
    }

    // `index` runs from 0 to 8. The snapshot is taken right after the click, so callers see what
    // is credited at once and not what animations bring later.
    Json OpenChest(int index) {
        Ok({{"cmd", "click"}, {"node", "Chest" + std::to_string(index) + "/ImgChest"}});
        return State();
    }

    // The end of the video and its closing are separate commands: closing without `finish` is how
    // a skipped video is made, and that must grant nothing.
    void WatchVideo(bool toTheEnd) {
        Ok({{"cmd", "click"}, {"node", "BtnAds"}});
        if (toTheEnd) Ok({{"cmd", "video"}, {"action", "finish"}});
        Ok({{"cmd", "video"}, {"action", "close"}});
    }

    // Serves `rows` as the chest table (and `firstPrizes`, when given, as
    // the first-prize table) from now on.
    void ChestTable(const std::string& rows, const std::string& firstPrizes = {}) {
        auto& config = ConfigManager::Instance();
        platform::Resources& resources = host->GetEngine().GetResources();
        // The source is called long after this function returns, so both strings are captured by
        // value. Only the engine's resources are held by reference.
        config.SetTextSource(
            [&resources, rows, firstPrizes](const std::string& path) -> std::optional<std::string> {
                if (path == "Json/KeyChest") return rows;
                if (path == "Json/KeyChestFirstPrize" && !firstPrizes.empty()) return firstPrizes;
                // Other tables, and the first-prize table when none is given, still come from the
                // game's resources.
                auto text = resources.LoadText(path);
                return text ? std::optional<std::string>(*text) : std::nullopt;
            });
        // Tables loaded earlier are dropped after the source is replaced, so that the next read
        // goes through it. A dialog that is already open is no place to change them.
        config.Clear();
    }
};

TEST_F(KeyChestTest, ThreeKeysOpenThreeChestsThenOneVideoKeyThenTheVictory) {
    Json state = WinLevelFourWithKeys(1);
    ASSERT_FALSE(state["key_chest"].is_null()) << "three keys must open the key chest";
    EXPECT_TRUE(state["victory_dialog"].is_null()) << "the victory dialog waits for the chest";
    EXPECT_EQ(state["key_chest"]["keys"], 3);
    EXPECT_EQ(state["key_chest"]["buttons"], Json::array()) << "no way out while keys are left";

    // Three chests at least: a key prize adds one more.
    const int opened = SpendAllKeys();
    EXPECT_GE(opened, 3);
    state = State();
    // This refers into `state`, so it must not be read after `state` is assigned again below.
    const Json& chest = state["key_chest"];
    EXPECT_EQ(chest["used_keys"], opened);
    EXPECT_EQ(chest["key_slots"], Json::array({false, false, false}));
    ASSERT_EQ(chest["buttons"], Json::array({"BtnAds", "BtnClose"}));
    for (int i = 0; i < opened; ++i)
        EXPECT_TRUE(chest["chests"][i]["opened"].get<bool>()) << i;

    WatchVideo(true);
    state = State();
    EXPECT_EQ(state["keys"], 1);
    EXPECT_EQ(state["key_chest"]["watched_video"], true);
    EXPECT_EQ(state["key_chest"]["buttons"], Json::array()) << "the video key must be spent first";
    EXPECT_EQ(state["key_chest"]["key_slots"][0], true);

    // Goes on at the first chest that is still closed; starting at 0 would click opened chests.
    SpendAllKeys(opened);
    state = State();
    EXPECT_EQ(state["key_chest"]["buttons"], Json::array({"BtnContinue"})) << "one video key a visit";
    Ok({{"cmd", "click"}, {"node", "BtnContinue"}});
    state = State();
    // Closing the chest and showing the victory takes some frames; after 60 without it the checks
    // below fail.
    for (int i = 0; i < 60 && state["victory_dialog"].is_null(); ++i) {
        Step1();
        state = State();
    }
    EXPECT_TRUE(state["key_chest"].is_null());
    EXPECT_FALSE(state["victory_dialog"].is_null()) << "leaving the chest shows the victory";
    EXPECT_EQ(state["last_victory"]["level"], 4);
}

// A skipped, failed or missing video grants nothing; the decline (or the
// leave button when no video is ready) stays the way out.
TEST_F(KeyChestTest, AVideoNotWatchedToTheEndGivesNoKey) {
    Json state = WinLevelFourWithKeys(1);
    ASSERT_FALSE(state["key_chest"].is_null());
    SpendAllKeys();
    ASSERT_EQ(State()["keys"], 0);

    WatchVideo(false);  // closed before the end
    state = State();
    EXPECT_EQ(state["keys"], 0);
    // Separates a video that was really shown and cut short from one that never ran, since both
    // leave the keys at 0.
    EXPECT_EQ(state["sdk"]["last_close"]["Status"], "skipped");
    EXPECT_EQ(state["key_chest"]["buttons"], Json::array({"BtnAds", "BtnClose"}));

    // The failing mode is set before the tap, so this request ends without a reward.
    Ok({{"cmd", "video"}, {"mode", "fail"}});
    Ok({{"cmd", "click"}, {"node", "BtnAds"}});
    Ok({{"cmd", "step"}, {"frames", 2}});
    state = State();
    EXPECT_EQ(state["keys"], 0);
    EXPECT_EQ(state["key_chest"]["watched_video"], false);
    // Two requests: the skipped video and the failed one. It shows that the second tap did ask for
    // a video and was not simply ignored.
    EXPECT_EQ(state["ads"]["requests"], 2);

    Ok({{"cmd", "click"}, {"node", "BtnClose"}});
    Ok({{"cmd", "step"}, {"frames", 30}});
    EXPECT_FALSE(State()["victory_dialog"].is_null());
}

TEST_F(KeyChestTest, WithoutAReadyVideoOnlyTheLeaveButtonShows) {
    Json state = WinLevelFourWithKeys(1);
    ASSERT_FALSE(state["key_chest"].is_null());
    // Set while keys are still left, so that no video is ready when the last key goes and the
    // buttons appear.
    Ok({{"cmd", "video"}, {"mode", "unavailable"}});
    SpendAllKeys();
    state = State();
    EXPECT_EQ(state["key_chest"]["buttons"], Json::array({"BtnContinue"}));
}

// The back key leaves only where a button shows the way out: while keys are
// left (the visit's first ones, or the video's key) it keeps the chest and
// says to open one; with the decline or the leave button showing it takes
// that way on to the victory.
TEST_F(KeyChestTest, TheBackKeyLeavesOnlyOnceTheKeysAreSpent) {
    // Emits the input signal itself and then gives the game 30 frames, enough for a toast to show
    // or for the victory to follow. The toast is reset first, so a text found afterwards belongs
    // to this key press.
    auto back = [this] {
        ToastCpt::ResetForTests();
        host->GetEngine().GetSystem<platform::Input>()->onBack.Emit();
        Ok({{"cmd", "step"}, {"frames", 30}});
        return State();
    };
    // Gives an empty string when no bubble is on screen, so a missing tip fails the comparison.
    auto toast = [this]() -> std::string {
        platform::GameObject* node =
            host->GetEngine().GetSystem<platform::UiSystem>()->FindVisible("Toast/Bubble/Text");
        const platform::Text* text = node ? node->GetComponent<platform::Text>() : nullptr;
        return text ? text->GetText() : std::string();
    };
    Json state = WinLevelFourWithKeys(1);
    ASSERT_FALSE(state["key_chest"].is_null());
    state = back();
    EXPECT_FALSE(state["key_chest"].is_null()) << "the key left the chest with keys unspent";
    EXPECT_TRUE(state["victory_dialog"].is_null());
    EXPECT_EQ(state["keys"], 3);
    EXPECT_EQ(toast(), KeyChestDialog::kKeysLeftTip);

    const int opened = SpendAllKeys();
    // The video's key brings the chest back to the state with keys left, so the back key must be
    // refused a second time.
    WatchVideo(true);
    ASSERT_EQ(State()["keys"], 1);
    state = back();
    EXPECT_FALSE(state["key_chest"].is_null()) << "the video's key was left unspent";
    EXPECT_EQ(toast(), KeyChestDialog::kKeysLeftTip);

    SpendAllKeys(opened);
    ASSERT_EQ(State()["key_chest"]["buttons"], Json::array({"BtnContinue"}));
    state = back();
    EXPECT_TRUE(state["key_chest"].is_null());
    EXPECT_FALSE(state["victory_dialog"].is_null());
}

// With the video offered, the key declines it.
TEST_F(KeyChestTest, TheBackKeyDeclinesTheVideoKey) {
    WinLevelFourWithKeys(1);
    SpendAllKeys();
    ASSERT_EQ(State()["key_chest"]["buttons"], Json::array({"BtnAds", "BtnClose"}));
    // The keys are spent and the video is on offer, so the key has a way out to take. The count of
    // 0 below shows that declining grants nothing.
    host->GetEngine().GetSystem<platform::Input>()->onBack.Emit();
    Ok({{"cmd", "step"}, {"frames", 30}});
    const Json state = State();
    EXPECT_TRUE(state["key_chest"].is_null());
    EXPECT_FALSE(state["victory_dialog"].is_null());
    EXPECT_EQ(state["keys"], 0);
}

// Two keys and none collected: no chest, straight to the victory.
TEST_F(KeyChestTest, FewerThanThreeKeysGoStraightToTheVictory) {
    // No key is owned beforehand, so the two from the level are the whole count, one short of a
    // chest.
    Json state = WinLevelFourWithKeys(0);
    EXPECT_TRUE(state["key_chest"].is_null());
    EXPECT_FALSE(state["victory_dialog"].is_null());
}

// Every prize kind pays what its chest shows.
TEST_F(KeyChestTest, EachPrizeKindPaysWhatItsChestShows) {
    // `gain` is the change in the count of `item` across the opening, and `icon` and `number` are
    // what the chest must show. An empty icon also stands for a chest that must not count as
    // opened.
    struct Case {
        const char* row;
        ItemID item;
        int gain;
        const char* icon;
        const char* number;
    };
    // Opening costs a key, so cases that count keys include it: a prize of 2 keys gains 2 - 1 = 1.
    // Fuel time is not a count, so that case looks at the keys and expects only the spent one, -1.
    // The type 7 row pays and shows nothing, yet its key is spent as well.
    const Case cases[] = {
        {R"({"ID":1,"Type":1,"Image":"Coin2","Rewards":"1001|100","Weight":1,"Effect":"KeyChestGold"})",
         ItemID::Gold, 100, "Texture/KeyChestIcon/Coin2", "100"},
        {R"({"ID":1,"Type":2,"Image":"Key","Rewards":"1006|2","Weight":1,"Effect":""})", ItemID::Key, 2 - 1,
         "Texture/KeyChestIcon/Key", "x2"},
        {R"({"ID":1,"Type":3,"Image":"Helicopter","Rewards":"1009|1","Weight":1,"Effect":""})",
         ItemID::Helicopter, 1, "Texture/KeyChestIcon/Helicopter", "x1"},
        {R"({"ID":1,"Type":4,"Image":"InfiniteGas","Rewards":"1008|1","Weight":1,"Effect":""})", ItemID::Key,
         -1, "Texture/KeyChestIcon/InfiniteGas", "30 min"},
        {R"({"ID":1,"Type":7,"Image":"Key","Rewards":"1006|5","Weight":1,"Effect":""})", ItemID::Key, -1, "",
         ""},
    };
    Ok({{"cmd", "level"}, {"n", 1}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // A table of a single row leaves the draw no choice, so chest 0 must hold this prize.
        ChestTable(std::string("[") + c.row + "]");
        ItemManager& items = ItemManager::Instance();
        // The keys are set before `before` is read, so that setting them is not taken for a gain.
        items.SetNum(ItemID::Key, 3);
        const int before = items.GetNum(c.item);
        Ok({{"cmd", "open"}, {"dialog", "KeyChestDialog"}});
        // The element is copied, because the state returned by OpenChest is a temporary that ends
        // with this line.
        const Json chest = OpenChest(0)["key_chest"]["chests"][0];
        EXPECT_EQ(items.GetNum(c.item) - before, c.gain);
        EXPECT_EQ(chest["icon"], c.icon);
        EXPECT_EQ(chest["number"], c.number);
        // The icon is turned into a std::string because comparing two char pointers would compare
        // addresses.
        EXPECT_EQ(chest["opened"], std::string(c.icon) != "");
        // The dialog must be gone before the next case, which opens its own with another table.
        // The step gives the destruction a frame to take effect.
        if (platform::GameObject* d = GameRoot::TopDialog()) platform::Engine::Destroy(*d);
        Step1();
    }
}

// A chest of coins credits them at once; the dialog's counter and the HUD's
// count them as the coins fly in from the chest.
TEST_F(KeyChestTest, ChestCoinsFlyToTheCountersWhichCountThemAsTheyLand) {
    Ok({{"cmd", "level"}, {"n", 1}});
    ChestTable(
        R"([{"ID":1,"Type":1,"Image":"Coin2","Rewards":"1001|100","Weight":1,"Effect":"KeyChestGold"}])");
    ItemManager& items = ItemManager::Instance();
    items.SetNum(ItemID::Key, 3);
    const int before = items.GetNum(ItemID::Gold);
    Ok({{"cmd", "open"}, {"dialog", "KeyChestDialog"}});
    platform::GameObject* dialog = GameRoot::TopDialog();
    ASSERT_NE(dialog, nullptr);
    const platform::Text* counter = dialog->FindDeep("TextCoin")->GetComponent<platform::Text>();
    // Counts only active pieces, each adding 1, so a piece that has landed and been switched off
    // no longer counts.
    auto flying = [dialog] {
        int n = 0;
        for (FlyItemCpt* piece : dialog->GetComponentsInChildren<FlyItemCpt>())
            n += piece->GetGameObject().ActiveInHierarchy();
        return n;
    };
    ASSERT_EQ(counter->GetText(), std::to_string(before));

    OpenChest(0);
    // The balance has the coins at once while both counters still show the old number, so leaving
    // early loses no coins.
    EXPECT_EQ(items.GetNum(ItemID::Gold), before + 100);
    EXPECT_EQ(counter->GetText(), std::to_string(before));
    EXPECT_EQ(State()["hud"]["coin"], before);
    EXPECT_EQ(flying(), KeyChestDialog::kFlyCoins);
    Ok({{"cmd", "wait"}, {"seconds", 0.65}});
    // 100 coins are split over five pieces of 20. After 0.65 seconds one has landed, which gives
    // before + 20.
    EXPECT_EQ(counter->GetText(), std::to_string(before + 20)) << "the first of five coins landed";
    // 1.25 seconds after the opening all five pieces have landed, and both counters agree with the
    // balance.
    Ok({{"cmd", "wait"}, {"seconds", 0.6}});
    EXPECT_EQ(flying(), 0);
    EXPECT_EQ(counter->GetText(), std::to_string(before + 100));
    EXPECT_EQ(State()["hud"]["coin"], before + 100);
}

// The first prize of a visit is never a skin the player owns, and a chest
// of kind 6 pays the visit's first prize.
TEST_F(KeyChestTest, OwnedSkinsAreNeverTheFirstPrize) {
    Ok({{"cmd", "level"}, {"n", 1}});
    // Skin 1 is owned from the start, so unlocking 2 to 9 leaves no skin that could be offered.
    for (int skin = 2; skin <= 9; ++skin)
        SkinManager::Instance().UnlockSkin(skin);
    // The chest logic is used without its dialog, so the test has to load the tables itself before
    // asking for candidates.
    KeyChest chest;
    chest.LoadConfigs();
    const auto candidates = chest.GetFirstPrizeWeighTable();
    ASSERT_FALSE(candidates.empty());
    int total = 0;
    for (const auto& c : candidates) {
        EXPECT_NE(c.Config.Type, 5) << "skin " << c.Info.ID << " is owned";
        total += c.Config.Weight;
    }
    // The stored total must be the sum of the rows that are left. If it still included the owned
    // skins, rolls could land beyond the last row.
    EXPECT_EQ(chest.mTotalWeightTKeyChestFirstPrize, total);
    // The draw is random, so it is repeated. The check of the candidates above is the exact one,
    // and this shows that the draw keeps to them.
    for (int i = 0; i < 50; ++i)
        EXPECT_NE(chest.CalculateRandomRewardKeyChestFirstPrize().Config.Type, 5);
}

TEST_F(KeyChestTest, AChestOfTheFirstPrizePaysTheVisitsFirstPrize) {
    Ok({{"cmd", "level"}, {"n", 1}});
    // Only the chest table is replaced. The first prize still comes from the game's own table and
    // is random, which is why the checks below branch on its kind.
    ChestTable(R"([{"ID":1,"Type":6,"Image":"FirstPrize","Rewards":"1001|0","Weight":1,"Effect":""}])");
    ItemManager::Instance().SetNum(ItemID::Key, 3);
    Ok({{"cmd", "open"}, {"dialog", "KeyChestDialog"}});
    // Both the prize and the item counts are copied before the chest opens, to have something to
    // compare with afterwards.
    const Json fp = State()["key_chest"]["first_prize"];
    const std::map<int, int> before = ItemManager::Instance().OwnedCounts();
    const Json chest = OpenChest(0)["key_chest"];
    EXPECT_EQ(chest["first_prize"]["won"], true);
    const int type = fp["type"], id = fp["id"], count = fp["count"];
    if (type == 5) {
        EXPECT_TRUE(SkinManager::Instance().GetSkinTheIsUnlocked(id));
        EXPECT_EQ(chest["chests"][0]["icon"], "Texture/CarIcon/iconCar" + std::to_string(id));
    } else if (id != int(ItemID::InfiniteGas)) {  // fuel time is not a count
        const int gain = ItemManager::Instance().GetNum(id) - before.at(id);
        // A key prize is lowered by the key spent on the chest: a count of 2 gains 1. Other items
        // gain the full count.
        EXPECT_EQ(gain, id == int(ItemID::Key) ? count - 1 : count);
    }
    EXPECT_EQ(chest["coins_won"], 0) << "first-prize coins are not chest coins";
}

// A skin prize unlocks the skin and offers it in the equip dialog above
// the chest; closing that offer goes back to the chest.
TEST_F(KeyChestTest, ASkinPrizeOpensTheEquipDialog) {
    Ok({{"cmd", "level"}, {"n", 1}});
    // Both tables have one row: chest 0 must hold the first prize, and the first prize must be
    // skin 5. The assertions on type and id confirm this before the chest is opened.
    ChestTable(R"([{"ID":1,"Type":6,"Image":"FirstPrize","Rewards":"1001|0","Weight":1,"Effect":""}])",
               R"([{"ID":1,"Type":5,"Image":"","Rewards":"5|1","Weight":1,"Effect":""}])");
    // With two keys one is left after the chest, so the visit is not over and closing the offer
    // must lead back to it.
    ItemManager::Instance().SetNum(ItemID::Key, 2);
    Ok({{"cmd", "open"}, {"dialog", "KeyChestDialog"}});
    Json chest = State()["key_chest"];
    ASSERT_EQ(chest["first_prize"]["type"], 5);
    EXPECT_EQ(chest["first_prize"]["id"], 5);
    chest = OpenChest(0)["key_chest"];
    EXPECT_TRUE(SkinManager::Instance().GetSkinTheIsUnlocked(5));
    EXPECT_EQ(chest["chests"][0]["icon"], "Texture/CarIcon/iconCar5");
    // The dialogs are listed from the bottom up, so this also checks that the offer lies above the
    // chest.
    EXPECT_EQ(State()["dialogs"], Json::array({"KeyChestDialog", "CarEquipDialog"}));
    Ok({{"cmd", "click"}, {"node", "BtnCancel"}});
    Ok({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(State()["dialogs"], Json::array({"KeyChestDialog"}));
    EXPECT_EQ(SkinManager::Instance().GetCurrentSkinId(), 1) << "offered, not equipped";
}

// The equip offer covers the chest: once the last key is spent, the
// chest's "+1 KEY" and "NO, THANKS" under it take no tap, and EQUIP wears
// the car.
TEST_F(KeyChestTest, TheEquipDialogTakesTheTapsMeantForTheChestBelowIt) {
    Ok({{"cmd", "level"}, {"n", 1}});
    ChestTable(R"([{"ID":1,"Type":6,"Image":"FirstPrize","Rewards":"1001|0","Weight":1,"Effect":""}])",
               R"([{"ID":1,"Type":5,"Image":"","Rewards":"5|1","Weight":1,"Effect":""}])");
    // One key only: opening a chest spends it, so the chest's two buttons appear beneath the
    // offer.
    ItemManager::Instance().SetNum(ItemID::Key, 1);
    Ok({{"cmd", "open"}, {"dialog", "KeyChestDialog"}});
    OpenChest(0);
    // Gives the chest time to bring up its buttons and the offer time to settle before the taps.
    Ok({{"cmd", "wait"}, {"seconds", 2.0}});
    ASSERT_EQ(State()["dialogs"], Json::array({"KeyChestDialog", "CarEquipDialog"}));

    auto& ui = *host->GetEngine().GetSystem<platform::UiSystem>();
    platform::GameObject* chest = ui.FindVisible("KeyChestDialog");
    ASSERT_NE(chest, nullptr);
    int tapped = 0;
    // The press and release go to the button's place on screen and not to the node, so the UI
    // itself decides which dialog takes the tap.
    for (const char* below : {"SafeArea/BtnAds", "SafeArea/BtnClose"}) {
        platform::GameObject* button = chest->Find(below);
        if (!button || !button->ActiveInHierarchy()) continue;
        ++tapped;
        const glm::vec2 at = platform::RectTransform::ScreenRectOf(*button).Center();
        Ok({{"cmd", "pointer"}, {"action", "press"}, {"x", at.x}, {"y", at.y}});
        Ok({{"cmd", "pointer"}, {"action", "release"}, {"x", at.x}, {"y", at.y}});
        Ok({{"cmd", "step"}, {"frames", 2}});
        EXPECT_EQ(State()["dialogs"], Json::array({"KeyChestDialog", "CarEquipDialog"}))
            << "a tap on the chest's " << below << " went through the equip dialog";
        // A video request would leave the dialog list unchanged, so it is checked separately.
        EXPECT_EQ(State()["ads"]["requests"], 0) << below;
    }
    // Hidden or missing buttons are skipped in the loop, so this makes sure that both were really
    // tapped.
    EXPECT_EQ(tapped, 2) << "the spent chest offers a video key and a way out";
    Ok({{"cmd", "click"}, {"node", "BtnEquip"}});
    Ok({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(SkinManager::Instance().GetCurrentSkinId(), 5);
    EXPECT_EQ(State()["dialogs"], Json::array({"KeyChestDialog"}));
}

}  // namespace

// r against the running weights 1, 2, 3: the first row for r = 0 and 1,
// the second for r = 2, the third never (r stays below 3).
TEST(KeyChestDraw, TheFirstRowWhoseRunningWeightReachesTheRollWins) {
    std::vector<RewardKeyChest> rows(3);
    for (int i = 0; i < 3; ++i) {
        rows[i].Config.ID = i + 1;
        rows[i].Config.Weight = 1;
    }
    // With three weights of 1 the total equals the last running weight, 3. It is computed before
    // the picks.
    EXPECT_EQ(KeyChest::Accumulate(rows), 3);
    // The last pair is a roll beyond the total: 99 is reached by no running weight, and the first
    // row is given instead.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {99, 1}};
    for (auto [r, id] : cases)
        EXPECT_EQ(KeyChest::Pick(rows, r).Config.ID, id) << "r = " << r;
    // An empty table gives a default row of type 0 instead of reading past the end.
    EXPECT_EQ(KeyChest::Pick(std::vector<RewardKeyChest>{}, 0).Config.Type, 0);
    rows[1].Config.Weight = -4;  // a bad weight weighs nothing
    // The weights 1, -4 and 1 add up as 1 + 0 + 1 = 2. Taken at face value they would give -2, a
    // total no roll could be drawn from.
    EXPECT_EQ(KeyChest::Accumulate(rows), 2);
}

}  // namespace carline::test
