/*
 * Encodes a mono signal to an Ogg Vorbis file with libvorbis and libogg. Samples go in by chunks,
 * come out as analysis blocks, become packets and are gathered into pages, which are written as
 * they fill. The three header packets must come before any audio, and the loop runs until the page
 * carrying the end-of-stream mark is written.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace soundgen {

namespace {

// libvorbis keeps its state in four C structs that must be cleared in
// reverse order of set-up, whatever step failed.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // These tell the destructor which structs were set up, since Write can return between the
    // steps.
    bool dspReady = false;
    bool streamReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (streamReady) ogg_stream_clear(&stream);
        if (dspReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would clear the same library memory twice, and the structs also point at one another.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

// A page is two separate buffers, header then body; a short write of either counts as failure.
bool WritePage(std::FILE* out, const ogg_page& page) {
    return std::fwrite(page.header, 1, size_t(page.header_len), out) == size_t(page.header_len) &&
           std::fwrite(page.body, 1, size_t(page.body_len), out) == size_t(page.body_len);
}

}  // namespace

bool OggWriter::Write(const std::filesystem::path& file, const Signal& signal, float quality) {
    Encoder enc;
    if (vorbis_encode_init_vbr(&enc.info, 1, Signal::kRate, quality) != 0) return false;
    vorbis_comment_add_tag(&enc.comment, "ENCODER", "carline soundgen");
    if (vorbis_analysis_init(&enc.dsp, &enc.info) != 0) return false;
    vorbis_block_init(&enc.dsp, &enc.block);
    // Set only after both calls, because the destructor clears block and dsp together.
    enc.dspReady = true;
    // A fixed serial number keeps regenerated files byte-identical.
    ogg_stream_init(&enc.stream, int(signal.Size() & 0x7FFFFFFF) + 1);
    enc.streamReady = true;

    // Opened after the encoder accepted its settings, so a rejected quality leaves an existing
    // file untouched. Each return closes it.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.string().c_str(), "wb"), std::fclose);
    if (!out) return false;

    ogg_packet header{}, commentPacket{}, codebooks{};
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&enc.stream, &header);
    ogg_stream_packetin(&enc.stream, &commentPacket);
    ogg_stream_packetin(&enc.stream, &codebooks);
    ogg_page page{};
    // The headers end on a page of their own, as decoders expect.
    while (ogg_stream_flush(&enc.stream, &page) != 0)
        if (!WritePage(out.get(), page)) return false;

    constexpr std::size_t kChunk = 4096;
    const std::vector<float>& data = signal.Data();
    std::size_t at = 0;
    bool ended = false;
    while (!ended) {
        // With 5000 samples the passes take 4096, 904 and then 0, and that 0 signals the end.
        const std::size_t n = std::min(kChunk, data.size() - at);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&enc.dsp, int(n));
            for (std::size_t i = 0; i < n; ++i)
                buffer[0][i] = std::clamp(data[at + i], -1.0f, 1.0f);
            vorbis_analysis_wrote(&enc.dsp, int(n));
            at += n;
        } else {
            vorbis_analysis_wrote(&enc.dsp, 0);  // end of stream
        }
        while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
            // No packet is taken here; the bitrate manager receives the block and hands packets
            // out below.
            vorbis_analysis(&enc.block, nullptr);
            vorbis_bitrate_addblock(&enc.block);
            ogg_packet packet{};
            while (vorbis_bitrate_flushpacket(&enc.dsp, &packet) == 1) {
                ogg_stream_packetin(&enc.stream, &packet);
                // Gives out a page only once enough data has gathered, or when the last packet
                // closes the stream.
                while (!ended && ogg_stream_pageout(&enc.stream, &page) != 0) {
                    if (!WritePage(out.get(), page)) return false;
                    ended = ogg_page_eos(&page) != 0;
                }
            }
        }
    }
    // Reports write errors still held in the buffer, since the result of the automatic fclose is
    // dropped.
    return std::fflush(out.get()) == 0;
}

}  // namespace soundgen
