#pragma once

#include "Rng.h"
#include "Signal.h"

namespace soundgen {

// The instruments the recipes are built from. Each returns a fresh signal
// that starts at its attack and ends once it has decayed.
namespace voices {

double Midi(double note);

// Sine whose pitch glides exponentially from `from` to `to` Hz with time
// constant `glide`, under an exponential decay `decay` (seconds).
Signal Sweep(double from, double to, double glide, double decay, double seconds);
// Struck bar or bell: sine carrier, frequency-modulated by a partial at
// `ratio` whose depth dies away faster than the tone.
Signal Bell(double hz, double seconds, double ratio = 3.5, double index = 2.0, double decay = 0.35);
// Soft mallet for melodies: a warm fundamental with a short bright knock.
Signal Mallet(double hz, double seconds, double decay = 0.4);
// Plucked string (Karplus-Strong).
Signal Pluck(double hz, double seconds, Rng& rng, double damping = 0.996);
// Bouncy bass: band-limited saw through a closing lowpass.
Signal Bass(double hz, double seconds);
// Brassy lead: detuned saws through an envelope-opened lowpass, vibrato.
Signal Brass(double hz, double seconds, double brightness = 1.0);
// Sustained soft pad note (triangle pair), for harmony under melodies.
Signal Pad(double hz, double seconds);
// Whistle: sine with a delayed vibrato and breath noise.
Signal Whistle(double hz, double seconds, Rng& rng);
// Filtered noise with an exponential decay; q 0 means plain white.
Signal Noise(double seconds, double decay, double lowHz, double highHz, Rng& rng);
// Inharmonic struck metal (panel, can, lid): modal partials at `base`.
Signal Metal(double base, double seconds, double decay, Rng& rng);
// A tiny coin/glint ping: two close high partials.
Signal Ping(double hz, double seconds);

Signal Kick(double seconds = 0.35);
Signal Clap(Rng& rng);
Signal Hat(bool open, Rng& rng);

}  // namespace voices
}  // namespace soundgen
