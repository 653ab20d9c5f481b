#pragma once

#include <vector>

#include "Signal.h"

namespace soundgen {

// A small mono room: parallel damped comb filters into series all-passes.
// Gives clips a space to sit in, so they do not sound like dry test tones.
class Reverb {
  public:
    // roomSize 0..1 sets the decay, damping 0..1 darkens the tail.
    Reverb(float roomSize, float damping);

    // Mixes the wet sound under the dry one; the signal grows by `tailSeconds`
    // so the tail is not cut.
    void Apply(Signal& signal, float wet, double tailSeconds);

  private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t pos = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> buffer;
        std::size_t pos = 0;
    };
    float Process(float x);

    std::vector<Comb> mCombs;
    std::vector<Allpass> mAllpasses;
    float mFeedback;
    float mDamping;
};

}  // namespace soundgen
