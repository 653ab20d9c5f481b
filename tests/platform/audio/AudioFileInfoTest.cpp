/*
 * Checks that playing lengths are read from WAV and Ogg Vorbis bytes, and that files without a
 * usable length give an error text and no value. The Ogg files are built by hand: a packet is
 * wrapped into a page, and the pages are written one after another. Each check goes through one
 * helper, which loads the whole file and passes its bytes and bare file name to the reader.
 */
#include "platform/audio/AudioFileInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "TestWav.h"

namespace platform {
namespace {

// One Ogg page: capture pattern, version, flags, granule position, serial,
// sequence, checksum, one segment holding `packet`.
std::vector<unsigned char> OggPage(std::uint64_t granule, const std::vector<unsigned char>& packet) {
    std::vector<unsigned char> page = {'O', 'g', 'g', 'S', 0, 0};
    for (int i = 0; i < 8; ++i)
        page.push_back(static_cast<unsigned char>(granule >> (8 * i)));
    // Serial, sequence and checksum, four bytes each, stay zero. No checksum is computed, so these
    // pages suit only a reader that does not verify it.
    page.insert(page.end(), 12, 0);
    page.push_back(1);
    // The single length byte limits a packet to 254 bytes: in Ogg, 255 means that the packet goes
    // on in another segment.
    page.push_back(static_cast<unsigned char>(packet.size()));
    page.insert(page.end(), packet.begin(), packet.end());
    return page;
}

std::vector<unsigned char> VorbisIdentification(std::uint32_t rate) {
    std::vector<unsigned char> p = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 1};
    for (int i = 0; i < 4; ++i)
        p.push_back(static_cast<unsigned char>(rate >> (8 * i)));
    p.insert(p.end(), 14, 0);
    return p;
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::vector<unsigned char>>& pages) {
    std::ofstream out(file, std::ios::binary);
    for (const auto& page : pages)
        out.write(reinterpret_cast<const char*>(page.data()), std::streamsize(page.size()));
}

std::optional<double> Duration(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from parsing as a function declaration. A file that cannot
    // be opened gives an empty list.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return AudioFileInfo::ReadDuration(bytes, file.filename().string(), error);
}

TEST(AudioFileInfo, ReadsLengthsOfWavAndOggVorbis) {
    const auto root = testing::FreshAssetsRoot();
    testing::WriteTestWav(root / "a.wav", 1.5);
    const std::vector<unsigned char> audio(40, 7);
    // The last page has no finished packet (position -1): the one before counts.
    WriteBytes(root / "b.ogg", {OggPage(0, VorbisIdentification(22050)), OggPage(44100, audio),
                                OggPage(~std::uint64_t{0}, audio)});
    std::string error;
    EXPECT_NEAR(Duration(root / "a.wav", error).value_or(-1), 1.5, 1e-4) << error;
    // The last finished position over the rate: 44100 / 22050 = 2.0 s.
    EXPECT_NEAR(Duration(root / "b.ogg", error).value_or(-1), 2.0, 1e-9) << error;
}

TEST(AudioFileInfo, RejectsFilesThatAreNotPlayable) {
    const auto root = testing::FreshAssetsRoot();
    testing::WriteTestWav(root / "full.wav", 1.0);
    std::ifstream in(root / "full.wav", std::ios::binary);
    std::vector<char> head(30);
    // A RIFF header and the smallest format chunk take 36 bytes, so 30 bytes cannot reach any
    // samples.
    in.read(head.data(), 30);
    { std::ofstream(root / "cut.wav", std::ios::binary).write(head.data(), 30); }
    WriteBytes(root / "opus.ogg",
               {OggPage(0, {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 1, 0, 0, 0, 0, 0, 0})});
    WriteBytes(root / "rate0.ogg", {OggPage(0, VorbisIdentification(0))});
    { std::ofstream(root / "text.ogg") << "hello"; }
    { std::ofstream(root / "a.mp3") << "ID3"; }

    // The test writes no empty.wav, so that name stands for input of zero bytes.
    for (const char* name : {"cut.wav", "opus.ogg", "rate0.ogg", "text.ogg", "a.mp3", "empty.wav"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(Duration(root / name, error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace platform
