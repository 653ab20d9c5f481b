#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace carline {

// Level numbers and running counts that the store keeps are held to a range
// the game can count with, on read and on every sum: a damaged or hand-edited
// value must never wrap the next level to a negative number or make the
// level browser list billions of cells.
struct LevelNumber {
    // Far beyond any player's progress, small enough that level + a few never overflows.
    static constexpr int kMax = 1'000'000;
    // Grade totals: three stars for every level there can be.
    static constexpr int kMaxTotal = 3 * kMax;

    static constexpr int Clamp(int level) { return std::clamp(level, 0, kMax); }
    static constexpr bool InRange(int64_t level) { return level >= 0 && level <= kMax; }
    // a + b held to [0, limit].
    static constexpr int SaturatingAdd(int a, int b, int limit = kMaxTotal) {
        return int(std::clamp<int64_t>(int64_t(a) + int64_t(b), 0, limit));
    }
};

}  // namespace carline
