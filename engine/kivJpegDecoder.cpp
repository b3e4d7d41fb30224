#include "engine/kivJpegDecoder.h"

#include <SDL_image.h>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <climits>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/kivPictureDecoder.h"

namespace {

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void JpegQuiet(j_common_ptr) {}

// libjpeg goes on past damaged data with a warning (a bad Huffman code, data cut short,
// extraneous bytes, a marker hit inside a segment, a lost restart marker) and fills in
// what it could not read: the picture would be shown with wrong pixels as if it were
// whole. Such a warning ends the decode as an error does. Only the warnings that say
// nothing about damage pass.
void JpegMessage(j_common_ptr info, int level) {
    if (level >= 0) return;  // traces
    const int code = info->err->msg_code;
    if (code != JWRN_ADOBE_XFORM && code != JWRN_JFIF_MAJOR) JpegFail(info);
    ++info->err->num_warnings;
}

void MakeStrict(jpeg_decompress_struct* info, JpegError* error) {
    info->err = jpeg_std_error(&error->manager);
    error->manager.error_exit = JpegFail;
    error->manager.emit_message = JpegMessage;
    error->manager.output_message = JpegQuiet;
}

// The frame size libjpeg itself reads, checked before anything is allocated for it: a
// damaged header may announce any size.
bool ReadSaneHeader(jpeg_decompress_struct* info, const uint8_t* data, size_t size) {
    jpeg_mem_src(info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;
    return kivPictureDecoder::SizeIsWithinLimits(info->image_width, info->image_height);
}

enum class Outcome : int { Decoded, Refused, NotOwnKind };

J_COLOR_SPACE ExtendedSpaceFor(const kivBytePlaces& p) {
    if (p.b == 0 && p.g == 8 && p.r == 16) return JCS_EXT_BGRX;
    if (p.r == 0 && p.g == 8 && p.b == 16) return JCS_EXT_RGBX;
    if (p.b == 8 && p.g == 16 && p.r == 24) return JCS_EXT_XBGR;
    if (p.r == 8 && p.g == 16 && p.b == 24) return JCS_EXT_XRGB;
    return JCS_UNKNOWN;
}

// A file of four components holds inks, cyan, magenta, yellow and black (a YCCK file as
// well, which libjpeg turns into them when asked for CMYK). Each ink takes its share of
// the light the black leaves. An Adobe marker means the values are stored inverted:
// 255 is no ink.
void InksToColour(uint8_t* row, int width, bool inverted, const kivBytePlaces& p) {
    Uint32* px = reinterpret_cast<Uint32*>(row);
    for (int x = 0; x < width; ++x) {
        const uint8_t* ink = row + static_cast<size_t>(x) * 4;
        uint32_t left[4];  // the light each ink leaves, 255 for none of it
        for (int i = 0; i < 4; ++i) left[i] = inverted ? ink[i] : 255u - ink[i];
        const uint32_t r = (left[0] * left[3] + 127) / 255, g = (left[1] * left[3] + 127) / 255,
                       b = (left[2] * left[3] + 127) / 255;
        px[x] = r << p.r | g << p.g | b << p.b;
    }
}

bool HoldsInks(const jpeg_decompress_struct& info) {
    return info.num_components == 4 && (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK);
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

Outcome DecodeScanlines(jpeg_decompress_struct* info, JpegJob* job) {
    if (!ReadSaneHeader(info, job->data, job->size)) return Outcome::Refused;
    // Grey files go to SDL_image, which makes them grey pixels.
    const bool inks = HoldsInks(*info);
    const bool colour =
        info->num_components == 3 && (info->jpeg_color_space == JCS_YCbCr || info->jpeg_color_space == JCS_RGB);
    if (!inks && !colour) return Outcome::NotOwnKind;
    if (ExtendedSpaceFor(job->places) == JCS_UNKNOWN) return Outcome::NotOwnKind;
    info->out_color_space = inks ? JCS_CMYK : ExtendedSpaceFor(job->places);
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
        if (inks) {
            InksToColour(row, width, info->saw_Adobe_marker, job->places);
        } else {
            // The byte no colour uses is left undefined by the decoder; the display's own
            // conversion leaves it 0.
            Uint32* px = reinterpret_cast<Uint32*>(row);
            for (int x = 0; x < width; ++x) px[x] &= ~job->places.pad;
        }
        for (const kivRunTarget& t : *job->targets)
            if (t.Holds(y) && row != t.Row(y)) std::memcpy(t.Row(y), row, static_cast<size_t>(width) * 4);
    }
    jpeg_finish_decompress(info);
    return Outcome::Decoded;
}

Outcome DecodeOwnKind(const uint8_t* data, size_t size, const kivPixelLayout& layout, const std::vector<kivRowRun>& runs,
                   std::vector<kivDecodedPicture>* out) {
    kivBytePlaces places;
    if (!kivBytePlaces::Of(layout, &places) || places.a >= 0 || size > ULONG_MAX) return Outcome::NotOwnKind;
    // What the decode fills lives on the heap: a local of this frame that changes between
    // setjmp and the decoder's longjmp has no defined value after it, and its surfaces
    // would be lost.
    const auto targetsHeld = std::make_unique<std::vector<kivRunTarget>>();
    const auto scratchHeld = std::make_unique<std::vector<uint8_t>>();
    JpegJob job{data, size, places, &layout, &runs, targetsHeld.get(), scratchHeld.get()};
    jpeg_decompress_struct info{};
    JpegError error{};
    MakeStrict(&info, &error);
    volatile int outcome = static_cast<int>(Outcome::Refused);  // set between setjmp and a possible longjmp
    jpeg_create_decompress(&info);
    if (setjmp(error.jump) == 0) outcome = static_cast<int>(DecodeScanlines(&info, &job));
    jpeg_destroy_decompress(&info);
    if (outcome == static_cast<int>(Outcome::Decoded)) {
        kivHandOverTargets(*targetsHeld, out);
        return Outcome::Decoded;
    }
    for (kivRunTarget& t : *targetsHeld)
        if (t.surface) SDL_FreeSurface(t.surface);
    return static_cast<Outcome>(outcome);
}

// Plain data only between setjmp and longjmp.
bool ReadAllScanlines(jpeg_decompress_struct* info, const uint8_t* data, size_t size, std::vector<uint8_t>* row) {
    if (!ReadSaneHeader(info, data, size)) return false;
    // SDL_image would show the inks as if they were colours.
    if (HoldsInks(*info)) return false;
    jpeg_start_decompress(info);
    row->resize(static_cast<size_t>(info->output_width) * static_cast<size_t>(info->output_components));
    while (info->output_scanline < info->output_height) {
        JSAMPROW line = row->data();
        jpeg_read_scanlines(info, &line, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

// SDL_image's reader takes damaged data as libjpeg's default does, with a warning on
// stderr: the files it is given are first read through here, strictly, and refused
// when damaged, or when they hold inks (one drawn with alpha, or for a display whose
// pixels are not whole bytes).
bool DecodesCleanly(const uint8_t* data, size_t size) {
    if (size > ULONG_MAX) return false;
    const auto row = std::make_unique<std::vector<uint8_t>>();
    jpeg_decompress_struct info{};
    JpegError error{};
    MakeStrict(&info, &error);
    volatile bool ok = false;  // set between setjmp and a possible longjmp
    jpeg_create_decompress(&info);
    if (setjmp(error.jump) == 0) ok = ReadAllScanlines(&info, data, size, row.get());
    jpeg_destroy_decompress(&info);
    return ok;
}

// Plain data only between setjmp and longjmp.
bool ReadHeaderOnly(jpeg_decompress_struct* info, const uint8_t* data, size_t size) {
    jpeg_mem_src(info, data, static_cast<unsigned long>(size));
    return jpeg_read_header(info, TRUE) == JPEG_HEADER_OK;
}

}  // namespace

bool kivJpegDecoder::ReadFrameSize(const uint8_t* data, size_t size, uint32_t* width, uint32_t* height) {
    if (!IsJpeg(data, size) || size > ULONG_MAX) return false;
    jpeg_decompress_struct info{};
    JpegError error{};
    MakeStrict(&info, &error);
    volatile bool ok = false;  // set between setjmp and a possible longjmp
    jpeg_create_decompress(&info);
    if (setjmp(error.jump) == 0) ok = ReadHeaderOnly(&info, data, size);
    if (ok) {
        *width = info.image_width;
        *height = info.image_height;
    }
    jpeg_destroy_decompress(&info);
    return ok;
}

void kivJpegDecoder::Decode(const uint8_t* data, size_t size, bool hasAlpha, const kivPixelLayout& layout,
                            const std::vector<kivRowRun>& runs, std::vector<kivDecodedPicture>* out) {
    if (!hasAlpha) {
        const Outcome own = DecodeOwnKind(data, size, layout, runs, out);
        if (own != Outcome::NotOwnKind) return;
    }
    if (size > static_cast<size_t>(INT32_MAX) || !DecodesCleanly(data, size)) return;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return;
    SDL_Surface* whole = IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    kivCutRunsFromWhole(whole, hasAlpha, layout, runs, out);
}
