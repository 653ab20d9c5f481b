#pragma once

#include "app/core/GameServices.h"
#include "app/save/PrefKeys.h"
#include "economy/EconomyFrame.h"
#include "gameplay/Singleton.h"
#include "platform/prefs/PreferenceStore.h"

namespace platform {
class GameObject;
}

namespace carline {

// Car skins. Interim: the garage does not exist yet, every car wears skin 1.
class SkinManager : public Singleton<SkinManager> {
  public:
    static constexpr int kFirstGaragePrice = 500;

    SkinManager() = default;
    int GetCurrentSkinId() const { return 1; }
    // The garage's price in coins.
    int GetGaragePrice() const {
        return GameServices::Prefs().GetInt(PrefKeys::kGarageBuyCarPrice, kFirstGaragePrice);
    }
    // The home page's showroom car; the showroom is not built yet.
    void HomepageDisplayCar(platform::GameObject* /*homeObj*/) {}
    void OpenGarage() { EconomyFrame::ShowTip("The garage opens soon!"); }
};

}  // namespace carline
