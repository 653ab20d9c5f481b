#pragma once

#include <cstdint>
#include <random>

namespace platform {

// The game's uniform random numbers. The mapping from the 64-bit engine to
// ranges is done here rather than with std distributions, whose results differ
// between standard libraries, so a given seed replays the same game anywhere.
class Random {
  public:
    // Seeded from the operating system's entropy source.
    Random();
    explicit Random(uint64_t seed) { Seed(seed); }

    void Seed(uint64_t seed);

    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive]; the bounds may come in either order.
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1], both ends included.
    float Value01();

  private:
    // Unbiased integer in [0, bound) for bound > 0.
    uint64_t Below(uint64_t bound);

    std::mt19937_64 mEngine;
};

}  // namespace platform
