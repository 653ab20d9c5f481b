#pragma once

#include <string>

#include "app/core/GameServices.h"
#include "app/core/Singleton.h"
#include "app/save/PrefKeys.h"
#include "economy/EconomyFrame.h"
#include "platform/prefs/PreferenceStore.h"

namespace platform {
class GameObject;
}

namespace carline {

// Car skins. Interim: the garage does not exist yet, every car wears skin 1;
// ownership is kept already, so skins won in the key chest are not lost.
class SkinManager : public Singleton<SkinManager> {
  public:
    // Skins 1 to 9 exist (the garage's count of skins).
    static constexpr int kSkinCount = 9;

    SkinManager() = default;
    int GetCurrentSkinId() const { return 1; }

    // Skin 1 is always owned; ids outside 1..CarSkinTotalCount never are.
    bool GetSkinTheIsUnlocked(int id) const {
        if (id < 1 || id > kSkinCount) return false;
        if (id == 1) return true;
        return GameServices::Prefs().GetInt(PrefKeys::PerSkin(PrefKeys::kSkinUnlocked, id), 0) != 0;
    }
    void UnlockSkin(int id) {
        if (id < 1 || id > kSkinCount) return;
        GameServices::Prefs().SetInt(PrefKeys::PerSkin(PrefKeys::kSkinUnlocked, id), 1);
    }

    static constexpr int kFirstGaragePrice = 500;
    // The garage's price in coins.
    int GetGaragePrice() const {
        return GameServices::Prefs().GetInt(PrefKeys::kGarageBuyCarPrice, kFirstGaragePrice);
    }
    // The home page's showroom car; the showroom is not built yet.
    void HomepageDisplayCar(platform::GameObject* /*homeObj*/) {}
    void OpenGarage() { EconomyFrame::ShowTip("The garage opens soon!"); }
};

}  // namespace carline
