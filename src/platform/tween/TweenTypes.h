#pragma once

namespace platform {

// How a tween with more than one loop starts its next loop: from the start
// again, backwards (every second loop plays in reverse), or from where the
// last loop ended (each loop adds the whole change once more).
enum class LoopType { Restart, Yoyo, Incremental };

// Rotation to Euler angles: Fast takes the shortest way to the final
// orientation; FastBeyond360 tweens the angles themselves, so an end of
// z + 360 makes one full turn.
enum class RotateMode { Fast, FastBeyond360 };

}  // namespace platform
