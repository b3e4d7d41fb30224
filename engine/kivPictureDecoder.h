#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/kivSurface.h"

// What a decode gives: one surface per run asked for (null where the run could not be
// decoded), all in the layout asked for when `converted`, else as the decoder made
// them (the game thread converts those). Surfaces nobody took are freed with it.
struct kivDecodedRows {
    std::vector<SDL_Surface*> surfaces;
    bool converted = false;

    kivDecodedRows() = default;
    kivDecodedRows(kivDecodedRows&& o) noexcept;
    kivDecodedRows& operator=(kivDecodedRows&& o) noexcept;
    kivDecodedRows(const kivDecodedRows&) = delete;
    kivDecodedRows& operator=(const kivDecodedRows&) = delete;
    ~kivDecodedRows();
};

// Decodes picture files straight into the pixel layout they are drawn in: PNG rows
// (8-bit RGB or RGBA, not interlaced) and JPEG scanlines are written into the target
// surface as they come out, with no second pass over the pixels. Any other kind of file
// goes through SDL_image and a conversion, with the same result the game always had.
//
// A PNG may carry a private chunk that lists where in its compressed data a row begins
// after a full flush of the compressor; the rows from such a point decode without the
// rows before them, so a run deep in a large sheet costs only its own rows. Without the
// chunk, the runs of one call share a single pass from the top.
//
// Thread-safe: it touches nothing but its input and the surfaces it makes.
class kivPictureDecoder {
public:
    // The private chunk's type and the most entries it may hold.
    static constexpr char kRowIndexChunk[5] = "rwIX";
    static constexpr uint32_t kMaxRowIndexEntries = 4096;

    // Decodes the runs of the picture held in `data` (PNG, JPEG or BMP; the header's size
    // must already have been found sane). hasAlpha: the picture is drawn with its alpha
    // channel (the game's PNG pictures) or without (JPEG and BMP).
    static kivDecodedRows Decode(const uint8_t* data, size_t size, bool hasAlpha, const kivPixelLayout& layout,
                                 const std::vector<kivRowRun>& runs);

    // An empty (all zero) surface in a layout of 32-bit pixels whose masks each cover one
    // byte, flagged as the display's conversions flag theirs; null for other layouts.
    static SDL_Surface* CreateInLayout(int width, int height, const kivPixelLayout& layout);
    static bool CanCreateInLayout(const kivPixelLayout& layout);
    // What the display's own conversion gives, for a layout taken earlier on the game
    // thread; null when the layout can only be reached by the display itself.
    static SDL_Surface* ConvertToLayout(SDL_Surface* source, const kivPixelLayout& layout);
    // The 32-bit layout a 32-bit display gives pictures, for use without a display
    // (tools, tests, fuzzing), so the drawing code sees the same bytes either way.
    static SDL_Surface* ConvertWithoutDisplay(SDL_Surface* source, bool hasAlpha);
};
