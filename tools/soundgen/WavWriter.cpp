/*
 * Turns a signal into a RIFF file in one pass: the header sizes come from the frame count up
 * front, then each float is dithered, rounded, clamped and written low byte first.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "Rng.h"

namespace soundgen {

namespace {
void Put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {char(v & 0xFF), char(v >> 8)};
    out.write(b, 2);
}
void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, std::uint16_t(v & 0xFFFF));
    Put16(out, std::uint16_t(v >> 16));
}
}  // namespace

bool WavWriter::Write(const std::filesystem::path& file, const Signal& signal) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    const auto frames = std::uint32_t(signal.Size());
    out.write("RIFF", 4);
    // 36 counts the header bytes after this field, so 100 frames give 236 here and 200 in the data
    // chunk.
    Put32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, Signal::kRate);
    Put32(out, Signal::kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, frames * 2);
    Rng rng(frames);
    for (float s : signal.Data()) {
        const double dither = (rng.Unit() - rng.Unit()) * 0.5;
        // Clamping keeps the int16 cast in range: a sample of 1.5 becomes 32767 instead of
        // overflowing.
        const double v = std::clamp(std::round(double(s) * 32767.0 + dither), -32767.0, 32767.0);
        Put16(out, std::uint16_t(std::int16_t(v)));
    }
    return bool(out);
}

}  // namespace soundgen
