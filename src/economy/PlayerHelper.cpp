#include "economy/PlayerHelper.h"

#include "app/GameServices.h"
#include "platform/prefs/PreferenceStore.h"

namespace carline {

void PlayerHelper::SetMaxPassLevel(int level) {
    GameServices::Prefs().SetInt(kMaxPassLevelKey, level);
}

int PlayerHelper::GetMaxPassLevel() {
    return GameServices::Prefs().GetInt(kMaxPassLevelKey, 0);
}

}  // namespace carline
