/*
 * Works out how many seconds a WAV or Ogg Vorbis buffer plays. ReadDuration picks a reader from
 * the file extension alone, without looking at the bytes. The WAV reader has SDL decode the whole
 * buffer and counts the resulting frames, while the Ogg reader only inspects page headers. A
 * failure returns nullopt with the reason in error, and no state is kept between calls.
 */
#include "platform/audio/AudioFileInfo.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// The result keeps its dot, so "a/Song.OGG" gives ".ogg". A dot before the last slash belongs to a
// folder: "v1.2/intro" gives an empty string.
std::string LowerExtension(std::string_view file) {
    const size_t slash = file.rfind('/');
    const size_t dot = file.rfind('.');
    std::string ext(dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)
                        ? std::string_view()
                        : file.substr(dot));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

// Built byte by byte, so neither host byte order nor alignment matters: 44 AC 00 00 reads as
// 44100.
std::uint32_t ReadLe32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint64_t ReadLe64(const unsigned char* p) {
    return std::uint64_t(ReadLe32(p)) | std::uint64_t(ReadLe32(p + 4)) << 32;
}

constexpr std::size_t kOggPageHeader = 27;

}  // namespace

std::optional<double> AudioFileInfo::ReadDuration(const std::vector<uint8_t>& bytes, std::string_view file,
                                                  std::string& error) {
    const std::string ext = LowerExtension(file);
    if (ext == ".wav") return ReadWavDuration(bytes, error);
    if (ext == ".ogg") return ReadOggDuration(bytes, error);
    error = "unsupported audio format '" + ext + "'";
    return std::nullopt;
}

std::optional<double> AudioFileInfo::ReadWavDuration(const std::vector<uint8_t>& bytes, std::string& error) {
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &format, &data, &length)) {
        error = SDL_GetError();
        return std::nullopt;
    }
    SDL_FreeWAV(data);
    const int frameBytes = int(SDL_AUDIO_BITSIZE(format.format) / 8) * format.channels;
    if (frameBytes <= 0 || format.freq <= 0) {
        error = "invalid WAV format";
        return std::nullopt;
    }
    // The integer division drops an incomplete last frame. With 16-bit stereo a frame is 4 bytes,
    // so 88200 bytes are 22050 frames, or 0.5 s at 44100 Hz.
    return double(length / Uint32(frameBytes)) / format.freq;
}

std::optional<double> AudioFileInfo::ReadOggDuration(const std::vector<uint8_t>& bytes, std::string& error) {
    // First page: header, segment table, then the Vorbis identification
    // packet: type 1, "vorbis", version (4), channels (1), rate (4).
    if (bytes.size() < kOggPageHeader || std::memcmp(bytes.data(), "OggS", 4) != 0) {
        error = "not an Ogg file";
        return std::nullopt;
    }
    // Byte 26 counts the one-byte entries of the segment table; with 1 entry the packet starts at
    // 28 and its rate at 40.
    const std::size_t packet = kOggPageHeader + bytes[26];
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
        // The scan runs backwards from the last offset where a whole page header still fits, which
        // keeps the granule read at i + 6 in bounds.
        if (std::memcmp(&bytes[i], "OggS", 4) != 0) continue;
        const std::uint64_t granule = ReadLe64(&bytes[i + 6]);
        if (granule == ~std::uint64_t{0}) continue;  // page without a finished packet
        return double(granule) / rate;
    }
    error = "Ogg stream without a final page";
    return std::nullopt;
}

}  // namespace platform
