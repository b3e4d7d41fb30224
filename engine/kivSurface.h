#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/kivSpanTable.h"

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
};

// A picture decoded (and, when its layout allowed, converted) away from the game thread,
// waiting to be handed to its kivSurface. It frees what nobody took.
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
};

// How a picture is loaded: at once, or announced now (its size read from the file's
// header) and decoded on the loader thread, its pixels arriving at a later hand-back.
enum class kivDecode { Now, Later };

// Holder of one SDL surface in the display's pixel format. A file that cannot be read
// becomes a 100x100 visible opaque checkerboard placeholder (and a log line), never a failure.
class kivSurface {
public:
    // Loads from the images folder; has alpha when the name ends in "png" (any case).
    // An empty name gives no surface at all.
    explicit kivSurface(const std::string& fileName);
    // With kivDecode::Later the surface starts pending: its size is the header's, it has
    // no pixels (drawing it draws nothing) until the loader hands them over on the game
    // thread, after which `ready` runs. A file that is missing or whose header is not sane
    // is handled at once, as with kivDecode::Now.
    kivSurface(const std::string& fileName, kivDecode mode, std::function<void()> ready);
    // A blank 32-bit surface of zero pixels.
    kivSurface(int width, int height, bool hasAlpha);
    // Decodes an image held in memory; `name` only labels the log line of a failure.
    static kivSurface* FromMemory(const void* data, size_t size, bool hasAlpha, const char* name);
    ~kivSurface();

    kivSurface(const kivSurface&) = delete;
    kivSurface& operator=(const kivSurface&) = delete;

    SDL_Surface* GetSdlSurface() const { return m_surface; }
    int GetWidth() const { return m_surface ? m_surface->w : m_announcedWidth; }
    int GetHeight() const { return m_surface ? m_surface->h : m_announcedHeight; }
    // Waiting for the loader thread's pixels.
    bool IsPending() const { return m_job != 0; }
    // Takes a pending picture's pixels now, decoding here or waiting for the loader.
    void FinishDecoding();
    bool HasAlpha() const { return m_hasAlpha; }
    // True when the picture could not be read and this is the placeholder.
    bool IsPlaceholder() const { return m_placeholder; }
    // Whether the pixel is inside and not fully transparent (always true without alpha).
    bool IsPixelOpaque(int x, int y) const;
    // The clear and opaque runs of a loaded picture with alpha; null for blank surfaces,
    // which are drawn into. Whoever changes a picture's alpha bytes refreshes it.
    const kivSpanTable* GetSpans() const { return m_spans.get(); }
    void RefreshSpans();

    // Thread-safe: reads, decodes and converts a picture file for the given layout.
    static kivDecodedPicture DecodeFile(const std::string& path, bool hasAlpha, const kivPixelLayout& layout);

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
    // The hand-back of a pending picture (game thread).
    void AdoptDecoded(kivDecodedPicture&& picture);

    SDL_Surface* m_surface = nullptr;
    bool m_hasAlpha = false;
    bool m_placeholder = false;
    std::unique_ptr<kivSpanTable> m_spans;
    // Pending: the loader's job, the header's size, and what the hand-back needs.
    uint64_t m_job = 0;
    int m_announcedWidth = 0;
    int m_announcedHeight = 0;
    std::string m_pendingName;
    std::string m_pendingPath;
    std::function<void()> m_ready;
};

// The full path of an image file: the game state's image folder, or the images folder
// beside the executable while no game state exists (tools, tests).
std::string kivImagePath(const std::string& name);
