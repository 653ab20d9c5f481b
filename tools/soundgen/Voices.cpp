/*
 * Synthesizes each instrument sample by sample into a fresh Signal whose length comes from the
 * requested seconds. Tonal voices keep phase in cycles, and most voices shape their level with the
 * shared envelope; brass, pad and whistle compute their own. Kick, clap and hat are assembled from
 * the sweep and noise voices. Voices that take an Rng advance the caller's generator, so the order
 * of calls affects the result.
 */
#include "Voices.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Biquad.h"

namespace soundgen::voices {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kDt = 1.0 / Signal::kRate;

// Removes the step of a naive saw at its wrap (polyBLEP), so high notes do
// not alias into noise at this low sample rate.
double Blep(double t, double dt) {
    // Here t is the phase in 0..1 and dt the phase step per sample. The correction tends to +1
    // just before the wrap and is -1 at it, so both sides of the saw's jump meet at 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Saw(double phase, double dt) {
    return 2.0 * phase - 1.0 - Blep(phase, dt);
}

// Runs from -1 at phase 0 to 1 at 0.5 and back. It has no jump at the wrap, so it needs no Blep.
double Triangle(double phase) {
    return 1.0 - 4.0 * std::fabs(phase - 0.5);
}

// Attack then exponential decay, with a short release at the very end.
double Env(double t, double attack, double decay, double seconds) {
    // `decay` is a time constant, not a length: the level is down to about 37% that many seconds
    // after the attack.
    const double a = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    const double release = 0.02;
    // Reaches zero at `seconds`, so a cut-off note does not click. A note of 0.02 s, like the
    // bursts in Clap, spends its whole length in this release.
    const double r = t > seconds - release ? std::max(0.0, (seconds - t) / release) : 1.0;
    return a * r;
}

}  // namespace

// Note 69 is 440 Hz and every 12 steps double it, so 81 gives 880 Hz. Fractions are allowed.
double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

Signal Sweep(double from, double to, double glide, double decay, double seconds) {
    Signal s(seconds);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = i * kDt;
        // `glide` is a time constant too: Kick's drop from 190 to 52 Hz has reached about 103 Hz
        // after its 35 ms. Phase is summed because the frequency keeps changing.
        const double hz = to + (from - to) * std::exp(-t / glide);
        phase += hz * kDt;
        s[i] = float(std::sin(kTwoPi * phase) * Env(t, 0.002, decay, seconds));
    }
    return s;
}

Signal Bell(double hz, double seconds, double ratio, double index, double decay) {
    Signal s(seconds);
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = i * kDt;
        // Frequency modulation whose depth fades in 0.3 of the decay time, so the strike is bright
        // and the ring settles towards a plain sine.
        const double mod = index * std::exp(-t / (decay * 0.3)) * std::sin(kTwoPi * hz * ratio * t);
        s[i] = float(std::sin(kTwoPi * hz * t + mod) * Env(t, 0.001, decay, seconds));
    }
    return s;
}

Signal Mallet(double hz, double seconds, double decay) {
    Signal s(seconds);
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = i * kDt;
        const double body =
            std::sin(kTwoPi * hz * t) + 0.25 * std::sin(kTwoPi * 2 * hz * t) * std::exp(-t / 0.15);
        // Partials off the harmonic series give the sound of the stick; they fade with time
        // constants of 30 and 12 ms, leaving the body.
        const double knock = 0.35 * std::sin(kTwoPi * hz * 3.93 * t) * std::exp(-t / 0.03) +
                             0.15 * std::sin(kTwoPi * hz * 9.2 * t) * std::exp(-t / 0.012);
        s[i] = float((body + knock) * Env(t, 0.003, decay, seconds) * 0.7);
    }
    return s;
}

Signal Pluck(double hz, double seconds, Rng& rng, double damping) {
    Signal s(seconds);
    // The loop length sets the pitch in whole samples: 440 Hz needs 50.1, so it gets 50 and sounds
    // at about 441 Hz. At least 2 are needed for two distinct neighbours to average.
    const std::size_t period = std::max<std::size_t>(2, std::size_t(std::lround(Signal::kRate / hz)));
    std::vector<float> line(period);
    // A lowpassed burst makes a softer, nylon-like attack.
    float prev = 0.0f;
    for (float& v : line) {
        prev = prev * 0.5f + rng.Noise() * 0.5f;
        v = prev;
    }
    std::size_t pos = 0;
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const std::size_t next = (pos + 1) % period;
        const float out = line[pos];
        // Averaging neighbours on each pass wears down high frequencies first, as on a real
        // string. Damping above 1 would let the loop grow.
        line[pos] = float(damping * 0.5 * (line[pos] + line[next]));
        pos = next;
        // With a decay of 10 s the envelope supplies little more than the attack and release; the
        // string loop does the fading.
        s[i] = out * float(Env(i * kDt, 0.001, 10.0, seconds));
    }
    return s;
}

Signal Bass(double hz, double seconds) {
    Signal s(seconds);
    Biquad lp;
    double phase = 0.0;
    const double dt = hz * kDt;
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = i * kDt;
        // The cutoff falls from 2150 Hz towards 350 Hz, giving each note a bright front and a
        // round body.
        lp.SetLowpass(350.0 + 1800.0 * std::exp(-t / 0.06), 1.2);
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        const double x = 0.7 * Saw(phase, dt) + 0.5 * std::sin(kTwoPi * phase);
        s[i] = float(lp.Process(float(x)) * Env(t, 0.004, 0.25, seconds));
    }
    return s;
}

Signal Brass(double hz, double seconds, double brightness) {
    // The result is 0.15 s longer than asked, to hold the release. That release is still at about
    // 2% by the end, so the closing FadeOut brings it to zero.
    Signal s(seconds + 0.15);
    Biquad lp;
    double p1 = 0.0, p2 = 0.3;
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = i * kDt;
        const double vib = 1.0 + 0.006 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.25);
        const double f = hz * vib;
        p1 += f * kDt;
        // The second saw runs 0.4% sharp, which at 440 Hz makes the pair beat about 1.8 times a
        // second.
        p2 += f * 1.004 * kDt;
        p1 -= std::floor(p1);
        p2 -= std::floor(p2);
        const double x = Saw(p1, f * kDt) + Saw(p2, f * kDt);
        const double attack = std::min(1.0, t / 0.03);
        const double level =
            t < seconds ? attack * (0.75 + 0.25 * std::exp(-t / 0.1)) : std::exp(-(t - seconds) / 0.04);
        // The filter opens with the level: at brightness 1 the cutoff ranges from 1.5 to 5.5 times
        // the pitch, so louder moments are also brighter.
        lp.SetLowpass(hz * (1.5 + 4.0 * brightness * level), 0.9);
        s[i] = float(lp.Process(float(x * 0.4)) * level);
    }
    s.FadeOut(0.03);
    return s;
}

Signal Pad(double hz, double seconds) {
    Signal s(seconds);
    // Half a cycle apart, the two triangles cancel at first and then drift into step through their
    // detuning.
    double p1 = 0.0, p2 = 0.5;
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = i * kDt;
        p1 += hz * 0.998 * kDt;
        p2 += hz * 1.002 * kDt;
        p1 -= std::floor(p1);
        p2 -= std::floor(p2);
        const double level = std::min(1.0, t / 0.08) * std::min(1.0, (seconds - t) / 0.15);
        // The clamp matters because rounding the length to whole samples can put the last t
        // slightly past `seconds`.
        s[i] = float((Triangle(p1) + Triangle(p2)) * 0.5 * std::max(0.0, level));
    }
    return s;
}

Signal Whistle(double hz, double seconds, Rng& rng) {
    Signal s(seconds);
    Biquad breath = Biquad::Bandpass(hz * 2.0, 3.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = i * kDt;
        // Vibrato waits 0.15 s and is at full depth by 0.35 s, so short notes stay straight.
        const double vib = 1.0 + 0.01 * std::sin(kTwoPi * 6.0 * t) * std::clamp((t - 0.15) / 0.2, 0.0, 1.0);
        phase += hz * vib * kDt;
        const double level = std::min(1.0, t / 0.05) * std::clamp((seconds - t) / 0.1, 0.0, 1.0);
        s[i] = float((std::sin(kTwoPi * phase) + 0.08 * breath.Process(rng.Noise())) * level);
    }
    return s;
}

Signal Noise(double seconds, double decay, double lowHz, double highHz, Rng& rng) {
    Signal s(seconds);
    Biquad hp = Biquad::Highpass(lowHz), lp = Biquad::Lowpass(highHz);
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = i * kDt;
        s[i] = lp.Process(hp.Process(rng.Noise())) * float(Env(t, 0.001, decay, seconds));
    }
    return s;
}

Signal Metal(double base, double seconds, double decay, Rng& rng) {
    // Partials of a free plate, slightly detuned per hit so no two hits match.
    constexpr double kRatios[] = {1.0, 1.59, 2.14, 2.65, 3.16, 3.65, 4.15, 5.4};
    Signal s(seconds);
    for (std::size_t k = 0; k < std::size(kRatios); ++k) {
        const double hz = base * kRatios[k] * rng.Range(0.985, 1.015);
        // Higher partials die sooner: the eighth has its decay divided by 3.1.
        const double d = decay * rng.Range(0.5, 1.2) / (1.0 + 0.3 * double(k));
        const double amp = 1.0 / (1.0 + 0.4 * double(k));
        const double phase = rng.Unit();
        for (std::size_t i = 0; i < s.Size(); ++i) {
            const double t = i * kDt;
            s[i] += float(amp * std::sin(kTwoPi * (hz * t + phase)) * Env(t, 0.0005, d, seconds));
        }
    }
    s.Scale(0.35f);
    return s;
}

Signal Ping(double hz, double seconds) {
    Signal s(seconds);
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = i * kDt;
        // The 1.0076 partial beats against the fundamental, about 7.6 times a second at 1000 Hz,
        // for a metallic shimmer.
        const double x = std::sin(kTwoPi * hz * t) + 0.6 * std::sin(kTwoPi * hz * 1.0076 * t) +
                         0.3 * std::sin(kTwoPi * hz * 2.76 * t) * std::exp(-t / 0.04);
        s[i] = float(x * Env(t, 0.0008, seconds * 0.35, seconds) * 0.5);
    }
    return s;
}

Signal Kick(double seconds) {
    Signal s = Sweep(190.0, 52.0, 0.035, 0.16, seconds);
    // The click carries the beat on phone speakers that cannot play the body.
    Signal click(0.01);
    for (std::size_t i = 0; i < click.Size(); ++i)
        click[i] = float(std::sin(kTwoPi * 1400.0 * i * kDt) * (1.0 - double(i) / double(click.Size())));
    s.Mix(click, 0.0, 0.25f);
    return s;
}

Signal Clap(Rng& rng) {
    // Three bursts 11 ms apart run into a longer tail at 33 ms. That tail ends at 0.273 s, so Mix
    // grows the signal past these 0.25 s.
    Signal s(0.25);
    for (int burst = 0; burst < 3; ++burst)
        s.Mix(Noise(0.02, 0.006, 900, 5000, rng), burst * 0.011, 0.8f);
    s.Mix(Noise(0.24, 0.07, 900, 4500, rng), 0.033, 0.7f);
    s.Mix(Sweep(260, 180, 0.02, 0.04, 0.12), 0.0, 0.35f);
    return s;
}

Signal Hat(bool open, Rng& rng) {
    // The band's top of 10500 Hz sits just below 11025 Hz, the highest frequency this sample rate
    // can hold.
    return Noise(open ? 0.3 : 0.06, open ? 0.11 : 0.018, 6500, 10500, rng);
}

}  // namespace soundgen::voices
