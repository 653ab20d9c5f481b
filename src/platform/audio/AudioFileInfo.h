#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Reads the playing length of an audio file without an audio device, so the
// silent backend can tell when a clip has played out. WAV files are decoded
// by SDL (which also proves they would play); Ogg Vorbis lengths come from
// the stream headers: the sample rate of the first page and the sample
// position of the last one.
class AudioFileInfo {
  public:
    // Length in seconds, or nothing with `error` filled when the file is not
    // a readable WAV or Ogg Vorbis file.
    static std::optional<double> ReadDuration(const std::filesystem::path& file, std::string& error);

  private:
    static std::optional<double> ReadWavDuration(const std::filesystem::path& file, std::string& error);
    static std::optional<double> ReadOggDuration(const std::filesystem::path& file, std::string& error);
};

}  // namespace platform
