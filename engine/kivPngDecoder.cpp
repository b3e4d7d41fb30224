#include "engine/kivPngDecoder.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/kivAdler32.h"
#include "engine/kivPictureDecoder.h"

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Far beyond any picture the game draws (the size is checked before decoding), and small
// enough that no row arithmetic overflows.
constexpr uint32_t kMaxSide = 65535;

uint32_t BigEndian32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

bool IsType(const uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// ---- The chunk list -------------------------------------------------------------------------

// One image data chunk: its bytes, where they begin in the compressed stream, and the
// CRC stored after them.
struct DataPiece {
    const uint8_t* bytes;
    size_t length;
    size_t streamOffset;
    uint32_t crc;
};

// What the decoder needs of a PNG: its header, its compressed stream (the image data
// chunks' bytes one after the other) and its row index.
struct PngFile {
    uint32_t width = 0, height = 0;
    uint8_t depth = 0, colour = 0, methods = 0, interlace = 0;
    bool palette = false, transparency = false;
    std::vector<DataPiece> pieces;
    size_t streamSize = 0;
    const uint8_t* index = nullptr;
    size_t indexSize = 0;
    // An image data chunk's CRC is checked when its bytes are first used, so that a run
    // behind the row index reads and checks only the chunks of its own rows.
    mutable std::vector<bool> pieceChecked;

    // The piece that holds the stream position.
    size_t PieceAt(size_t pos) const {
        const auto after = std::upper_bound(pieces.begin(), pieces.end(), pos,
                                            [](size_t p, const DataPiece& piece) { return p < piece.streamOffset; });
        return static_cast<size_t>(after - pieces.begin()) - 1;
    }
    uint8_t StreamByte(size_t pos) const {
        const DataPiece& piece = pieces[PieceAt(pos)];
        return piece.bytes[pos - piece.streamOffset];
    }
    uint32_t StreamWord(size_t pos) const {
        return static_cast<uint32_t>(StreamByte(pos)) << 24 | static_cast<uint32_t>(StreamByte(pos + 1)) << 16 |
               static_cast<uint32_t>(StreamByte(pos + 2)) << 8 | StreamByte(pos + 3);
    }
    bool CheckPiece(size_t i) const {
        if (pieceChecked[i]) return true;
        const DataPiece& piece = pieces[i];
        pieceChecked[i] = crc32(0, piece.bytes - 4, static_cast<uInt>(piece.length + 4)) == piece.crc;
        return pieceChecked[i];
    }

    // 8-bit RGB or RGBA, not interlaced, no palette and no transparent colour.
    bool IsOwnKind() const {
        return depth == 8 && (colour == 2 || colour == 6) && methods == 0 && interlace == 0 && !palette && !transparency;
    }
    int Channels() const { return colour == 6 ? 4 : 3; }
    // The bytes of one row in the compressed stream, its filter byte included.
    size_t PackedRowBytes() const { return size_t{width} * Channels() + 1; }
};

// Walks the chunks up to the end chunk, checking the CRC of each one but the image data
// (see PngFile). False for damage: a checksum that does not match, a chunk cut short, a
// header missing, out of place or of no size, no image data.
bool ReadChunks(const uint8_t* d, size_t n, PngFile* png) {
    bool header = false;
    for (size_t at = 8; at < n;) {
        if (n - at < 12) return false;
        const uint32_t length = BigEndian32(d + at);
        if (length > n - at - 12) return false;
        const uint8_t* type = d + at + 4;
        const uint8_t* body = d + at + 8;
        const uint32_t crc = BigEndian32(body + length);
        const bool data = IsType(type, "IDAT") && length > 0;
        if (!data && crc32(0, type, length + 4) != crc) return false;
        if (IsType(type, "IHDR") == header) return false;  // the header comes first, and once
        if (IsType(type, "IHDR")) {
            if (length != 13) return false;
            png->width = BigEndian32(body);
            png->height = BigEndian32(body + 4);
            png->depth = body[8];
            png->colour = body[9];
            png->methods = body[10] | body[11];
            png->interlace = body[12];
            if (png->width == 0 || png->height == 0 || png->width > kMaxSide || png->height > kMaxSide) return false;
            header = true;
        } else if (data) {
            png->pieces.push_back(DataPiece{body, length, png->streamSize, crc});
            png->streamSize += length;
        } else if (IsType(type, "PLTE")) {
            png->palette = true;
        } else if (IsType(type, "tRNS")) {
            png->transparency = true;
        } else if (IsType(type, kivPngDecoder::kRowIndexChunk)) {
            png->index = body;
            png->indexSize = length;
        } else if (IsType(type, "IEND")) {
            break;
        }
        at += 12 + length;
    }
    if (!header || png->pieces.empty()) return false;
    png->pieceChecked.assign(png->pieces.size(), false);
    return true;
}

// A zlib stream: its two header bytes (deflate, a window of at most 32 KB, no preset
// dictionary), at least one byte of data and its four-byte checksum.
bool HasZlibFrame(const PngFile& png) {
    if (png.streamSize < 7) return false;
    const uint8_t cmf = png.StreamByte(0), flg = png.StreamByte(1);
    return (cmf & 0x0F) == 8 && (cmf >> 4) <= 7 && !(flg & 0x20) && (cmf * 256 + flg) % 31 == 0;
}

// ---- The row index --------------------------------------------------------------------------

// A row that begins a stretch of the compressed stream: where it begins, and the Adler-32
// of the stretch's rows (as packed, filter bytes included).
struct RowStart {
    uint32_t row = 0;
    size_t offset = 0;
    uint32_t adler = 0;
};

uint32_t StretchEnd(const PngFile& png, const std::vector<RowStart>& starts, size_t i) {
    return i + 1 < starts.size() ? starts[i + 1].row : png.height;
}

// The index's row starts, row 0 first, when every entry fits the picture: rows and
// offsets rising inside it, and the stretches' checksums, at the lengths their rows give,
// adding up to the stream's own checksum.
bool ReadIndex(const PngFile& png, std::vector<RowStart>* out) {
    const uint8_t* d = png.index;
    if (!d || png.indexSize < 8) return false;
    const uint32_t count = BigEndian32(d);
    if (count == 0 || count > kivPngDecoder::kMaxRowIndexEntries || png.indexSize != 8 + size_t{count} * 12) return false;
    std::vector<RowStart> starts{RowStart{0, 2, BigEndian32(d + 4)}};
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = d + 8 + size_t{i} * 12;
        const RowStart s{BigEndian32(e), BigEndian32(e + 4), BigEndian32(e + 8)};
        const RowStart& last = starts.back();
        if (s.row <= last.row || s.row >= png.height || s.offset <= last.offset || s.offset >= png.streamSize - 4)
            return false;
        starts.push_back(s);
    }
    uLong whole = starts[0].adler;
    for (size_t i = 1; i < starts.size(); ++i) {
        const uint64_t bytes = uint64_t{StretchEnd(png, starts, i) - starts[i].row} * png.PackedRowBytes();
        whole = adler32_combine(whole, starts[i].adler, static_cast<z_off_t>(bytes));
    }
    if (whole != png.StreamWord(png.streamSize - 4)) return false;
    *out = std::move(starts);
    return true;
}

// The row starts to decode from: the index's, or row 0 alone, whose stretch is the whole
// stream and is checked against the stream's own checksum.
std::vector<RowStart> RowStarts(const PngFile& png) {
    std::vector<RowStart> starts;
    if (ReadIndex(png, &starts)) return starts;
    return {RowStart{0, 2, 0}};
}

// The latest row start at or above the row.
size_t StartFor(const std::vector<RowStart>& starts, uint32_t row) {
    size_t best = 0;
    for (size_t i = 0; i < starts.size(); ++i)
        if (starts[i].row <= row) best = i;
    return best;
}

// ---- Rows -----------------------------------------------------------------------------------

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

// Inflates rows one at a time from a row start, undoing their filters, and checks each
// stretch as its last row comes out: its checksum, and at the picture's end that the
// stream ends there too, followed by its checksum.
class PngRowReader {
public:
    PngRowReader(const PngFile& png, const std::vector<RowStart>& starts)
        : m_png(png), m_starts(starts), m_raw(png.PackedRowBytes()), m_prior(png.PackedRowBytes() - 1, 0) {}
    ~PngRowReader() {
        if (m_open) inflateEnd(&m_z);
    }
    PngRowReader(const PngRowReader&) = delete;
    PngRowReader& operator=(const PngRowReader&) = delete;

    // Starts over at a row start. The row there must not need the row above it, unless
    // it is the first row.
    bool Seek(size_t start) {
        if (m_open) inflateEnd(&m_z);
        m_z = z_stream{};
        m_open = inflateInit2(&m_z, -15) == Z_OK;
        const RowStart& s = m_starts[start];
        m_piece = m_png.PieceAt(s.offset);
        const DataPiece& piece = m_png.pieces[m_piece];
        m_z.next_in = const_cast<Bytef*>(piece.bytes + (s.offset - piece.streamOffset));
        m_z.avail_in = static_cast<uInt>(piece.length - (s.offset - piece.streamOffset));
        m_stretch = start;
        m_next = m_checkedTo = s.row;
        m_adler = adler32(0, nullptr, 0);
        m_needsPrior = s.row != 0;
        m_ended = false;
        m_failed = !m_open || !m_png.CheckPiece(m_piece);
        std::fill(m_prior.begin(), m_prior.end(), 0);
        return m_open;
    }
    uint32_t NextRow() const { return m_next; }
    // Rows have been read since the last checked stretch ended.
    bool Unchecked() const { return m_next > m_checkedTo; }

    // Decodes the next row; its bytes stay valid until the next call. Null on damage.
    const uint8_t* Read() {
        if (m_failed || m_next >= m_png.height || !Inflate()) return Fail();
        m_adler = kivAdler32::Update(static_cast<uint32_t>(m_adler), m_raw.data(), m_raw.size());
        const uint8_t filter = m_raw[0];
        // A row reached without the one above cannot undo a filter that reads it.
        if (m_needsPrior && filter >= 2) return Fail();
        m_needsPrior = false;
        if (!Unfilter(filter, m_raw.data() + 1, m_prior.data(), m_prior.size(), m_png.Channels())) return Fail();
        std::memcpy(m_prior.data(), m_raw.data() + 1, m_prior.size());
        ++m_next;
        if (m_next == StretchEnd(m_png, m_starts, m_stretch) && !CheckStretch()) return Fail();
        return m_raw.data() + 1;
    }
    // Reads on to the end of the stretch being read, so that its checksum is seen.
    bool FinishStretch() {
        while (Unchecked())
            if (!Read()) return false;
        return true;
    }

private:
    bool Inflate() {
        m_z.next_out = m_raw.data();
        m_z.avail_out = static_cast<uInt>(m_raw.size());
        while (m_z.avail_out > 0) {
            if (m_ended || (m_z.avail_in == 0 && !NextPiece())) return false;
            const int rc = inflate(&m_z, Z_NO_FLUSH);
            m_ended = rc == Z_STREAM_END;
            if (rc != Z_OK && !m_ended) return false;
        }
        return true;
    }
    // Moves on to the next piece of the stream when there is one; false when it is damaged.
    bool NextPiece() {
        if (m_piece + 1 >= m_png.pieces.size()) return true;  // inflate tells whether it needs more
        const DataPiece& piece = m_png.pieces[++m_piece];
        m_z.next_in = const_cast<Bytef*>(piece.bytes);
        m_z.avail_in = static_cast<uInt>(piece.length);
        return m_png.CheckPiece(m_piece);
    }
    // Where in the stream inflate reads next.
    size_t StreamPosition() const {
        const DataPiece& piece = m_png.pieces[m_piece];
        return piece.streamOffset + static_cast<size_t>(m_z.next_in - piece.bytes);
    }
    bool CheckStretch() {
        if (m_stretch + 1 < m_starts.size()) {
            if (m_adler != m_starts[m_stretch].adler) return false;
            ++m_stretch;
            m_adler = adler32(0, nullptr, 0);
            m_checkedTo = m_next;
            return true;
        }
        // The picture's last row: the stream ends with it, and its checksum follows.
        uint8_t extra = 0;
        m_z.next_out = &extra;
        m_z.avail_out = 1;
        while (!m_ended) {
            if (m_z.avail_in == 0 && !NextPiece()) return false;
            const int rc = inflate(&m_z, Z_NO_FLUSH);
            m_ended = rc == Z_STREAM_END;
            if (!m_ended && (rc != Z_OK || m_z.avail_out == 0)) return false;
        }
        if (m_z.avail_out != 1) return false;
        const size_t at = StreamPosition();
        if (at + 4 > m_png.streamSize) return false;
        for (size_t i = m_piece; i <= m_png.PieceAt(at + 3); ++i)
            if (!m_png.CheckPiece(i)) return false;
        const bool indexed = m_starts.size() > 1;
        // With an index the stream's checksum was found to be the sum of the stretches'.
        const bool ok = indexed ? m_adler == m_starts[m_stretch].adler && at + 4 == m_png.streamSize
                                : m_adler == m_png.StreamWord(at);
        if (ok) m_checkedTo = m_next;
        return ok;
    }
    const uint8_t* Fail() {
        m_failed = true;
        return nullptr;
    }

    const PngFile& m_png;
    const std::vector<RowStart>& m_starts;
    std::vector<uint8_t> m_raw;    // a packed row: its filter byte, then its samples
    std::vector<uint8_t> m_prior;  // the row above, unfiltered
    z_stream m_z{};
    bool m_open = false;
    bool m_needsPrior = false;
    bool m_ended = false;
    bool m_failed = true;
    size_t m_stretch = 0;
    size_t m_piece = 0;
    uint32_t m_next = 0;
    uint32_t m_checkedTo = 0;
    uLong m_adler = 0;
};

// Decodes the targets' rows (those listed in `which`); the ones whose rows could not be
// read and checked are given back. Targets are visited from the top: the reader goes on
// from the rows it has read, or jumps to the row start nearest above a target. A target
// counts only once every stretch its rows lie in has matched its checksum; the targets
// still waiting for the end of the stretch being read fail with it.
std::vector<size_t> ReadTargets(const PngFile& png, const std::vector<RowStart>& starts, const kivBytePlaces& places,
                                std::vector<kivRunTarget>& targets, std::vector<size_t> which) {
    std::sort(which.begin(), which.end(), [&](size_t a, size_t b) { return targets[a].top < targets[b].top; });
    std::vector<size_t> failed, waiting;
    const auto settle = [&](bool ok) {
        if (!ok) failed.insert(failed.end(), waiting.begin(), waiting.end());
        waiting.clear();
    };
    PngRowReader reader(png, starts);
    bool placed = false;  // the reader has a place to read on from
    for (size_t i : which) {
        kivRunTarget& t = targets[i];
        const uint32_t top = static_cast<uint32_t>(t.top), bottom = static_cast<uint32_t>(t.bottom);
        const size_t start = StartFor(starts, top);
        if (!placed || starts[start].row > reader.NextRow() || reader.NextRow() > top) {
            if (placed) settle(reader.FinishStretch());
            placed = reader.Seek(start);
        }
        bool ok = placed;
        while (ok && reader.NextRow() < bottom) {
            const int y = static_cast<int>(reader.NextRow());
            const uint8_t* row = reader.Read();
            ok = row != nullptr;
            if (ok && t.Holds(y)) places.StoreRow(row, png.Channels(), png.width, t.Row(y));
            if (ok && !reader.Unchecked()) settle(true);
        }
        if (!ok) {
            settle(false);
            failed.push_back(i);
            placed = false;
        } else if (reader.Unchecked()) {
            waiting.push_back(i);
        }
    }
    if (placed) settle(reader.FinishStretch());
    return failed;
}

void DecodeOwnKind(const PngFile& png, const kivBytePlaces& places, const kivPixelLayout& layout,
                   const std::vector<kivRowRun>& runs, std::vector<kivDecodedPicture>* out) {
    if (!HasZlibFrame(png)) return;
    std::vector<kivRunTarget> targets =
        kivRunTarget::For(runs, static_cast<int>(png.width), static_cast<int>(png.height), layout);
    std::vector<size_t> live;
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].surface) live.push_back(i);
    const std::vector<RowStart> starts = RowStarts(png);
    std::vector<size_t> failed = ReadTargets(png, starts, places, targets, live);
    // The index may be what failed (a stretch that needs the row above it, say): those
    // targets are read again from the top, without it.
    if (!failed.empty() && starts.size() > 1) failed = ReadTargets(png, {starts[0]}, places, targets, failed);
    for (size_t i : failed) {
        SDL_FreeSurface(targets[i].surface);
        targets[i].surface = nullptr;
    }
    kivHandOverTargets(targets, out);
}

// ---- Every other kind, through libpng -----------------------------------------------------

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t at;
};

// A read past the end of the file is an error: libpng never waits for bytes that will not
// come, whatever length a damaged chunk claims.
void ReadFromMemory(png_structp png, png_bytep out, size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (count > reader->size - reader->at) png_error(png, "the file ends here");
    std::memcpy(out, reader->data + reader->at, count);
    reader->at += count;
}

void FailDecode(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

// What a decode through libpng fills, on the heap: a longjmp out of it loses nothing.
struct LibpngJob {
    SDL_Surface* surface = nullptr;
    std::vector<png_bytep> rows;
};

// Plain data only in this frame: libpng may longjmp out of it.
bool ReadWithLibpng(png_structp png, png_infop info, LibpngJob* job) {
    png_read_info(png, info);
    // The size libpng read, checked before anything is allocated for it.
    if (!kivPictureDecoder::SizeIsWithinLimits(png_get_image_width(png, info), png_get_image_height(png, info)))
        return false;
    png_set_expand(png);          // palettes and small greys to 8 bits, a transparent colour to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || png_get_rowbytes(png, info) != size_t{width} * 4)
        return false;
    // Masks in the byte order libpng writes: red, green, blue, alpha.
    const bool little = SDL_BYTEORDER == SDL_LIL_ENDIAN;
    job->surface = SDL_CreateRGBSurface(SDL_SWSURFACE, static_cast<int>(width), static_cast<int>(height), 32,
                                        little ? 0x000000FF : 0xFF000000, little ? 0x0000FF00 : 0x00FF0000,
                                        little ? 0x00FF0000 : 0x0000FF00, little ? 0xFF000000 : 0x000000FF);
    if (!job->surface) return false;
    job->rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        job->rows[y] = static_cast<png_bytep>(job->surface->pixels) + static_cast<size_t>(y) * job->surface->pitch;
    png_read_image(png, job->rows.data());
    png_read_end(png, nullptr);
    return true;
}

SDL_Surface* DecodeWithLibpng(const uint8_t* data, size_t size) {
    MemoryReader reader{data, size, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, FailDecode, IgnoreWarning);
    if (!png) return nullptr;
    png_infop info = png_create_info_struct(png);
    const auto job = std::make_unique<LibpngJob>();
    volatile bool ok = false;  // set between setjmp and a possible longjmp
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &reader, ReadFromMemory);
        // A damaged chunk of any kind refuses the picture, as in the own reader.
        png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
        png_set_user_limits(png, kivPictureDecoder::kMaxSide, kivPictureDecoder::kMaxSide);
        ok = ReadWithLibpng(png, info, job.get());
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!ok && job->surface) {
        SDL_FreeSurface(job->surface);
        job->surface = nullptr;
    }
    return job->surface;
}

}  // namespace

bool kivPngDecoder::IsPng(const uint8_t* data, size_t size) {
    return data && size >= 8 && std::equal(kSignature, kSignature + 8, data);
}

void kivPngDecoder::Decode(const uint8_t* data, size_t size, bool hasAlpha, const kivPixelLayout& layout,
                           const std::vector<kivRowRun>& runs, std::vector<kivDecodedPicture>* out) {
    PngFile png;
    if (!IsPng(data, size) || !ReadChunks(data, size, &png)) return;
    kivBytePlaces places;
    if (hasAlpha && png.IsOwnKind() && kivBytePlaces::Of(layout, &places) && places.a >= 0)
        return DecodeOwnKind(png, places, layout, runs, out);
    kivCutRunsFromWhole(DecodeWithLibpng(data, size), hasAlpha, layout, runs, out);
}
