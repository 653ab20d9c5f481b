/*
 * Drives the shop through automation commands and compares the reported state with the live shop
 * objects. Two plain tests cover the cool-down text and the parsing of prices; the others start a
 * game with the shop already open. They follow a purchase from the tap, through a video where
 * there is one, to the credited coins, the flying pictures and the rolling counter. The video
 * goods share one watched count and one cool-down stamp in the player's data, so tests set or
 * clear these before they tap. Time is moved in two ways: waits and steps let the scene run, while
 * the clock command jumps ahead for cool-downs and day limits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AutomationFixture.h"
#include "economy/items/OwnItemCpt.h"
#include "economy/items/PlayerHelper.h"
#include "economy/shop/ShopDialog.h"
#include "economy/shop/ShopItemCpt.h"
#include "economy/shop/ShopItemWatchVideo.h"
#include "economy/shop/ShopManager.h"
#include "flow/GameRoot.h"
#include "foundation/clock/DateTimeEx.h"
#include "foundation/save/StoragePlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "ui_toolkit/EffectManager.h"
#include "ui_toolkit/FlyItemCpt.h"
#include "ui_toolkit/ItemFlight.h"
#include "ui_toolkit/ToastCpt.h"

namespace carline::test {
namespace {

using platform::Json;

// The format changes with the size of the value. Below an hour it is minutes and seconds, from an
// hour hours are added, and from 86400 seconds on it is hours and minutes, with the seconds
// dropped: 90061 is 25 h 1 min 1 s and shows as 25:01. Negative values show as zero.
TEST(ShopTextTest, CoolDownTexts) {
    const std::vector<std::pair<long long, std::string>> timer{
        {-5, "00:00"},      {0, "00:00"},     {599, "09:59"},  {3600, "01:00:00"},
        {3661, "01:01:01"}, {86400, "24:00"}, {90061, "25:01"}};
    for (const auto& [seconds, shown] : timer)
        EXPECT_EQ(ShopItemWatchVideo::FormatSeconds(seconds), shown) << seconds;
}

// A price of 0 is valid, so -1 marks a text that is no coin price. Digits followed by a letter, a
// sign or a leading space make the whole text invalid, not just the odd part.
TEST(ShopTextTest, OnlyAWholeNumberIsACoinPrice) {
    auto price = [](std::string text) {
        TShop good;
        good.Price = std::move(text);
        return ShopManager::CoinPrice(good);
    };
    EXPECT_EQ(price("300"), 300);
    EXPECT_EQ(price("0"), 0);
    for (const char* bad : {"FREE", "", "12a", "-5", " 300"})
        EXPECT_EQ(price(bad), -1) << bad;
}

// The shop opened over the first level, with its rows slid in.
class ShopTest : public AutomationTest {
  protected:
    // The base set-up must come first, as the commands need its host. The passed level has to be
    // stored before the open command, and the wait lets the rows finish sliding in before a test
    // taps one.
    void SetUp() override {
        AutomationTest::SetUp();
        Ok({{"cmd", "start"}});
        // The shop opens once level 3 is passed.
        PlayerHelper::SetMaxPassLevel(3);
        Ok({{"cmd", "shop"}, {"action", "open"}});
        Ok({{"cmd", "wait"}, {"seconds", 1.5}});
    }
    // Takes a new snapshot at each call, so a value kept from an earlier call does not follow
    // later changes. Once the shop is gone the result is null.
    Json Shop() { return State()["shop"]; }
    // Returns a copy, so a row taken from a temporary shop snapshot stays valid. An unknown name
    // gives null, which then fails the comparisons made on its fields.
    static Json Row(const Json& shop, const std::string& name) {
        for (const Json& row : shop["rows"])
            if (row["name"] == name) return row;
        return nullptr;
    }
    void Coins(int n) { Ok({{"cmd", "set_item"}, {"item", "Gold"}, {"count", n}}); }
    // Sends only the tap. Whether the good was bought must be checked afterwards, and tests of
    // refused purchases use the same call.
    void Buy(const std::string& good) { Ok({{"cmd", "click"}, {"node", good + "/Root/BtnBuy"}}); }
    // Plays the coin video to its end (or skips it) and lets the game hear the close.
    void WatchVideo(bool toTheEnd) {
        // The finish has to come before the close: a close with no finish counts as a skipped
        // video and pays nothing. The wait of 2 seconds is longer than the coin flight, whose last
        // picture lands about 1.6 seconds after the close, so the counter is up to date when this
        // returns.
        Buy("FreeCoins");
        if (toTheEnd) Ok({{"cmd", "video"}, {"action", "finish"}});
        Ok({{"cmd", "video"}, {"action", "close"}});
        Ok({{"cmd", "wait"}, {"seconds", 2}});
    }
};

TEST_F(ShopTest, ListsTheFixedGoodsHighestSortFirstWithTheirTexts) {
    const Json shop = Shop();
    ASSERT_TRUE(shop["ready"]);
    std::vector<std::string> names;
    for (const Json& row : shop["rows"])
        names.push_back(row["name"]);
    std::vector<std::string> expected;
    // The expected order is taken from the manager, so this checks that the dialog shows the goods
    // as the manager lists them; the loop further down checks the sorting itself.
    for (const TShop& good : ShopManager::Instance().GetCurrentShopList())
        expected.push_back(good.Name);
    EXPECT_EQ(names, expected);
    // Compares neighbours, which is why it starts at 1. Goods with an equal Sort may stand in
    // either order.
    for (size_t i = 1; i < expected.size(); ++i)
        EXPECT_GE(ShopManager::Instance().configs[Row(shop, expected[i - 1])["id"].get<int>()].Sort,
                  ShopManager::Instance().configs[Row(shop, expected[i])["id"].get<int>()].Sort);

    EXPECT_EQ(Row(shop, "Gas1")["count"], "30 min");
    EXPECT_EQ(Row(shop, "Gas4")["count"], "2 h");
    EXPECT_EQ(Row(shop, "Tips5")["count"], "x5");
    EXPECT_EQ(Row(shop, "Tips5")["price"], "1200");
    const Json pack = Row(shop, "BoosterBundle");
    EXPECT_EQ(pack["kind"], "pack");
    EXPECT_EQ(pack["title"], "Booster Bundle");
    EXPECT_EQ(pack["items"].size(), 3u);
    const Json video = Row(shop, "FreeCoins");
    EXPECT_EQ(video["video"]["state"], "offer");
    EXPECT_EQ(video["price"], "0/5");
    EXPECT_EQ(video["count"], "x100");
}

TEST_F(ShopTest, ACoinGoodPaysOnceAndWithoutTheCoinsNothingIsSpent) {
    // Kept to show later that the hint count grew by exactly one.
    const int tips = State()["items"]["Tips"];
    // One coin short of the price of 300, then exactly the price: the first tap must change
    // nothing and the second must leave 0.
    Coins(299);
    Buy("Tips1");
    EXPECT_EQ(State()["coins"], 299);
    EXPECT_EQ(Shop()["purchases"], 0);
    Coins(300);
    Buy("Tips1");
    const Json state = State();
    EXPECT_EQ(state["coins"], 0);
    EXPECT_EQ(state["shop"]["purchases"], 1);
    EXPECT_EQ(state["shop"]["coins"], "0");
    // Handed over at once, or by the rewards dialog now on top.
    const bool dialog = state["dialogs"].dump().find("RewardsDialog") != std::string::npos;
    // While the rewards dialog is open the hint may not have been handed over yet, so the count is
    // checked only without it.
    if (!dialog) {
        EXPECT_EQ(state["items"]["Tips"], tips + 1);
    }
}

TEST_F(ShopTest, TheCoinVideoPaysOnlyWhenWatchedAndCoolsDownAfterTheLimit) {
    // The skipped video must not use up one of the five views. Five full videos after it still pay
    // 5 times 100, which gives the 500 checked below.
    const int coins = State()["coins"];
    WatchVideo(false);
    EXPECT_EQ(State()["coins"], coins) << "a skipped video pays nothing";
    for (int i = 0; i < 5; ++i)
        WatchVideo(true);
    // A copy of the row's video part, so it has to be read again after the clock moves.
    Json video = Row(Shop(), "FreeCoins")["video"];
    EXPECT_EQ(State()["coins"], coins + 500);
    EXPECT_EQ(video["state"], "timer");
    EXPECT_EQ(video["watched"], 0) << "the count starts again with the cool-down";
    EXPECT_FALSE(video["timer"].get<std::string>().empty());
    // A tap during the cool-down shows no video.
    Buy("FreeCoins");
    EXPECT_EQ(State()["sdk"]["playing"], nullptr);

    // Jumps the clock past the cool-down instead of waiting for it. The two frames after it give
    // the row a chance to refresh before it is read.
    Ok({{"cmd", "clock"}, {"advance", 601}});
    Ok({{"cmd", "step"}, {"frames", 2}});
    video = Row(Shop(), "FreeCoins")["video"];
    EXPECT_EQ(video["state"], "offer");
    EXPECT_EQ(Row(Shop(), "FreeCoins")["price"], "0/5");
}

// The shop's coin counter and the coin pictures that are on their way to it.
OwnItemCpt* ShopCounter(platform::Engine& engine) {
    // Takes the last counter in the first root that has any, and gives null when no root has one.
    for (const auto& root : engine.ActiveScene().Roots())
        if (auto counters = root->GetComponentsInChildren<OwnItemCpt>(); !counters.empty())
            return counters.back();
    return nullptr;
}

int CoinsFlying(platform::Engine& engine) {
    int n = 0;
    // Pictures that have landed can stay in the scene as inactive objects, so only active ones are
    // counted; the bool adds 0 or 1.
    for (const auto& root : engine.ActiveScene().Roots())
        for (FlyItemCpt* piece : root->GetComponentsInChildren<FlyItemCpt>())
            n += piece->GetGameObject().ActiveInHierarchy();
    return n;
}

TEST_F(ShopTest, WatchedCoinsFlyToTheCounterWhichCountsThemOnlyAsTheyLand) {
    platform::Engine& engine = host->GetEngine();
    const int coins = State()["coins"];
    OwnItemCpt* counter = ShopCounter(engine);
    ASSERT_NE(counter, nullptr);
    ASSERT_EQ(counter->ShownCount(), coins);

    // The steps of WatchVideo are sent one by one here, because its closing wait of 2 seconds
    // would skip the whole flight.
    Buy("FreeCoins");
    Ok({{"cmd", "video"}, {"action", "finish"}});
    Ok({{"cmd", "video"}, {"action", "close"}});
    // Three amounts are kept apart from here on: the stored coins, which already include the
    // reward, the amount still in flight, and what the counter shows.
    EXPECT_EQ(State()["coins"], coins + 100) << "the store is credited at once";
    EXPECT_EQ(CoinsFlying(engine), ShopItemCpt::kFlyCoins);
    EXPECT_EQ(ItemFlight::InFlight(int(ItemID::Gold)), 100);
    Ok({{"cmd", "wait"}, {"seconds", 0.5}});
    EXPECT_EQ(counter->ShownCount(), coins) << "nothing has landed yet";
    EXPECT_EQ(Shop()["coins"], std::to_string(coins));

    // The first coin lands after 1 s, the others 0.2 s apart.
    Ok({{"cmd", "wait"}, {"seconds", 0.65}});
    // 1.15 seconds have passed since the close, between the first landing at 1.0 and the second at
    // 1.2. One picture carries 25 of the 100 coins, so 75 are still in flight.
    EXPECT_EQ(CoinsFlying(engine), ShopItemCpt::kFlyCoins - 1);
    EXPECT_EQ(ItemFlight::InFlight(int(ItemID::Gold)), 75);
    // The target jumps when a picture lands, while the shown count needs some frames to roll up to
    // it, so the target is what can be checked here.
    EXPECT_EQ(counter->ShownTarget(), coins + 25) << "it rolls up to the landed share";
    EXPECT_EQ(Shop()["coins"], std::to_string(coins + 25));
    // This brings the time to 2.15 seconds. The fourth and last picture landed at about 1.6, which
    // leaves time for the roll to end.
    Ok({{"cmd", "wait"}, {"seconds", 1.f}});
    EXPECT_EQ(CoinsFlying(engine), 0);
    EXPECT_EQ(counter->ShownCount(), coins + 100);
    EXPECT_EQ(Shop()["coins"], std::to_string(coins + 100));

    // The next flight takes the same pictures again.
    const int loads = EffectManager::Instance().LoadCount();
    // A second full flight must not raise the load count, which shows that the pictures of the
    // first one were reused.
    WatchVideo(true);
    EXPECT_EQ(EffectManager::Instance().LoadCount(), loads);
    EXPECT_EQ(counter->ShownCount(), coins + 200);
}

TEST_F(ShopTest, ClosingTheShopMidFlightLeavesNoCoinsOwed) {
    const int coins = State()["coins"];
    Buy("FreeCoins");
    Ok({{"cmd", "video"}, {"action", "finish"}});
    Ok({{"cmd", "video"}, {"action", "close"}});
    // Makes sure that coins really are in flight when the shop is closed; without this the zero
    // below would prove nothing.
    ASSERT_EQ(ItemFlight::InFlight(int(ItemID::Gold)), 100);
    Ok({{"cmd", "back"}});
    Ok({{"cmd", "wait"}, {"seconds", 1.5}});
    EXPECT_EQ(Shop(), nullptr);
    EXPECT_EQ(ItemFlight::InFlight(int(ItemID::Gold)), 0) << "the pictures went with the shop";
    // The reward was stored when the video closed, so losing the pictures costs the player no
    // coins.
    EXPECT_EQ(State()["coins"], coins + 100);
}

TEST_F(ShopTest, VideosElsewhereUseUpTheCoinVideoUntilTheNextDay) {
    // The views are added straight to the player's data, with no video played in the shop, and the
    // row must still pick them up after one frame.
    StoragePlayer& player = PlayerHelper::Data();
    for (int i = 0; i < 5; ++i)
        player.AddWatchAdsBuyGoldCount();
    Ok({{"cmd", "step"}, {"frames", 1}});
    EXPECT_EQ(Row(Shop(), "FreeCoins")["video"]["state"], "claim");
    const int coins = State()["coins"];
    Buy("FreeCoins");
    // The tap on a used-up row must neither start a video nor pay.
    EXPECT_EQ(State()["sdk"]["playing"], nullptr);
    EXPECT_EQ(State()["coins"], coins);
}

// The free hint and the video bundle count as every watched video does and
// stop at the coin video's daily limit, saying why; the next day they offer again.
TEST_F(ShopTest, TheOtherVideoGoodsCountAndStopAtTheDailyLimit) {
    const int limit = ShopItemWatchVideo::Limit();
    // With a limit of 0 the loop below would not run and its checks would be skipped.
    ASSERT_GT(limit, 0);
    for (const char* good : {"VideoTips", "VideoBundle"}) {
        SCOPED_TRACE(good);
        // Made into a string so that the text is compared and not the two pointers.
        if (std::string(good) == "VideoBundle") {
            // The bundle is at the end of the list: the player scrolls down to it.
            Ok({{"cmd", "pointer"}, {"action", "press"}, {"x", 540}, {"y", 1500}});
            // Small moves of 50 pixels, 24 of them, make this a drag and carry the finger 1200
            // pixels up, from 1500 to 300.
            for (int y = 1450; y >= 300; y -= 50)
                Ok({{"cmd", "pointer"}, {"action", "move"}, {"x", 540}, {"y", y}});
            Ok({{"cmd", "pointer"}, {"action", "release"}, {"x", 540}, {"y", 300}});
            Ok({{"cmd", "wait"}, {"seconds", 1}});
        }
        // The count is shared by the video goods, so the second good would be refused from its
        // first tap if the count of the first were left in place.
        PlayerHelper::Data().ClearWatchAdsBuyGoldCount();
        const int purchases = Shop()["purchases"];
        for (int i = 1; i <= limit; ++i) {
            Buy(good);
            ASSERT_NE(State()["sdk"]["playing"], nullptr) << "video " << i;
            Ok({{"cmd", "video"}, {"action", "finish"}});
            Ok({{"cmd", "video"}, {"action", "close"}});
            Ok({{"cmd", "wait"}, {"seconds", 1}});
            // Read from the coin video's row although another good was watched, since that row
            // shows the shared count.
            EXPECT_EQ(Row(Shop(), "FreeCoins")["video"]["watched"], i);
            // The rewards dialog hands the good over and goes.
            Ok({{"cmd", "back"}});
            Ok({{"cmd", "wait"}, {"seconds", 1}});
            // The dialog must be gone before the next round, because the loop goes on to tap the
            // shop's row again.
            ASSERT_EQ(State()["dialogs"].dump().find("RewardsDialog"), std::string::npos);
        }
        EXPECT_EQ(Shop()["purchases"], purchases + limit);
        EXPECT_EQ(Row(Shop(), "FreeCoins")["video"]["state"], "claim");

        // Reset before the tap, so that the toast found below can be put down to this refusal.
        ToastCpt::ResetForTests();
        Buy(good);
        EXPECT_EQ(State()["sdk"]["playing"], nullptr) << "a video past the limit";
        platform::GameObject* toast = GameRoot::staticTopNode->FindChild(ToastCpt::kLayout);
        ASSERT_NE(toast, nullptr) << "a refused tap says why";
        EXPECT_EQ(toast->GetComponent<ToastCpt>()->Content(), ShopManager::kVideosUsedUp);
        EXPECT_EQ(Shop()["purchases"], purchases + limit);
    }

    // The coin video's cool-down holds them back too.
    PlayerHelper::Data().ClearWatchAdsBuyGoldCount();
    // The count was cleared just before, so the fresh stamp alone is the cause of the refusal, and
    // the text must be the one for the cool-down rather than the one for the daily limit.
    PlayerHelper::Data().SetWatchAdsObtainGoldStamp(DateTimeEx::NowTimeStamp());
    EXPECT_EQ(ShopManager::VideoRefusal(), ShopManager::kVideosSoon);
    Ok({{"cmd", "clock"}, {"advance", 601}});
    EXPECT_EQ(ShopManager::VideoRefusal(), "");
}

// The face of a row's buy button in the open shop.
platform::UiImage* ButtonFace(const std::string& good) {
    // Goes from the open dialog to its rows, the row's button and the button's Face child. A row
    // reference may have no object behind it, and a missing step moves the search on; null means
    // that no such face was found.
    for (ShopDialog* shop : GameRoot::staticTopNode->GetComponentsInChildren<ShopDialog>())
        for (const auto& ref : shop->Rows())
            if (ShopItemCpt* row = ref.Get(); row && row->Config().Name == good)
                if (platform::GameObject* button = row->PurchaseButton())
                    if (platform::GameObject* face = button->Find("Face"))
                        return face->GetComponent<platform::UiImage>();
    return nullptr;
}

// While the daily count or the cool-down holds the free hint and the video
// bundle back, their buttons show greyed and a tap says why; with the shop
// still open they come back live, in their own colours, once it lifts.
TEST_F(ShopTest, CappedVideoGoodsShowDisabledUntilTheCapLifts) {
    const std::vector<std::string> capped{"VideoTips", "VideoBundle"};
    // Checks both video goods and, as a control, a coin good that must stay live whatever holds
    // the videos back.
    auto expectLooks = [&](const char* look, const std::string& when) {
        const Json shop = Shop();
        for (const std::string& good : capped)
            EXPECT_EQ(Row(shop, good)["button_look"], look) << good << " " << when;
        EXPECT_EQ(Row(shop, "Tips1")["button_look"], "live") << "a coin good, " << when;
    };
    platform::UiImage* image = ButtonFace("VideoTips");
    ASSERT_NE(image, nullptr);
    // A copy taken while the button is live. The image pointer is used again after the caps, which
    // works only while the shop stays open with the same row.
    const platform::UiColor own = image->color;
    // Grey means equal red, green and blue. If the live colour were grey already, the checks for a
    // greyed button below would pass without any change.
    ASSERT_FALSE(own.r == own.g && own.g == own.b) << "the live button is coloured";
    expectLooks("live", "at first");

    // The table pairs a way to set a cap with the command that lifts it and the toast expected
    // meanwhile. The hold is a function because it must run on its turn: a time stamp taken while
    // the table is built could be too old after the clock has been moved.
    const struct {
        const char* cap;
        std::function<void()> hold;
        Json lift;
        const char* toast;
    } cases[] = {
        {"cool-down",
         [] { PlayerHelper::Data().SetWatchAdsObtainGoldStamp(DateTimeEx::NowTimeStamp()); },
         {{"cmd", "clock"}, {"advance", 601}},
         ShopManager::kVideosSoon},
        {"daily count",
         [] {
             // Fills the count up to the limit. By now the first case has moved the clock 601
             // seconds on, so its cool-down no longer decides which toast appears; a jump of 86400
             // seconds, one day, lifts this cap.
             for (int i = 0; i < ShopItemWatchVideo::Limit(); ++i)
                 PlayerHelper::Data().AddWatchAdsBuyGoldCount();
         },
         {{"cmd", "clock"}, {"advance", 86400}},
         ShopManager::kVideosUsedUp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cap);
        c.hold();
        Step1();
        expectLooks("disabled", "under the cap");
        EXPECT_EQ(image->color.r, image->color.g);
        EXPECT_EQ(image->color.g, image->color.b);

        ToastCpt::ResetForTests();
        Buy("VideoTips");
        EXPECT_EQ(State()["sdk"]["playing"], nullptr);
        platform::GameObject* toast = GameRoot::staticTopNode->FindChild(ToastCpt::kLayout);
        ASSERT_NE(toast, nullptr) << "a tap on the greyed button says why";
        EXPECT_EQ(toast->GetComponent<ToastCpt>()->Content(), c.toast);

        Ok(c.lift);
        // The shop is not reopened here: the rows have to notice the lifted cap by themselves
        // within two frames.
        Ok({{"cmd", "step"}, {"frames", 2}});
        expectLooks("live", "after the cap lifted");
        EXPECT_EQ(image->color, own);
        Ok({{"cmd", "wait"}, {"seconds", 4}});  // the toast goes
    }
}

TEST_F(ShopTest, CloseAndTheBackKeySlideTheShopAwayAndRemoveIt) {
    Ok({{"cmd", "click"}, {"node", "ShopDialog/SafeArea/Top/BtnClose"}});
    // Right after the tap the shop is still reported, marked as closing; it turns null only when
    // the slide has ended.
    EXPECT_TRUE(Shop()["closing"]);
    Ok({{"cmd", "wait"}, {"seconds", 1}});
    EXPECT_EQ(Shop(), nullptr);

    // Opened again so that the back key gets the same checks, with the same wait as in the set-up
    // for the rows to slide in.
    Ok({{"cmd", "shop"}, {"action", "open"}});
    Ok({{"cmd", "wait"}, {"seconds", 1.5}});
    Ok({{"cmd", "back"}});
    EXPECT_TRUE(Shop()["closing"]);
    Ok({{"cmd", "wait"}, {"seconds", 1}});
    EXPECT_EQ(Shop(), nullptr);
    EXPECT_FALSE(State()["pause"]) << "the back key closed the shop, not paused the level";
}

// A row scrolled out of the list's view cannot be tapped, so `click`
// refuses it and says why; dragging the list up brings it in, and then it
// buys.
TEST_F(ShopTest, ARowOutOfTheListsViewIsNotClickedUntilScrolledIn) {
    auto& ui = *host->GetEngine().GetSystem<platform::UiSystem>();
    std::string hidden;
    const Json shop = Shop();
    for (const Json& row : shop["rows"]) {
        const std::string button = row["name"].get<std::string>() + "/Root/BtnBuy";
        platform::UiRect shown;
        // Looks for a button that is active but lies outside the view. With several such rows the
        // last one wins, so the test takes the row furthest along in the list.
        if (ui.FindVisible(button) && !ui.FindOnScreen(button, shown)) hidden = row["name"];
    }
    ASSERT_FALSE(hidden.empty()) << "every row fits the view: nothing to scroll";
    // Sent with Send, as a refusal is the expected answer here and its error text is needed.
    const Json refused = Send({{"cmd", "click"}, {"node", hidden + "/Root/BtnBuy"}});
    EXPECT_FALSE(refused["ok"]) << refused;
    EXPECT_NE(refused.value("error", "").find("off screen or masked out"), std::string::npos) << refused;
    EXPECT_EQ(Shop()["purchases"], 0);

    // A finger drags the list up from its middle until the row shows.
    const platform::UiRect list = platform::RectTransform::ScreenRectOf(*ui.FindVisible("Viewport"));
    platform::UiRect shown;
    // The view is checked before each drag, so dragging stops as soon as the button shows, and six
    // drags are the most that are tried.
    for (int drag = 0; drag < 6 && !ui.FindOnScreen(hidden + "/Root/BtnBuy", shown); ++drag) {
        // The finger goes down below the centre by 0.3 of the list's height and rises in ten moves
        // of 0.06, ending 0.3 above it. In a list 1000 pixels high that is 600 pixels, from 300
        // below to 300 above, so it stays inside the view.
        const glm::vec2 from = list.Center() + glm::vec2(0.f, list.size.y * 0.3f);
        Ok({{"cmd", "pointer"}, {"action", "press"}, {"x", from.x}, {"y", from.y}});
        for (int i = 1; i <= 10; ++i)
            Ok({{"cmd", "pointer"},
                {"action", "move"},
                {"x", from.x},
                {"y", from.y - list.size.y * 0.06f * float(i)}});
        Ok({{"cmd", "pointer"}, {"action", "release"}, {"x", from.x}, {"y", from.y - list.size.y * 0.6f}});
        Ok({{"cmd", "wait"}, {"seconds", 1.0}});
    }
    // The loop may also end by running out of drags, so the button is looked up once more before
    // the click.
    ASSERT_TRUE(ui.FindOnScreen(hidden + "/Root/BtnBuy", shown)) << hidden << " never scrolled into view";
    Ok({{"cmd", "click"}, {"node", hidden + "/Root/BtnBuy"}});
}

}  // namespace
}  // namespace carline::test
