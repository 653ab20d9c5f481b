#pragma once

#include <memory>

#include "app/core/EventBase.h"

namespace carline {

class GasManager;
class GuideManager;
class InputManager;
class LevelManager;
class ObjectPoolManager;
class ScreenshotManager;
class TimerManager;
class UEffectManager;

// One level's managers under one owner: the level, its fuel, guide, input,
// timers, pools, effects and screenshots. The level scene opens the session
// when it starts, ticks it and closes it with the scene; a test can make one
// on its own. The managers' Instance() reach the live session; between
// levels they reach the session at rest, which keeps the finished level for
// the screens that follow it and is the one the next level scene opens.
class LevelSession {
  public:
    // A session of fresh managers; it is the live one while it exists unless
    // another one already is.
    LevelSession();
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // The session the level scene runs: the one at rest, made live.
    static std::unique_ptr<LevelSession> Open();
    // Puts the scene's session back to rest once the scene has ended it.
    static void Close(std::unique_ptr<LevelSession> session);
    // The live session, else the one at rest (made on first use).
    static LevelSession& Current();
    // Every session's managers made fresh (the game reset between tests).
    static void ResetAll();

    // Starts the managers in their fixed order and enters the level.
    void Start();
    // The managers, then the timers, every frame.
    void Update(float dt);
    // Tears the level down: managers, timers, effects and pools.
    void End();

    LevelManager& Level() { return *mLevel; }
    GasManager& Fuel() { return *mFuel; }
    GuideManager& Guide() { return *mGuide; }
    InputManager& Input() { return *mInput; }
    TimerManager& Timers() { return *mTimers; }
    ObjectPoolManager& Pools() { return *mPools; }
    UEffectManager& Effects() { return *mEffects; }
    ScreenshotManager& Screenshots() { return *mScreenshots; }

    void ResetFuel();
    void ResetGuide();

  private:
    struct AtRest {};
    explicit LevelSession(AtRest);
    void MakeManagers();
    // Reacts to what the level's scene objects report.
    void Listen();
    void StopListening();

    bool mLive = false;
    EventListenerId mOnPickup, mOnLanding;
    std::unique_ptr<LevelManager> mLevel;
    std::unique_ptr<GasManager> mFuel;
    std::unique_ptr<GuideManager> mGuide;
    std::unique_ptr<InputManager> mInput;
    std::unique_ptr<TimerManager> mTimers;
    std::unique_ptr<ObjectPoolManager> mPools;
    std::unique_ptr<UEffectManager> mEffects;
    std::unique_ptr<ScreenshotManager> mScreenshots;
};

}  // namespace carline
