/*
 * Finds the length in seconds of a WAV or Ogg Vorbis file, choosing the reader by file extension.
 * The WAV reader lets SDL load the samples and counts them, while the Ogg reader takes the sample
 * rate from the first page and the final position from the last, without decoding audio. Failures
 * return nothing and put a message in `error`.
 */
#include "platform/audio/AudioFileInfo.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace platform {

namespace {

std::string LowerExtension(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

// Built byte by byte, so the result does not depend on the host's byte order. The bytes 44 AC 00
// 00 (hex) give 68 + 172 * 256 = 44100.
std::uint32_t ReadLe32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint64_t ReadLe64(const unsigned char* p) {
    return std::uint64_t(ReadLe32(p)) | std::uint64_t(ReadLe32(p + 4)) << 32;
}

// Fixed part of an Ogg page header; its last byte, at offset 26, is the number of segment table
// entries that follow.
constexpr std::size_t kOggPageHeader = 27;

}  // namespace

std::optional<double> AudioFileInfo::ReadDuration(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // The error_code overload turns a file system failure into false instead of an exception.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no such file";
        return std::nullopt;
    }
    const std::string ext = LowerExtension(file);
    if (ext == ".wav") return ReadWavDuration(file, error);
    if (ext == ".ogg") return ReadOggDuration(file, error);
    error = "unsupported audio format '" + ext + "'";
    return std::nullopt;
}

std::optional<double> AudioFileInfo::ReadWavDuration(const std::filesystem::path& file, std::string& error) {
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &format, &data, &length)) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // Only the length and format are needed, so the samples are freed before any further return.
    SDL_FreeWAV(data);
    // A frame is one sample for every channel: 16-bit stereo gives 2 * 2 = 4 bytes, so 176400
    // bytes at 44100 Hz last 1 second.
    const int frameBytes = int(SDL_AUDIO_BITSIZE(format.format) / 8) * format.channels;
    if (frameBytes <= 0 || format.freq <= 0) {
        error = "invalid WAV format";
        return std::nullopt;
    }
    return double(length / Uint32(frameBytes)) / format.freq;
}

std::optional<double> AudioFileInfo::ReadOggDuration(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty vector, which the size check below rejects.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // First page: header, segment table, then the Vorbis identification
    // packet: type 1, "vorbis", version (4), channels (1), rate (4).
    if (bytes.size() < kOggPageHeader || std::memcmp(bytes.data(), "OggS", 4) != 0) {
        error = "not an Ogg file";
        return std::nullopt;
    }
    const std::size_t packet = kOggPageHeader + bytes[26];
    // The size test comes first because the identification packet is then read up to offset 15,
    // the last byte of the rate.
    if (bytes.size() < packet + 16 || bytes[packet] != 1 ||
        std::memcmp(&bytes[packet + 1], "vorbis", 6) != 0) {
        error = "not an Ogg Vorbis stream";
        return std::nullopt;
    }
    const std::uint32_t rate = ReadLe32(&bytes[packet + 12]);
    if (rate == 0) {
        error = "Ogg Vorbis stream without a sample rate";
        return std::nullopt;
    }
    // The last page carries the position of the final sample.
    for (std::size_t i = bytes.size() - kOggPageHeader + 1; i-- > 0;) {
        if (std::memcmp(&bytes[i], "OggS", 4) != 0) continue;
        const std::uint64_t granule = ReadLe64(&bytes[i + 6]);
        if (granule == ~std::uint64_t{0}) continue;  // page without a finished packet
        // The position counts samples per channel, so 88200 at 44100 Hz is 2 seconds whatever the
        // channel count.
        return double(granule) / rate;
    }
    error = "Ogg stream without a final page";
    return std::nullopt;
}

}  // namespace platform
