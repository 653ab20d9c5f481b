/*
 * Turns the two per-frame flags into one hold on GamePause, which ends as soon as either the cover
 * or the level goes.
 */
#include "flow/CoverPause.h"

#include "gameplay/support/GameGlobal.h"

namespace carline {

void CoverPause::Tick(bool covered, bool inLevel) {
    if (covered && inLevel) {
        if (GameGlobal::GamePause) return;
        GameGlobal::GamePause = true;
        mHolding = true;
        return;
    }
    if (!mHolding) return;
    mHolding = false;
    GameGlobal::GamePause = false;
}

}  // namespace carline
