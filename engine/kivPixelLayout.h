#pragma once
#include <SDL.h>

#include <cstdint>

// The pixel layout a picture is converted to for the display. Taken on the game thread
// from the open display (or the layout used without one), so that the conversion itself
// may run on another thread and never touches the screen.
struct kivPixelLayout {
    bool usable = false;     // false: only the game thread can convert (palette or video memory)
    bool display = false;    // false: no display is open
    bool hasAlpha = false;
    uint8_t bitsPerPixel = 0;
    uint32_t rMask = 0, gMask = 0, bMask = 0, aMask = 0;
    bool operator==(const kivPixelLayout& o) const {
        return usable == o.usable && display == o.display && hasAlpha == o.hasAlpha &&
               bitsPerPixel == o.bitsPerPixel && rMask == o.rMask && gMask == o.gMask && bMask == o.bMask &&
               aMask == o.aMask;
    }
    // Game thread only.
    static kivPixelLayout ForDisplay(bool hasAlpha);

    // An empty (all zero) surface in this layout when its pixels are 32-bit with masks
    // that each cover one byte, flagged as the display's conversions flag theirs; null
    // for other layouts.
    SDL_Surface* CreateSurface(int width, int height) const;
    bool CanCreateSurfaces() const;
    // What the display's own conversion gives; null when only the display itself can
    // reach this layout.
    SDL_Surface* Convert(SDL_Surface* source) const;
    // The 32-bit layout a 32-bit display gives pictures, for use without a display
    // (tools, tests, fuzzing), so the drawing code sees the same bytes either way.
    static SDL_Surface* ConvertWithoutDisplay(SDL_Surface* source, bool hasAlpha);
};

// Where the colour and alpha bytes sit in a 32-bit pixel of a layout whose masks each
// cover one whole byte: decoders write such pixels straight, with no conversion pass.
struct kivBytePlaces {
    int r = 0, g = 0, b = 0, a = -1;  // shifts; a is -1 without an alpha byte
    uint32_t pad = 0;                 // mask of the byte no colour uses (0 with alpha)

    // False for any layout that is not of that kind.
    static bool Of(const kivPixelLayout& layout, kivBytePlaces* out);
    // One row of 8-bit RGBA (channels 4) or RGB (channels 3) samples into pixels.
    void StoreRow(const uint8_t* samples, int channels, uint32_t width, uint8_t* pixels) const;
};
