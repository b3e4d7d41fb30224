#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/kivEventHandler.h"

class kivFont;
class kivScreen;
class kivSurface;

// One drawing call of the screen, as a layer cache keeps it: what to draw, the clip it
// was made under, the screen rectangle it may touch, and a key that differs whenever
// any of that (or the pixels of its picture) differs.
struct kivDrawOp {
    enum class Kind : uint8_t { Picture, Scaled, Tinted, Fill, Line, FadingLine, Text, TextRun, Justified, Pixels };
    Kind kind = Kind::Picture;
    bool centred = false;
    // Never drawn under another clip: a scaled picture or a line clipped elsewhere samples
    // other pixels.
    bool whole = false;
    kivSurface* surface = nullptr;
    kivFont* font = nullptr;
    kivRect rect{0, 0, 0, 0};  // the source part of a picture, the rectangle of a fill
    int x = 0, y = 0;          // where it goes; a line's first end
    int x1 = 0, y1 = 0;        // a line's other end
    int percent = 100;         // scaled pictures; the byte count of a text run
    int width = 0;             // justified text; the pixel block's width
    float alpha = 1.0f;        // opacity; a fading line's start
    float scale = 1.0f;        // scale of scaled and tinted pictures; a fading line's end
    float r = 0, g = 0, b = 0, a = 0;
    uint32_t colour = 0;       // tint of tinted pictures, packed colour of lines and texts
    uint32_t dataAt = 0;       // text bytes or pixels held by the cache
    uint32_t dataLength = 0;
    kivRect clip{0, 0, 0, 0};
    kivRect bounds{0, 0, 0, 0};
    uint64_t key = 0;
};

// A layer of the screen that is mostly the same from one frame to the next (the house's
// ground and everything in the draw list). Its drawing calls are recorded instead of
// drawn; at the end they are compared with the previous frame's, and only where some call
// differs (a sprite moved, a picture changed, an order swapped) is the layer composed
// again, from the first call up, into a surface that keeps the layer between frames. The
// layer is then copied to the screen. Each pixel sees the very calls, in the same order,
// that drawing everything would make, so the screen shows the same pixels as without the
// cache. A call that reaches outside the layer's area (or a screen that is not 32-bit)
// makes that frame draw every call directly; a new screen surface starts the layer anew.
class kivLayerCache {
public:
    kivLayerCache() = default;
    ~kivLayerCache();
    kivLayerCache(const kivLayerCache&) = delete;
    kivLayerCache& operator=(const kivLayerCache&) = delete;

    // Starts recording the screen's drawing calls for a layer covering `area`.
    void Begin(kivScreen* screen, const kivRect& area);
    // Stops recording and puts the layer, brought up to date, on the screen.
    void End();
    // The next frame composes the whole layer again.
    void Invalidate() { m_valid = false; }
    // Off: every call draws at once, as without a cache; the layer kept so far stays valid
    // for when the cache is on again.
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    // Told at every End, with the cache on or off, once the layer is on the screen (the
    // frame tests compare the two there, before anything is drawn over the layer).
    using Observer = void (*)(void* context, SDL_Surface* screen, const kivRect& area);
    void SetObserver(Observer observer, void* context) {
        m_observer = observer;
        m_observerContext = context;
    }

    // What the last End did: layer pixels composed again (all of the area when the
    // layer was drawn whole), and the calls recorded.
    int64_t GetComposedPixels() const { return m_composedPixels; }
    int GetCallCount() const { return static_cast<int>(m_ops.size()); }
    bool WasDrawnWhole() const { return m_drawnWhole; }

    // Called by the screen while recording. Text bytes or pixels that the call needs
    // later are copied here; the op's bounds and key are made here.
    void Record(kivDrawOp op, const void* data, uint32_t bytes);

private:
    void Bring();
    void Key(kivDrawOp* op, const void* data, uint32_t bytes) const;
    bool EnsureSurface();
    void Compare(std::vector<kivRect>* changed);
    bool CellsUnder(const kivRect& r, int* c0, int* c1, int* r0, int* r1) const;
    void MarkCells(const kivRect& r);
    void CellsToRects(std::vector<kivRect>* rects) const;
    void Replay(const std::vector<kivRect>& rects, SDL_Surface* target);
    void ReplayWhole(const kivDrawOp& op, const std::vector<kivRect>& rects);
    void CopyToScreen();

    bool m_enabled = true;
    bool m_valid = false;
    bool m_began = false;
    bool m_recording = false;
    Observer m_observer = nullptr;
    void* m_observerContext = nullptr;
    bool m_outside = false;  // a call reached outside the area
    bool m_drawnWhole = false;
    int64_t m_composedPixels = 0;
    kivScreen* m_screen = nullptr;
    SDL_Surface* m_screenSurface = nullptr;  // the one the layer was made for
    SDL_Surface* m_layer = nullptr;
    SDL_Surface* m_scratch = nullptr;  // where a scaled call or a line is drawn, see ReplayWhole
    kivRect m_area{0, 0, 0, 0};
    std::vector<kivDrawOp> m_ops, m_previous;
    std::vector<uint8_t> m_data;
    std::vector<uint8_t> m_cells;
    int m_cellColumns = 0, m_cellRows = 0;
    std::vector<std::pair<uint64_t, int>> m_sortedNow, m_sortedBefore;
    std::vector<int> m_match;
    // Kept between frames so that comparing allocates nothing once the sizes are reached.
    std::vector<int> m_tails, m_tailAt, m_before;
    std::vector<char> m_pairedBefore, m_stands;
};
