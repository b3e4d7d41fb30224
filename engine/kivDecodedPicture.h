#pragma once
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/kivPixelLayout.h"
#include "engine/kivSpanTable.h"

// Rows of a picture: `height` rows from `top`, or the rows from `top` to the picture's
// end when height is 0.
struct kivRowRun {
    int top = 0;
    int height = 0;
};

// A picture decoded (and, when its layout allowed, converted), possibly away from the
// game thread, waiting to be handed to its kivSurface. It frees what nobody took.
struct kivDecodedPicture {
    SDL_Surface* surface = nullptr;  // null: the picture could not be decoded
    bool present = false;            // the file was there
    bool converted = false;          // surface is already in `layout`
    kivPixelLayout layout;
    std::unique_ptr<kivSpanTable> spans;

    kivDecodedPicture() = default;
    kivDecodedPicture(kivDecodedPicture&& o) noexcept;
    kivDecodedPicture& operator=(kivDecodedPicture&& o) noexcept;
    ~kivDecodedPicture();
    // Takes the surface (freeing one held before).
    void Take(SDL_Surface* s, bool isConverted);
};

// Where a decoder writes the rows of one run: the run clipped to the picture, with a
// surface in the layout to receive them (null when the run lies outside the picture or
// the layout cannot be written straight).
struct kivRunTarget {
    int top = 0;
    int bottom = 0;  // exclusive
    SDL_Surface* surface = nullptr;

    static std::vector<kivRunTarget> For(const std::vector<kivRowRun>& runs, int width, int height,
                                         const kivPixelLayout& layout);
    uint8_t* Row(int y) const { return static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y - top) * surface->pitch; }
    bool Holds(int y) const { return surface && y >= top && y < bottom; }
};

// Hands each target's surface to its picture, converted.
void kivHandOverTargets(std::vector<kivRunTarget>& targets, std::vector<kivDecodedPicture>* out);
// Cuts the runs out of a whole picture a library decoded (taking it): converted to the
// layout when this thread can, else left for the game thread to convert. A picture
// whose pixel format no converter reads is taken as one that failed.
void kivCutRunsFromWhole(SDL_Surface* whole, bool hasAlpha, const kivPixelLayout& layout,
                         const std::vector<kivRowRun>& runs, std::vector<kivDecodedPicture>* out);
