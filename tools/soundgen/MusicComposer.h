#pragma once

#include "Rng.h"
#include "Signal.h"

namespace soundgen {

// The background music: twelve bars of a bouncy tune in C major at 120 BPM
// (mallet melody, plucked off-beat chords, bass, drums), rendered past its
// end and wrapped so notes and reverb ringing over the loop point continue
// at the start — the file loops without a seam.
class MusicComposer {
  public:
    static constexpr double kBpm = 120.0;
    static constexpr int kBars = 12;

    Signal Compose();

  private:
    static double Eighth() { return 30.0 / kBpm; }
    void Drums(Signal& dry, Signal& send);
    void BassLine(Signal& dry);
    void Chords(Signal& send);
    void Melody(Signal& send);

    Rng mRng{40};
};

}  // namespace soundgen
