#pragma once

#include <cstdint>

namespace soundgen {

// Seeded xorshift generator: every run writes byte-identical files, so the
// shipped assets can be regenerated and compared.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : mState(seed * 2654435761u + 0x9E3779B97F4A7C15ull) {}

    std::uint64_t Next() {
        mState ^= mState << 13;
        mState ^= mState >> 7;
        mState ^= mState << 17;
        return mState;
    }
    // Uniform in [0, 1).
    double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // White noise in [-1, 1).
    float Noise() { return float(Unit() * 2.0 - 1.0); }

  private:
    std::uint64_t mState;
};

}  // namespace soundgen
