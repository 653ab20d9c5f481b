#pragma once

namespace carline {

// While a rewarded video plays over a running level, the level stands still:
// cars, drawing and pick-ups wait under the video and go on when it closes.
// It lifts only a pause it set itself, so a pause dialog under the video
// keeps its own.
class VideoPause {
  public:
    // Once a frame, before the level's components update.
    void Tick(bool videoShowing, bool inLevel);
    bool Holding() const { return mHolding; }

  private:
    bool mHolding = false;
};

}  // namespace carline
