#include "MusicComposer.h"

#include "Biquad.h"
#include "Reverb.h"
#include "Voices.h"

namespace soundgen {

namespace {

using voices::Midi;

// Roots of the bars: C Am F G, C Am F G, F G Am G (back to C).
constexpr int kRoots[MusicComposer::kBars] = {48, 45, 41, 43, 48, 45, 41, 43, 41, 43, 45, 43};
constexpr int kTriads[MusicComposer::kBars][3] = {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {59, 62, 67},
                                                  {60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {59, 62, 67},
                                                  {57, 60, 65}, {59, 62, 67}, {57, 60, 64}, {59, 62, 67}};

struct Note {
    int eighth;
    int length;
    int midi;
};

constexpr Note kMelody[] = {
    {0, 2, 76},  {2, 2, 79},  {4, 2, 84},  {6, 1, 83},  {7, 1, 81},                // C
    {8, 3, 79},  {11, 1, 76}, {12, 2, 72}, {14, 2, 76},                            // Am
    {16, 2, 77}, {18, 2, 81}, {20, 3, 84}, {23, 1, 81},                            // F
    {24, 4, 79}, {28, 1, 74}, {29, 1, 76}, {30, 1, 77}, {31, 1, 74},               // G
    {32, 2, 76}, {34, 2, 79}, {36, 2, 84}, {38, 2, 86},                            // C
    {40, 2, 88}, {42, 1, 86}, {43, 1, 84}, {44, 4, 81},                            // Am
    {48, 1, 81}, {49, 1, 84}, {50, 2, 81}, {52, 2, 77}, {54, 1, 79}, {55, 1, 81},  // F
    {56, 4, 79}, {60, 2, 83}, {62, 2, 86},                                         // G
    {64, 2, 84}, {66, 2, 81}, {68, 2, 77}, {70, 2, 81},                            // F
    {72, 2, 83}, {74, 2, 79}, {76, 2, 74}, {78, 2, 79},                            // G
    {80, 2, 84}, {82, 1, 83}, {83, 1, 81}, {84, 2, 76}, {86, 1, 81}, {87, 1, 83},  // Am
    {88, 4, 86}, {92, 2, 83}, {94, 2, 79},                                         // G
};

// Long whistled counter-line over the last four bars.
constexpr Note kCounter[] = {{64, 8, 69}, {72, 8, 71}, {80, 8, 72}, {88, 7, 74}};

}  // namespace

void MusicComposer::Drums(Signal& dry, Signal& send) {
    const double e = Eighth();
    for (int bar = 0; bar < kBars; ++bar) {
        const double b = bar * 8 * e;
        dry.Mix(voices::Kick(), b, 0.55f);
        dry.Mix(voices::Kick(), b + 4 * e, 0.55f);
        if (bar % 2 == 1) dry.Mix(voices::Kick(), b + 7 * e, 0.35f);
        send.Mix(voices::Clap(mRng), b + 2 * e, 0.3f);
        send.Mix(voices::Clap(mRng), b + 6 * e, 0.3f);
        const bool busy = bar >= 8;
        for (int k = 0; k < (busy ? 16 : 8); ++k) {
            const double at = b + k * e * (busy ? 0.5 : 1.0);
            const bool offbeat = busy ? (k % 4 == 2) : (k % 2 == 1);
            const bool open = (bar % 4 == 3) && k == (busy ? 14 : 7);
            dry.Mix(voices::Hat(open, mRng), at, open ? 0.16f : (offbeat ? 0.14f : 0.08f));
        }
    }
}

void MusicComposer::BassLine(Signal& dry) {
    const double e = Eighth();
    // Root, octave and fifth bounce; one pattern per bar.
    constexpr int kPattern[][2] = {{0, 0}, {2, 12}, {3, 0}, {4, 7}, {6, 0}, {7, 12}};
    for (int bar = 0; bar < kBars; ++bar) {
        for (const auto& [eighth, offset] : kPattern) {
            const double at = (bar * 8 + eighth) * e;
            dry.Mix(voices::Bass(Midi(kRoots[bar] + offset), e * 0.9), at, 0.42f);
        }
    }
}

void MusicComposer::Chords(Signal& send) {
    const double e = Eighth();
    for (int bar = 0; bar < kBars; ++bar) {
        for (int off = 1; off < 8; off += 2) {
            // A tiny strum: strings a few milliseconds apart.
            for (int k = 0; k < 3; ++k) {
                const double at = (bar * 8 + off) * e + k * 0.008;
                send.Mix(voices::Pluck(Midi(kTriads[bar][k]), 0.32, mRng, 0.993), at, 0.2f);
            }
        }
        for (int k = 0; k < 3; ++k)
            send.Mix(voices::Pad(Midi(kTriads[bar][k]), 8 * e + 0.05), bar * 8 * e, 0.035f);
    }
}

void MusicComposer::Melody(Signal& send) {
    const double e = Eighth();
    for (const Note& n : kMelody) {
        const double seconds = n.length * e + 0.25;
        send.Mix(voices::Mallet(Midi(n.midi), seconds, 0.35), n.eighth * e, 0.34f);
        // Bells double the second phrase an octave up for lift.
        if (n.eighth >= 32 && n.eighth < 64) {
            send.Mix(voices::Bell(Midi(n.midi + 12), seconds, 3.0, 0.8, 0.2), n.eighth * e, 0.07f);
        }
    }
    for (const Note& n : kCounter)
        send.Mix(voices::Whistle(Midi(n.midi), n.length * e, mRng), n.eighth * e, 0.09f);
}

Signal MusicComposer::Compose() {
    const double loop = kBars * 8 * Eighth();
    Signal dry(loop), send(loop);
    Drums(dry, send);
    BassLine(dry);
    Chords(send);
    Melody(send);

    Signal wet = send;
    wet.Resize(loop + 2.5);
    Reverb(0.55f, 0.4f).Apply(wet, 0.28f, 0.0);
    dry.Mix(wet, 0.0, 1.0f);
    // Tame the low end a phone speaker cannot play anyway, so it does not
    // eat the headroom.
    Biquad lowCut = Biquad::Highpass(60, 0.7);
    lowCut.Process(dry);
    dry.LoopByWrap(loop);
    // After the wrap: a per-sample curve keeps the loop point seamless.
    dry.SoftClip(1.2f);
    dry.Normalize(0.85f);
    return dry;
}

}  // namespace soundgen
