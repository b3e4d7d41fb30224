#include "engine/kivPictureDecoder.h"

#include <SDL_image.h>
#include <jpeglib.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// ---- Surfaces and layouts ---------------------------------------------------------------

// Byte positions of the colour and alpha bytes in a 32-bit pixel of a layout whose masks
// each cover one whole byte; false for any other layout.
struct BytePlaces {
    int r = 0, g = 0, b = 0, a = -1;  // shifts; a is -1 without an alpha byte
    uint32_t pad = 0;                 // mask of the byte no colour uses (0 with alpha)
};

bool ShiftOf(uint32_t mask, int* shift) {
    for (int s = 0; s < 32; s += 8)
        if (mask == 0xFFu << s) {
            *shift = s;
            return true;
        }
    return false;
}

bool PlacesOf(const kivPixelLayout& layout, BytePlaces* out) {
    if (!layout.usable || layout.bitsPerPixel != 32) return false;
    BytePlaces p;
    if (!ShiftOf(layout.rMask, &p.r) || !ShiftOf(layout.gMask, &p.g) || !ShiftOf(layout.bMask, &p.b)) return false;
    if (layout.aMask != 0 && !ShiftOf(layout.aMask, &p.a)) return false;
    if (p.r == p.g || p.r == p.b || p.g == p.b || p.a == p.r || p.a == p.g || p.a == p.b) return false;
    if (p.a < 0) p.pad = ~(layout.rMask | layout.gMask | layout.bMask);
    *out = p;
    return true;
}

Uint8* RowOf(SDL_Surface* s, int y) { return static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch; }

// Where each run lands: the runs of a call, clipped to the picture, with their surfaces.
struct Target {
    int top = 0;
    int bottom = 0;  // exclusive
    SDL_Surface* surface = nullptr;
};

std::vector<Target> TargetsFor(const std::vector<kivRowRun>& runs, int width, int height, const kivPixelLayout& layout) {
    std::vector<Target> targets(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        const kivRowRun& run = runs[i];
        if (run.top < 0 || run.top >= height || run.height < 0) continue;
        const int bottom = run.height == 0 ? height : static_cast<int>(std::min<int64_t>(height, int64_t{run.top} + run.height));
        targets[i] = Target{run.top, bottom, kivPictureDecoder::CreateInLayout(width, bottom - run.top, layout)};
    }
    return targets;
}

void FreeTargets(std::vector<Target>& targets) {
    for (Target& t : targets) {
        if (t.surface) SDL_FreeSurface(t.surface);
        t.surface = nullptr;
    }
}

// ---- PNG ----------------------------------------------------------------------------------

uint32_t BigEndian32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

struct RowStart {
    uint32_t row = 0;
    size_t offset = 0;  // into the compressed stream, just after a full flush
};

// What the decoder needs of a PNG: its header, its compressed stream and where rows
// begin in it.
struct PngLayout {
    uint32_t width = 0, height = 0;
    int channels = 0;  // 3 (RGB) or 4 (RGBA)
    std::vector<uint8_t> joined;  // the IDAT payloads joined, when there are several
    const uint8_t* stream = nullptr;
    size_t streamSize = 0;
    std::vector<RowStart> starts;  // row 0 first, then the private chunk's entries
};

// Reads the chunk list. False for anything this decoder leaves to SDL_image: other
// depths and colour types, interlacing, a transparent colour, a damaged chunk list.
bool ReadPngLayout(const uint8_t* d, size_t n, PngLayout* png) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n < 8 || !std::equal(kSignature, kSignature + 8, d)) return false;
    std::vector<std::pair<size_t, size_t>> idat;
    const uint8_t* index = nullptr;
    size_t indexSize = 0;
    bool header = false;
    for (size_t at = 8; at + 12 <= n;) {
        const uint32_t length = BigEndian32(d + at);
        if (length > n - at - 12) return false;
        const uint8_t* type = d + at + 4;
        const uint8_t* body = d + at + 8;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (length != 13 || header) return false;
            png->width = BigEndian32(body);
            png->height = BigEndian32(body + 4);
            const uint8_t depth = body[8], colour = body[9];
            if (depth != 8 || (colour != 2 && colour != 6) || body[10] != 0 || body[11] != 0 || body[12] != 0)
                return false;
            png->channels = colour == 6 ? 4 : 3;
            header = true;
        } else if (!header) {
            return false;  // the header chunk comes first
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            idat.emplace_back(at + 8, length);
        } else if (std::memcmp(type, "tRNS", 4) == 0 || std::memcmp(type, "PLTE", 4) == 0) {
            return false;
        } else if (std::memcmp(type, kivPictureDecoder::kRowIndexChunk, 4) == 0) {
            index = body;
            indexSize = length;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += 12 + length;
    }
    if (!header || idat.empty() || png->width == 0 || png->height == 0) return false;
    if (idat.size() == 1) {
        png->stream = d + idat[0].first;
        png->streamSize = idat[0].second;
    } else {
        for (const auto& [offset, length] : idat) png->joined.insert(png->joined.end(), d + offset, d + offset + length);
        png->stream = png->joined.data();
        png->streamSize = png->joined.size();
    }
    // The stream's own header: deflate with a window of at most 32 KB, no preset dictionary.
    if (png->streamSize < 2) return false;
    const uint8_t cmf = png->stream[0], flg = png->stream[1];
    if ((cmf & 0x0F) != 8 || (cmf >> 4) > 7 || (flg & 0x20) || (cmf * 256 + flg) % 31 != 0) return false;
    png->starts.push_back(RowStart{0, 2});
    // Entries that are out of order or out of bounds make the whole index worthless.
    if (index && indexSize >= 4) {
        const uint32_t count = BigEndian32(index);
        if (count <= kivPictureDecoder::kMaxRowIndexEntries && indexSize == 4 + size_t{count} * 8) {
            std::vector<RowStart> extra;
            for (uint32_t i = 0; i < count; ++i) {
                const RowStart s{BigEndian32(index + 4 + i * 8), BigEndian32(index + 8 + i * 8)};
                const RowStart& last = extra.empty() ? png->starts[0] : extra.back();
                if (s.row <= last.row || s.row >= png->height || s.offset <= last.offset || s.offset >= png->streamSize) {
                    extra.clear();
                    break;
                }
                extra.push_back(s);
            }
            png->starts.insert(png->starts.end(), extra.begin(), extra.end());
        }
    }
    return true;
}

uint8_t Paeth(uint8_t a, uint8_t b, uint8_t c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes a row's filter in place; prior is the row above as it decoded (zeros above the
// first row). False for an unknown filter.
bool Unfilter(uint8_t filter, uint8_t* row, const uint8_t* prior, size_t bytes, int bpp) {
    switch (filter) {
    case 0: return true;
    case 1:
        for (size_t i = bpp; i < bytes; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
        return true;
    case 2:
        for (size_t i = 0; i < bytes; ++i) row[i] = static_cast<uint8_t>(row[i] + prior[i]);
        return true;
    case 3:
        for (size_t i = 0; i < bytes; ++i) {
            const int left = i >= static_cast<size_t>(bpp) ? row[i - bpp] : 0;
            row[i] = static_cast<uint8_t>(row[i] + ((left + prior[i]) >> 1));
        }
        return true;
    case 4:
        for (size_t i = 0; i < bytes; ++i) {
            const bool first = i < static_cast<size_t>(bpp);
            row[i] = static_cast<uint8_t>(row[i] + Paeth(first ? 0 : row[i - bpp], prior[i], first ? 0 : prior[i - bpp]));
        }
        return true;
    default: return false;
    }
}

// One RGB(A) row into the layout's bytes.
void StoreRow(const uint8_t* src, int channels, uint32_t width, const BytePlaces& p, Uint8* dst) {
    Uint32* out = reinterpret_cast<Uint32*>(dst);
    if (channels == 4) {
        for (uint32_t x = 0; x < width; ++x, src += 4)
            out[x] = static_cast<Uint32>(src[0]) << p.r | static_cast<Uint32>(src[1]) << p.g |
                     static_cast<Uint32>(src[2]) << p.b | static_cast<Uint32>(src[3]) << p.a;
    } else {
        for (uint32_t x = 0; x < width; ++x, src += 3)
            out[x] = static_cast<Uint32>(src[0]) << p.r | static_cast<Uint32>(src[1]) << p.g |
                     static_cast<Uint32>(src[2]) << p.b | 0xFFu << p.a;
    }
}

// Inflates rows one at a time from a row start, undoing their filters.
class PngRowReader {
public:
    PngRowReader(const PngLayout& png) : m_png(png), m_rowBytes(size_t{png.width} * png.channels) {
        m_raw.resize(m_rowBytes + 1);
        m_prior.assign(m_rowBytes, 0);
    }
    ~PngRowReader() {
        if (m_open) inflateEnd(&m_z);
    }
    PngRowReader(const PngRowReader&) = delete;
    PngRowReader& operator=(const PngRowReader&) = delete;

    // Starts over at a row start. The row there must not need the row above it, unless
    // it is the first row.
    bool Seek(const RowStart& start) {
        if (m_open) inflateEnd(&m_z);
        m_z = z_stream{};
        m_open = inflateInit2(&m_z, -15) == Z_OK;
        if (!m_open) return false;
        m_z.next_in = const_cast<Bytef*>(m_png.stream + start.offset);
        m_z.avail_in = static_cast<uInt>(std::min<size_t>(m_png.streamSize - start.offset, UINT_MAX));
        m_next = start.row;
        m_needsPrior = start.row != 0;
        std::fill(m_prior.begin(), m_prior.end(), 0);
        return true;
    }
    uint32_t NextRow() const { return m_next; }
    // Decodes the next row; its bytes stay valid until the next call.
    const uint8_t* Read() {
        if (!m_open || m_next >= m_png.height) return nullptr;
        m_z.next_out = m_raw.data();
        m_z.avail_out = static_cast<uInt>(m_raw.size());
        while (m_z.avail_out > 0) {
            const int rc = inflate(&m_z, Z_NO_FLUSH);
            if (rc == Z_STREAM_END && m_z.avail_out == 0) break;
            if (rc != Z_OK) return nullptr;
        }
        const uint8_t filter = m_raw[0];
        // A row reached without the one above cannot undo a filter that reads it.
        if (m_needsPrior && filter >= 2) return nullptr;
        m_needsPrior = false;
        if (!Unfilter(filter, m_raw.data() + 1, m_prior.data(), m_rowBytes, m_png.channels)) return nullptr;
        std::memcpy(m_prior.data(), m_raw.data() + 1, m_rowBytes);
        ++m_next;
        return m_raw.data() + 1;
    }

private:
    const PngLayout& m_png;
    size_t m_rowBytes;
    std::vector<uint8_t> m_raw;
    std::vector<uint8_t> m_prior;
    z_stream m_z{};
    bool m_open = false;
    bool m_needsPrior = false;
    uint32_t m_next = 0;
};

// The latest row start at or above the row.
const RowStart& StartFor(const PngLayout& png, uint32_t row) {
    const RowStart* best = &png.starts[0];
    for (const RowStart& s : png.starts)
        if (s.row <= row) best = &s;
    return *best;
}

// Decodes every target's rows. Targets are visited from the top: the reader goes on
// from the rows it has read, or jumps to the row start nearest above a target. A jump
// that lands on a row needing the row above is made again from the top.
bool ReadRun(PngRowReader& reader, const PngLayout& png, const BytePlaces& places, Target& t) {
    for (uint32_t y = reader.NextRow(); y < static_cast<uint32_t>(t.bottom); ++y) {
        const uint8_t* row = reader.Read();
        if (!row) return false;
        if (y >= static_cast<uint32_t>(t.top))
            StoreRow(row, png.channels, png.width, places, RowOf(t.surface, static_cast<int>(y) - t.top));
    }
    return true;
}

void DecodePngRuns(const PngLayout& png, const BytePlaces& places, std::vector<Target>& targets) {
    std::vector<size_t> order(targets.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return targets[a].top < targets[b].top; });
    PngRowReader reader(png);
    bool fresh = false;  // the reader needs a seek before it is read from
    for (size_t i : order) {
        Target& t = targets[i];
        if (!t.surface) continue;
        const uint32_t top = static_cast<uint32_t>(t.top);
        const RowStart& start = StartFor(png, top);
        if (!fresh || start.row > reader.NextRow() || reader.NextRow() > top) reader.Seek(start);
        fresh = true;
        bool ok = ReadRun(reader, png, places, t);
        if (!ok && start.row != 0) ok = reader.Seek(png.starts[0]) && ReadRun(reader, png, places, t);
        if (ok) continue;
        SDL_FreeSurface(t.surface);
        t.surface = nullptr;
        fresh = false;
    }
}

bool DecodePng(const uint8_t* data, size_t size, const kivPixelLayout& layout, const std::vector<kivRowRun>& runs,
               kivDecodedRows* out) {
    BytePlaces places;
    PngLayout png;
    if (!PlacesOf(layout, &places) || places.a < 0 || !ReadPngLayout(data, size, &png)) return false;
    std::vector<Target> targets = TargetsFor(runs, static_cast<int>(png.width), static_cast<int>(png.height), layout);
    DecodePngRuns(png, places, targets);
    for (Target& t : targets) out->surfaces.push_back(t.surface);
    out->converted = true;
    return true;
}

// ---- JPEG ---------------------------------------------------------------------------------

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void JpegQuiet(j_common_ptr) {}

J_COLOR_SPACE ExtendedSpaceFor(const BytePlaces& p) {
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
    BytePlaces places;
    const kivPixelLayout* layout;
    const std::vector<kivRowRun>* runs;
    std::vector<Target>* targets;
    std::vector<uint8_t>* scratch;
};

bool DecodeJpegScanlines(jpeg_decompress_struct* info, JpegJob* job) {
    jpeg_mem_src(info, job->data, static_cast<unsigned long>(job->size));
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;
    // Grey and CMYK files go to SDL_image, which has its own way with them.
    if (info->num_components != 3 || (info->jpeg_color_space != JCS_YCbCr && info->jpeg_color_space != JCS_RGB))
        return false;
    info->out_color_space = ExtendedSpaceFor(job->places);
    if (info->out_color_space == JCS_UNKNOWN) return false;
    jpeg_start_decompress(info);
    const int width = static_cast<int>(info->output_width), height = static_cast<int>(info->output_height);
    *job->targets = TargetsFor(*job->runs, width, height, *job->layout);
    job->scratch->resize(static_cast<size_t>(width) * 4);
    while (info->output_scanline < info->output_height) {
        const int y = static_cast<int>(info->output_scanline);
        JSAMPROW row = job->scratch->data();
        for (Target& t : *job->targets)
            if (t.surface && y >= t.top && y < t.bottom) row = RowOf(t.surface, y - t.top);
        jpeg_read_scanlines(info, &row, 1);
        // The byte no colour uses is left undefined by the decoder; the display's own
        // conversion leaves it 0.
        Uint32* px = reinterpret_cast<Uint32*>(row);
        for (int x = 0; x < width; ++x) px[x] &= ~job->places.pad;
        for (Target& t : *job->targets)
            if (t.surface && y >= t.top && y < t.bottom && row != RowOf(t.surface, y - t.top))
                std::memcpy(RowOf(t.surface, y - t.top), row, static_cast<size_t>(width) * 4);
    }
    jpeg_finish_decompress(info);
    return true;
}

bool DecodeJpeg(const uint8_t* data, size_t size, const kivPixelLayout& layout, const std::vector<kivRowRun>& runs,
                kivDecodedRows* out) {
    BytePlaces places;
    if (!PlacesOf(layout, &places) || places.a >= 0 || size > ULONG_MAX) return false;
    // What the decode fills lives on the heap: a local of this frame that changes between
    // setjmp and the decoder's longjmp has no defined value after it, and its surfaces
    // would be lost.
    const auto targetsHeld = std::make_unique<std::vector<Target>>();
    const auto scratchHeld = std::make_unique<std::vector<uint8_t>>();
    std::vector<Target>& targets = *targetsHeld;
    JpegJob job{data, size, places, &layout, &runs, targetsHeld.get(), scratchHeld.get()};
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegFail;
    error.manager.output_message = JpegQuiet;
    volatile bool ok = false;  // set between setjmp and a possible longjmp
    jpeg_create_decompress(&info);
    if (setjmp(error.jump) == 0) ok = DecodeJpegScanlines(&info, &job);
    jpeg_destroy_decompress(&info);
    if (!ok) {
        FreeTargets(targets);
        return false;
    }
    for (Target& t : targets) out->surfaces.push_back(t.surface);
    out->converted = true;
    return true;
}

// ---- Through SDL_image --------------------------------------------------------------------

SDL_Surface* DecodeWithSdlImage(const uint8_t* data, size_t size) {
    if (size > static_cast<size_t>(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return nullptr;
    SDL_Surface* s = nullptr;
    if (size >= 8 && data[0] == 0x89 && data[1] == 'P')
        s = IMG_LoadPNG_RW(rw);
    else if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8)
        s = IMG_LoadJPG_RW(rw);
    else
        s = IMG_LoadBMP_RW(rw);
    SDL_RWclose(rw);
    return s;
}

// Decoders can hand back surfaces whose pixel format no converter can read (a bitmap
// header with an impossible depth, say); those are treated as pictures that failed.
bool IsUsable(const SDL_Surface* s) {
    if (!s || !s->format || !s->pixels || s->w <= 0 || s->h <= 0) return false;
    const SDL_PixelFormat* f = s->format;
    switch (f->BitsPerPixel) {
        case 8: return f->BytesPerPixel == 1 && f->palette && f->palette->colors;
        case 15:
        case 16: return f->BytesPerPixel == 2;
        case 24: return f->BytesPerPixel == 3;
        case 32: return f->BytesPerPixel == 4;
        default: return false;
    }
}

// The rows of a run copied out of a whole 32-bit picture.
SDL_Surface* CutRows(SDL_Surface* whole, int top, int bottom) {
    const SDL_PixelFormat* f = whole->format;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, whole->w, bottom - top, 32, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!s) return nullptr;
    s->flags |= whole->flags & SDL_SRCALPHA;
    s->format->alpha = f->alpha;
    for (int y = top; y < bottom; ++y)
        std::memcpy(RowOf(s, y - top), RowOf(whole, y), static_cast<size_t>(whole->w) * 4);
    return s;
}

void DecodeThroughSdlImage(const uint8_t* data, size_t size, bool hasAlpha, const kivPixelLayout& layout,
                           const std::vector<kivRowRun>& runs, kivDecodedRows* out) {
    SDL_Surface* loaded = DecodeWithSdlImage(data, size);
    if (loaded && !IsUsable(loaded)) {
        SDL_FreeSurface(loaded);
        loaded = nullptr;
    }
    out->surfaces.assign(runs.size(), nullptr);
    if (!loaded) return;
    if (SDL_Surface* converted = kivPictureDecoder::ConvertToLayout(loaded, layout)) {
        SDL_FreeSurface(loaded);
        loaded = converted;
        out->converted = true;
    }
    const bool whole = runs.size() == 1 && runs[0].top == 0 && (runs[0].height == 0 || runs[0].height >= loaded->h);
    if (whole) {
        out->surfaces[0] = loaded;
        return;
    }
    // Runs are cut from a 32-bit copy; one the game thread has to convert stays so.
    if (loaded->format->BytesPerPixel != 4) {
        SDL_Surface* wide = kivPictureDecoder::ConvertWithoutDisplay(loaded, hasAlpha);
        SDL_FreeSurface(loaded);
        loaded = wide;
        out->converted = false;
        if (!loaded) return;
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const kivRowRun& run = runs[i];
        if (run.top < 0 || run.top >= loaded->h || run.height < 0) continue;
        const int bottom = run.height == 0 ? loaded->h : static_cast<int>(std::min<int64_t>(loaded->h, int64_t{run.top} + run.height));
        out->surfaces[i] = CutRows(loaded, run.top, bottom);
    }
    SDL_FreeSurface(loaded);
}

}  // namespace

bool kivPictureDecoder::CanCreateInLayout(const kivPixelLayout& layout) {
    BytePlaces places;
    return PlacesOf(layout, &places);
}

SDL_Surface* kivPictureDecoder::CreateInLayout(int width, int height, const kivPixelLayout& layout) {
    BytePlaces places;
    if (!PlacesOf(layout, &places)) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, layout.rMask, layout.gMask, layout.bMask,
                                          layout.aMask);
    if (s && layout.aMask) SDL_SetAlpha(s, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    return s;
}

SDL_Surface* kivPictureDecoder::ConvertWithoutDisplay(SDL_Surface* source, bool hasAlpha) {
    SDL_Surface* model = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                                              hasAlpha ? 0xFF000000 : 0);
    if (!model) return nullptr;
    SDL_Surface* out = SDL_ConvertSurface(source, model->format, SDL_SWSURFACE);
    SDL_FreeSurface(model);
    if (out && hasAlpha) SDL_SetAlpha(out, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    return out;
}

SDL_Surface* kivPictureDecoder::ConvertToLayout(SDL_Surface* source, const kivPixelLayout& layout) {
    if (!layout.usable) return nullptr;
    if (!layout.display) return ConvertWithoutDisplay(source, layout.hasAlpha);
    SDL_Surface* model = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, layout.bitsPerPixel, layout.rMask, layout.gMask,
                                              layout.bMask, layout.aMask);
    if (!model) return nullptr;
    const Uint32 kept =
        layout.hasAlpha ? (SDL_SRCALPHA | SDL_RLEACCELOK) : (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCELOK);
    SDL_Surface* out = SDL_ConvertSurface(source, model->format, SDL_SWSURFACE | (source->flags & kept));
    SDL_FreeSurface(model);
    return out;
}

kivDecodedRows::kivDecodedRows(kivDecodedRows&& o) noexcept
    : surfaces(std::move(o.surfaces)), converted(o.converted) {
    o.surfaces.clear();
}

kivDecodedRows& kivDecodedRows::operator=(kivDecodedRows&& o) noexcept {
    if (this == &o) return *this;
    for (SDL_Surface* s : surfaces)
        if (s) SDL_FreeSurface(s);
    surfaces = std::move(o.surfaces);
    o.surfaces.clear();
    converted = o.converted;
    return *this;
}

kivDecodedRows::~kivDecodedRows() {
    for (SDL_Surface* s : surfaces)
        if (s) SDL_FreeSurface(s);
}

kivDecodedRows kivPictureDecoder::Decode(const uint8_t* data, size_t size, bool hasAlpha,
                                         const kivPixelLayout& layout, const std::vector<kivRowRun>& runs) {
    kivDecodedRows out;
    if (!data || size == 0 || runs.empty()) {
        out.surfaces.assign(runs.size(), nullptr);
        return out;
    }
    const bool png = size >= 8 && data[0] == 0x89 && data[1] == 'P';
    const bool jpeg = size >= 2 && data[0] == 0xFF && data[1] == 0xD8;
    if (png && hasAlpha && DecodePng(data, size, layout, runs, &out)) return out;
    if (jpeg && !hasAlpha && DecodeJpeg(data, size, layout, runs, &out)) return out;
    out = kivDecodedRows();
    DecodeThroughSdlImage(data, size, hasAlpha, layout, runs, &out);
    return out;
}
