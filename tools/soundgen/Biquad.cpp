/*
 * Computes and runs a second-order filter for the sound generator. The setters turn a frequency
 * and q into coefficients without touching the delay state, so a filter can be retuned between
 * samples, and Process carries that state onward, so one object should serve one continuous
 * stream.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Keeps sweeps that overshoot the band edge stable.
double Omega(double hz) {
    // At half the sample rate sin(w), and with it the damping term alpha, would reach zero, so the
    // limit stays just below.
    return 2.0 * kPi * std::clamp(hz, 10.0, Signal::kRate * 0.49) / Signal::kRate;
}
}  // namespace

Biquad Biquad::Lowpass(double hz, double q) {
    Biquad f;
    f.SetLowpass(hz, q);
    return f;
}

Biquad Biquad::Highpass(double hz, double q) {
    Biquad f;
    f.SetHighpass(hz, q);
    return f;
}

Biquad Biquad::Bandpass(double hz, double q) {
    Biquad f;
    f.SetBandpass(hz, q);
    return f;
}

void Biquad::SetLowpass(double hz, double q) {
    const double w = Omega(hz), c = std::cos(w), alpha = std::sin(w) / (2 * q);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetHighpass(double hz, double q) {
    const double w = Omega(hz), c = std::cos(w), alpha = std::sin(w) / (2 * q);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandpass(double hz, double q) {
    // This form passes the centre frequency at gain 1 whatever q is; q sets only the width.
    const double w = Omega(hz), c = std::cos(w), alpha = std::sin(w) / (2 * q);
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    mB0 = b0 / a0;
    mB1 = b1 / a0;
    mB2 = b2 / a0;
    mA1 = a1 / a0;
    mA2 = a2 / a0;
}

float Biquad::Process(float x) {
    // Transposed direct form II: well behaved while coefficients move.
    const double y = mB0 * x + mZ1;
    // Has to come before the next line, as it needs mZ2 from the previous sample.
    mZ1 = mB1 * x - mA1 * y + mZ2;
    mZ2 = mB2 * x - mA2 * y;
    return float(y);
}

void Biquad::Process(Signal& signal) {
    for (float& s : signal.Data())
        s = Process(s);
}

}  // namespace soundgen
