/*
 * Builds each one-shot as a small score: voices are mixed into a Signal at offsets in seconds, the
 * reverb is laid over the sum, and FinishOneShot sets level and fade. That order matters, because
 * anything mixed in later would escape both the peak level and the closing silence. Recipes that
 * need randomness start their own Rng from a fixed seed and pass it by reference through the
 * helpers, so an added, removed or reordered draw changes the random values that follow it in that
 * sound.
 */
#include "RewardSounds.h"

#include <cmath>

#include "Biquad.h"
#include "Reverb.h"
#include "Rng.h"
#include "Voices.h"

namespace soundgen::rewards {

namespace {

using voices::Midi;

// Times are in seconds from the start of the sound, unlike a score counted in beats, so changing
// the tempo means editing both `at` and `length`.
struct Note {
    double at;
    double length;
    double midi;
};

// One coin: the pick-up ping with a little random pitch.
Signal Coin(Rng& rng) {
    // Bell and ping share this one random pitch, so the coin stays in tune with itself while
    // successive coins differ.
    const double hz = Midi(88) * rng.Range(0.97, 1.06);
    Signal s = voices::Bell(hz, 0.3, 2.0, 1.3, 0.1);
    s.Mix(voices::Ping(hz * 2.01, 0.2), 0.0, 0.4f);
    return s;
}

// Rising sparkle of quick bells over a pentatonic run.
void Sparkle(Signal& s, double at, int count, double step, double firstMidi, float gain) {
    const int scale[] = {0, 2, 4, 7, 9};
    for (int k = 0; k < count; ++k) {
        // Five notes make an octave: k = 7 gives 12 * 1 + scale[2] = 16 semitones above firstMidi.
        const double midi = firstMidi + 12 * (k / 5) + scale[k % 5];
        s.Mix(voices::Bell(Midi(midi), 0.35, 3.0, 1.1, 0.12), at + k * step, gain);
    }
}

// Wooden lid: a creak of rubbed wood, then the thump of it falling open.
Signal Lid(Rng& rng, double creakSeconds) {
    // The extra 0.35 s holds the 0.3 s thump that starts when the creak ends.
    Signal s(creakSeconds + 0.35);
    Biquad body = Biquad::Bandpass(750, 2.5);
    double phase = 0.0;
    for (std::size_t i = 0; i < std::size_t(creakSeconds * Signal::kRate); ++i) {
        const double t = double(i) / Signal::kRate;
        const double hz = 95 + 40 * std::sin(6.0 * t) + rng.Range(-15, 15);
        // The pitch changes with every sample, between 40 and 150 Hz, so phase is accumulated and
        // wrapped to 0..1; computing it as hz * t would make it jump.
        phase += hz / Signal::kRate;
        phase -= std::floor(phase);
        // Half a sine wave: the creak swells from zero and is back at zero when the thump lands.
        const double env = std::sin(3.14159265 * t / creakSeconds);
        s[i] = body.Process(float((2 * phase - 1) * env * (0.6 + 0.4 * rng.Unit())));
    }
    s.Mix(voices::Sweep(150, 65, 0.04, 0.07, 0.3), creakSeconds, 1.0f);
    s.Mix(voices::Noise(0.1, 0.025, 80, 1500, rng), creakSeconds, 0.5f);
    return s;
}

}  // namespace

Signal Victory() {
    Rng rng(20);
    // The longest layer, the cymbal, ends at 2.8 s. The reverb extends the sound to 3.2 s, so the
    // 0.6 s fade begins at 2.6 s, just as the last brass note has finished its release.
    Signal s(3.0);
    // C - F - G - C cadence: a bright brass melody over pad chords and bass,
    // bells doubling the top, a snare roll into the last chord.
    const Note melody[] = {{0.00, 0.12, 72}, {0.13, 0.12, 76}, {0.26, 0.12, 79},
                           {0.39, 0.45, 84}, {0.88, 0.12, 81}, {1.01, 0.12, 77},
                           {1.14, 0.12, 79}, {1.27, 0.12, 83}, {1.40, 1.05, 84}};
    for (const Note& n : melody) {
        s.Mix(voices::Brass(Midi(n.midi), n.length, 1.0), n.at, 0.5f);
        s.Mix(voices::Bell(Midi(n.midi + 12), std::min(0.5, n.length + 0.3), 3.0, 0.9, 0.2), n.at, 0.12f);
    }
    const Note harmony[] = {{0.39, 0.45, 76}, {0.88, 0.25, 72}, {1.14, 0.25, 74}, {1.40, 1.05, 79}};
    for (const Note& n : harmony)
        s.Mix(voices::Brass(Midi(n.midi), n.length, 0.6), n.at, 0.3f);
    const double chords[][3] = {{60, 64, 67}, {60, 65, 69}, {59, 62, 67}, {60, 64, 67}};
    // Each length reaches to the next chord's start, for example 0.88 + 0.26 = 1.14; move a start
    // and the length before it has to follow.
    const double chordAt[] = {0.0, 0.88, 1.14, 1.40}, chordLen[] = {0.88, 0.26, 0.26, 1.1};
    const double bass[] = {48, 41, 43, 36};
    for (int c = 0; c < 4; ++c) {
        for (double m : chords[c])
            s.Mix(voices::Pad(Midi(m), chordLen[c]), chordAt[c], 0.12f);
        s.Mix(voices::Bass(Midi(bass[c]), chordLen[c]), chordAt[c], 0.35f);
    }
    // Eight claps 32 ms apart, growing from 0.08 to 0.22 in gain. The last starts at 1.364 s, just
    // ahead of the final chord at 1.40 s.
    for (int k = 0; k < 8; ++k)
        s.Mix(voices::Clap(rng), 1.14 + k * 0.032, 0.08f + 0.02f * float(k));
    s.Mix(voices::Noise(1.4, 0.45, 5000, 10500, rng), 1.40, 0.25f);  // cymbal
    s.Mix(voices::Kick(), 1.40, 0.6f);
    Sparkle(s, 1.45, 8, 0.04, 84, 0.12f);
    Reverb(0.6f, 0.35f).Apply(s, 0.3f, 0.2);
    s.FinishOneShot(0.9f, 0.6);
    return s;
}

Signal StarResult() {
    Rng rng(21);
    // The last bell starts at 0.10 s and rings for 0.4 s, so it ends inside the 0.55 s before the
    // reverb tail is added.
    Signal s(0.55);
    s.Mix(voices::Sweep(500, 1500, 0.02, 0.06, 0.12), 0.0, 0.8f);
    s.Mix(voices::Noise(0.05, 0.012, 1000, 6000, rng), 0.0, 0.3f);
    const double sparkle[] = {88, 95, 100};
    for (int k = 0; k < 3; ++k)
        s.Mix(voices::Bell(Midi(sparkle[k]), 0.4, 3.0, 1.0, 0.13), 0.03 + k * 0.035, 0.35f);
    Reverb(0.5f, 0.3f).Apply(s, 0.25f, 0.1);
    s.FinishOneShot(0.85f, 0.12);
    return s;
}

// Needs no Rng, since neither the bells nor the pads draw random numbers.
Signal ObtainItem() {
    Signal s(0.9);
    Sparkle(s, 0.0, 9, 0.045, 72, 0.4f);
    for (double m : {72.0, 76.0, 79.0})
        s.Mix(voices::Pad(Midi(m), 0.6), 0.1, 0.1f);
    Reverb(0.6f, 0.3f).Apply(s, 0.3f, 0.2);
    s.FinishOneShot(0.85f, 0.25);
    return s;
}

Signal RewardBox() {
    Rng rng(22);
    Signal s(1.6);
    s.Mix(Lid(rng, 0.25), 0.0, 0.9f);
    // Light pours out: a rising Cmaj9 shimmer over a soft swell.
    const double chord[] = {72, 76, 79, 83, 86, 88, 91, 95};
    // The first bell waits until 0.32 s because the lid's thump lands at 0.25 s; the pads and the
    // noise swell enter between the two.
    for (int k = 0; k < 8; ++k)
        s.Mix(voices::Bell(Midi(chord[k]), 0.7, 3.0, 1.0, 0.25), 0.32 + k * 0.05, 0.3f);
    for (double m : {60.0, 64.0, 67.0, 71.0})
        s.Mix(voices::Pad(Midi(m), 0.9), 0.3, 0.1f);
    s.Mix(voices::Noise(0.9, 0.35, 4000, 10000, rng), 0.3, 0.1f);
    Reverb(0.65f, 0.3f).Apply(s, 0.35f, 0.2);
    s.FinishOneShot(0.88f, 0.4);
    return s;
}

Signal FirstPrize() {
    Rng rng(23);
    Signal s(2.2);
    // The last fanfare note at 0.33 s is the downbeat: the brass chord, bass, kick and cymbal
    // below repeat that time and must move with it.
    const Note fanfare[] = {{0.0, 0.1, 67}, {0.11, 0.1, 72}, {0.22, 0.1, 76}, {0.33, 0.9, 79}};
    for (const Note& n : fanfare)
        s.Mix(voices::Brass(Midi(n.midi), n.length, 1.1), n.at, 0.45f);
    for (double m : {64.0, 67.0, 72.0})
        s.Mix(voices::Brass(Midi(m), 0.9, 0.6), 0.33, 0.2f);
    s.Mix(voices::Bass(Midi(36), 0.9), 0.33, 0.4f);
    s.Mix(voices::Kick(), 0.33, 0.5f);
    s.Mix(voices::Noise(1.5, 0.5, 5000, 10500, rng), 0.33, 0.25f);
    Sparkle(s, 0.4, 12, 0.05, 79, 0.15f);
    Reverb(0.65f, 0.35f).Apply(s, 0.3f, 0.2);
    s.FinishOneShot(0.9f, 0.5);
    return s;
}

Signal SmallTreasureChest() {
    Rng rng(24);
    Signal s(0.9);
    s.Mix(Lid(rng, 0.12), 0.0, 0.8f);
    // Coins start at 0.16 s, after the lid has dropped at 0.12 s, and follow every 70 ms.
    for (int k = 0; k < 3; ++k)
        s.Mix(Coin(rng), 0.16 + k * 0.07, 0.45f);
    Reverb(0.45f, 0.35f).Apply(s, 0.25f, 0.15);
    s.FinishOneShot(0.85f, 0.2);
    return s;
}

Signal GoldBomb() {
    Rng rng(25);
    Signal s(1.3);
    Signal pop = voices::Sweep(160, 60, 0.05, 0.08, 0.3);
    pop.Mix(voices::Noise(0.2, 0.04, 200, 3000, rng), 0.0, 0.7f);
    s.Mix(pop, 0.0, 0.8f);
    for (int k = 0; k < 16; ++k) {
        // The power above 1 crowds coins towards the blast: a draw of 0.5 lands at about 0.34 s
        // instead of 0.44 s. The latest possible coin starts before 0.84 s and so ends within the
        // 1.3 s.
        const double at = 0.04 + 0.8 * std::pow(rng.Unit(), 1.4);
        s.Mix(Coin(rng), at, float(rng.Range(0.25, 0.45)));
    }
    Reverb(0.5f, 0.35f).Apply(s, 0.25f, 0.2);
    s.FinishOneShot(0.88f, 0.3);
    return s;
}

Signal HappyWheel() {
    Rng rng(26);
    Signal s(2.7);
    // Ratchet of a prize wheel slowing down: ticks drift apart.
    double at = 0.0, gap = 0.045;
    // With the gap growing 5.5% per tick this makes 25 ticks, the last near 2.14 s, by which time
    // the spacing has gone from 45 ms to about 154 ms. A tick lasts 40 ms, less than the first
    // gap, so ticks do not overlap.
    while (at < 2.3) {
        Signal tick(0.04);
        const double hz = rng.Range(1900, 2200);
        for (std::size_t i = 0; i < tick.Size(); ++i) {
            const double t = double(i) / Signal::kRate;
            tick[i] = float(std::sin(6.283185307 * hz * t) * std::exp(-t / 0.006) +
                            0.5 * std::sin(6.283185307 * 620 * t) * std::exp(-t / 0.012));
        }
        s.Mix(tick, at, 0.6f);
        at += gap;
        gap *= 1.055;
    }
    // Equal start and end pitch turn the sweep into a steady, quiet 300 Hz hum under the ticks.
    s.Mix(voices::Sweep(300, 300, 1.0, 0.8, 2.3), 0.0, 0.04f);
    Reverb(0.4f, 0.4f).Apply(s, 0.2f, 0.1);
    s.FinishOneShot(0.8f, 0.3);
    return s;
}

Signal CoinFly() {
    Rng rng(27);
    Signal s(1.1);
    s.Mix(voices::Noise(0.35, 0.12, 2000, 9000, rng), 0.0, 0.15f);
    // Up to 20 ms of jitter on a 90 ms grid keeps the coins in order, and the gain cycles through
    // 0.40, 0.45 and 0.50.
    for (int k = 0; k < 7; ++k)
        s.Mix(Coin(rng), k * 0.09 + rng.Range(0.0, 0.02), 0.4f + 0.05f * float(k % 3));
    Reverb(0.45f, 0.3f).Apply(s, 0.25f, 0.15);
    s.FinishOneShot(0.85f, 0.25);
    return s;
}

Signal NewCar() {
    Rng rng(28);
    Signal s(2.3);
    s.Mix(voices::Noise(0.5, 0.3, 400, 5000, rng), 0.0, 0.15f);
    const Note tune[] = {{0.0, 0.1, 72}, {0.1, 0.1, 74},   {0.2, 0.1, 76},
                         {0.3, 0.1, 79}, {0.45, 0.12, 76}, {0.6, 0.9, 84}};
    for (const Note& n : tune) {
        s.Mix(voices::Mallet(Midi(n.midi), n.length + 0.3, 0.25), n.at, 0.5f);
        // Brass plays an octave below the mallet, quietly, to thicken the tune. Its last note at
        // 0.6 s coincides with the pads, kick and cymbal.
        s.Mix(voices::Brass(Midi(n.midi - 12), n.length, 0.8), n.at, 0.18f);
    }
    for (double m : {60.0, 64.0, 67.0, 72.0})
        s.Mix(voices::Pad(Midi(m), 1.1), 0.6, 0.12f);
    s.Mix(voices::Kick(), 0.6, 0.5f);
    s.Mix(voices::Noise(1.3, 0.45, 5000, 10500, rng), 0.6, 0.2f);
    Sparkle(s, 0.65, 10, 0.045, 84, 0.14f);
    Reverb(0.6f, 0.35f).Apply(s, 0.3f, 0.2);
    s.FinishOneShot(0.9f, 0.5);
    return s;
}

}  // namespace soundgen::rewards
