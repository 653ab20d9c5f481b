/*
 * Sets and clears the global pause flag as a video comes and goes over a level, remembering in
 * mHolding whether the pause is its own.
 */
#include "app/flow/VideoPause.h"

#include "gameplay/GameGlobal.h"

namespace carline {

void VideoPause::Tick(bool videoShowing, bool inLevel) {
    if (videoShowing && inLevel) {
        // If another pause is lifted while the video still shows, the next tick takes over with
        // its own.
        if (mHolding || GameGlobal::GamePause) return;
        GameGlobal::GamePause = true;
        mHolding = true;
        return;
    }
    if (!mHolding) return;
    mHolding = false;
    GameGlobal::GamePause = false;
}

}  // namespace carline
