#pragma once

namespace platform {
class Engine;
}

namespace carline {

// The engine the game runs on. The host sets it when it starts the game and
// clears it when it stops; the game's managers reach the engine through it
// (they are process-wide singletons and so cannot hold it themselves).
class GameContext {
  public:
    static platform::Engine& Engine();
    static platform::Engine* TryEngine() { return sEngine; }
    static bool HasEngine() { return sEngine != nullptr; }
    static void Set(platform::Engine* engine) { sEngine = engine; }

  private:
    static inline platform::Engine* sEngine = nullptr;
};

}  // namespace carline
