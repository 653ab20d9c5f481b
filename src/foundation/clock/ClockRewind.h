#pragma once

#include <algorithm>
#include <cstdint>

namespace carline {

// Arithmetic for a device clock that was set back. Anything that stores a
// "due at" stamp must neither grant again what it already granted nor wait
// longer than the clock went back. The usual answer is to re-base: move the
// stored stamps earlier by the jump (TimeManager reports jumps through
// RegisterClockRewindCallBack, both while running and ones made while the
// game was closed). A stamp whose largest sound distance from now is known
// (a regeneration point is never more than one period away) can instead be
// clamped with ClampAhead, which needs no jump measurement at all.
class ClockRewind {
  public:
    // Seconds the clock went back between two readings; 0 when it did not.
    static int64_t Measure(int64_t previousStamp, int64_t nowStamp) {
        return previousStamp > nowStamp ? previousStamp - nowStamp : 0;
    }

    // `dueStamp` moved earlier by a jump back of `rewindSeconds`.
    static int64_t Rebase(int64_t dueStamp, int64_t rewindSeconds) {
        return rewindSeconds > 0 ? dueStamp - rewindSeconds : dueStamp;
    }

    // `dueStamp`, but never further than `maxAhead` seconds after now.
    static int64_t ClampAhead(int64_t dueStamp, int64_t nowStamp, int64_t maxAhead) {
        return std::min(dueStamp, nowStamp + std::max<int64_t>(maxAhead, 0));
    }
};

}  // namespace carline
