// Pictures decoded straight into the layout they are drawn in must be, byte for byte and
// flag for flag, what SDL_image and the display's conversion made of them; runs of rows
// must be the rows of the whole picture, and a PNG with a row index must decode a run
// without the rows above it.
#include "engine/kivPictureDecoder.h"
#include "engine/kivPngDecoder.h"
#include "engine/kivSurface.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>
#include <cstring>
#include <string>
#include <vector>

#include "engine/kivLog.h"
#include "engine/kivScreen.h"
#include "tests/TestSupport.h"

namespace {

// ---- Pictures made here ------------------------------------------------------------------

// w x h RGBA pixels with edges, gradients and every alpha the blends care about.
std::vector<uint8_t> Pattern(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 37 + y * 11);
            p[1] = static_cast<uint8_t>((x ^ y) * 29);
            p[2] = static_cast<uint8_t>(255 - x * 3 - y * 5);
            p[3] = static_cast<uint8_t>((x + y) % 5 == 0 ? 0 : (x * 53 + y * 7) % 256);
        }
    return px;
}

void PutBE32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void PutChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    PutBE32(png, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    PutBE32(png, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// One scanline filtered with the given PNG filter (bpp bytes per pixel).
std::vector<uint8_t> Filter(int filter, const uint8_t* row, const uint8_t* prior, size_t n, int bpp) {
    std::vector<uint8_t> out{static_cast<uint8_t>(filter)};
    for (size_t i = 0; i < n; ++i) {
        const int a = i >= static_cast<size_t>(bpp) ? row[i - bpp] : 0;
        const int b = prior ? prior[i] : 0;
        const int c = prior && i >= static_cast<size_t>(bpp) ? prior[i - bpp] : 0;
        const int predictor = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : filter == 4 ? Paeth(a, b, c) : 0;
        out.push_back(static_cast<uint8_t>(row[i] - predictor));
    }
    return out;
}

struct PngPlan {
    int width = 24, height = 20;
    int colour = 6;  // 6 RGBA, 2 RGB, 0 grey, 3 palette
    int depth = 8;
    int (*filterOf)(int row) = [](int) { return 0; };
    int flushEvery = 0;   // > 0: full flushes and a row index
    int idatPieces = 1;   // the compressed data split over this many chunks
    bool idatPerStretch = false;  // a data chunk per stretch of rows between full flushes
    bool scrambledIndex = false;
    int indexRowShift = 0;          // added to every row the index names
    int level = 6;                  // the compressor's level (0: stored blocks)
    std::vector<uint8_t> trns;      // the body of a transparency chunk, when there is one
};

std::vector<uint8_t> EncodePng(const PngPlan& plan, const std::vector<uint8_t>& rgba) {
    const int channels = plan.colour == 6 ? 4 : plan.colour == 2 ? 3 : 1;
    const int bytesPerSample = plan.depth / 8;
    const int bpp = channels * bytesPerSample;
    const size_t rowBytes = static_cast<size_t>(plan.width) * bpp;
    std::vector<uint8_t> rows(rowBytes * plan.height);
    for (int y = 0; y < plan.height; ++y)
        for (int x = 0; x < plan.width; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * plan.width + x) * 4];
            uint8_t* out = &rows[y * rowBytes + static_cast<size_t>(x) * bpp];
            for (int c = 0; c < channels; ++c) {
                const uint8_t v = plan.colour == 0 ? p[1] : plan.colour == 3 ? static_cast<uint8_t>(x % 4) : p[c];
                for (int k = 0; k < bytesPerSample; ++k) out[c * bytesPerSample + k] = v;
            }
        }
    z_stream z{};
    deflateInit(&z, plan.level);
    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(rows.size() + plan.height)) + 64 * plan.height);
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    struct Start {
        uint32_t row, offset;
        uLong adler;  // of the packed rows from here to the next start
    };
    std::vector<Start> starts;
    uLong firstAdler = adler32(0, nullptr, 0);
    for (int y = 0; y < plan.height; ++y) {
        if (plan.flushEvery > 0 && y > 0 && y % plan.flushEvery == 0) {
            deflate(&z, Z_FULL_FLUSH);
            starts.push_back(Start{static_cast<uint32_t>(y), static_cast<uint32_t>(z.total_out), adler32(0, nullptr, 0)});
        }
        std::vector<uint8_t> line =
            Filter(plan.filterOf(y), &rows[y * rowBytes], y > 0 ? &rows[(y - 1) * rowBytes] : nullptr, rowBytes, bpp);
        uLong& adler = starts.empty() ? firstAdler : starts.back().adler;
        adler = adler32(adler, line.data(), static_cast<uInt>(line.size()));
        z.next_in = line.data();
        z.avail_in = static_cast<uInt>(line.size());
        deflate(&z, Z_NO_FLUSH);
    }
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBE32(header, plan.width);
    PutBE32(header, plan.height);
    header.insert(header.end(), {static_cast<uint8_t>(plan.depth), static_cast<uint8_t>(plan.colour), 0, 0, 0});
    PutChunk(png, "IHDR", header);
    if (plan.colour == 3) PutChunk(png, "PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255, 200, 200, 200});
    if (!plan.trns.empty()) PutChunk(png, "tRNS", plan.trns);
    if (!starts.empty()) {
        if (plan.scrambledIndex) std::swap(starts.front().offset, starts.back().offset);
        std::vector<uint8_t> index;
        PutBE32(index, static_cast<uint32_t>(starts.size()));
        PutBE32(index, static_cast<uint32_t>(firstAdler));
        for (const Start& s : starts) {
            PutBE32(index, s.row + plan.indexRowShift);
            PutBE32(index, s.offset);
            PutBE32(index, static_cast<uint32_t>(s.adler));
        }
        PutChunk(png, kivPngDecoder::kRowIndexChunk, index);
    }
    std::vector<size_t> cuts;
    const size_t piece = (packed.size() + plan.idatPieces - 1) / plan.idatPieces;
    for (size_t at = piece; at < packed.size(); at += piece) cuts.push_back(at);
    if (plan.idatPerStretch)
        for (const Start& s : starts) cuts.push_back(s.offset);
    std::sort(cuts.begin(), cuts.end());
    cuts.push_back(packed.size());
    size_t from = 0;
    for (size_t to : cuts) {
        PutChunk(png, "IDAT", std::vector<uint8_t>(packed.begin() + from, packed.begin() + to));
        from = to;
    }
    PutChunk(png, "IEND", {});
    return png;
}

std::vector<uint8_t> EncodeJpeg(int w, int h, const std::vector<uint8_t>& rgba, int components, bool progressive) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = w;
    info.image_height = h;
    info.input_components = components;
    info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 80, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(w) * components);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < components; ++c)
                row[static_cast<size_t>(x) * components + c] = rgba[(static_cast<size_t>(info.next_scanline) * w + x) * 4 + c];
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// ---- Damage -------------------------------------------------------------------------------

uint32_t BigEndian(const std::vector<uint8_t>& d, size_t at) {
    return static_cast<uint32_t>(d[at]) << 24 | d[at + 1] << 16 | d[at + 2] << 8 | d[at + 3];
}

// Where the first chunk of the type starts (its length field).
size_t ChunkAt(const std::vector<uint8_t>& png, const char* type) {
    size_t at = 8;
    while (std::memcmp(&png[at + 4], type, 4) != 0) at += 12 + BigEndian(png, at);
    return at;
}

// Makes the chunk's checksum right again after its bytes were changed.
void MendCrc(std::vector<uint8_t>& png, size_t chunk) {
    const uint32_t length = BigEndian(png, chunk);
    const uint32_t crc = static_cast<uint32_t>(crc32(0, &png[chunk + 4], length + 4));
    for (int i = 0; i < 4; ++i) png[chunk + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
}

// ---- What the game made of them before -----------------------------------------------------

SDL_Surface* Reference(const std::vector<uint8_t>& file, bool hasAlpha) {
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return nullptr;
    SDL_Surface* out = !SDL_GetVideoSurface() ? kivPixelLayout::ConvertWithoutDisplay(loaded, hasAlpha)
                       : hasAlpha            ? SDL_DisplayFormatAlpha(loaded)
                                             : SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    return out;
}

// The decoded surface is the reference's rows top .. top + its height.
void ExpectRowsOf(const SDL_Surface* reference, int top, const SDL_Surface* got, const std::string& label) {
    ASSERT_NE(got, nullptr) << label;
    ASSERT_EQ(got->w, reference->w) << label;
    ASSERT_LE(top + got->h, reference->h) << label;
    const SDL_PixelFormat* a = got->format;
    const SDL_PixelFormat* b = reference->format;
    EXPECT_EQ(a->BitsPerPixel, b->BitsPerPixel) << label;
    EXPECT_EQ(a->Rmask, b->Rmask) << label;
    EXPECT_EQ(a->Gmask, b->Gmask) << label;
    EXPECT_EQ(a->Bmask, b->Bmask) << label;
    EXPECT_EQ(a->Amask, b->Amask) << label;
    // A blit reads the surface-wide alpha only of pictures without an alpha channel.
    if (!b->Amask) {
        EXPECT_EQ(a->alpha, b->alpha) << label;
    }
    EXPECT_EQ(got->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY), reference->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY)) << label;
    for (int y = 0; y < got->h; ++y) {
        const Uint8* g = static_cast<const Uint8*>(got->pixels) + y * got->pitch;
        const Uint8* r = static_cast<const Uint8*>(reference->pixels) + (top + y) * reference->pitch;
        ASSERT_EQ(0, std::memcmp(g, r, static_cast<size_t>(got->w) * a->BytesPerPixel)) << label << " row " << top + y;
    }
}

std::vector<kivDecodedPicture> DecodeRuns(const std::vector<uint8_t>& file, bool hasAlpha, const std::vector<kivRowRun>& runs) {
    return kivPictureDecoder::Decode(file.data(), file.size(), hasAlpha, kivPixelLayout::ForDisplay(hasAlpha), runs);
}

struct Case {
    const char* name;
    std::vector<uint8_t> file;
    bool hasAlpha;
};

std::vector<Case> Cases() {
    const std::vector<uint8_t> px = Pattern(24, 20);
    PngPlan rgba, rgb, filters, pieces, grey, palette, deep;
    rgb.colour = 2;
    filters.filterOf = [](int row) { return row % 5; };
    pieces.filterOf = [](int row) { return 4 - row % 5; };
    pieces.idatPieces = 7;
    grey.colour = 0;
    palette.colour = 3;
    deep.depth = 16;
    return {
        {"RGBA PNG", EncodePng(rgba, px), true},
        {"RGB PNG", EncodePng(rgb, px), true},
        {"PNG with every filter", EncodePng(filters, px), true},
        {"PNG over seven data chunks", EncodePng(pieces, px), true},
        {"grey PNG", EncodePng(grey, px), true},
        {"palette PNG", EncodePng(palette, px), true},
        {"16-bit PNG", EncodePng(deep, px), true},
        {"JPEG", EncodeJpeg(24, 20, px, 3, false), false},
        {"progressive JPEG", EncodeJpeg(24, 20, px, 3, true), false},
        {"grey JPEG", EncodeJpeg(24, 20, px, 1, false), false},
    };
}

class PictureDecoderTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam() && !kivScreen::Create(64, 48, "t", true, 32)) GTEST_SKIP() << "no video";
    }
    void TearDown() override { kivScreen::DestroyInstance(); }
};

}  // namespace

// Every kind of file comes out as the display's own conversion made it, with a display
// open and without one.
TEST_P(PictureDecoderTest, WholePicturesAreWhatTheDisplaysConversionMade) {
    for (const Case& c : Cases()) {
        SDL_Surface* reference = Reference(c.file, c.hasAlpha);
        ASSERT_NE(reference, nullptr) << c.name;
        std::vector<kivDecodedPicture> got = DecodeRuns(c.file, c.hasAlpha, {kivRowRun{}});
        ASSERT_EQ(got.size(), 1u) << c.name;
        EXPECT_TRUE(got[0].converted) << c.name;
        ExpectRowsOf(reference, 0, got[0].surface, c.name);
        SDL_FreeSurface(reference);
    }
}

// Runs are the whole picture's rows, whatever the file's filters, wherever they start,
// with or without a row index, and overlapping or out of order in one call.
TEST_P(PictureDecoderTest, RunsAreTheRowsOfTheWholePicture) {
    const std::vector<uint8_t> px = Pattern(24, 20);
    PngPlan plain, indexed, upAtTheFlush, scrambled;
    plain.filterOf = [](int row) { return row % 5; };
    indexed.flushEvery = 4;
    indexed.filterOf = [](int row) { return row % 4 == 0 ? 1 : row % 5; };
    upAtTheFlush.flushEvery = 5;  // the rows at the flushes need the row above them
    upAtTheFlush.filterOf = [](int) { return 2; };
    scrambled = indexed;
    scrambled.scrambledIndex = true;
    const std::vector<kivRowRun> runs = {{8, 4}, {0, 4}, {13, 5}, {18, 0}, {2, 9}, {19, 1}, {16, 4}};
    for (const auto& [name, plan] : {std::pair<const char*, PngPlan>{"plain", plain}, {"indexed", indexed},
                                     {"filters needing the row above at the flushes", upAtTheFlush},
                                     {"scrambled index", scrambled}}) {
        const std::vector<uint8_t> file = EncodePng(plan, px);
        SDL_Surface* reference = Reference(file, true);
        ASSERT_NE(reference, nullptr) << name;
        std::vector<kivDecodedPicture> got = DecodeRuns(file, true, runs);
        ASSERT_EQ(got.size(), runs.size()) << name;
        for (size_t i = 0; i < runs.size(); ++i) {
            const std::string label = std::string(name) + " run from " + std::to_string(runs[i].top);
            ASSERT_NE(got[i].surface, nullptr) << label;
            EXPECT_EQ(got[i].surface->h, runs[i].height ? runs[i].height : 20 - runs[i].top) << label;
            ExpectRowsOf(reference, runs[i].top, got[i].surface, label);
        }
        SDL_FreeSurface(reference);
    }
}

// A run behind a row index reads none of the data above it: damage there spoils the
// rows above and a decode from the top, not the run. A run reaching into the damage, or
// rows outside the picture, come back empty.
TEST_P(PictureDecoderTest, ARunBehindTheRowIndexNeedsNothingAboveIt) {
    const std::vector<uint8_t> px = Pattern(24, 20);
    PngPlan indexed;
    indexed.flushEvery = 5;
    const std::vector<uint8_t> sound = EncodePng(indexed, px);
    SDL_Surface* reference = Reference(sound, true);
    ASSERT_NE(reference, nullptr);
    // The compressed data starts after the signature, the header and the index chunks.
    std::vector<uint8_t> damaged = sound;
    size_t idat = 8;
    while (std::memcmp(&damaged[idat + 4], "IDAT", 4) != 0)
        idat += 12 + (damaged[idat] << 24 | damaged[idat + 1] << 16 | damaged[idat + 2] << 8 | damaged[idat + 3]);
    // A block of a kind that does not exist, where rows 0..4 begin, under a checksum of
    // the chunk that matches: damage only the stream itself can tell.
    for (size_t i = idat + 8 + 2; i < idat + 8 + 40; ++i) damaged[i] = 0xFF;
    MendCrc(damaged, idat);
    std::vector<kivDecodedPicture> got = DecodeRuns(damaged, true, {{10, 5}, {15, 0}, {3, 4}, {25, 2}, {-1, 3}});
    ExpectRowsOf(reference, 10, got[0].surface, "rows 10..14");
    ExpectRowsOf(reference, 15, got[1].surface, "rows 15..19");
    EXPECT_EQ(got[2].surface, nullptr);
    EXPECT_EQ(got[3].surface, nullptr);
    EXPECT_EQ(got[4].surface, nullptr);
    SDL_FreeSurface(reference);
}

// Damage that a checksum finds refuses the picture, whole and in runs: a changed
// header, a changed chunk, rows more than the header says, and bytes that inflate well
// but are not the rows that were packed.
TEST_P(PictureDecoderTest, DamagedPngsAreRefused) {
    const std::vector<uint8_t> px = Pattern(24, 20);
    PngPlan stored;
    stored.level = 0;  // the rows stand in the data as they are: a flipped bit still inflates
    const std::vector<uint8_t> sound = EncodePng(PngPlan{}, px), plain = EncodePng(stored, px);
    const size_t ihdr = ChunkAt(sound, "IHDR"), idat = ChunkAt(sound, "IDAT"), plainIdat = ChunkAt(plain, "IDAT");
    const size_t idatEnd = idat + 8 + BigEndian(sound, idat), plainIdatEnd = plainIdat + 8 + BigEndian(plain, plainIdat);
    struct Damage {
        const char* name;
        std::vector<uint8_t> file;
        size_t at;
        uint8_t flip;
        size_t mendChunk = 0;  // not 0: the chunk whose checksum is made right again
    };
    const Damage damages[] = {
        {"a bit of the header's checksum", sound, ihdr + 8 + 13 + 1, 0x10},
        {"a bit of the data's checksum", sound, idatEnd + 2, 0x01},
        {"the height 20 made 16", sound, ihdr + 8 + 7, 0x04},
        {"the height 20 made 16, its checksum made right", sound, ihdr + 8 + 7, 0x04, ihdr},
        {"a bit of the compressed rows", sound, idat + 8 + 83, 0x01},
        {"a bit of a stored row, the chunk's checksum made right", plain, plainIdat + 8 + 300, 0x20, plainIdat},
        {"a bit of the stream's checksum, the chunk's checksum made right", plain, plainIdatEnd - 2, 0x02, plainIdat},
    };
    for (const Damage& d : damages) {
        std::vector<uint8_t> file = d.file;
        file[d.at] ^= d.flip;
        if (d.mendChunk) MendCrc(file, d.mendChunk);
        std::vector<SDL_Surface*> got;
        std::vector<kivDecodedPicture> rows = DecodeRuns(file, true, {kivRowRun{}, {2, 3}, {12, 0}});
        ASSERT_EQ(rows.size(), 3u) << d.name;
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(rows[i].surface, nullptr) << d.name << " run " << i;
    }
}

// ---- Damaged JPEGs -------------------------------------------------------------------------

namespace {

struct WarningCount {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// How many warnings libjpeg raises when it decodes the file with its own leniency (every
// row comes out, damaged ones filled in), or -1 when it stops with an error.
void ReadEveryRow(jpeg_decompress_struct* info, const std::vector<uint8_t>* file, std::vector<uint8_t>* row) {
    jpeg_mem_src(info, file->data(), static_cast<unsigned long>(file->size()));
    jpeg_read_header(info, TRUE);
    jpeg_start_decompress(info);
    row->resize(static_cast<size_t>(info->output_width) * info->output_components);
    while (info->output_scanline < info->output_height) {
        JSAMPROW r = row->data();
        jpeg_read_scanlines(info, &r, 1);
    }
    jpeg_finish_decompress(info);
}

int LenientWarnings(const std::vector<uint8_t>& file) {
    jpeg_decompress_struct info{};
    WarningCount error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = [](j_common_ptr i) { std::longjmp(reinterpret_cast<WarningCount*>(i->err)->jump, 1); };
    error.manager.output_message = [](j_common_ptr) {};
    const auto row = std::make_unique<std::vector<uint8_t>>();
    volatile int warnings = -1;
    jpeg_create_decompress(&info);
    if (setjmp(error.jump) == 0) {
        ReadEveryRow(&info, &file, row.get());
        warnings = static_cast<int>(error.manager.num_warnings);
    }
    jpeg_destroy_decompress(&info);
    return warnings;
}

// Where the scan data begins: just past the start-of-scan segment.
size_t ScanStart(const std::vector<uint8_t>& jpeg) {
    size_t at = 2;
    while (jpeg[at + 1] != 0xDA) at += 2 + (jpeg[at + 2] << 8 | jpeg[at + 3]);
    return at + 2 + (jpeg[at + 2] << 8 | jpeg[at + 3]);
}

// The first `count` one-bit flips of the scan data that libjpeg takes with a warning of
// corrupt data, every row still coming out.
std::vector<std::vector<uint8_t>> FlipsThatWarn(const std::vector<uint8_t>& sound, size_t count) {
    std::vector<std::vector<uint8_t>> found;
    const size_t from = ScanStart(sound), span = sound.size() - 2 - from;
    for (size_t step = 0; step < 4096 && found.size() < count; ++step) {
        std::vector<uint8_t> file = sound;
        file[from + (step * 7919) % span] ^= static_cast<uint8_t>(1u << (step % 8));
        if (LenientWarnings(file) > 0) found.push_back(std::move(file));
    }
    return found;
}

// The frame header behind a stray FF 00 with a length after it: libjpeg scans past the
// FF 00 to a frame of 16000 x 33000; a reader that takes FF 00 for a marker with a length
// lands on a 4 x 4 frame inside the APP1 segment that libjpeg skips whole.
size_t FrameAt(const std::vector<uint8_t>& jpeg) {
    size_t sof = 2;
    while (jpeg[sof + 1] != 0xC0) sof += 2 + (jpeg[sof + 2] << 8 | jpeg[sof + 3]);
    return sof;
}

void SetFrameSize(uint8_t* frame, int w, int h) {
    frame[5] = static_cast<uint8_t>(h >> 8);
    frame[6] = static_cast<uint8_t>(h);
    frame[7] = static_cast<uint8_t>(w >> 8);
    frame[8] = static_cast<uint8_t>(w);
}

std::vector<uint8_t> HugeFrameBehindFF00(const std::vector<uint8_t>& sound) {
    const size_t sof = FrameAt(sound);
    const size_t sofSize = 2 + (sound[sof + 2] << 8 | sound[sof + 3]);
    std::vector<uint8_t> frame(sound.begin() + static_cast<std::ptrdiff_t>(sof),
                               sound.begin() + static_cast<std::ptrdiff_t>(sof + sofSize));
    auto sized = [&frame](int w, int h) {
        std::vector<uint8_t> f = frame;
        SetFrameSize(f.data(), w, h);
        return f;
    };
    std::vector<uint8_t> out = {0xFF, 0xD8, 0xFF, 0x00, 0x00, static_cast<uint8_t>(sofSize + 4)};
    const std::vector<uint8_t> big = sized(16000, 33000), small = sized(4, 4);
    out.insert(out.end(), big.begin(), big.end());
    out.insert(out.end(), {0xFF, 0xE1, 0x00, static_cast<uint8_t>(small.size() + 2)});
    out.insert(out.end(), small.begin(), small.end());
    // Everything of the sound file after its own frame header: tables, scan, end.
    out.insert(out.end(), sound.begin() + static_cast<std::ptrdiff_t>(sof + sofSize), sound.end());
    return out;
}

}  // namespace

// Pictures on which libjpeg warns of corrupt data would show with wrong pixels: they are
// refused, in every way a JPEG is decoded (the own colour decoder, SDL_image for grey
// pictures and for those drawn with alpha). A frame larger than the limits as libjpeg
// reads it is refused before anything is allocated, however the markers before it look.
TEST_P(PictureDecoderTest, DamagedJpegsAreRefused) {
    const std::vector<uint8_t> px = Pattern(64, 48);
    const std::vector<uint8_t> colour = EncodeJpeg(64, 48, px, 3, false), grey = EncodeJpeg(64, 48, px, 1, false);
    ASSERT_EQ(LenientWarnings(colour), 0);
    struct Damaged {
        std::string name;
        std::vector<uint8_t> file;
        bool hasAlpha;
    };
    std::vector<Damaged> damaged;
    for (const auto& [name, sound] : {std::pair{"colour", colour}, std::pair{"grey", grey}}) {
        const std::vector<std::vector<uint8_t>> flips = FlipsThatWarn(sound, 3);
        ASSERT_EQ(flips.size(), 3u) << name;
        for (size_t i = 0; i < flips.size(); ++i) {
            damaged.push_back({std::string(name) + " flip " + std::to_string(i), flips[i], false});
            damaged.push_back({std::string(name) + " flip " + std::to_string(i) + " with alpha", flips[i], true});
        }
    }
    const std::vector<uint8_t> huge = HugeFrameBehindFF00(colour);
    std::vector<uint8_t> large = colour;  // a frame header that says so plainly
    SetFrameSize(&large[FrameAt(large)], 8193, 48);
    for (const auto& [name, file] : {std::pair{"a 16000 x 33000 frame behind FF 00", huge},
                                     std::pair{"a frame one column wider than the limit", large}}) {
        damaged.push_back({name, file, false});
        damaged.push_back({std::string(name) + ", with alpha", file, true});
    }
    for (const Damaged& d : damaged) {
        std::vector<kivDecodedPicture> rows = DecodeRuns(d.file, d.hasAlpha, {kivRowRun{}, {2, 3}});
        ASSERT_EQ(rows.size(), 2u) << d.name;
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].surface, nullptr) << d.name << " run " << i;
    }
    // The size told before any decode is the one libjpeg reads, and that one is refused.
    const std::string folder = kivtest::MakeTempFolder("kivjpeg");
    ASSERT_TRUE(kivtest::WriteFile(folder + "/huge.jpg", huge));
    ASSERT_TRUE(kivtest::WriteFile(folder + "/large.jpg", large));
    ASSERT_TRUE(kivtest::WriteFile(folder + "/sound.jpg", colour));
    int w = 0, h = 0;
    EXPECT_FALSE(kivPictureDecoder::ReadAnnouncedSize(folder + "/huge.jpg", &w, &h));
    EXPECT_FALSE(kivPictureDecoder::ReadAnnouncedSize(folder + "/large.jpg", &w, &h));
    ASSERT_TRUE(kivPictureDecoder::ReadAnnouncedSize(folder + "/sound.jpg", &w, &h));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    std::filesystem::remove_all(folder);
    // The sound pictures still come out whole.
    for (const auto& sound : {colour, grey}) {
        std::vector<kivDecodedPicture> rows = DecodeRuns(sound, false, {kivRowRun{}});
        EXPECT_NE(rows[0].surface, nullptr);
    }
}

// A refused picture is the stand-in and one line in the log.
TEST_P(PictureDecoderTest, ARefusedPictureIsTheStandInAndOneLogLine) {
    std::vector<uint8_t> file = EncodePng(PngPlan{}, Pattern(24, 20));
    file[ChunkAt(file, "IDAT") + 8 + 83] ^= 0x01;  // still inflates, one byte wrong
    // A log that starts afresh holds this picture's lines only, whatever ran before.
    kivLog::DestroyInstance();
    kivSurface* surface = kivSurface::FromMemory(file.data(), file.size(), true, "flipped.png");
    EXPECT_TRUE(surface->IsPlaceholder());
    EXPECT_EQ(surface->GetWidth(), 100);
    delete surface;
    kivLog::DestroyInstance();
    const std::vector<uint8_t> after = kivtest::ReadFile(GetUserFilePath("kivLog.txt", false));
    const std::string added(after.begin(), after.end());
    EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1) << added;
    EXPECT_NE(added.find("Unreadable Graphic -> flipped.png"), std::string::npos) << added;
}

// One flipped bit makes a transparency chunk claim half a gigabyte: the decode ends,
// refused, where the file does.
TEST_P(PictureDecoderTest, AChunkLongerThanTheFileIsRefused) {
    PngPlan plan;
    plan.width = 16;
    plan.height = 16;
    plan.colour = 2;
    plan.trns = {0, 0, 0, 0, 0, 255};
    std::vector<uint8_t> file = EncodePng(plan, Pattern(16, 16));
    const size_t trns = ChunkAt(file, "tRNS");
    file[trns] ^= 0x20;  // 6 becomes 536,870,918
    ASSERT_EQ(BigEndian(file, trns), 536870918u);
    std::vector<kivDecodedPicture> rows = DecodeRuns(file, true, {kivRowRun{}});
    EXPECT_EQ(rows[0].surface, nullptr);
}

// Pictures with a transparent colour or a palette come out with the alpha the colour
// or the palette entry gives, and grey ones in their grey.
TEST_P(PictureDecoderTest, TransparentColoursAndPalettesGiveTheirAlpha) {
    const std::vector<uint8_t> px = Pattern(24, 20);
    PngPlan grey, rgb, palette;
    grey.colour = 0;
    grey.trns = {0, 0};  // grey 0
    rgb.colour = 2;
    rgb.trns = {0, 0, 0, 0, 0, 255};  // the colour of (0, 0)
    palette.colour = 3;
    palette.trns = {0, 128};  // red clear, green half, the rest opaque
    const uint8_t kPalette[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {200, 200, 200}};
    const auto expected = [&](const PngPlan& plan, int x, int y) {
        const uint8_t* p = &px[(static_cast<size_t>(y) * 24 + x) * 4];
        if (plan.colour == 0) return std::array<int, 4>{p[1], p[1], p[1], p[1] == 0 ? 0 : 255};
        if (plan.colour == 2) return std::array<int, 4>{p[0], p[1], p[2], p[0] == 0 && p[1] == 0 && p[2] == 255 ? 0 : 255};
        const int i = x % 4;
        return std::array<int, 4>{kPalette[i][0], kPalette[i][1], kPalette[i][2], i == 0 ? 0 : i == 1 ? 128 : 255};
    };
    for (const auto& [name, plan] : {std::pair<const char*, PngPlan>{"grey with a clear grey", grey},
                                     {"RGB with a clear colour", rgb}, {"palette with clear entries", palette}}) {
        const std::vector<uint8_t> file = EncodePng(plan, px);
        std::vector<kivDecodedPicture> rows = DecodeRuns(file, true, {kivRowRun{}});
        SDL_Surface* s = rows[0].surface;
        ASSERT_NE(s, nullptr) << name;
        ASSERT_EQ(s->format->BytesPerPixel, 4) << name;
        int wrong = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 24; ++x) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x],
                            s->format, &r, &g, &b, &a);
                const std::array<int, 4> want = expected(plan, x, y);
                // A clear pixel's colour is not drawn.
                const bool same = want[3] == 0 ? a == 0 : std::array<int, 4>{r, g, b, a} == want;
                wrong += same ? 0 : 1;
            }
        EXPECT_EQ(wrong, 0) << name;
    }
}

// A row index whose rows do not fit the picture is ignored: the runs are still the
// picture's own rows.
TEST_P(PictureDecoderTest, ARowIndexThatDoesNotFitIsIgnored) {
    const std::vector<uint8_t> px = Pattern(24, 20);
    const std::vector<kivRowRun> runs = {{8, 4}, {13, 5}, {18, 0}, {2, 9}, {4, 4}};
    for (int shift : {1, -1}) {
        PngPlan plan;
        plan.flushEvery = 4;
        plan.indexRowShift = shift;
        const std::vector<uint8_t> file = EncodePng(plan, px);
        SDL_Surface* reference = Reference(file, true);
        ASSERT_NE(reference, nullptr);
        std::vector<kivDecodedPicture> got = DecodeRuns(file, true, runs);
        for (size_t i = 0; i < runs.size(); ++i)
            ExpectRowsOf(reference, runs[i].top, got[i].surface,
                         "rows off by " + std::to_string(shift) + ", run from " + std::to_string(runs[i].top));
        SDL_FreeSurface(reference);
    }
}

// A data chunk whose CRC does not match refuses whatever reads it: the whole picture and
// the runs above it, not a run behind the row index that lies in sound chunks.
TEST_P(PictureDecoderTest, ADamagedDataChunkRefusesOnlyWhatReadsIt) {
    const std::vector<uint8_t> px = Pattern(24, 20);
    PngPlan plan;
    plan.flushEvery = 5;
    plan.idatPerStretch = true;
    std::vector<uint8_t> file = EncodePng(plan, px);
    SDL_Surface* reference = Reference(file, true);
    ASSERT_NE(reference, nullptr);
    file[ChunkAt(file, "IDAT") + 8 + 10] ^= 0x04;  // in rows 0..4
    std::vector<kivDecodedPicture> got = DecodeRuns(file, true, {kivRowRun{}, {1, 3}, {10, 5}, {15, 0}});
    EXPECT_EQ(got[0].surface, nullptr);
    EXPECT_EQ(got[1].surface, nullptr);
    ExpectRowsOf(reference, 10, got[2].surface, "rows 10..14");
    ExpectRowsOf(reference, 15, got[3].surface, "rows 15..19");
    SDL_FreeSurface(reference);
}

// ---- Pictures in inks -----------------------------------------------------------------------

// The raw samples libjpeg gives for a four-component file asked for CMYK (a YCCK file
// comes out as CMYK too), as they stand in the file's own sense.
std::vector<uint8_t> InkSamples(const std::vector<uint8_t>& file, int* w, int* h) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_CMYK;
    jpeg_start_decompress(&info);
    *w = static_cast<int>(info.output_width);
    *h = static_cast<int>(info.output_height);
    std::vector<uint8_t> samples(static_cast<size_t>(*w) * *h * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &samples[static_cast<size_t>(info.output_scanline) * *w * 4];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return samples;
}

// A CMYK file (not YCCK) of the samples: with the Adobe marker they are written as they
// are (inverted, as that marker says), without it as plain amounts of ink.
std::vector<uint8_t> EncodeCmyk(int w, int h, const std::vector<uint8_t>& inverted, bool adobe) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = w;
    info.image_height = h;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, JCS_CMYK);
    info.write_Adobe_marker = adobe ? TRUE : FALSE;
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
    while (info.next_scanline < info.image_height) {
        for (size_t i = 0; i < row.size(); ++i) {
            const uint8_t v = inverted[static_cast<size_t>(info.next_scanline) * w * 4 + i];
            row[i] = adobe ? v : static_cast<uint8_t>(255 - v);
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// The mean difference per channel (red, green, blue) between two pictures of one size.
std::array<double, 3> MeanDifference(const SDL_Surface* a, const SDL_Surface* b) {
    std::array<double, 3> sum{};
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            Uint8 ca[3], cb[3];
            const Uint32 pa = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch + x * 4);
            const Uint32 pb = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch + x * 4);
            SDL_GetRGB(pa, a->format, &ca[0], &ca[1], &ca[2]);
            SDL_GetRGB(pb, b->format, &cb[0], &cb[1], &cb[2]);
            for (int c = 0; c < 3; ++c) sum[c] += std::abs(ca[c] - cb[c]);
        }
    for (double& s : sum) s /= static_cast<double>(a->w) * a->h;
    return sum;
}

// The game's own box picture, scaled down, beside copies of it that ImageMagick made in
// CMYK (`convert boxshot-rgb.jpg -colorspace CMYK`: a YCCK file with the Adobe marker,
// its values inverted) and in grey (`-colorspace Gray`), and CMYK files made here from
// the same inks, with the marker and without. Each is shown in the original's colours:
// its blue sky stays blue and its red roof red. The grey one stays grey.
TEST_P(PictureDecoderTest, JpegsInInksShowTheColoursOfTheOriginal) {
    const std::string images = std::string(KIV_FIXTURES_DIR) + "/images/";
    const kivPixelLayout layout = kivPixelLayout::ForDisplay(false);
    auto decode = [&](const std::vector<uint8_t>& file) {
        std::vector<kivDecodedPicture> got = kivPictureDecoder::Decode(file.data(), file.size(), false, layout, {kivRowRun{}});
        SDL_Surface* taken = got.empty() ? nullptr : got[0].surface;
        if (taken) got[0].surface = nullptr;
        return taken;
    };
    const std::vector<uint8_t> ycck = kivtest::ReadFile(images + "boxshot-cmyk.jpg");
    int w = 0, h = 0;
    const std::vector<uint8_t> inks = InkSamples(ycck, &w, &h);
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        bool grey;
    } cases[] = {
        {"YCCK with the Adobe marker (ImageMagick's CMYK)", ycck, false},
        {"CMYK with the Adobe marker", EncodeCmyk(w, h, inks, true), false},
        {"CMYK without the Adobe marker", EncodeCmyk(w, h, inks, false), false},
        {"grey", kivtest::ReadFile(images + "boxshot-grey.jpg"), true},
    };
    SDL_Surface* original = decode(kivtest::ReadFile(images + "boxshot-rgb.jpg"));
    ASSERT_NE(original, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* got = decode(c.file);
        ASSERT_NE(got, nullptr);
        ASSERT_EQ(got->w, original->w);
        ASSERT_EQ(got->h, original->h);
        SDL_Surface* reference = original;
        if (c.grey) {
            // The grey the original's colours make, to measure the grey copy against.
            reference = SDL_ConvertSurface(original, original->format, SDL_SWSURFACE);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    Uint32* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(reference->pixels) + y * reference->pitch) + x;
                    Uint8 r, g, b, seen[3];
                    SDL_GetRGB(*p, reference->format, &r, &g, &b);
                    const Uint8 l = static_cast<Uint8>((2126 * r + 7152 * g + 722 * b + 5000) / 10000);
                    *p = SDL_MapRGB(reference->format, l, l, l);
                    const Uint32 q = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(got->pixels) + y * got->pitch)[x];
                    SDL_GetRGB(q, got->format, &seen[0], &seen[1], &seen[2]);
                    ASSERT_TRUE(seen[0] == seen[1] && seen[1] == seen[2]) << "(" << x << ", " << y << ") is not grey";
                }
        }
        const std::array<double, 3> d = MeanDifference(got, reference);
        std::printf("[ inks     ] %-48s mean difference per channel: red %.2f, green %.2f, blue %.2f\n", c.name, d[0],
                    d[1], d[2]);
        for (double channel : d) EXPECT_LT(channel, 4.0);
        if (reference != original) SDL_FreeSurface(reference);
        SDL_FreeSurface(got);
    }
    SDL_FreeSurface(original);
}

INSTANTIATE_TEST_SUITE_P(DisplayOrNot, PictureDecoderTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Display" : "NoDisplay"; });

// A blank picture with alpha is made in the display's layout at once; it is what
// converting a blank one of our own masks gave.
TEST_P(PictureDecoderTest, ABlankPictureWithAlphaIsWhatConvertingOneGave) {
    kivSurface blank(17, 9, true);
    SDL_Surface* ours = SDL_CreateRGBSurface(SDL_SWSURFACE, 17, 9, 32, kivSurface::kMaskR, kivSurface::kMaskG,
                                             kivSurface::kMaskB, kivSurface::kMaskA);
    SDL_Surface* reference = SDL_GetVideoSurface() ? SDL_DisplayFormatAlpha(ours)
                                                   : kivPixelLayout::ConvertWithoutDisplay(ours, true);
    SDL_FreeSurface(ours);
    ExpectRowsOf(reference, 0, blank.GetSdlSurface(), "blank");
    SDL_FreeSurface(reference);
}
