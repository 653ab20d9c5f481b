#pragma once

namespace platform {
class Engine;
}

namespace carline {

// The counters behind a prize dialog (the level's HUD) that a prize won in
// it must bring up to date at once.
class PrizeHud {
  public:
    virtual ~PrizeHud() = default;
    virtual void SetCoin(int coin) = 0;
    virtual void SetKey(int key) = 0;
    virtual void RefreshProps() = 0;

    // The one in the active scene, or null outside a level.
    static PrizeHud* Find(platform::Engine& engine);
};

}  // namespace carline
