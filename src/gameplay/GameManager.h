#pragma once

#include "app/core/ComponentSingleton.h"
#include "platform/core/Component.h"

namespace carline {

// The frame loop of the level scene: starts the level's managers on the
// first frame, ticks them and then the timers every frame, and tears timers,
// effects and pools down with the scene.
class GameManager : public platform::Component, public ComponentSingleton<GameManager> {
  public:
    static GameManager* Instance() { return TryInstance(); }

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

  private:
    bool mRegistered = false;
};

}  // namespace carline
