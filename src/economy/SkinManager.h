#pragma once

#include "app/GameRoot.h"
#include "gameplay/Singleton.h"

namespace platform {
class GameObject;
}

namespace carline {

// Car skins. Interim: the garage does not exist yet, every car wears skin 1.
class SkinManager : public Singleton<SkinManager> {
  public:
    SkinManager() = default;
    int GetCurrentSkinId() const { return 1; }
    // The home page's showroom car; the showroom is not built yet.
    void HomepageDisplayCar(platform::GameObject* /*homeObj*/) {}
    void OpenGarage() { GameRoot::ShowTip("The garage opens soon!"); }
};

}  // namespace carline
