// The automation's view of the pause dialog, the settings switches, the level
// browser, the victory multiplier bar, the rating dialog and what the game
// played: music, the last sounds and the last haptic pulse, so scripts can
// check sound and pulses without hearing them.

#include <algorithm>
#include <cctype>
#include <string>

#include "devtools/automation/AutomationAreas.h"
#include "devtools/automation/AutomationCommands.h"
#include "devtools/automation/AutomationRegistry.h"
#include "flow/GameRoot.h"
#include "foundation/core/ScreenLayers.h"
#include "level_ui/Item.h"
#include "level_ui/LeftRightMoveAdsCtl.h"
#include "level_ui/PauseDialog.h"
#include "level_ui/RateCpt.h"
#include "level_ui/ScrollViewCircle.h"
#include "level_ui/SettingCpt.h"
#include "level_ui/VictoryDialog.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/AudioPlayManager.h"
#include "services/VibrationController.h"
#include "services/WebPageSettings.h"

namespace carline::automation {

using platform::Json;

namespace {

// Values other than the two named ones are reported as "locked".
const char* TypeName(int type) {
    switch (type) {
        case ItemData::kWon:
            return "won";
        case ItemData::kNext:
            return "next";
        default:
            return "locked";
    }
}

// The open dialog of the top layer that carries T, or null.
template <class T>
T* OpenDialog() {
    platform::GameObject* top = GameRoot::staticTopNode.Get();
    if (!top) return nullptr;
    // Looks only at direct children of the top node and at components on the child itself, not
    // deeper. The first match in child order wins. Inactive children and those already marked
    // destroyed are passed over, so a dialog on its way out does not count as open.
    for (const auto& child : top->Children())
        if (child->ActiveSelf() && !child->IsDestroyed())
            if (T* found = child->GetComponent<T>()) return found;
    return nullptr;
}

// A node that does not exist counts as not shown, so layouts that lack some of the buttons or
// marks need no special case. The node's parents count as well: one that is switched on under a
// hidden parent is not shown.
bool Shown(const platform::GameObject& root, const char* name) {
    const platform::GameObject* node = root.FindDeep(name);
    return node && node->ActiveInHierarchy();
}

// "items" counts the whole data list, while "cells" holds only the items visible now. Comparing
// "cells_created" with "items" shows how far the browser reuses its cells.
Json BrowserState(const ScrollViewCircle& browser) {
    Json cells = Json::array();
    for (const Item* item : browser.VisibleItems()) {
        const ItemData& d = item->Data();
        cells.push_back({{"index", d.index},
                         {"level", d.level},
                         {"type", TypeName(d.type)},
                         {"stars", item->LitStars()},
                         {"level_text", item->LevelText()},
                         {"length", item->LengthText()},
                         {"picture", item->PictureShown()},
                         {"lock", item->LockShown()},
                         {"next_marker", item->CurrentShown()}});
    }
    // Without a scroll view the position is reported as 0, which is also a valid position.
    const platform::ScrollRect* scroll = browser.Scroll();
    return {{"items", browser.ItemDataList().size()},
            {"first_row", browser.FirstVisibleRow()},
            {"rows_shown", browser.ShownRowCount()},
            {"cells_created", browser.CreatedItemCount()},
            {"scroll", scroll ? scroll->NormalizedPosition().y : 0.f},
            {"cells", std::move(cells)}};
}

// Serves both the pause dialog and the settings dialog, which share this component. The
// "off_shown" members tell what is on screen, not what is stored; a script can compare them with
// the switches in DescribeSettings to see whether the two agree.
Json SettingState(const SettingCpt& settings) {
    const platform::GameObject& root = settings.GetGameObject();
    Json buttons = Json::array();
    // The reply lists the shown buttons in this fixed order, not in the order of the layout.
    for (const char* name : {SettingCpt::kBtnMusic, SettingCpt::kBtnSound, SettingCpt::kBtnShake,
                             SettingCpt::kBtnPrivacyPolicy, SettingCpt::kBtnService, SettingCpt::kBtnClose,
                             SettingCpt::kBtnContinue, SettingCpt::kBtnReturnHome, SettingCpt::kBtnReset})
        if (Shown(root, name)) buttons.push_back(name);
    return {{"name", root.Name()},
            {"music_off_shown", Shown(root, SettingCpt::kMusicClose)},
            {"sound_off_shown", Shown(root, SettingCpt::kSoundClose)},
            {"vibration_off_shown", Shown(root, SettingCpt::kShakeClose)},
            {"buttons", std::move(buttons)}};
}

Json DescribeSettings(AutomationServer&) {
    AudioPlayManager& audio = AudioPlayManager::Instance();
    Json state{{"music", audio.MusicStatus()},
               {"sound", audio.SoundStatus()},
               {"vibration", VibrationController::I().Active()},
               {"last_web_page", WebPageSettings::Instance().LastOpened()},
               {"web_pages_opened", WebPageSettings::Instance().OpenCount()}};
    // Both members start as null, so they are present in each reply and at most one of them is
    // filled below.
    state["pause_dialog"] = nullptr;
    state["setting_dialog"] = nullptr;
    if (const SettingCpt* settings = OpenDialog<SettingCpt>()) {
        Json panel = SettingState(*settings);
        // The two dialogs are told apart by a PauseDialog on the same object as the SettingCpt.
        // With one, "pause_dialog" is filled and also gets the level text and the browser; without
        // one, the same panel goes to "setting_dialog".
        if (const PauseDialog* pause = settings->GetGameObject().GetComponent<PauseDialog>()) {
            const platform::Text* text = pause->LevelText();
            panel["level_text"] = text ? text->GetText() : std::string();
            // A pause dialog without a browser gives null here, which differs from a browser that
            // has no visible cells.
            panel["browser"] = pause->Browser() ? BrowserState(*pause->Browser()) : Json(nullptr);
            state["pause_dialog"] = std::move(panel);
        } else {
            state["setting_dialog"] = std::move(panel);
        }
    }
    if (const RateCpt* rate = OpenDialog<RateCpt>())
        state["rate_dialog"] = {{"lit", rate->LitStars()}, {"selected", rate->SelectStarCount()}};
    else
        state["rate_dialog"] = nullptr;
    const VictoryDialog* victory = OpenDialog<VictoryDialog>();
    // bar is null both when no victory dialog is open and when the open one has no bar. A non-null
    // bar therefore implies a non-null victory, which the branch relies on for "shown".
    if (const LeftRightMoveAdsCtl* bar = victory ? victory->MultipleBar() : nullptr)
        state["multiplier_bar"] = {{"cell", bar->CurrentCell()},
                                   {"multiple", bar->CurrentMultiple()},
                                   {"arrow_x", bar->ArrowX()},
                                   {"moving", bar->IsMoving()},
                                   {"shown", victory->TextOf(VictoryDialog::kTextMultiple)}};
    else
        state["multiplier_bar"] = nullptr;
    return state;
}

Json DescribeAudio(AutomationServer& server) {
    AudioPlayManager& manager = AudioPlayManager::Instance();
    Json audio{{"music_on", manager.MusicStatus()}, {"sound_on", manager.SoundStatus()}};
    // The audio system may be absent, in which case "music" is null. With a null backend the
    // member is still filled and "device" is false, so scripts can check music on a machine
    // without sound output.
    if (const auto* system = server.GetEngine().GetService<platform::AudioSystem>())
        audio["music"] = {{"clip", system->CurrentMusic()},
                          {"playing", system->IsMusicPlaying()},
                          {"paused", system->IsMusicPaused()},
                          {"volume", system->MusicVolume()},
                          {"device", !system->IsNullBackend()}};
    else
        audio["music"] = nullptr;
    Json sounds = Json::array();
    // Each sound carries its frame number, so a script can tell whether it came from the step just
    // run or an earlier one.
    for (const auto& played : manager.RecentSounds())
        sounds.push_back({{"name", played.name}, {"frame", played.frame}});
    audio["last_sounds"] = std::move(sounds);
    audio["sounds_started"] = manager.SoundsStarted();
    const VibrationController& haptics = VibrationController::I();
    audio["vibration_on"] = haptics.Active();
    // An empty pulse name stands for no pulse and becomes null. Both branches are spelled as Json
    // because the conditional operator needs a common type.
    audio["last_pulse"] = haptics.LastPulse().empty()
                              ? Json(nullptr)
                              : Json{{"pulse", haptics.LastPulse()}, {"frame", haptics.LastPulseFrame()}};
    audio["pulses"] = haptics.PulseCount();
    return audio;
}

// Opens a dialog layout by name, as a hook of the game would ("RateDialog").
Json OpenDialogCommand(AutomationServer& server, const Json& request) {
    const std::string name = AutomationServer::String(request, "name");
    // Takes 1 to 64 letters, digits or underscores, so "RateDialog" passes while "a/b" and "" are
    // refused before the name reaches AddTopNode. The parameter is unsigned char because isalnum
    // is undefined for negative char values, which bytes outside ASCII can give.
    const bool plain =
        !name.empty() && name.size() <= 64 &&
        std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
    if (!plain) throw AutomationError("\"name\" must be a layout name such as RateDialog");
    if (!ScreenLayers::AddTopNode(name)) throw AutomationError("no dialog layout \"" + name + "\"");
    // The frame runs before the reply, so a "state" request sent next sees the dialog after its
    // first frame.
    server.Frames(1);
    return {{"name", name}};
}

// Scrolls the open pause dialog's level browser so that `row` (from 1) is
// at the top of the view, then runs a frame.
Json BrowserScroll(AutomationServer& server, const Json& request) {
    const int row = AutomationServer::Integer(request, "row");
    const SettingCpt* settings = OpenDialog<SettingCpt>();
    // Each step passes null on, so a missing dialog, a settings dialog without a PauseDialog, a
    // missing browser and a missing scroll view all end in the same error below.
    const PauseDialog* pause = settings ? settings->GetGameObject().GetComponent<PauseDialog>() : nullptr;
    ScrollViewCircle* browser = pause ? pause->Browser() : nullptr;
    platform::ScrollRect* scroll = browser ? browser->Scroll() : nullptr;
    if (!scroll || !scroll->Content()) throw AutomationError("no level browser is open");
    if (row < 1) throw AutomationError("\"row\" must be 1 or more");
    // Stops a scroll still in progress first, so that it does not carry the content away from the
    // new position during the frame below.
    scroll->StopMovement();
    // The offset is the height of the rows above the wanted one: row 1 gives 0, and row 4 with
    // items 200 high gives 600. There is no upper limit on the row here, so a script should read
    // "first_row" to learn where the view really is.
    const float y = float(row - 1) * browser->m_ItemSize.y;
    // Only the vertical position changes; x is passed back as it was.
    scroll->SetContentPosition({scroll->Content()->anchoredPosition.x, y});
    // The browser gets a frame to react to the new position before its first row is read.
    server.Frames(1);
    return {{"first_row", browser->FirstVisibleRow()}};
}

}  // namespace

// These names share one registry with the other areas, and a name already taken there throws at
// registration.
void RegisterSettingsAutomation(AutomationRegistry& registry) {
    registry.AddSection({"settings", DescribeSettings});
    registry.AddSection({"audio", DescribeAudio});
    registry.AddCommand({"open_dialog", OpenDialogCommand});
    registry.AddCommand({"browser_scroll", BrowserScroll});
}

}  // namespace carline::automation
