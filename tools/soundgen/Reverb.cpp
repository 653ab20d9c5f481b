/*
 * Sums the delayed outputs of the comb bank, then threads that sum through the all-passes one
 * after another. Buffers and positions live in the object and are not cleared between calls, so a
 * second Apply starts with the first one's leftover tail.
 */
#include "Reverb.h"

namespace soundgen {

namespace {
// Mutually prime delay lengths (in samples at 22050 Hz) avoid a metallic ring.
constexpr int kCombLengths[] = {557, 593, 641, 677, 719, 757, 797, 839};
constexpr int kAllpassLengths[] = {277, 211, 163, 97};
}  // namespace

// A roomSize of 1 gives a feedback of 0.98; it has to stay below 1 or the combs would not die
// away.
Reverb::Reverb(float roomSize, float damping) : mFeedback(0.7f + 0.28f * roomSize), mDamping(damping) {
    for (int n : kCombLengths)
        mCombs.push_back(Comb{std::vector<float>(std::size_t(n), 0.0f)});
    for (int n : kAllpassLengths)
        mAllpasses.push_back(Allpass{std::vector<float>(std::size_t(n), 0.0f)});
}

float Reverb::Process(float x) {
    float out = 0.0f;
    const float in = x * 0.05f;
    for (Comb& c : mCombs) {
        const float y = c.buffer[c.pos];
        c.store = y * (1.0f - mDamping) + c.store * mDamping;
        c.buffer[c.pos] = in + c.store * mFeedback;
        c.pos = (c.pos + 1) % c.buffer.size();
        out += y;
    }
    for (Allpass& a : mAllpasses) {
        const float b = a.buffer[a.pos];
        a.buffer[a.pos] = out + b * 0.5f;
        a.pos = (a.pos + 1) % a.buffer.size();
        out = b - out;
    }
    return out;
}

void Reverb::Apply(Signal& signal, float wet, double tailSeconds) {
    signal.Resize(signal.Seconds() + tailSeconds);
    for (float& s : signal.Data())
        s += Process(s) * wet;
}

}  // namespace soundgen
