/*
 * Fills the pause dialog when it awakes and lifts the pause when it goes. OnAwake writes the
 * entered level's number and hands the recorded items to the level browser; a missing node skips
 * only its own part. Close leaves the work to the settings panel while that is open and destroys
 * the dialog itself otherwise, and OnRemove resumes the level.
 */
#include "level_ui/PauseDialog.h"

#include <fmt/format.h>

#include "gameplay/level/RecordManager.h"
#include "gameplay/support/GameGlobal.h"
#include "level_ui/LevelFlow.h"
#include "level_ui/ScrollViewCircle.h"
#include "level_ui/SettingCpt.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace carline {

void PauseDialog::OnAwake() {
    sOpen = platform::Ref<PauseDialog>(this);
    platform::GameObject& root = GetGameObject();
    if (platform::GameObject* node = root.FindDeep(kTextLevel))
        textLevel = platform::Ref<platform::Text>(node->GetComponent<platform::Text>());
    if (platform::Text* text = textLevel.Get())
        text->SetText(fmt::format("Level {0}", LevelFlow::EnterLevel()));
    if (platform::GameObject* node = root.FindDeep(kBrowser))
        scrollViewCircle = platform::Ref<ScrollViewCircle>(node->GetComponent<ScrollViewCircle>());
    if (ScrollViewCircle* browser = scrollViewCircle.Get()) {
        int columns = 0, rows = 0;
        // The call fills columns and rows, so it has to come before Init, which takes the two in
        // the opposite order.
        const std::vector<ItemData> items = RecordManager::Instance().EncapsulateDataAndGive(columns, rows);
        browser->Init(rows, columns, items);
    }
}

PauseDialog* PauseDialog::Open() {
    PauseDialog* dialog = sOpen.Get();
    // The Ref may still point to a dialog whose object is already destroyed; that one counts as
    // not open.
    return dialog && !dialog->GetGameObject().IsDestroyed() ? dialog : nullptr;
}

void PauseDialog::Close() {
    SettingCpt* settings = GetGameObject().GetComponentInChildren<SettingCpt>(true);
    if (settings && !settings->IsClosed()) {
        settings->ClickClose();
        return;
    }
    GameGlobal::GamePause = false;
    platform::Engine::Destroy(GetGameObject());
}

void PauseDialog::OnRemove() {
    // However the dialog went, the level must not stay frozen without it.
    GameGlobal::GamePause = false;
    LevelFlow::LevelResume();
}

}  // namespace carline
