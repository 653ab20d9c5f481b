#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../devtools/automation/AutomationFixture.h"
#include "economy/energy/EnergyHelper.h"
#include "economy/home/HomePage.h"
#include "economy/items/PlayerHelper.h"
#include "economy/shop/ShopManager.h"
#include "flow/AppLifecycle.h"
#include "flow/GameFlowManager.h"
#include "flow/GameRoot.h"
#include "flow/LevelRunner.h"
#include "flow/LoadingPage.h"
#include "foundation/clock/DateTimeEx.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameServices.h"
#include "foundation/core/ScreenLayers.h"
#include "foundation/data/ConfigManager.h"
#include "foundation/save/PrefKeys.h"
#include "foundation/save/StorageEnergy.h"
#include "foundation/save/StorageManager.h"
#include "foundation/save/StoragePlayer.h"
#include "gameplay/level/InputManager.h"
#include "gameplay/level/RecordManager.h"
#include "gameplay/level/ScreenshotManager.h"
#include "gameplay/support/GameGlobal.h"
#include "level_ui/UIHud.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "ui_toolkit/ToastCpt.h"
#include "ui_toolkit/UITransition.h"

namespace carline::test {

namespace {

std::vector<std::string> Names(const platform::Json& list) {
    std::vector<std::string> names;
    for (const auto& n : list)
        names.push_back(n.get<std::string>());
    return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// The player's launch, driven as the automation's "start" does it.
class StartupFlowTest : public AutomationTest {
  protected:
    platform::Engine& Engine() { return host->GetEngine(); }

    // A player who won `level`: the record says so and the first run is over.
    void MarkWon(int level) {
        StoragePlayer& player = StorageManager::Instance().LoadData<StoragePlayer>();
        player.FirstEnterGame = false;
        player.SetMaxPassLevel(level);
        GameServices::Prefs().SetInt(PrefKeys::kLevelRecord, level);
        // A new process reads the record afresh.
        StorageManager::ResetInstance();
    }

    void Frames(int n) { server->Frames(n); }
};

TEST_F(StartupFlowTest, FreshInstallFillsTheBarThenOpensLevelOne) {
    InstallLevelScene(Engine());
    Engine().Scenes().LoadScene(GameRoot::Scene_Home);
    Frames(2);
    // Every initialiser ran in the first frame; the bar is on its way.
    ASSERT_EQ(GameRoot::OpenNodes(false), std::vector<std::string>{"Loading"});
    auto* page = GameRoot::staticBottomNode->FindChild("Loading")->GetComponent<LoadingPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->currentLoadIndex, 12);
    // The shop step picked out the goods its dialog lists.
    ASSERT_FALSE(ShopManager::Instance().fixedShopList.empty());
    for (const TShop& good : ShopManager::Instance().fixedShopList)
        EXPECT_TRUE(good.IsType(TShopType::Fixed)) << good.ID;
    ASSERT_NE(page->Bar(), nullptr);
    const float early = page->Bar()->fillAmount;
    Frames(15);
    const float later = page->Bar()->fillAmount;
    EXPECT_LT(early, later);
    EXPECT_LT(later, 1.f);

    // The bar fills in half a second, then level 1 starts behind the mask.
    Frames(20);
    // The page stays under the mask until the level scene replaces it.
    EXPECT_TRUE(Has(GameRoot::OpenNodes(true), "UITransition"));
    EXPECT_NE(GameRoot::TransitionMask(), nullptr);
    EXPECT_FALSE(PlayerHelper::Data().FirstEnterGame);
    Frames(60);
    platform::Json state = State();
    EXPECT_EQ(state["scene"], "Game");
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(Names(state["screens"]), std::vector<std::string>{"Game"});
    EXPECT_NE(UIHud::Instance(), nullptr);
    // The first-run flag was cleared in memory only.
    const std::string stored = GameServices::Prefs().GetString("Project.Storage.StoragePlayer");
    EXPECT_EQ(stored.find("\"FirstEnterGame\":false"), std::string::npos) << stored;
}

// A script draws straight after the launch, without waiting for the entry.
TEST_F(StartupFlowTest, StartReturnsOnceTheFirstLevelTakesInput) {
    const platform::Json reply = Ok({{"cmd", "start"}});
    EXPECT_EQ(reply["scene"], "Game");
    EXPECT_TRUE(InputManager::Instance().IsActive());
    const platform::Json drawn =
        Ok({{"cmd", "draw"}, {"color", "red"}, {"points", platform::Json::parse("[[0,13]]")}});
    ASSERT_TRUE(drawn.contains("points")) << drawn.dump();
    EXPECT_GT(drawn["points"].get<int>(), 1) << drawn.dump();
}

TEST_F(StartupFlowTest, ReturningPlayerGetsTheHomeScreenWithTheNextLevel) {
    MarkWon(1);
    platform::Json reply = Ok({{"cmd", "start"}});
    EXPECT_EQ(reply["scene"], "Home");
    EXPECT_EQ(Names(reply["screens"]), std::vector<std::string>{"Home"});
    auto* home = GameRoot::staticBottomNode->FindChild("Home")->GetComponent<HomePage>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->LevelText(), "Level 2");

    // Start goes to level 2 through the mask; the level scene's own root
    // only opens the level screen and leaves.
    GameRoot* running = GameRoot::Instance();
    home->OnClickStartGame();
    Frames(70);
    platform::Json state = State();
    EXPECT_EQ(state["scene"], "Game");
    EXPECT_EQ(state["level"], 2);
    EXPECT_EQ(Names(state["screens"]), std::vector<std::string>{"Game"});
    EXPECT_EQ(GameRoot::Instance(), running);
    EXPECT_EQ(Engine().ActiveScene().Find("GameRoot"), nullptr);

    // Home again: the second-root rule reopens the home screen, no loading page.
    GameFlowManager::ReturnHome();
    bool sawLoading = false;
    for (int i = 0; i < 70; ++i) {
        Frames(1);
        sawLoading = sawLoading || Has(GameRoot::OpenNodes(false), "Loading");
    }
    EXPECT_FALSE(sawLoading);
    state = State();
    EXPECT_EQ(state["scene"], "Home");
    EXPECT_EQ(Names(state["screens"]), std::vector<std::string>{"Home"});
    EXPECT_EQ(GameRoot::Instance(), running);
}

TEST_F(StartupFlowTest, StartRefusesASecondRun) {
    MarkWon(3);
    Ok({{"cmd", "start"}});
    platform::Json again = Send({{"cmd", "start"}});
    EXPECT_FALSE(again.value("ok", true));
}

TEST_F(StartupFlowTest, MaskRunsItsActionWhenOpaqueAndHidesAfterItsDelay) {
    MarkWon(1);
    Ok({{"cmd", "start"}});
    std::vector<int> calls;
    GameRoot::ShowMask([&] { calls.push_back(int(Engine().Time().frameCount)); }, 0.5f);
    UITransition* mask = GameRoot::TransitionMask();
    ASSERT_NE(mask, nullptr);
    const uint64_t shown = Engine().Time().frameCount;
    // frame offset from the show -> action run yet, mask up
    struct Case {
        int frames;
        bool called;
        bool active;
    };
    const Case cases[] = {
        {18, false, true},  // 0.30 s: still fading in
        {24, true, true},   // 0.40 s: opaque, the action ran once
        {45, true, true},   // 0.75 s: fading out since 0.5 s
        {60, true, false},  // 1.00 s: gone
    };
    for (const Case& c : cases) {
        while (Engine().Time().frameCount < shown + uint64_t(c.frames))
            Frames(1);
        EXPECT_EQ(!calls.empty(), c.called) << c.frames;
        EXPECT_EQ(mask->GetGameObject().ActiveSelf(), c.active) << c.frames;
    }
    EXPECT_EQ(calls.size(), 1u);

    // A second show keeps the delay it was given.
    GameRoot::ShowMask({}, 2.f);
    Frames(90);
    EXPECT_TRUE(mask->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(mask->Background()->Alpha(), 1.f);
    Frames(60);
    EXPECT_FALSE(mask->GetGameObject().ActiveSelf());
}

// Short of energy the dialog opens; closing it leaves the player at home with
// nothing started, whatever the count; a purchase or a watched video that
// makes energy enough closes it and starts the level once the player has
// taken the reward.
TEST_F(StartupFlowTest, EnergyDialogClosesToWhereThePlayerWasAndBuyingStarts) {
    MarkWon(12);  // past the level from which a start costs energy
    Ok({{"cmd", "start"}});
    StorageEnergy& energy = StorageManager::Instance().LoadData<StorageEnergy>();
    energy.SetOwnEnergyCount(0);
    auto dialogOpen = [&] { return Has(GameRoot::OpenNodes(true), "EnergyDialog"); };

    // At 0, and again with a point gained meanwhile: the close only closes.
    for (int count : {0, 1}) {
        SCOPED_TRACE(count);
        energy.SetOwnEnergyCount(0);
        GameFlowManager::LevelStart();
        Frames(40);
        ASSERT_TRUE(dialogOpen());
        EXPECT_EQ(Engine().Scenes().ActiveName(), "Home");
        energy.SetOwnEnergyCount(count);
        Ok({{"cmd", "click"}, {"node", "BtnClose"}});
        Frames(70);
        EXPECT_FALSE(dialogOpen());
        EXPECT_EQ(Engine().Scenes().ActiveName(), "Home");
        EXPECT_EQ(energy.EnergyCount, count);
    }

    // The video offer: watched to the end, its point starts the level at once.
    energy.SetOwnEnergyCount(0);
    Ok({{"cmd", "video"}, {"action", "load"}});
    GameFlowManager::LevelStart();
    Frames(40);
    ASSERT_TRUE(dialogOpen());
    Ok({{"cmd", "click"}, {"node", "BtnAds"}});
    Ok({{"cmd", "video"}, {"action", "finish"}});
    Ok({{"cmd", "video"}, {"action", "close"}});
    // The rewards dialog shows the point; taking it closes both and starts the level.
    Frames(40);
    EXPECT_TRUE(Has(GameRoot::OpenNodes(true), "RewardsDialog"));
    Ok({{"cmd", "click"}, {"node", "BtnClaimWithoutAds"}});
    EXPECT_FALSE(dialogOpen());
    Frames(70);
    EXPECT_EQ(Engine().Scenes().ActiveName(), "Game");
    EXPECT_EQ(State()["level"], 13);
    EXPECT_EQ(energy.EnergyCount, 0);  // the watched point paid the start
}

// The first levels cost no energy, so their wins give none back: the count
// stays at its limit instead of climbing with every win.
// During the video's cool-down its button shows the time left; a tap says
// so instead of doing nothing.
TEST_F(StartupFlowTest, TheEnergyVideoDuringItsCoolDownExplainsItself) {
    MarkWon(12);
    Ok({{"cmd", "start"}});
    StorageManager::Instance().LoadData<StoragePlayer>().SetWatchAdsObtainEnergyStamp(
        DateTimeEx::NowTimeStamp());
    StorageManager::Instance().LoadData<StorageEnergy>().SetOwnEnergyCount(0);
    Ok({{"cmd", "video"}, {"action", "load"}});
    GameFlowManager::LevelStart();
    Frames(40);
    ASSERT_TRUE(Has(GameRoot::OpenNodes(true), "EnergyDialog"));
    ASSERT_FALSE(Has(GameRoot::OpenNodes(true), "Toast"));
    Ok({{"cmd", "click"}, {"node", "BtnAds"}});
    Frames(2);
    EXPECT_TRUE(Has(GameRoot::OpenNodes(true), "Toast"));
    EXPECT_FALSE(Has(GameRoot::OpenNodes(true), "RewardsDialog"));
    EXPECT_EQ(StorageManager::Instance().LoadData<StorageEnergy>().EnergyCount, 0);
}

TEST_F(StartupFlowTest, FreeLevelsWinNoEnergy) {
    Ok({{"cmd", "start"}});
    ASSERT_EQ(State()["level"], 1);
    const int limit = State()["energy"]["limit"];
    ASSERT_EQ(State()["energy"]["count"], limit);
    Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{0, 13}}}});
    Ok({{"cmd", "wait"}, {"seconds", 2}});
    const platform::Json state = State();
    ASSERT_EQ(state["victories"], 1);
    EXPECT_EQ(state["energy"]["count"], limit);
}

TEST_F(StartupFlowTest, AgainAfterWinningReplaysTheSameLevel) {
    MarkWon(6);
    Ok({{"cmd", "start"}});
    GameFlowManager::LevelStart();
    Frames(70);
    ASSERT_EQ(State()["level"], 7);
    // The level recorded itself as passed before reporting the win.
    PlayerHelper::SetMaxPassLevel(7);
    GameFlowManager::LevelVictory(10, 0, 3, "12.5m", 3, ETRecordBreaking::e_trb_null);
    EXPECT_EQ(GameFlowManager::EnterLevel(), 8);
    ASSERT_TRUE(GameFlowManager::LastVictoryActions().againAction);
    GameFlowManager::LastVictoryActions().againAction();
    EXPECT_EQ(PlayerHelper::GetMaxPassLevel(), 6);
    EXPECT_EQ(GameFlowManager::EnterLevel(), 7);
    Frames(70);
    EXPECT_EQ(State()["level"], 7);
}

TEST_F(StartupFlowTest, AMissingRequiredTableStopsStartUpWithAnErrorScreen) {
    for (const std::string table : {"Item", "Constant"}) {
        SCOPED_TRACE(table);
        TearDown();
        SetUp();
        std::vector<std::string> errors;
        Engine().GetLog().SetSink([&](platform::LogLevel level, std::string_view m) {
            if (level == platform::LogLevel::Error) errors.emplace_back(m);
        });
        const std::string broken = "Json/" + table;
        ConfigManager::Instance().SetTextSource(
            [broken](const std::string& path) -> std::optional<std::string> {
                if (path == broken) return std::string("[{\"ID\": ");
                if (auto text = GameContext::Engine().GetResources().LoadText(path)) return *text;
                return std::nullopt;
            });
        platform::Json reply = Send({{"cmd", "start"}});
        EXPECT_FALSE(reply.value("ok", true));
        EXPECT_NE(reply.value("error", std::string()).find(table), std::string::npos) << reply;
        EXPECT_TRUE(Has(GameRoot::OpenNodes(true), LoadingPage::kErrorLayout));
        // The loading page stays: the game did not go on.
        EXPECT_TRUE(Has(GameRoot::OpenNodes(false), "Loading"));
        bool named = false;
        for (const std::string& e : errors)
            named = named ||
                    (e.find("start-up: stopped") != std::string::npos && e.find(table) != std::string::npos);
        EXPECT_TRUE(named);
    }
}

TEST_F(StartupFlowTest, BackgroundPausesTheLevelAndSavesTheRecords) {
    Ok({{"cmd", "start"}});
    ASSERT_EQ(State()["level"], 1);
    Frames(40);
    EXPECT_FALSE(GameGlobal::GamePause);
    Engine().onWillEnterBackground.Emit();
    EXPECT_TRUE(GameGlobal::GamePause);
    const std::string stored = GameServices::Prefs().GetString("Project.Storage.StoragePlayer");
    EXPECT_NE(stored.find("\"FirstEnterGame\":false"), std::string::npos) << stored;
    // The records in use are written, the two chests' among them (their helpers load them at start-up).
    for (const char* used : {"Project.Storage.StorageLevelChest", "Project.Storage.StorageStarChest"})
        EXPECT_TRUE(GameServices::Prefs().HasKey(used)) << used;
    // Back in front the level waits under the pause dialog until the player
    // goes on; losing the focus again opens no second dialog.
    Frames(1);
    EXPECT_EQ(State()["dialogs"], platform::Json::array({"PauseDialog"}));
    Engine().onFocusChanged.Emit(true);
    EXPECT_TRUE(GameGlobal::GamePause);
    Engine().onFocusChanged.Emit(false);
    Engine().onDidEnterForeground.Emit();
    Frames(1);
    EXPECT_EQ(State()["dialogs"], platform::Json::array({"PauseDialog"}));
    Ok({{"cmd", "click"}, {"node", "Panel/BtnClose"}});
    Frames(1);
    EXPECT_FALSE(GameGlobal::GamePause);
    EXPECT_EQ(State()["dialogs"], platform::Json::array());
}

TEST_F(StartupFlowTest, LosingTheFocusAfterAWinOpensNoPauseDialog) {
    Ok({{"cmd", "start"}});
    ASSERT_EQ(State()["level"], 1);
    Ok({{"cmd", "draw"}, {"color", "red"}, {"points", {{0, 13}}}});
    Ok({{"cmd", "wait"}, {"seconds", 2}});
    ASSERT_EQ(State()["victories"], 1);
    const platform::Json dialogs = State()["dialogs"];
    Engine().onFocusChanged.Emit(false);
    Engine().onWillEnterBackground.Emit();
    Frames(1);
    EXPECT_EQ(State()["dialogs"], dialogs);
    Engine().onFocusChanged.Emit(true);
    Engine().onDidEnterForeground.Emit();
    Frames(1);
    EXPECT_EQ(State()["dialogs"], dialogs);
}

// The system's messages as the input system receives them from another
// thread: raised on the main thread at the next frame.
TEST_F(StartupFlowTest, SystemMessagesPauseSaveAndFreeMemory) {
    Ok({{"cmd", "start"}});
    ASSERT_EQ(State()["level"], 1);
    Frames(40);
    auto AppEvent = [&](const char* event) { return Ok({{"cmd", "app_event"}, {"event", event}}); };

    platform::Json reply = AppEvent("background");
    EXPECT_TRUE(reply["background"]);
    EXPECT_TRUE(reply["paused"]);
    EXPECT_EQ(reply["sound_suspended"], Engine().GetService<platform::AudioSystem>() != nullptr) << reply;
    EXPECT_EQ(reply["saves"], 1);
    // The loop idles off screen: frames run, none is drawn.
    Frames(3);
    EXPECT_TRUE(GameGlobal::GamePause);

    reply = AppEvent("foreground");
    EXPECT_FALSE(reply["background"]);
    EXPECT_FALSE(reply["sound_suspended"]);
    EXPECT_TRUE(reply["paused"]) << "the level waits under its pause dialog";
    EXPECT_EQ(State()["dialogs"], platform::Json::array({"PauseDialog"}));

    // Ended by the system: a record changed since is written too.
    StorageManager::Instance().LoadData<StoragePlayer>().SetMaxPassLevel(7);
    GameServices::Prefs().SetString("Project.Storage.StoragePlayer", "");
    reply = AppEvent("terminating");
    EXPECT_EQ(reply["saves"], 2);
    const std::string stored = GameServices::Prefs().GetString("Project.Storage.StoragePlayer");
    EXPECT_NE(stored.find("\"MaxPassLevel\":7"), std::string::npos) << stored;

    // Low memory empties the map-picture cache; a picture is made again when asked for.
    ScreenshotManager::Instance().CacheSp(3, std::make_shared<platform::Image>());
    ASSERT_EQ(ScreenshotManager::Instance().CacheSize(), 1u);
    reply = AppEvent("low_memory");
    EXPECT_EQ(reply["map_pictures"], 0);
    EXPECT_EQ(reply["saves"], 2);

    EXPECT_FALSE(Send({{"cmd", "app_event"}, {"event", "sleep"}}).value("ok", true));
    // Closing the window writes the records before the loop ends.
    Engine().onQuitRequested.Emit();
    EXPECT_EQ(Ok({{"cmd", "app_event"}, {"event", "low_memory"}})["saves"], 3);
}

TEST_F(StartupFlowTest, BackKeyClosesTheTopDialog) {
    MarkWon(2);
    Ok({{"cmd", "start"}});
    platform::GameObject* dialog = ScreenLayers::AddTopNode("StartupError");
    ASSERT_NE(dialog, nullptr);
    // The error screen cannot be dismissed; an ordinary dialog can.
    auto* input = Engine().GetSystem<platform::Input>();
    ASSERT_NE(input, nullptr);
    input->onBack.Emit();
    Frames(1);
    EXPECT_TRUE(Has(GameRoot::OpenNodes(true), "StartupError"));
    platform::Engine::Destroy(*dialog);
    Frames(1);
    ASSERT_NE(ScreenLayers::AddTopNode("GasDialog"), nullptr);
    Frames(1);
    input->onBack.Emit();
    Frames(1);
    EXPECT_EQ(GameRoot::TopDialog(), nullptr);
}

TEST_F(StartupFlowTest, ToastsCloserThanTwoSecondsAreDropped) {
    MarkWon(2);
    Ok({{"cmd", "start"}});
    struct Case {
        double gap;
        bool shown;
    };
    for (const Case c : {Case{0.0, true}, Case{1.0, false}, Case{2.5, true}}) {
        Frames(int(c.gap * 60));
        ToastCpt* toast = ToastCpt::Show("Level {0} unlocked", {"3"});
        EXPECT_EQ(toast != nullptr, c.shown) << c.gap;
        if (toast) {
            EXPECT_EQ(toast->Content(), "Level 3 unlocked");
        }
    }
    // A toast removes itself after floating away.
    Frames(180);
    EXPECT_FALSE(Has(GameRoot::OpenNodes(true), "Toast"));
}

// The quickest second toast opens while the first is still floating: by
// then the first has risen clear of the second, so both stay readable.
TEST_F(StartupFlowTest, TwoToastsOnScreenDoNotOverlap) {
    MarkWon(2);
    Ok({{"cmd", "start"}});
    ToastCpt* first = ToastCpt::Show("Ads Loading.");
    ASSERT_NE(first, nullptr);
    Frames(int(ToastCpt::kMinInterval * 60) + 1);
    ToastCpt* second = ToastCpt::Show("Ads Loading.");
    ASSERT_NE(second, nullptr);
    Frames(1);
    auto bubble = [](ToastCpt* toast) {
        return platform::RectTransform::ScreenRectOf(*toast->GetGameObject().Find("Bubble"));
    };
    const platform::UiRect a = bubble(first), b = bubble(second);
    EXPECT_LT(a.Max().y, b.min.y) << "the older toast is above the new one";
}

}  // namespace carline::test
