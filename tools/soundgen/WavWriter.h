#pragma once

#include <filesystem>

#include "Signal.h"

namespace soundgen {

// Writes signals as 16-bit mono PCM WAV at the signal rate, with triangular
// dither so quiet tails fade smoothly instead of into quantisation buzz.
class WavWriter {
  public:
    static bool Write(const std::filesystem::path& file, const Signal& signal);
};

}  // namespace soundgen
