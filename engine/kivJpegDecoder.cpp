#include "engine/kivJpegDecoder.h"

#include <SDL_image.h>
#include <jpeglib.h>

#include <climits>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void JpegQuiet(j_common_ptr) {}

J_COLOR_SPACE ExtendedSpaceFor(const kivBytePlaces& p) {
    if (p.b == 0 && p.g == 8 && p.r == 16) return JCS_EXT_BGRX;
    if (p.r == 0 && p.g == 8 && p.b == 16) return JCS_EXT_RGBX;
    if (p.b == 8 && p.g == 16 && p.r == 24) return JCS_EXT_XBGR;
    if (p.r == 8 && p.g == 16 && p.b == 24) return JCS_EXT_XRGB;
    return JCS_UNKNOWN;
}

// Plain data only between setjmp and longjmp: the decode's state lives in this record.
struct JpegJob {
    const uint8_t* data;
    size_t size;
    kivBytePlaces places;
    const kivPixelLayout* layout;
    const std::vector<kivRowRun>* runs;
    std::vector<kivRunTarget>* targets;
    std::vector<uint8_t>* scratch;
};

bool DecodeScanlines(jpeg_decompress_struct* info, JpegJob* job) {
    jpeg_mem_src(info, job->data, static_cast<unsigned long>(job->size));
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;
    // Grey and CMYK files go to SDL_image, which has its own way with them.
    if (info->num_components != 3 || (info->jpeg_color_space != JCS_YCbCr && info->jpeg_color_space != JCS_RGB))
        return false;
    info->out_color_space = ExtendedSpaceFor(job->places);
    if (info->out_color_space == JCS_UNKNOWN) return false;
    jpeg_start_decompress(info);
    const int width = static_cast<int>(info->output_width), height = static_cast<int>(info->output_height);
    *job->targets = kivRunTarget::For(*job->runs, width, height, *job->layout);
    job->scratch->resize(static_cast<size_t>(width) * 4);
    while (info->output_scanline < info->output_height) {
        const int y = static_cast<int>(info->output_scanline);
        JSAMPROW row = job->scratch->data();
        for (const kivRunTarget& t : *job->targets)
            if (t.Holds(y)) row = t.Row(y);
        jpeg_read_scanlines(info, &row, 1);
        // The byte no colour uses is left undefined by the decoder; the display's own
        // conversion leaves it 0.
        Uint32* px = reinterpret_cast<Uint32*>(row);
        for (int x = 0; x < width; ++x) px[x] &= ~job->places.pad;
        for (const kivRunTarget& t : *job->targets)
            if (t.Holds(y) && row != t.Row(y)) std::memcpy(t.Row(y), row, static_cast<size_t>(width) * 4);
    }
    jpeg_finish_decompress(info);
    return true;
}

bool DecodeOwnKind(const uint8_t* data, size_t size, const kivPixelLayout& layout, const std::vector<kivRowRun>& runs,
                   std::vector<kivDecodedPicture>* out) {
    kivBytePlaces places;
    if (!kivBytePlaces::Of(layout, &places) || places.a >= 0 || size > ULONG_MAX) return false;
    // What the decode fills lives on the heap: a local of this frame that changes between
    // setjmp and the decoder's longjmp has no defined value after it, and its surfaces
    // would be lost.
    const auto targetsHeld = std::make_unique<std::vector<kivRunTarget>>();
    const auto scratchHeld = std::make_unique<std::vector<uint8_t>>();
    JpegJob job{data, size, places, &layout, &runs, targetsHeld.get(), scratchHeld.get()};
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegFail;
    error.manager.output_message = JpegQuiet;
    volatile bool ok = false;  // set between setjmp and a possible longjmp
    jpeg_create_decompress(&info);
    if (setjmp(error.jump) == 0) ok = DecodeScanlines(&info, &job);
    jpeg_destroy_decompress(&info);
    if (ok) {
        kivHandOverTargets(*targetsHeld, out);
        return true;
    }
    for (kivRunTarget& t : *targetsHeld)
        if (t.surface) SDL_FreeSurface(t.surface);
    return false;
}

}  // namespace

void kivJpegDecoder::Decode(const uint8_t* data, size_t size, bool hasAlpha, const kivPixelLayout& layout,
                            const std::vector<kivRowRun>& runs, std::vector<kivDecodedPicture>* out) {
    if (!hasAlpha && DecodeOwnKind(data, size, layout, runs, out)) return;
    if (size > static_cast<size_t>(INT32_MAX)) return;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return;
    SDL_Surface* whole = IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    kivCutRunsFromWhole(whole, hasAlpha, layout, runs, out);
}
