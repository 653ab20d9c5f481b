/*
 * Synthesises the game's sound effects, one function per sound. One-shots layer voices with Mix,
 * which takes a start time and a gain, then add reverb and end with FinishOneShot. Loops render
 * slightly more than their length, hand the surplus to LoopByCrossfade and are normalised last.
 * Sounds that use chance seed their own Rng with a fixed number, so adding or moving a draw
 * changes what follows it in that sound and leaves the others alone.
 */
#include "GameplaySounds.h"

#include <algorithm>
#include <cmath>

#include "Biquad.h"
#include "Reverb.h"
#include "Rng.h"
#include "Voices.h"

namespace soundgen::gameplay {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kDt = 1.0 / Signal::kRate;

// One engine cycle pattern: a buzzy low saw whose loudness pulses with the
// cylinder firing, through a resonant "exhaust" lowpass.
Signal EngineTone(double seconds, double startHz, double endHz, double glide, Rng& rng) {
    Signal s(seconds);
    Biquad exhaust = Biquad::Lowpass(700, 2.0);
    Biquad rasp = Biquad::Bandpass(1400, 1.5);
    double phase = 0.0, fire = 0.0;
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = i * kDt;
        // The pitch closes in on endHz exponentially. Going from 40 to 95 Hz with a glide of 0.12,
        // it is at about 75 Hz after 0.12 seconds.
        const double hz = endHz + (startHz - endHz) * std::exp(-t / glide);
        // Phases are summed step by step rather than computed as hz * t, which would jump while
        // the pitch changes. The loudness pulse runs at half the pitch: a 56 Hz tone pulses 28
        // times a second.
        phase += hz * kDt;
        fire += hz * 0.5 * kDt;
        phase -= std::floor(phase);
        fire -= std::floor(fire);
        const double saw = 2.0 * phase - 1.0;
        // Moves between 0.55 and 1, so the tone never drops out. Cubing narrows the peaks: halfway
        // down the cosine the value is already near 0.61.
        const double pulse = 0.55 + 0.45 * std::pow(0.5 + 0.5 * std::cos(kTwoPi * fire), 3.0);
        const double x =
            exhaust.Process(float(saw * pulse)) + 0.25 * rasp.Process(float(rng.Noise() * pulse));
        s[i] = float(x);
    }
    return s;
}

}  // namespace

Signal Button() {
    Rng rng(1);
    Signal s = voices::Sweep(1500, 720, 0.012, 0.028, 0.12);
    s.Mix(voices::Sweep(420, 300, 0.02, 0.02, 0.08), 0.0, 0.45f);
    s.Mix(voices::Noise(0.006, 0.0015, 2500, 9000, rng), 0.0, 0.5f);
    Reverb(0.2f, 0.5f).Apply(s, 0.25f, 0.05);
    s.FinishOneShot(0.8f, 0.03);
    return s;
}

Signal ScrollBox() {
    Rng rng(2);
    // A wood block: a short knock with a hollow second partial.
    Signal s(0.09);
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = i * kDt;
        // The upper partial starts at half the level and dies away in less than half the time, so
        // the knock ends on the low one.
        s[i] = float(std::sin(kTwoPi * 1050 * t) * std::exp(-t / 0.018) +
                     0.5 * std::sin(kTwoPi * 2830 * t) * std::exp(-t / 0.008));
    }
    s.Mix(voices::Noise(0.005, 0.0012, 1500, 7000, rng), 0.0, 0.3f);
    Reverb(0.15f, 0.6f).Apply(s, 0.15f, 0.03);
    s.FinishOneShot(0.65f, 0.02);
    return s;
}

Signal CarCrash() {
    Rng rng(3);
    Signal s(1.1);
    s.Mix(voices::Sweep(140, 45, 0.05, 0.09, 0.4), 0.0, 0.9f);
    // Two panels of different size give the crunch its body.
    s.Mix(voices::Metal(410, 0.9, 0.22, rng), 0.0, 1.0f);
    s.Mix(voices::Metal(655, 0.7, 0.12, rng), 0.004, 0.8f);
    s.Mix(voices::Noise(0.35, 0.07, 500, 4500, rng), 0.0, 0.9f);
    s.Mix(voices::Noise(0.12, 0.02, 3000, 10000, rng), 0.0, 0.5f);
    // Bits of plastic and metal skittering away.
    for (int k = 0; k < 9; ++k) {
        // The power pulls the pieces towards the start: a draw of 0.5 lands at about 0.31 seconds
        // instead of 0.37. Later pieces are also quieter.
        const double at = 0.07 + 0.6 * std::pow(rng.Unit(), 1.3);
        const float gain = float(0.5 * std::exp(-at / 0.35) * rng.Range(0.5, 1.0));
        s.Mix(voices::Metal(rng.Range(1400, 3200), 0.15, 0.03, rng), at, gain);
    }
    // Clipping the mix before the reverb squashes the layers together but leaves the reverb tail
    // undistorted.
    s.SoftClip(1.6f);
    Reverb(0.45f, 0.4f).Apply(s, 0.3f, 0.3);
    s.FinishOneShot(0.9f, 0.25);
    return s;
}

Signal Blast() {
    Rng rng(4);
    Signal s(2.0);
    Signal boom = voices::Sweep(120, 32, 0.18, 0.45, 1.4);
    // Saturated alone, the boom gains overtones above its low sweep while the noise stays as it
    // is. The second clip below then works on the whole mix.
    boom.SoftClip(2.5f);
    s.Mix(boom, 0.0, 0.9f);
    s.Mix(voices::Noise(1.8, 0.55, 30, 380, rng), 0.0, 1.6f);
    s.Mix(voices::Noise(0.25, 0.045, 400, 3000, rng), 0.0, 0.8f);
    // Crackle: sparse sharp pops that thin out as the fire takes over.
    for (int k = 0; k < 70; ++k) {
        // Crowds the pops towards the start more strongly than in CarCrash: a draw of 0.5 gives
        // about 0.51 seconds, where an even spread would give 0.85.
        const double at = 0.05 + 1.6 * std::pow(rng.Unit(), 1.8);
        const float gain = float(rng.Range(0.1, 0.45) * std::exp(-at / 0.9));
        s.Mix(voices::Noise(0.012, rng.Range(0.001, 0.004), 1800, 8000, rng), at, gain);
    }
    s.SoftClip(1.3f);
    Reverb(0.7f, 0.5f).Apply(s, 0.35f, 0.3);
    s.FinishOneShot(0.92f, 0.5);
    return s;
}

Signal GetCoin() {
    Signal s(0.55);
    // The classic rising two-note pick-up, with a bell for sparkle.
    const double b5 = voices::Midi(83), e6 = voices::Midi(88);
    Signal first = voices::Bell(b5, 0.09, 2.0, 1.2, 0.08);
    first.Mix(voices::Ping(b5 * 2, 0.09), 0.0, 0.3f);
    s.Mix(first, 0.0, 0.8f);
    Signal second = voices::Bell(e6, 0.45, 2.0, 1.4, 0.16);
    second.Mix(voices::Ping(e6 * 2, 0.3), 0.0, 0.35f);
    s.Mix(second, 0.075, 1.0f);
    s.Echo(0.09, 0.25f, 0.25f);
    Reverb(0.35f, 0.3f).Apply(s, 0.2f, 0.15);
    s.FinishOneShot(0.8f, 0.12);
    return s;
}

Signal GetKey() {
    Rng rng(5);
    Signal s(0.8);
    // A key ring shaken once: a few bright tinkles, then a rising glint.
    for (int k = 0; k < 7; ++k) {
        // The random shift of up to 20 ms is smaller than the 45 ms spacing, so the tinkles stay
        // in order but don't sound mechanical.
        const double at = k * 0.045 + rng.Range(0.0, 0.02);
        s.Mix(voices::Metal(rng.Range(1900, 3000), 0.25, 0.07, rng), at, float(rng.Range(0.5, 0.9)));
    }
    const double notes[] = {81, 85, 88, 93};
    for (int k = 0; k < 4; ++k)
        s.Mix(voices::Bell(voices::Midi(notes[k]), 0.4, 3.0, 1.0, 0.14), 0.12 + k * 0.05, 0.4f);
    Reverb(0.4f, 0.3f).Apply(s, 0.25f, 0.15);
    s.FinishOneShot(0.8f, 0.15);
    return s;
}

Signal Parking() {
    Signal s(1.0);
    // A C major chord broken upwards, its last note at 195 ms. The held chord an octave lower
    // enters right after it, at 200 ms.
    const double arp[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k)
        s.Mix(voices::Mallet(voices::Midi(arp[k]), 0.6, 0.3), k * 0.065, 0.55f);
    for (double n : {60.0, 64.0, 67.0})
        s.Mix(voices::Pad(voices::Midi(n), 0.55), 0.2, 0.18f);
    s.Mix(voices::Bell(voices::Midi(96), 0.5, 3.0, 0.8, 0.18), 0.2, 0.15f);
    Reverb(0.5f, 0.35f).Apply(s, 0.3f, 0.2);
    s.FinishOneShot(0.8f, 0.2);
    return s;
}

Signal NoOil() {
    Signal s(0.9);
    // Two soft alarm "bee-boo"s: a filtered square stepping down.
    for (int rep = 0; rep < 2; ++rep) {
        for (int step = 0; step < 2; ++step) {
            // Steps down seven semitones, a fifth.
            const double hz = step == 0 ? voices::Midi(78) : voices::Midi(71);
            Signal tone(0.16);
            Biquad lp = Biquad::Lowpass(2600, 0.8);
            for (std::size_t i = 0; i < tone.Size(); ++i) {
                const double t = i * kDt;
                // Sums the first three partials of a square wave instead of switching between two
                // levels, which keeps out the highest overtones.
                const double sq = std::sin(kTwoPi * hz * t) + std::sin(3 * kTwoPi * hz * t) / 3 +
                                  std::sin(5 * kTwoPi * hz * t) / 5;
                // Rises over 6 ms and falls over the last 20 ms, so neither end clicks. The 0.16
                // here must match the length of tone.
                const double env = std::min(1.0, t / 0.006) * std::min(1.0, (0.16 - t) / 0.02);
                tone[i] = lp.Process(float(sq * env));
            }
            // The four tones start at 0, 0.17, 0.4 and 0.57 seconds; the last ends at 0.73, inside
            // the signal.
            s.Mix(tone, rep * 0.4 + step * 0.17, 1.0f);
        }
    }
    Reverb(0.3f, 0.5f).Apply(s, 0.2f, 0.1);
    s.FinishOneShot(0.75f, 0.1);
    return s;
}

Signal Whoosh() {
    Rng rng(6);
    const double seconds = 0.55;
    Signal s(seconds);
    Biquad band, body = Biquad::Lowpass(500);
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double x = i * kDt / seconds;
        // The power moves the peak forward: loudness is greatest at about 0.20 seconds, just ahead
        // of the band's highest pitch, 2950 Hz at about 0.23.
        const double shape = std::sin(3.14159265 * std::pow(x, 0.7));
        band.SetBandpass(350 + 2600 * std::sin(3.14159265 * std::pow(x, 0.8)), 1.3);
        // One draw feeds both filters, so the two bands come from the same noise; a second draw
        // would make them unrelated layers.
        const float n = rng.Noise();
        s[i] = float((band.Process(n) * 1.4 + body.Process(n) * 0.5) * shape * shape);
    }
    Reverb(0.4f, 0.4f).Apply(s, 0.2f, 0.1);
    s.FinishOneShot(0.8f, 0.08);
    return s;
}

Signal ChangeCar() {
    Rng rng(7);
    // A quick rev of the toy engine, then a little toot of approval.
    Signal rev = EngineTone(0.55, 40, 95, 0.12, rng);
    for (std::size_t i = 0; i < rev.Size(); ++i) {
        const double t = i * kDt;
        // The saw begins near -1, so without the 30 ms fade-in the rev would open with a step.
        rev[i] *= float(std::min(1.0, t / 0.03) * std::exp(-t / 0.3));
    }
    Signal s(0.7);
    s.Mix(rev, 0.0, 1.0f);
    s.Mix(voices::Mallet(voices::Midi(79), 0.3, 0.12), 0.05, 0.35f);
    s.Mix(voices::Mallet(voices::Midi(84), 0.35, 0.15), 0.12, 0.35f);
    Reverb(0.3f, 0.4f).Apply(s, 0.15f, 0.1);
    s.FinishOneShot(0.8f, 0.15);
    return s;
}

Signal Engine() {
    Rng rng(8);
    // 56 Hz firing over exactly one second: whole cycles, so the tone loops
    // itself; the noise layer is crossfaded.
    const double loop = 1.0;
    // Equal start and end pitches hold the tone steady and leave the glide value without effect.
    // The extra 0.2 seconds are what the crossfade uses up.
    Signal s = EngineTone(loop + 0.2, 56, 56, 1.0, rng);
    Signal whine(loop + 0.2);
    for (std::size_t i = 0; i < whine.Size(); ++i) {
        const double t = i * kDt;
        // 448 Hz is eight times the engine's 56, and the 4 Hz wobble also fits a whole number of
        // times into the second, so the whine meets itself at the loop point.
        whine[i] = float(std::sin(kTwoPi * 448 * t + 0.3 * std::sin(kTwoPi * 4 * t)) * 0.06);
    }
    s.Mix(whine, 0.0, 1.0f);
    s.LoopByCrossfade(loop, 0.2);
    s.Normalize(0.7f);
    return s;
}

Signal Fire() {
    Rng rng(9);
    const double loop = 2.0;
    Signal s(loop + 0.3);
    Biquad rumble = Biquad::Lowpass(220, 0.7), roar = Biquad::Bandpass(520, 0.9),
           wobble = Biquad::Lowpass(3, 0.7);
    for (std::size_t i = 0; i < s.Size(); ++i) {
        // Noise through a 3 Hz lowpass keeps little of its level, so it is multiplied by 6 to give
        // a slow, audible swing around 1.
        const float flicker = 1.0f + 6.0f * wobble.Process(rng.Noise());
        s[i] = rumble.Process(rng.Noise()) * 2.5f + roar.Process(rng.Noise()) * 0.6f * flicker;
    }
    for (int k = 0; k < 45; ++k) {
        // Pops reach into the surplus, so the crossfaded part crackles as well. The latest start,
        // 2.2 seconds, leaves room for a 20 ms pop within the 2.3.
        const double at = rng.Range(0.0, loop + 0.2);
        s.Mix(voices::Noise(0.02, rng.Range(0.001, 0.005), 1200, 7000, rng), at, float(rng.Range(0.15, 0.6)));
    }
    // Comes before the loop is formed, so the reverb tail is carried through the crossfade and
    // doesn't break off at the seam.
    Reverb(0.4f, 0.5f).Apply(s, 0.15f, 0.0);
    s.LoopByCrossfade(loop, 0.3);
    s.Normalize(0.7f);
    return s;
}

Signal Helicopter() {
    Rng rng(10);
    // Blade slaps at 14 Hz and a turbine whine, both whole cycles per second.
    const double loop = 1.0;
    Signal s(loop + 0.15);
    Biquad slap = Biquad::Lowpass(900, 1.0);
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = i * kDt;
        // Position within the current slap, from 0 to 1 over about 71 ms; the envelopes below are
        // measured in this unit, not in seconds.
        const double blade = std::fmod(t * 14.0, 1.0);
        // A 2 ms attack keeps each slap from clicking.
        const double pulse = std::min(1.0, blade / 0.03) * std::exp(-blade / 0.12);
        // 70 Hz is five cycles per slap, so each thump starts where the sine is zero and needs no
        // attack ramp.
        const double thump = std::sin(kTwoPi * 70 * t) * std::exp(-blade / 0.06);
        const double whine = std::sin(kTwoPi * 1260 * t + 0.4 * std::sin(kTwoPi * 14 * t)) * 0.05 +
                             std::sin(kTwoPi * 1890 * t) * 0.025;
        s[i] = float(slap.Process(rng.Noise()) * pulse * 1.3 + thump * 0.6 + whine);
    }
    s.LoopByCrossfade(loop, 0.15);
    s.Normalize(0.7f);
    return s;
}

Signal DrawLine() {
    Rng rng(11);
    // A felt marker on card: band-limited scratch with a quick, uneven grain.
    const double loop = 0.6;
    Signal s(loop + 0.1);
    Biquad band = Biquad::Bandpass(2400, 1.8), hiss = Biquad::Highpass(5000), grain = Biquad::Lowpass(40);
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = i * kDt;
        // Swings between 0.4 and 1. At 5 Hz it makes exactly three cycles in the 0.6 second loop,
        // so the strokes continue evenly across the seam.
        const double stroke = 0.7 + 0.3 * std::sin(kTwoPi * 5 * t);
        // Taking the absolute value turns slow noise into bumps on top of a floor of 0.5, so the
        // scratch roughens but never stops.
        const float g = 0.5f + 4.0f * std::fabs(grain.Process(rng.Noise()));
        s[i] = float((band.Process(rng.Noise()) * g + hiss.Process(rng.Noise()) * 0.15f) * stroke);
    }
    s.LoopByCrossfade(loop, 0.1);
    s.Normalize(0.6f);
    return s;
}

}  // namespace soundgen::gameplay
