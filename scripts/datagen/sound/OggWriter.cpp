/*
 * Turns float samples into a complete audio file held in a string, then hands that string to
 * artgen::WriteBytes in one call. The Vorbis path sends three header packets, feeds the samples in
 * chunks and collects Ogg pages until the page marked as the last has come out. The WAV path
 * writes a fixed header and converts each sample to 16 bits.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "ArtCanvas.h"

namespace soundgen {

namespace {

// The page only points into libogg's own buffers, so its bytes are copied before the stream is
// touched again.
void Append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

// The length comes from left alone, so right, when given, must hold at least as many samples.
bool WriteOgg(const std::string& path, const std::vector<float>& left, const std::vector<float>* right, int rate,
              float quality, uint32_t serial) {
    const int channels = right ? 2 : 1;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "kinhaven sound generator");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, static_cast<int>(serial));  // a fixed serial keeps the output reproducible

    std::string out;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) Append(out, page);

    const size_t total = left.size();
    const size_t chunk = 4096;
    bool eos = false;
    // Leaving the loop depends on the end-of-stream page, not on pos: 10000 samples go in as 4096,
    // 4096 and 1808, and a fourth pass with n = 0 announces the end so the encoder releases its
    // tail.
    for (size_t pos = 0; !eos;) {
        const size_t n = std::min(chunk, total - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            std::memcpy(buffer[0], left.data() + pos, n * sizeof(float));
            if (right) std::memcpy(buffer[1], right->data() + pos, n * sizeof(float));
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    Append(out, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    // The block and the dsp state refer to vi, so vi is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return artgen::WriteBytes(path, out.data(), out.size());
}

bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate) {
    std::string out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    // Two bytes per sample: 100 samples give 200 data bytes and a RIFF size of 236.
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    // Clamping first keeps loud samples from wrapping round in the 16-bit cast; 1.0 becomes 32767
    // and -1.0 becomes -32767.
    for (float s : samples) u16(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return artgen::WriteBytes(path, out.data(), out.size());
}

}  // namespace soundgen
