/*
 * Keeps a sound as one growable sample buffer and edits it in place. Times arrive in seconds and
 * go through one rounding helper, so equal times give equal sample positions. Mixing can lengthen
 * the buffer, whereas the two loop methods cut or pad it to exactly the loop length, which makes
 * them a step for after the mixing.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {
// Zero and negative times become sample 0, so a Mix placed before the start is moved to the start,
// not trimmed.
std::size_t Samples(double seconds) {
    return seconds > 0.0 ? std::size_t(std::lround(seconds * Signal::kRate)) : 0;
}
}  // namespace

Signal::Signal(double seconds) : mData(Samples(seconds), 0.0f) {}

void Signal::Resize(double seconds) {
    mData.resize(Samples(seconds), 0.0f);
}

void Signal::Mix(const Signal& other, double at, float gain) {
    const std::size_t start = Samples(at);
    if (mData.size() < start + other.Size()) mData.resize(start + other.Size(), 0.0f);
    for (std::size_t i = 0; i < other.Size(); ++i)
        mData[start + i] += other[i] * gain;
}

void Signal::Scale(float gain) {
    for (float& s : mData)
        s *= gain;
}

float Signal::Peak() const {
    float peak = 0.0f;
    for (float s : mData)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

void Signal::Normalize(float peak) {
    const float current = Peak();
    // A silent signal has peak 0 and is left alone, which avoids dividing by zero.
    if (current > 0.0f) Scale(peak / current);
}

void Signal::FadeIn(double seconds) {
    const std::size_t n = std::min(Samples(seconds), mData.size());
    for (std::size_t i = 0; i < n; ++i)
        mData[i] *= float(i) / float(n);
}

void Signal::FadeOut(double seconds) {
    const std::size_t n = std::min(Samples(seconds), mData.size());
    const std::size_t start = mData.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        // Using i + 1 brings the last sample to exactly zero: for n = 4 the gains are 0.5625,
        // 0.25, 0.0625 and 0.
        const float x = 1.0f - float(i + 1) / float(n);
        mData[start + i] *= x * x;
    }
}

void Signal::FinishOneShot(float peak, double fadeSeconds) {
    Normalize(peak);
    FadeOut(fadeSeconds);
}

void Signal::SoftClip(float drive) {
    // Dividing by tanh(drive) keeps an input of 1.0 at 1.0; drive must not be zero.
    const float norm = std::tanh(drive);
    for (float& s : mData)
        s = std::tanh(s * drive) / norm;
}

void Signal::Echo(double delaySeconds, float feedback, float wet) {
    const std::size_t delay = std::max<std::size_t>(1, Samples(delaySeconds));
    std::vector<float> line(delay, 0.0f);
    std::size_t pos = 0;
    for (float& s : mData) {
        const float delayed = line[pos];
        line[pos] = s + delayed * feedback;
        s += delayed * wet;
        pos = (pos + 1) % delay;
    }
}

void Signal::LoopByWrap(double loopSeconds) {
    const std::size_t loop = Samples(loopSeconds);
    // The modulo folds an overhang longer than the loop: with a loop of 4, sample 9 lands on 1.
    // The loop must be at least one sample long.
    for (std::size_t i = loop; i < mData.size(); ++i)
        mData[(i - loop) % loop] += mData[i];
    mData.resize(loop);
}

void Signal::LoopByCrossfade(double loopSeconds, double fadeSeconds) {
    const std::size_t loop = Samples(loopSeconds);
    // The fade cannot outlast the overhang: 120 samples with a loop of 100 allow at most 20.
    const std::size_t fade = std::min(Samples(fadeSeconds), mData.size() - std::min(loop, mData.size()));
    // Sample 0 continues where sample loop-1 left off: it is the overhang,
    // which the head takes over from gradually (equal power).
    for (std::size_t i = 0; i < fade; ++i) {
        const double x = double(i) / double(fade) * 1.5707963267948966;
        mData[i] = float(mData[i] * std::sin(x) + mData[loop + i] * std::cos(x));
    }
    mData.resize(loop);
}

}  // namespace soundgen
