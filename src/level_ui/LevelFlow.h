#pragma once

#include <functional>

namespace carline {

// What the level's dialogs ask of the scene flow, which sits above them:
// the level being played, whether a level may start now, starting the next
// level to play, going home and resuming after a pause. Start-up installs
// the flow's handlers; without them each request is logged and skipped (and
// a start is not held back for energy).
class LevelFlow {
  public:
    struct Handlers {
        std::function<int()> enterLevel;
        std::function<void()> levelStart;
        std::function<void()> returnHome;
        std::function<void()> levelResume;
        std::function<bool(std::function<void()>)> energyForStart;
    };

    static void Install(Handlers handlers) { sHandlers = std::move(handlers); }

    static int EnterLevel();
    // True when a start would find the energy it costs. Otherwise the energy
    // dialog opens over the asking dialog, which stays as the way back;
    // energy bought there runs `retry`.
    static bool EnergyForStart(std::function<void()> retry);
    static void LevelStart();
    static void ReturnHome();
    static void LevelResume();

  private:
    static inline Handlers sHandlers;
};

}  // namespace carline
