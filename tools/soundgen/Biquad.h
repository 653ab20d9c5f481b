#pragma once

#include "Signal.h"

namespace soundgen {

// Second-order filter after the well-known audio-EQ formulas. Frequencies
// may change per sample (SetBandpass in a loop) for sweeps.
class Biquad {
  public:
    static Biquad Lowpass(double hz, double q = 0.707);
    static Biquad Highpass(double hz, double q = 0.707);
    static Biquad Bandpass(double hz, double q);

    void SetLowpass(double hz, double q);
    void SetHighpass(double hz, double q);
    void SetBandpass(double hz, double q);

    float Process(float x);
    void Process(Signal& signal);

  private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    double mB0 = 1, mB1 = 0, mB2 = 0, mA1 = 0, mA2 = 0;
    double mZ1 = 0, mZ2 = 0;
};

}  // namespace soundgen
