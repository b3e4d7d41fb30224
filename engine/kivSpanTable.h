#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/kivEventHandler.h"

// Where an image with an alpha channel is clear, opaque or partly see-through, as runs
// along each row, found once when the image is loaded. A sprite drawn through it skips
// the clear runs, copies the opaque ones and blends only the rest, with the very bytes
// SDL's blit gives, while the surface itself stays as it is.
class kivSpanTable {
public:
    // Null unless the surface is 32-bit with an alpha channel (and at most 65,535 wide).
    static std::unique_ptr<kivSpanTable> Build(SDL_Surface* surface);
    ~kivSpanTable();
    kivSpanTable(const kivSpanTable&) = delete;
    kivSpanTable& operator=(const kivSpanTable&) = delete;

    // Whether Blit gives SDL's result for this source on this target: plain per-pixel
    // alpha, and both surfaces keep their colour in the same low three bytes.
    static bool CanDraw(const SDL_Surface* source, const SDL_Surface* target);

    // Draws rect of source (the surface the table was built from) at (x, y); the rect
    // must lie inside the source and, placed at (x, y), inside the target.
    void Blit(SDL_Surface* source, const kivRect& rect, SDL_Surface* target, int x, int y) const;

    // The smallest rectangle inside rect (clamped to the table) that holds every pixel of
    // rect that is not clear; empty (at rect's corner) when all of rect is clear. Kept per
    // rectangle, as sheets are drawn from by the same cells frame after frame; for the
    // game thread only.
    kivRect InkBounds(const kivRect& rect) const;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // The longest band of rows [top, bottom) whose every pixel is opaque (top == bottom
    // when no row is): drawn at full opacity, the picture there hides all beneath it.
    int GetOpaqueTop() const { return m_opaqueTop; }
    int GetOpaqueBottom() const { return m_opaqueBottom; }

private:
    kivSpanTable() = default;
    void FindOpaqueRows();
    kivRect FindInk(int left, int top, int right, int bottom) const;

    enum Kind : uint16_t { kClear = 0, kOpaque = 1, kPartial = 2 };
    static constexpr int kKindBits = 2;
    static constexpr int kLongestRun = 0xFFFF >> kKindBits;

    // Calls f(from, to, kind) for each run of the row that is not clear, cut to [left, right).
    template <typename F>
    void ForRuns(int row, int left, int right, F f) const;

    int m_width = 0;
    int m_height = 0;
    int m_opaqueTop = 0, m_opaqueBottom = 0;
    std::vector<uint32_t> m_rowStart;  // index of each row's first run, plus the end
    std::vector<uint16_t> m_runs;      // length << kKindBits | kind
    std::vector<uint16_t> m_runStart;  // the column each run starts at
    // For each row and each block of 1 << kBlockBits columns, the run its first column
    // lies in.
    static constexpr int kBlockBits = 6;
    int m_blocks = 0;
    std::vector<uint32_t> m_blockRun;
    mutable std::unordered_map<uint64_t, kivRect> m_ink;  // by the rectangle asked for
    mutable bool m_asked = false;  // InkBounds has answered (on the game thread)
};
