#pragma once

#include <functional>
#include <vector>

namespace carline {

// The garage's highlight run: a light hops across the locked tiles, each
// hop a little slower than the last, and finally rests on the tile that was
// drawn as the prize. It only keeps time and picks tiles; the dialog draws
// the highlight and the reveal through the callbacks.
class WalkingLantern {
  public:
    // A uniform index in [0, count).
    using Pick = std::function<int(int count)>;

    // Starts a run over `tiles` (tile indices in tile order). The prize is
    // drawn at once; a single tile is revealed straight away. False with no
    // tiles, or while a run is going.
    bool Start(std::vector<int> tiles, Pick pick);
    // Counts down the lit tile and hops, or ends the run.
    void Update(float dt);
    bool Running() const { return mWLCurNumber > 0; }

    // The prize tile of the current or last run (-1 before the first).
    int Winner() const { return mWLindex >= 0 && mWLindex < int(mWLlist.size()) ? mWLlist[mWLindex] : -1; }
    // The lit tile (-1 when none is lit).
    int Lit() const { return mLit; }
    int HighlightsLeft() const { return mWLCurNumber; }
    float HighlightLength() const { return mWLTime; }

    std::function<void(int tile)> onLight;
    std::function<void(int tile)> onUnlight;
    std::function<void(int tile)> onReveal;

    std::vector<int> mWLlist;
    int mWLindex = -1;
    int mWLCurIndex = -1;
    int mWLCurNumber = 0;
    float mWLCurTime = 0.f;
    float mWLTime = 0.f;

  private:
    void Hop(bool first);
    void Finish();
    void Light(int position);
    void Unlight();

    Pick mPick;
    int mLit = -1;
};

}  // namespace carline
