/*
 * Reads and writes the highest passed level in the stored player record, clamping it both ways.
 * Access goes through Data, which first folds in a level left under an older preference key.
 */
#include "economy/PlayerHelper.h"

#include <algorithm>

#include "app/core/GameEvent.h"
#include "app/core/GameServices.h"
#include "app/data/LevelNumber.h"
#include "app/save/PrefKeys.h"
#include "app/save/StorageManager.h"
#include "app/save/StoragePlayer.h"
#include "platform/prefs/PreferenceStore.h"

namespace carline {

StoragePlayer& PlayerHelper::Data() {
    StoragePlayer& data = StorageManager::Instance().LoadData<StoragePlayer>();
    // Progress made before the record existed moves into it once.
    auto& prefs = GameServices::Prefs();
    if (prefs.HasKey(PrefKeys::kOldMaxPassLevel)) {
        const int old = prefs.GetInt(PrefKeys::kOldMaxPassLevel, 0);
        // The higher level wins: an old 9 against a record of 12 keeps 12.
        if (LevelNumber::Clamp(old) > data.MaxPassLevel) data.SetMaxPassLevel(LevelNumber::Clamp(old));
        prefs.DeleteKey(PrefKeys::kOldMaxPassLevel);
    }
    return data;
}

void PlayerHelper::SetMaxPassLevel(int level) {
    SetMaxPassLevelNoEvent(level);
    // Announced after the store, so a listener that reads the level gets the new one.
    GameEvent::Instance().NotifyEvent(GameEventName::RefreshLevel);
}

void PlayerHelper::SetMaxPassLevelNoEvent(int level) {
    Data().SetMaxPassLevel(LevelNumber::Clamp(level));
}

int PlayerHelper::GetMaxPassLevel() {
    return LevelNumber::Clamp(Data().MaxPassLevel);
}

}  // namespace carline
