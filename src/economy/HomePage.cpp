/*
 * Binds the start button and the level text, then brings the player record into line with the
 * level record before the text is first drawn. That order matters, because the text is built from
 * PlayerHelper, which the sync may change. A click on the button plays a sound and hands over to
 * HomeFlow.
 */
#include "economy/HomePage.h"

#include <fmt/format.h>

#include <optional>

#include "app/core/GameServices.h"
#include "app/save/PrefKeys.h"
#include "economy/HomeFlow.h"
#include "economy/PlayerHelper.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AudioPlayManager.h"

namespace carline {

void HomePage::Awake() {
    platform::GameObject& self = GetGameObject();
    platform::Log& log = GetEngine().GetLog();
    if (platform::GameObject* node = self.Find(buttonStartGame))
        mStart = platform::Ref<platform::Button>(node->GetComponent<platform::Button>());
    if (platform::GameObject* node = self.Find(textCurrentLevel))
        mLevel = platform::Ref<platform::Text>(node->GetComponent<platform::Text>());
    if (!mStart) log.Errorf("HomePage: no start button at \"{}\"", buttonStartGame);
    if (!mLevel) log.Errorf("HomePage: no level text at \"{}\"", textCurrentLevel);
    if (platform::Button* start = mStart.Get()) {
        platform::Ref<HomePage> me(this);
        // The page is reached through a Ref that is tested at each click, so the handler does not
        // rely on a bare pointer.
        start->onClick.Connect([me] {
            if (HomePage* page = me.Get()) page->OnClickStartGame();
        });
    }
    SyncProgressWithLevelRecord(log);
    RefreshCurrentLevel();
}

void HomePage::SyncProgressWithLevelRecord(platform::Log& log) {
    // A readable record wins: it undoes what "Again" and the level browser
    // did to the player record. A missing or damaged one must never take the
    // player's progress with it; it is rebuilt from the player record.
    if (!HomeFlow::HasRecordReader()) {
        log.Warningf("HomePage: no level record to compare the player record with");
        return;
    }
    const int passed = PlayerHelper::GetMaxPassLevel();
    if (const std::optional<int> record = HomeFlow::ReadLevelRecord()) {
        // Writes only on a difference, since SetMaxPassLevel also announces RefreshLevel. The
        // level can move both ways: with a record of 12, a player record of 7 rises and one of 15
        // falls.
        if (*record != passed) PlayerHelper::SetMaxPassLevel(*record);
        return;
    }
    auto& prefs = GameServices::Prefs();
    const bool present = prefs.HasKey(PrefKeys::kLevelRecord);
    // An unreadable record is still repaired when the passed level is 0; only a missing one is
    // left alone.
    if (!present && passed == 0) return;  // a fresh game has neither
    log.Warningf("HomePage: \"{}\" is {}; keeping level {} from the player record and repairing it",
                 PrefKeys::kLevelRecord, present ? "unreadable" : "missing", passed);
    prefs.SetInt(PrefKeys::kLevelRecord, passed);
}

void HomePage::Start() {
    HomeFlow::PlayMainMusic();
}

void HomePage::RefreshCurrentLevel() {
    // Shows the level after the highest passed one: 7 passed gives "Level 8". The string is kept
    // even when there is no text component, so LevelText still answers.
    mLevelText = fmt::format(kLevelFormat, PlayerHelper::GetNextLevel());
    if (platform::Text* text = mLevel.Get()) text->SetText(mLevelText);
}

void HomePage::OnClickStartGame() {
    AudioPlayManager::Instance().PlaySound("Cars_button", true);
    HomeFlow::LevelStart();
}

}  // namespace carline
