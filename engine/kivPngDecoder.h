#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/kivDecodedPicture.h"

// PNG pictures. The game's own kind (8-bit RGB or RGBA, not interlaced, without a
// palette or a transparent colour) is decoded here: rows are inflated, their filters
// undone and their pixels written straight into the layout they are drawn in. Every
// other kind goes through libpng, fed from memory by a reader that fails where the file
// ends, into the same RGBA pixels. Either way every chunk's CRC and the compressed
// data's Adler-32 are checked: a damaged file is refused, never shown wrong.
//
// A PNG may carry a private chunk that lists where in its compressed data a row begins
// after a full flush of the compressor, with the Adler-32 of the rows up to the next
// such row: the rows from there decode without the rows before them, so a run deep in
// a large sheet costs only its own rows, and is checked all the same. An index whose
// rows, offsets or checksums do not fit the picture is ignored. Without one, the runs of
// a call share a single pass from the top.
//
// Thread-safe: it touches nothing but its input and the surfaces it makes.
class kivPngDecoder {
public:
    // The private chunk's type and the most entries it may hold. Its body: the entry
    // count, the Adler-32 of the rows before the first entry, then per entry its row, its
    // offset into the compressed data and the Adler-32 of its rows (all big-endian, 32-bit).
    static constexpr char kRowIndexChunk[5] = "rwIX";
    static constexpr uint32_t kMaxRowIndexEntries = 4096;

    static bool IsPng(const uint8_t* data, size_t size);
    // Fills each run's picture (one per run, null where the run could not be decoded).
    // hasAlpha: the picture is drawn with its alpha channel.
    static void Decode(const uint8_t* data, size_t size, bool hasAlpha, const kivPixelLayout& layout,
                       const std::vector<kivRowRun>& runs, std::vector<kivDecodedPicture>* out);
};
