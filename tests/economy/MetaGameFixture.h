#pragma once

#include <string>

#include "../devtools/automation/AutomationFixture.h"
#include "economy/items/ItemManager.h"
#include "economy/items/PlayerHelper.h"
#include "foundation/core/GameServices.h"
#include "foundation/save/PrefKeys.h"
#include "foundation/save/StorageManager.h"
#include "foundation/save/StoragePlayer.h"
#include "platform/prefs/PreferenceStore.h"

namespace carline::test {

// The whole game headless on a private data folder: `Launch(won)` starts it
// as a player who has won `won` levels (the home screen opens) or, with 0,
// as a fresh install (level 1 opens). A returning player has had the
// starting items, so counts set before the launch stay as they are.
class MetaGameTest : public AutomationTest {
  protected:
    void Launch(int won) {
        if (won > 0) {
            StoragePlayer& player = StorageManager::Instance().LoadData<StoragePlayer>();
            player.FirstEnterGame = false;
            player.ObtainInitialResourcesTag = true;
            player.SetMaxPassLevel(won);
            GameServices::Prefs().SetInt(PrefKeys::kLevelRecord, won);
            StorageManager::ResetInstance();
        }
        Ok({{"cmd", "start"}});
        // Past the home screen's slide-in, so every button is where a tap finds it.
        if (won > 0) Seconds(1.5f);
    }
    void Frames(int n) { server->Frames(n); }
    void Seconds(float s) { Frames(int(s * 60.f + 0.5f)); }
    void Click(const std::string& node) { Ok({{"cmd", "click"}, {"node", node}}); }
    int Owned(ItemID id) { return ItemManager::Instance().GetNum(id); }
};

}  // namespace carline::test
