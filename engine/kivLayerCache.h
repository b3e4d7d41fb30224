#pragma once
#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/kivDrawCommand.h"
#include "engine/kivEventHandler.h"
#include "engine/kivLayerCacheParts.h"
#include "engine/kivMixRows.h"
#include "engine/kivPixelSet.h"

class kivFont;
class kivScreen;
class kivSurface;

// A drawing of its own kind that a layer cache keeps like the screen's calls: the night
// veil with its lamps, the rain. Its bytes say everything it draws.
struct kivCustomDraw {
    // Draws the call onto target, only inside `draw`; `recorded` is the clip it was made
    // under. Every pixel inside `draw` comes out as drawing the whole call under
    // `recorded` leaves it, so the call can be composed again a piece at a time.
    void (*draw)(SDL_Surface* target, const kivRect& recorded, const kivRect& draw, const uint8_t* data,
                 uint32_t bytes);
    // Where two versions of the call differ (null: the call is one piece, and a change
    // anywhere in it is a change of all it covers).
    void (*changes)(const uint8_t* before, uint32_t beforeBytes, const uint8_t* now, uint32_t nowBytes,
                    std::vector<kivRect>* out);
    // Whether drawing the call reads the picture (null: it reads none).
    bool (*uses)(const uint8_t* data, uint32_t bytes, const kivSurface* picture);
    // A call that puts down few pixels scattered far apart (the rain) tells them, so that
    // what changed is those pixels rather than all the cells they lie in (null: it does not).
    void (*pixels)(const kivRect& recorded, const uint8_t* data, uint32_t bytes, std::vector<uint32_t>* out);
    // At most how many pixels `pixels` tells, found cheaply (needed with `pixels`).
    int64_t (*pixelCount)(const uint8_t* data, uint32_t bytes);
    // Draws the call only at the pixels of `set` (null: the call cannot, and a pixel under
    // it is composed with its whole cell).
    void (*drawPixels)(SDL_Surface* target, const kivRect& recorded, const kivPixelSet& set, const uint8_t* data,
                       uint32_t bytes);
    // The call walks its own few pixels and asks the set of each (set.Has) instead of
    // visiting the set's list: drawPixels is then given every pixel composed again in one
    // set, the rectangles' included, and draws at each of its pixels the set has.
    bool findsPixels = false;
    // A call each pixel of which depends only on the pixel beneath it (the night) draws
    // over another surface's pixels (a layer's) when it lies over that layer with nothing
    // between but calls that tell their pixels as mixes (the rain): every pixel of `draw`
    // on target comes out as the layer's pixel there, with the pixels of `between` (null:
    // none) put down on it and this call over that. The layer is read once, a row at a
    // time, and each row is given its mixes and this call while it is at hand, rather than
    // the layer copied, the lines walked over all of it and the copy read back (null: it
    // cannot).
    void (*drawOver)(SDL_Surface* target, const SDL_Surface* ground, const kivMixRows* between,
                     const kivRect& recorded, const kivRect& draw, const uint8_t* data, uint32_t bytes) = nullptr;
    // A call that only mixes pixels towards its colours (the rain's fading lines) adds
    // them to `out` as drawing it onto target under `recorded` would put them down, in
    // that order (null: it cannot).
    void (*mixes)(const SDL_Surface* target, const kivRect& recorded, const uint8_t* data, uint32_t bytes,
                  kivMixRows* out) = nullptr;
};

// One drawing call of the screen, as a layer cache keeps it: the call, the screen
// rectangle it may touch, and a key that differs whenever any of that (or the pixels of
// its picture) differs. An outline is kept as its four lines.
struct kivDrawOp : kivDrawCall {
    kivDrawOp() = default;
    explicit kivDrawOp(const kivDrawCall& call) : kivDrawCall(call) {}
    // Never drawn under another clip: a scaled picture or a line clipped elsewhere samples
    // other pixels.
    bool whole = false;
    uint32_t dataAt = 0;       // text bytes, pixels, a custom call's bytes or a layer's
    uint32_t dataLength = 0;   // changed rectangles, held by the cache
    kivRect reach{0, 0, 0, 0};   // what it may touch before its clip
    kivRect bounds{0, 0, 0, 0};  // ... and after
    kivRect hides{0, 0, 0, 0};   // where it covers all beneath it with opaque pixels
    // Layer: how far the layer's kept pixels moved since the frame before, when they
    // moved and were not composed whole (its changes are then what it composed again,
    // besides the move). Not part of the key.
    kivPoint moved{0, 0};
    uint64_t key = 0;
    uint64_t content = 0;  // a custom call's bytes, compared apart from its key
};

// A layer of the screen that is mostly the same from one frame to the next. Its drawing
// calls are recorded instead of drawn; at the end they are compared with the previous
// frame's, and only where some call differs (a sprite moved, a picture changed, an order
// swapped) are the pixels kept between frames composed again, from the first call up.
// Each pixel sees the very calls, in the same order, that drawing everything would make,
// so the result is the same pixels as without the cache.
//
// Two kinds: a world layer keeps its pixels in a surface of its own (the house's ground
// and draw list) and hands them to the screen at the end, and a screen layer keeps them
// in the screen surface itself (the whole frame), telling which rectangles changed. A
// world layer inside a recording screen layer becomes one call of it, whose changes are
// the rectangles the world layer composed again. A world layer whose origin moved (the
// camera scrolled) moves its kept pixels along and composes only what came into view and
// what changed; a screen layer then moves that part of the screen the same way, when
// little else lies over it, and composes only those changes and what lies over it.
//
// A call that reaches outside the area (or a screen that is not 32-bit) makes that frame
// draw every call directly; so does a picture that goes away or is drawn into while a
// call of this frame still needs it. A new screen surface starts the layer anew.
class kivLayerCache {
public:
    // Cells of the layer that changed are composed again whole: small enough to keep a
    // moving sprite's redraw close to its size, large enough to keep the rectangles few.
    static constexpr int kCell = 8;
    // What a pixel of the layer composed again costs, in pixels of the layer drawn whole:
    // one inside a changed piece, one composed on its own.
    static constexpr int64_t kPieceCost = 3;
    static constexpr int64_t kPixelCost = 40;
    // Changes too many to compose in pieces are still composed as parts of the layer when
    // they make at most kFewParts rectangles over less than (kMostOfTheLayer - 1) parts in
    // kMostOfTheLayer of it; else the layer is drawn whole.
    static constexpr size_t kFewParts = 16;
    static constexpr int64_t kMostOfTheLayer = 10;
    // A world layer keeps its pixels inside a surface this much larger on every side: a
    // moved view moves the window they are read through, and only once the window
    // reaches the edge are the pixels moved, back to the middle.
    static constexpr int kSlide = 256;

    enum class Keeps { OwnSurface, Screen };
    explicit kivLayerCache(Keeps keeps = Keeps::OwnSurface);
    ~kivLayerCache();
    kivLayerCache(const kivLayerCache&) = delete;
    kivLayerCache& operator=(const kivLayerCache&) = delete;

    // Starts recording the screen's drawing calls for a layer covering `area`, whose
    // content sits at world = screen + origin (world layers only).
    void Begin(kivScreen* screen, const kivRect& area, int originX = 0, int originY = 0);
    // Stops recording and brings the layer up to date: a world layer then puts itself on
    // the screen (or into the recording screen layer), a screen layer leaves the frame in
    // the screen surface and its changed rectangles in GetComposedRects.
    void End();
    // The next frame composes the whole layer again.
    void Invalidate() { m_valid = false; }
    // Off: every call draws at once, as without a cache; the layer kept so far stays valid
    // for when the cache is on again.
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    bool IsRecording() const { return m_recording; }
    // Told at every End, with the cache on or off, once the layer is on the screen (the
    // frame tests compare the two there, before anything is drawn over the layer).
    using Observer = void (*)(void* context, SDL_Surface* screen, const kivRect& area);
    void SetObserver(Observer observer, void* context) {
        m_observer = observer;
        m_observerContext = context;
    }

    // What the last End did: layer pixels composed again (all of the area when the
    // layer was drawn whole), the rectangles they lie in (those composed on their own
    // with their whole cells), and the calls recorded.
    int64_t GetComposedPixels() const { return m_composedPixels; }
    int64_t GetLonePixels() const { return static_cast<int64_t>(m_pixels.size()); }
    // The rectangles that changed: those composed again and, when the screen's pixels
    // moved, the part they moved to (what the display must be sent).
    const std::vector<kivRect>& GetComposedRects() const { return m_composed; }
    // Pixels of a screen layer moved in place at the last End, rather than composed.
    int64_t GetMovedPixels() const { return m_movedPixels; }
    int GetCallCount() const { return static_cast<int>(m_previous.size()); }
    // Pixels of calls between a layer and a call drawn over it (the rain under the night)
    // that the last End put down a row at a time, as that call read the layer.
    int64_t GetPixelsMixedOver() const { return m_mixedOver; }
    bool WasDrawnWhole() const { return m_drawnWhole; }
    // How far the kept pixels moved at the last End, and how often they were moved in
    // memory rather than read through another window.
    kivPoint GetShift() const { return m_lastShift; }
    int GetPixelMoves() const { return m_pixelMoves; }

    // The memory the layer holds: its surfaces and the records of two frames' calls with
    // the room kept for comparing them. All layers alive together (game thread only).
    size_t GetHeldBytes() const;
    static size_t GetAllHeldBytes();

    // Called by the screen while recording, with the command's clip set. Text bytes or
    // pixels that the call needs later are copied here; the op's bounds and key are made
    // here. The second form takes a call another layer kept (its pixels packed).
    void Record(const kivDrawCommand& command);
    void Record(kivDrawOp op, const void* data, uint32_t bytes);
    // A picture is about to go away or change, or a world layer's pixels are going away:
    // a recorded call that still needs them makes this frame draw directly. Told on to
    // the recording this one's calls go to.
    void Forget(const kivSurface* surface);
    void ForgetLayer(const SDL_Surface* layer);
    // Whether calls recorded since Begin wait here, or in the recording this one's go to,
    // to be drawn at End: their pictures' pixels must stay until then.
    bool HoldsCalls() const;
    void ForgetFont(const kivFont* font);

private:
    void Key(kivDrawOp* op, const void* data, uint32_t bytes) const;
    void Bounds(kivDrawOp* op, const void* data, uint32_t bytes) const;
    bool EnsureSurface();
    SDL_Surface* Target() const;
    void Compare(std::vector<kivRect>* changed);
    // A picture that stands, drawn where it is opaque all across, hides what changed
    // beneath it (kivLayerCache.cpp). Changes are noted with the call they come from:
    // 2 * index in this frame, 2 * index + 1 in the frame before.
    struct Occluder {
        kivRect hides;
        int now, before;  // its call, noted as above
    };
    static constexpr int kFromNoCall = -1;
    static int NowTag(int index) { return 2 * index; }
    static int BeforeTag(int index) { return 2 * index + 1; }
    static bool Beneath(int from, const Occluder& o);
    kivRect HidesOf(const kivDrawOp& op) const;
    void FindOccluders();
    void CutHidden(const kivRect& r, int from, std::vector<kivRect>* out, size_t first = 0) const;
    void DropHiddenPixels(size_t first, int from);
    void Changes(size_t now, size_t before, std::vector<kivRect>* changed);
    bool CellsUnder(const kivRect& r, int* c0, int* c1, int* r0, int* r1) const;
    void StartCells();
    void MarkCells(const kivRect& r, std::vector<uint8_t>& cells) const;
    void CellsToRects(std::vector<kivRect>* rects) const;
    size_t CellOf(uint32_t pixel) const;
    bool AllComposed(const kivRect& r) const;
    // kivLayerCacheCompose.cpp
    void Bring();
    bool Shift();
    void SlideWindow(const kivRect& from, const kivRect& to);
    void MoveUnderLayer();
    void PointLayerAt(const kivPoint& window);
    bool WholeIsCheaper() const;
    bool ComposeLargeParts(std::vector<kivRect>* rects);
    void ComposeChanges();
    void SettlePixels();
    void Replay(const std::vector<kivRect>& rects, SDL_Surface* target);
    std::pair<int, int> GroundAndOver() const;
    void SplitAtGround(std::vector<kivRect>* rects) const;
    void FindDrawnOver(const std::vector<kivRect>& rects, const SDL_Surface* target);
    bool GatherBetween(const std::vector<kivRect>& rects, const SDL_Surface* target);
    void ReplayWhole(const kivDrawOp& op, const uint8_t* data, SDL_Surface* target);
    void Present();
    void DrawDirectly();
    void PassOn(const kivDrawOp& op, const uint8_t* data, uint32_t bytes);
    void KeepForNextFrame();

    const Keeps m_keeps;
    bool m_enabled = true;
    bool m_valid = false;
    bool m_began = false;
    bool m_recording = false;
    bool m_direct = false;   // this frame draws every call at once
    bool m_outside = false;  // a call reached outside the area
    bool m_drawnWhole = false;
    Observer m_observer = nullptr;
    void* m_observerContext = nullptr;
    int64_t m_composedPixels = 0;
    int64_t m_movedPixels = 0;
    kivScreen* m_screen = nullptr;
    kivLayerCache* m_outer = nullptr;  // the recording this one's calls and result go to
    SDL_Surface* m_screenSurface = nullptr;  // the one the layer was made for
    SDL_Surface* m_layer = nullptr;    // a world layer's: a window into m_backing
    SDL_Surface* m_backing = nullptr;  // kSlide larger than the screen on every side
    kivPoint m_window{0, 0};           // where m_layer's top left lies in m_backing
    int m_pixelMoves = 0;
    SDL_Surface* m_scratch = nullptr;  // where a scaled call or a line is drawn, see ReplayWhole
    kivRect m_area{0, 0, 0, 0};
    kivPoint m_origin{0, 0};      // of this frame
    kivPoint m_keptOrigin{0, 0};  // of the pixels kept
    kivPoint m_shift{0, 0};       // how far the kept pixels move this frame
    kivPoint m_lastShift{0, 0};
    std::vector<kivDrawOp> m_ops, m_previous;
    std::vector<uint8_t> m_data, m_previousData;
    std::vector<uint32_t> m_packed;  // a pixel block's rows put together, before they are kept
    std::vector<kivRect> m_composed;
    std::vector<uint8_t> m_cells;
    int m_cellColumns = 0, m_cellRows = 0;
    bool m_cellsComposed = false;  // the marked cells are what this frame composes again
    kivlayer::RectBands m_bands;   // the rectangles Replay composes again
    // A layer and a call drawn over its pixels (m_ops indices, -1 for none), the rectangles
    // where that call reads the layer, and the pixels of the calls between, by rows.
    int m_groundAt = -1, m_overAt = -1;
    std::vector<char> m_drawnOver;
    kivMixRows m_between;
    int64_t m_mixedOver = 0;
    std::vector<std::pair<uint64_t, int>> m_sortedNow, m_sortedBefore;
    std::vector<std::pair<uint64_t, int>> m_sortScratch;
    std::vector<uint32_t> m_sortCounts;
    std::vector<int> m_match;
    // Kept between frames so that comparing allocates nothing once the sizes are reached.
    std::vector<int> m_tails, m_tailAt, m_before;
    std::vector<char> m_pairedBefore, m_stands;
    std::vector<kivRect> m_changed;
    std::vector<int> m_changedFrom;  // the call each of m_changed comes from
    std::vector<Occluder> m_occluders;
    std::vector<kivRect> m_unhidden;
    // What changed pixel by pixel, the cells that hold a call which cannot be composed
    // pixel by pixel, and the pixels composed on their own.
    std::vector<uint32_t> m_pixelChanges, m_pixels;
    // The calls whose changes are pixels (this frame's and the previous frame's index),
    // and about how many pixels they will tell.
    std::vector<std::pair<int, int>> m_pixelCalls;
    int64_t m_pixelEstimate = 0;
    std::vector<uint8_t> m_covered, m_member;
    // A moved layer call that stands (this frame's and the previous frame's index), and
    // where the screen's pixels under it moved to.
    int m_movedNow = -1, m_movedBefore = -1;
    kivRect m_movedTo{0, 0, 0, 0};
};
