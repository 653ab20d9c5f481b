#pragma once

namespace carline {

// While a rewarded video or a dialog covers a running level, the level
// stands still: cars, drawing and pick-ups wait under it and go on when it
// closes. It lifts only a pause it set itself, so a pause dialog keeps its
// own, and it sets the pause again when another owner lifts it while the
// level is still covered (the pause dialog closed over the shop).
class CoverPause {
  public:
    // Once a frame, before the level's components update.
    void Tick(bool covered, bool inLevel);
    bool Holding() const { return mHolding; }

  private:
    bool mHolding = false;
};

}  // namespace carline
