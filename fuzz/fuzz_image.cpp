// Image decoding as the game does it, from memory: every input becomes either converted
// surfaces or the stand-in, whole and in runs of rows (with the file's row index and
// without it), in time bounded by the input; the blitter must draw whatever comes out.
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <zlib.h>

#include "engine/kivBlitter.h"
#include "engine/kivPictureDecoder.h"
#include "engine/kivPngDecoder.h"
#include "engine/kivSurface.h"
#include "fuzz/FuzzSupport.h"

namespace {

uint32_t BigEndian32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The input with its row index chunks renamed (their checksums made right), so that the
// decoder reads the picture without them.
std::vector<uint8_t> WithoutRowIndex(const uint8_t* data, size_t size) {
    std::vector<uint8_t> copy(data, data + size);
    for (size_t at = 8; at + 12 <= copy.size();) {
        const uint32_t length = BigEndian32(&copy[at]);
        if (length > copy.size() - at - 12) break;
        if (std::memcmp(&copy[at + 4], kivPngDecoder::kRowIndexChunk, 4) == 0) {
            copy[at + 7] = 'x';
            const uint32_t crc = static_cast<uint32_t>(crc32(0, &copy[at + 4], length + 4));
            for (int i = 0; i < 4; ++i) copy[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        }
        at += 12 + length;
    }
    return copy;
}

void DrawWhole(const uint8_t* data, size_t size, bool alpha) {
    static SDL_Surface* target = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 64, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    kivSurface* surface = kivSurface::FromMemory(data, size, alpha, "fuzz input");
    if (SDL_Surface* s = surface->PixelsToDraw()) {
        surface->IsPixelOpaque(0, 0);
        surface->IsPixelOpaque(s->w - 1, s->h - 1);
        const kivBlitter blitter(target, kivRect{0, 0, 64, 64});
        const kivRect whole{0, 0, s->w, s->h};
        blitter.Blit(s, whole, -3, 5, 0.5f, 1.0f, false);
        blitter.Blit(s, whole, 10, -2, 1.0f, 0.5f, true);
        blitter.Blit(s, whole, 1, 1, 0.8f, 2.0f, false);
    }
    delete surface;
}

// Runs of rows the input picks, overlapping and out of order as the loader may ask them.
void DecodeRuns(const uint8_t* data, size_t size) {
    std::vector<kivRowRun> runs;
    for (size_t i = 0; i < 3; ++i)
        runs.push_back(kivRowRun{InputWord<uint16_t>(data, size, size - 2 - 4 * i) % 300,
                                 InputWord<uint16_t>(data, size, size - 4 - 4 * i) % 80});
    const kivPixelLayout layout = kivPixelLayout::ForDisplay(true);
    const std::vector<kivDecodedPicture> got = kivPictureDecoder::Decode(data, size, true, layout, runs);
    Check(got.size() == runs.size());
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i].surface) Check(runs[i].height == 0 || got[i].surface->h <= runs[i].height);
}

}  // namespace

// Decoders ask for whatever size a header claims; like the game's own allocator, a
// request that cannot be met returns null and the loader falls back to the placeholder.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    QuietFuzzLog();  // the placeholder path writes a log entry
    SDL_Init(0);     // no video: surfaces take the display layout without a display
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (bool alpha : {false, true}) DrawWhole(data, size, alpha);
    DecodeRuns(data, size);
    const std::vector<uint8_t> plain = WithoutRowIndex(data, size);
    DecodeRuns(plain.data(), plain.size());
    return 0;
}
