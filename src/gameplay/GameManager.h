#pragma once

#include <memory>

#include "app/core/ComponentSingleton.h"
#include "platform/core/Component.h"

namespace carline {

// The frame loop of the level scene: opens the level session with the
// scene, starts it on the first frame, ticks it every frame and ends it with
// the scene.
class LevelSession;

class GameManager : public platform::Component, public ComponentSingleton<GameManager> {
  public:
    GameManager();
    ~GameManager() override;
    static GameManager* Instance() { return TryInstance(); }

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

  private:
    bool mRegistered = false;
    std::unique_ptr<LevelSession> mSession;
};

}  // namespace carline
