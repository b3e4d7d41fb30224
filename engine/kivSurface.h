#pragma once
#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string>

#include "engine/kivSpanTable.h"

// Holder of one SDL surface in the display's pixel format. A file that cannot be read
// becomes a 100x100 visible opaque checkerboard placeholder (and a log line), never a failure.
class kivSurface {
public:
    // Loads from the images folder; has alpha when the name ends in "png" (any case).
    // An empty name gives no surface at all.
    explicit kivSurface(const std::string& fileName);
    // A blank 32-bit surface of zero pixels.
    kivSurface(int width, int height, bool hasAlpha);
    // Decodes an image held in memory; `name` only labels the log line of a failure.
    static kivSurface* FromMemory(const void* data, size_t size, bool hasAlpha, const char* name);
    ~kivSurface();

    kivSurface(const kivSurface&) = delete;
    kivSurface& operator=(const kivSurface&) = delete;

    SDL_Surface* GetSdlSurface() const { return m_surface; }
    int GetWidth() const { return m_surface ? m_surface->w : 0; }
    int GetHeight() const { return m_surface ? m_surface->h : 0; }
    bool HasAlpha() const { return m_hasAlpha; }
    // True when the picture could not be read and this is the placeholder.
    bool IsPlaceholder() const { return m_placeholder; }
    // Whether the pixel is inside and not fully transparent (always true without alpha).
    bool IsPixelOpaque(int x, int y) const;
    // The clear and opaque runs of a loaded picture with alpha; null for blank surfaces,
    // which are drawn into. Whoever changes a picture's alpha bytes refreshes it.
    const kivSpanTable* GetSpans() const { return m_spans.get(); }
    void RefreshSpans();

    // The masks of our own 32-bit surfaces: red lowest byte, alpha highest.
    static constexpr Uint32 kMaskR = 0x000000FF;
    static constexpr Uint32 kMaskG = 0x0000FF00;
    static constexpr Uint32 kMaskB = 0x00FF0000;
    static constexpr Uint32 kMaskA = 0xFF000000;

private:
    kivSurface() = default;
    // Takes ownership of `loaded` (null gives the placeholder) and converts it.
    // present: the picture's bytes were there (a null loaded means they did not decode).
    void Adopt(SDL_Surface* loaded, const char* nameForLog, bool present);

    SDL_Surface* m_surface = nullptr;
    bool m_hasAlpha = false;
    bool m_placeholder = false;
    std::unique_ptr<kivSpanTable> m_spans;
};

// The full path of an image file: the game state's image folder, or the images folder
// beside the executable while no game state exists (tools, tests).
std::string kivImagePath(const std::string& name);
