/*
 * Drives the running game through automation commands and checks the pause dialog, its level
 * browser and the home screen's settings against the JSON state read back. A test enters a level
 * or starts the game, opens a dialog by a button, the back key or a command, and steps frames
 * where movement, scene changes or toasts need time. State() results kept in a variable are
 * snapshots and have to be read again after a step, while Browser() and Cell() reach live objects
 * and need the pause dialog on top. Saved records are written before the dialog that shows them is
 * opened.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../devtools/automation/AutomationFixture.h"
#include "flow/GameRoot.h"
#include "foundation/core/GameServices.h"
#include "foundation/save/PrefKeys.h"
#include "foundation/save/StorageManager.h"
#include "foundation/save/StoragePlayer.h"
#include "gameplay/support/GameGlobal.h"
#include "level_ui/Item.h"
#include "level_ui/PauseDialog.h"
#include "level_ui/ScrollViewCircle.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/WebBrowser.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "services/AudioPlayManager.h"
#include "services/WebPageSettings.h"
#include "ui_toolkit/ToastCpt.h"

namespace carline::test {
namespace {

using platform::Json;

class PauseDialogTest : public AutomationTest {
  protected:
    void Frames(int n) { Ok({{"cmd", "step"}, {"frames", n}}); }
    void Click(const std::string& node) { Ok({{"cmd", "click"}, {"node", node}}); }
    Json Pause() { return State()["settings"]["pause_dialog"]; }
    // Raises the input system's back signal directly, with no key event, then steps one frame so
    // that the state read next already includes the answer.
    void Back() {
        host->GetEngine().GetSystem<platform::Input>()->onBack.Emit();
        Frames(1);
    }
    // Records as after winning levels 1..won: grade 1 + n % 3, a length and
    // a background picture each.
    void Won(int won) {
        // The modulo keeps grades within 1 to 3 and pictures within 1 to 6. Level 5 gets grade 1 +
        // 5 % 3 = 3 and level 12 gets 1 + 12 % 3 = 1, which the browser test relies on for its
        // star counts.
        auto& prefs = GameServices::Prefs();
        prefs.SetInt(PrefKeys::kLevelRecord, won);
        for (int n = 1; n <= won; ++n) {
            prefs.SetInt(PrefKeys::PerLevel(PrefKeys::kLevelRecordGrade, n), 1 + n % 3);
            prefs.SetFloat(PrefKeys::PerLevel(PrefKeys::kLevelRecordGas, n), 20.f + float(n) + 0.37f);
            prefs.SetInt(PrefKeys::PerLevel(PrefKeys::kLevelRecordPicture, n), 1 + n % 6);
        }
    }
    // Call it only while the pause dialog is the top dialog. The checks are EXPECT_ because the
    // ASSERT_ macros need a function that returns void.
    ScrollViewCircle& Browser() {
        platform::GameObject* dialog = GameRoot::TopDialog();
        EXPECT_NE(dialog, nullptr);
        auto* pause = dialog ? dialog->GetComponent<PauseDialog>() : nullptr;
        EXPECT_NE(pause, nullptr);
        return *pause->Browser();
    }
    // Searches only the items in view, so a level that is scrolled away gives null. Scroll to its
    // row first, and look the cell up again after scrolling.
    Item* Cell(int level) {
        for (Item* item : Browser().VisibleItems())
            if (item->Data().level == level) return item;
        return nullptr;
    }
    // Whether two cars stand on the same spot of the road (a resting car's
    // height and a hair of its place settle on its suspension).
    static bool SameSpot(const Json& a, const Json& b) {
        // Compares x and z only and skips index 1, the height. The limit is on the squared
        // distance, so 1e-4 means the cars are less than 0.01 apart.
        const float dx = a["position"][0].get<float>() - b["position"][0].get<float>();
        const float dz = a["position"][2].get<float>() - b["position"][2].get<float>();
        return dx * dx + dz * dz < 1e-4f;
    }
    // The JSON counterpart of Cell(): it reads a snapshot taken earlier. The nullptr turns into a
    // JSON null, so callers test for a missing cell with is_null().
    static Json CellOf(const Json& pause, int level) {
        for (const Json& cell : pause["browser"]["cells"])
            if (cell["level"] == level) return cell;
        return nullptr;
    }
};

TEST_F(PauseDialogTest, GearFreezesDrivingCarsAndContinueResumesThem) {
    Ok({{"cmd", "level"}, {"n", 1}});
    Ok({{"cmd", "draw"}, {"color", "red"}, {"points", Json::array({Json::array({0, 13})})}});
    Frames(10);
    Click("BtnSetting");
    const Json paused = State();
    EXPECT_TRUE(paused["pause"]);
    ASSERT_FALSE(Pause().is_null());
    EXPECT_EQ(Pause()["level_text"], "Level 1");
    // Long enough for a moving car to leave its spot, so an unchanged position shows that the
    // pause holds the car and not that too little time has passed.
    Frames(90);
    const Json later = State();
    EXPECT_TRUE(SameSpot(CarOf(later, "red"), CarOf(paused, "red")));
    EXPECT_FALSE(later["victory"]);

    Click("BtnContinue");
    Frames(1);
    EXPECT_FALSE(State()["pause"]);
    EXPECT_TRUE(State()["settings"]["pause_dialog"].is_null());
    Frames(10);
    EXPECT_FALSE(SameSpot(CarOf(State(), "red"), CarOf(paused, "red")));
    // The line drawn before the pause has to survive it: the car finishes the level on that line
    // without a new drawing.
    Ok({{"cmd", "wait"}, {"seconds", 3}});
    EXPECT_TRUE(State()["victory"]);
}

TEST_F(PauseDialogTest, BackKeyOpensThePauseAndClosesItAgain) {
    Ok({{"cmd", "level"}, {"n", 2}});
    Back();
    EXPECT_TRUE(State()["pause"]);
    EXPECT_EQ(State()["dialogs"], Json::array({"PauseDialog"}));
    Back();
    EXPECT_FALSE(State()["pause"]);
    EXPECT_EQ(State()["dialogs"], Json::array());
}

TEST_F(PauseDialogTest, ResetSendsTheCarsBackAndHomeLeavesTheLevel) {
    Ok({{"cmd", "level"}, {"n", 1}});
    // Taken before the line is drawn, so it holds the place the reset has to bring the car back
    // to.
    const Json start = CarOf(State(), "red");
    Ok({{"cmd", "draw"}, {"color", "red"}, {"points", Json::array({Json::array({0, 13})})}});
    Frames(20);
    Click("BtnSetting");
    Click("BtnReset");
    Frames(1);
    Json state = State();
    EXPECT_FALSE(state["pause"]);
    EXPECT_TRUE(SameSpot(CarOf(state, "red"), start));
    EXPECT_EQ(CarOf(state, "red")["line"], Json::array());
    EXPECT_EQ(state["dialogs"], Json::array());

    // Leaving for home happens from a paused level, so the last check makes sure the pause does
    // not carry over into the home scene.
    Click("BtnSetting");
    Click("BtnReturnHome");
    Ok({{"cmd", "wait"}, {"seconds", 1.5}});
    state = State();
    EXPECT_EQ(state["scene"], "Home");
    EXPECT_FALSE(state["pause"]);
}

TEST_F(PauseDialogTest, BrowserShowsWonNextAndLockedLevelsAndReplaysACell) {
    // The records come before the level is entered and the dialog opened, so the list is built
    // from 12 won levels, with level 13 as the next one.
    Won(12);
    Ok({{"cmd", "level"}, {"n", 13}});
    Click("BtnSetting");
    Json pause = Pause();
    ASSERT_FALSE(pause.is_null());
    // 12 won, the next, and locked cells to fill the last row of two.
    EXPECT_EQ(pause["browser"]["items"], 16);
    // It opens at the end of the list.
    for (int level : {11, 12, 13, 14, 15, 16})
        EXPECT_FALSE(CellOf(pause, level).is_null()) << level;
    const Json won = CellOf(pause, 12);
    EXPECT_EQ(won["type"], "won");
    EXPECT_EQ(won["stars"], 1);
    EXPECT_EQ(won["level_text"], "LEVEL 12");
    // The stored length is 20 + 12 + 0.37 = 32.37. The label cuts it to one decimal, where
    // rounding would give 32.4.
    EXPECT_EQ(won["length"], "Length 32.3m");
    EXPECT_TRUE(won["picture"]);
    const Json next = CellOf(pause, 13);
    EXPECT_EQ(next["type"], "next");
    EXPECT_EQ(next["stars"], 0);
    EXPECT_EQ(next["length"], "Length -- m");
    EXPECT_TRUE(next["next_marker"]);
    const Json locked = CellOf(pause, 14);
    EXPECT_EQ(locked["type"], "locked");
    EXPECT_TRUE(locked["lock"]);
    EXPECT_FALSE(locked["picture"]);

    // A locked cell only says why.
    Cell(14)->OnBtnClick();
    Frames(2);
    EXPECT_FALSE(Pause().is_null());
    EXPECT_EQ(State()["level"], 13);

    // The list opened at its end, so level 5 has no cell in view until the browser is scrolled up
    // to row 1.
    Ok({{"cmd", "browser_scroll"}, {"row", 1}});
    pause = Pause();
    EXPECT_EQ(pause["browser"]["first_row"], 1);
    EXPECT_EQ(CellOf(pause, 5)["stars"], 3);
    ASSERT_NE(Cell(5), nullptr);
    Cell(5)->OnBtnClick();
    Frames(1);
    EXPECT_FALSE(State()["pause"]);
    Ok({{"cmd", "wait"}, {"seconds", 2.5}});
    EXPECT_EQ(State()["level"], 5);
    EXPECT_EQ(State()["scene"], "Game");
}

// Drawing a map picture takes a while: the cells that wait for one get it
// one per frame, never a whole screen of them in one frame.
TEST_F(PauseDialogTest, MapPicturesAreMadeOneCellPerFrame) {
    Won(12);
    Ok({{"cmd", "level"}, {"n", 13}});
    Click("BtnSetting");
    // Counts the visible cells still waiting for their map picture; each true answer adds one.
    auto pending = [this] {
        int n = 0;
        for (Item* item : Browser().VisibleItems())
            n += item->PicturePending();
        return n;
    };
    // Read before any further frame is stepped, because the first frame already serves one cell.
    // With six waiting, the next count has to be five: six would mean no progress, four would mean
    // two pictures in one frame.
    const int waiting = pending();
    EXPECT_GT(waiting, 0);
    Frames(1);
    EXPECT_EQ(pending(), waiting - 1);
    // Makes nine frames with the one above, enough for up to nine waiting cells at one per frame.
    // A taller view with more cells would need more frames here.
    Frames(8);
    EXPECT_EQ(pending(), 0);
    // Meanwhile every won and next cell shows its background picture.
    const Json pause = Pause();
    for (const Json& cell : pause["browser"]["cells"])
        EXPECT_EQ(cell["picture"], cell["type"] != "locked") << cell["level"];
}

// Guards the cost of a long list: both the rows shown and the items created have to stay near the
// size of the view, however many levels are won.
TEST_F(PauseDialogTest, AListOfFiveHundredLevelsKeepsOnlyTheRowsInView) {
    Won(500);
    Ok({{"cmd", "level"}, {"n", 3}});
    Click("BtnSetting");
    ScrollViewCircle& browser = Browser();
    const int window = browser.ShowMaxRowCount();
    EXPECT_EQ(Pause()["browser"]["items"], 504);
    // 504 items in rows of two make 252 rows. The loop starts at the last and goes up in steps of
    // three, 252, 249 and so on down to 3, checking the limit at every stop.
    for (int row = 252; row >= 1; row -= 3) {
        Ok({{"cmd", "browser_scroll"}, {"row", row}});
        EXPECT_LE(browser.ShownRowCount(), window);
    }
    // A fling that jumps far in one frame leaves no row behind.
    Ok({{"cmd", "browser_scroll"}, {"row", 200}});
    Ok({{"cmd", "browser_scroll"}, {"row", 2}});
    EXPECT_LE(browser.ShownRowCount(), window);
    // Two cells per row, with two rows to spare beyond the view. If the view held 5 rows, at most
    // 14 items could exist for the 504 levels.
    EXPECT_LE(browser.CreatedItemCount(), 2 * (window + 2));
    const Json pause = Pause();
    EXPECT_EQ(pause["browser"]["first_row"], 2);
    EXPECT_FALSE(CellOf(pause, 3).is_null());
}

TEST_F(PauseDialogTest, SwitchesActAtOnceAndPersist) {
    Ok({{"cmd", "level"}, {"n", 1}});
    auto& audio = GameServices::Audio();
    // Music has to be playing first, otherwise the check that the switch stops it would pass
    // without the switch doing anything.
    AudioPlayManager::Instance().PlayMusic("Bgm_main");
    ASSERT_TRUE(audio.IsMusicPlaying());
    Click("BtnSetting");
    Click("BtnMusic");
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_TRUE(Pause()["music_off_shown"]);
    Click("BtnSound");
    Click("BtnShake");
    Json settings = State()["settings"];
    EXPECT_FALSE(settings["music"]);
    EXPECT_FALSE(settings["sound"]);
    EXPECT_FALSE(settings["vibration"]);
    auto& prefs = GameServices::Prefs();
    // The default of -1 tells a stored 0 from a key that was never written, so these lines prove
    // that the switches were saved.
    EXPECT_EQ(prefs.GetInt("Project.AudioMusic", -1), 0);
    EXPECT_EQ(prefs.GetInt("Project.AudioSound", -1), 0);
    EXPECT_EQ(prefs.GetInt("VibrationControllerActive", -1), 0);
    // With sound off even the buttons are silent.
    const long long started = AudioPlayManager::Instance().SoundsStarted();
    Click("BtnMusic");
    EXPECT_EQ(AudioPlayManager::Instance().SoundsStarted(), started);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.CurrentMusic(), "Audio/Bgm_main");

    Click("BtnPrivacyPolicy");
    EXPECT_EQ(State()["settings"]["last_web_page"], WebPageSettings::Instance().PrivacyPolicyUrl);
    Click("BtnService");
    EXPECT_EQ(State()["settings"]["last_web_page"], WebPageSettings::Instance().TermsOfServiceUrl);
    EXPECT_TRUE(WebPageSettings::Instance().TermsOfServiceUrl.starts_with("https://"));
    EXPECT_TRUE(State()["pause"]);
}

}  // namespace
}  // namespace carline::test

namespace carline::test {
namespace {

class SettingDialogTest : public AutomationTest {};

// The home screen's settings: the same switches as the pause dialog, no
// level buttons, and the back key closes it through its close button.
TEST_F(SettingDialogTest, HomeSettingsShowTheSameSwitchesAndCloseOnBack) {
    GameServices::Prefs().SetInt("Project.AudioSound", 0);
    // A returning player, so the game opens on the home screen.
    StoragePlayer& player = StorageManager::Instance().LoadData<StoragePlayer>();
    // The stored player and the level record are both set before the start command, since the
    // first screen depends on them.
    player.FirstEnterGame = false;
    player.SetMaxPassLevel(1);
    GameServices::Prefs().SetInt(PrefKeys::kLevelRecord, 1);
    // The player reference came from this instance, so it is not used past this line.
    StorageManager::ResetInstance();
    Ok({{"cmd", "start"}});
    ASSERT_EQ(State()["screens"], Json::array({"Home"}));
    Ok({{"cmd", "open_dialog"}, {"name", "SettingDialog"}});
    Json panel = State()["settings"]["setting_dialog"];
    ASSERT_FALSE(panel.is_null());
    EXPECT_TRUE(panel["sound_off_shown"]);
    EXPECT_FALSE(panel["music_off_shown"]);
    // Array equality covers order as well as content, so an added, missing or moved button fails
    // here.
    EXPECT_EQ(panel["buttons"], Json::array({"BtnMusic", "BtnSound", "BtnShake", "BtnPrivacyPolicy",
                                             "BtnService", "BtnClose"}));
    Ok({{"cmd", "click"}, {"node", "BtnSound"}});
    EXPECT_TRUE(State()["settings"]["sound"]);
    host->GetEngine().GetSystem<platform::Input>()->onBack.Emit();
    Ok({{"cmd", "step"}, {"frames", 1}});
    EXPECT_TRUE(State()["settings"]["setting_dialog"].is_null());
    EXPECT_EQ(State()["dialogs"], Json::array());
}

// Where no browser can be started the link still answers: a toast gives
// the address. A browser that starts gets the address and no toast shows.
TEST_F(PauseDialogTest, APageLinkWithoutABrowserShowsItsAddress) {
    Ok({{"cmd", "level"}, {"n", 1}});
    platform::Engine& engine = host->GetEngine();
    for (const bool starts : {false, true}) {
        // Shared with the callback, which the engine keeps beyond this round of the loop.
        // Capturing the pointer by value keeps the list alive for as long as the callback exists.
        auto started = std::make_shared<std::vector<std::string>>();
        engine.SetService(std::make_unique<platform::WebBrowser>(
            engine.GetLog(), [started, starts](const std::vector<std::string>& argv, std::string& error) {
                *started = argv;
                if (!starts) error = "xdg-open: No such file or directory";
                return starts;
            }));
        ToastCpt::ResetForTests();
        Click("BtnSetting");
        for (const char* button : {"BtnPrivacyPolicy", "BtnService"}) {
            // Clears the toast state before each click, so a toast found afterwards belongs to
            // this button.
            ToastCpt::ResetForTests();
            Click(button);
            Ok({{"cmd", "step"}, {"frames", 20}});
            const std::string& url = button == std::string("BtnService")
                                         ? WebPageSettings::Instance().TermsOfServiceUrl
                                         : WebPageSettings::Instance().PrivacyPolicyUrl;
            // The command line is the program and the address, two entries. It is recorded even
            // when the start is refused, so both rounds check it.
            ASSERT_EQ(started->size(), 2u) << button;
            EXPECT_EQ((*started)[1], url);
            const platform::GameObject* toast =
                host->GetEngine().GetSystem<platform::UiSystem>()->FindVisible("Toast/Bubble/Text");
            if (starts) {
                EXPECT_EQ(toast, nullptr) << button << ": a toast over an opened page";
            } else {
                ASSERT_NE(toast, nullptr) << button;
                // The toast is searched for the address without its scheme. With https the slashes
                // are found at index 6, so the comparison text starts at index 8.
                const std::string address = url.substr(url.find("//") + 2);
                EXPECT_NE(toast->GetComponent<platform::Text>()->GetText().find(address), std::string::npos)
                    << button;
            }
            Ok({{"cmd", "step"}, {"frames", 300}});  // the toast goes
        }
        // The dialog has to be gone before the next round clicks the gear again.
        Click("BtnClose");
        Ok({{"cmd", "step"}, {"frames", 30}});
    }
}

}  // namespace
}  // namespace carline::test
