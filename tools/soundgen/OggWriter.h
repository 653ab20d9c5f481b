#pragma once

#include <filesystem>

#include "Signal.h"

namespace soundgen {

// Writes signals as mono Ogg Vorbis at the signal rate: what the game ships,
// a tenth of the size of the WAV masters. The stream is seeded from the
// signal so every run writes the same bytes.
class OggWriter {
  public:
    // quality: libvorbis' VBR scale, -0.1 (smallest) to 1.0 (best).
    static bool Write(const std::filesystem::path& file, const Signal& signal, float quality);
};

}  // namespace soundgen
