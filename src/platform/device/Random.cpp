#include "platform/device/Random.h"

#include <algorithm>

namespace platform {

Random::Random() {
    std::random_device device;
    Seed((uint64_t(device()) << 32) | device());
}

void Random::Seed(uint64_t seed) {
    mEngine.seed(seed);
}

uint64_t Random::Below(uint64_t bound) {
    // Rejecting the lowest 2^64 mod bound outputs removes the modulo bias.
    const uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const uint64_t x = mEngine();
        if (x >= threshold) return x % bound;
    }
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    return int(int64_t(minInclusive) + int64_t(Below(span)));
}

float Random::Value01() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    constexpr float kSteps = float((1u << 24) - 1);
    return float(mEngine() >> 40) / kSteps;
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    // In double so that a span wider than the float range does not overflow.
    const double v = double(minInclusive) + (double(maxInclusive) - double(minInclusive)) * double(Value01());
    // Rounding back to float may step just past a bound.
    return std::clamp(float(v), minInclusive, maxInclusive);
}

}  // namespace platform
