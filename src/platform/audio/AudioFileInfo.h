#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Reads the playing length of audio file bytes without an audio device, so the
// silent backend can tell when a clip has played out. WAV files are decoded
// by SDL (which also proves they would play); Ogg Vorbis lengths come from
// the stream headers: the sample rate of the first page and the sample
// position of the last one.
class AudioFileInfo {
  public:
    // Length in seconds, or nothing with `error` filled when the bytes are
    // not a readable WAV or Ogg Vorbis file; the extension of `file` says which.
    static std::optional<double> ReadDuration(const std::vector<uint8_t>& bytes, std::string_view file,
                                              std::string& error);

  private:
    static std::optional<double> ReadWavDuration(const std::vector<uint8_t>& bytes, std::string& error);
    static std::optional<double> ReadOggDuration(const std::vector<uint8_t>& bytes, std::string& error);
};

}  // namespace platform
