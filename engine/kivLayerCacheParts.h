#pragma once
// Pixel-row helpers the layer cache's two halves share, and the rectangle maths they use.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

#include "engine/kivEventHandler.h"
#include "engine/kivPixelSet.h"
#include "engine/kivRectMaths.h"

namespace kivlayer {

using kivrect::Area;
using kivrect::Empty;
using kivrect::Inside;
using kivrect::Meet;
using kivrect::Moved;
using kivrect::Same;

// Rows of one surface's rectangle onto the same place of another of the same format.
inline void CopyPixels(SDL_Surface* from, SDL_Surface* to, const kivRect& r) {
    const size_t bytes = static_cast<size_t>(r.right - r.left) * 4;
    for (int row = r.top; row < r.bottom; ++row)
        std::memcpy(static_cast<uint8_t*>(to->pixels) + row * to->pitch + r.left * 4,
                    static_cast<const uint8_t*>(from->pixels) + row * from->pitch + r.left * 4, bytes);
}

// Moves `rows` rows of `bytes` each from `read` to `write`, both `pitch` apart, wherever
// the two overlap.
void MoveRows(const uint8_t* read, uint8_t* write, ptrdiff_t pitch, size_t bytes, int rows);

// The pixels of a set that lie inside `r`, copied from one surface onto the same place of
// another of the same format.
inline void CopyPixelSet(SDL_Surface* from, SDL_Surface* to, const kivRect& r, const kivPixelSet& set) {
    for (size_t i = 0; i < set.count; ++i) {
        const int x = static_cast<int>(set.pixels[i] & 0xFFFF), y = static_cast<int>(set.pixels[i] >> 16);
        if (!kivrect::Holds(r, x, y)) continue;
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + y * to->pitch)[x] =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) + y * from->pitch)[x];
    }
}

// A frame's calls as (key, place) pairs, in the order of their places, sorted by key as
// std::sort sorts the pairs. The keys are hashes, spread evenly: a counting pass by their
// top bits leaves a few in each bucket, put in order by insertion. Both passes keep equal
// keys in the order of their places.
inline void SortCallKeys(std::vector<std::pair<uint64_t, int>>* keys, std::vector<std::pair<uint64_t, int>>* scratch,
                         std::vector<uint32_t>* counts) {
    const size_t n = keys->size();
    if (n < 64) {
        std::sort(keys->begin(), keys->end());
        return;
    }
    int bits = 1;
    while ((size_t{1} << bits) < n && bits < 16) ++bits;
    const int shift = 64 - bits;
    counts->assign((size_t{1} << bits) + 1, 0);
    for (const auto& k : *keys) ++(*counts)[(k.first >> shift) + 1];
    for (size_t b = 1; b < counts->size(); ++b) (*counts)[b] += (*counts)[b - 1];
    scratch->resize(n);
    for (const auto& k : *keys) (*scratch)[(*counts)[k.first >> shift]++] = k;
    for (size_t i = 1; i < n; ++i) {
        const auto k = (*scratch)[i];
        size_t j = i;
        for (; j > 0 && k.first < (*scratch)[j - 1].first; --j) (*scratch)[j] = (*scratch)[j - 1];
        (*scratch)[j] = k;
    }
    keys->swap(*scratch);
}

// The rectangles composed again, found by the bands of rows they cross: a call meets
// only those of the bands it spans rather than every one of them. The rectangles must not
// overlap and must outlive the bands; the bands keep their room from frame to frame.
class RectBands {
public:
    void Build(const std::vector<kivRect>& rects) {
        m_rects = &rects;
        m_start.clear();
        m_index.clear();
        if (rects.empty()) return;
        m_top = rects.front().top;
        int bottom = rects.front().bottom;
        for (const kivRect& r : rects) {
            m_top = std::min(m_top, r.top);
            bottom = std::max(bottom, r.bottom);
        }
        auto eachBand = [&](auto f) {
            for (uint32_t i = 0; i < rects.size(); ++i)
                if (!Empty(rects[i]))
                    for (int b = Band(rects[i].top); b <= Band(rects[i].bottom - 1); ++b) f(static_cast<size_t>(b), i);
        };
        m_start.assign(static_cast<size_t>(Band(bottom - 1)) + 2, 0);
        eachBand([&](size_t b, uint32_t) { ++m_start[b + 1]; });
        std::partial_sum(m_start.begin(), m_start.end(), m_start.begin());
        m_index.resize(m_start.back());
        m_fill.assign(m_start.begin(), m_start.end() - 1);
        eachBand([&](size_t b, uint32_t i) { m_index[m_fill[b]++] = i; });
    }

    // Calls f(rectangle) once for each rectangle that shares a pixel with `area`.
    template <class F>
    void ForEachMeeting(const kivRect& area, F f) const {
        Visit(area, [&](const kivRect& r) {
            f(r);
            return false;
        });
    }
    bool Meets(const kivRect& area) const {
        return Visit(area, [](const kivRect&) { return true; });
    }
    // Whether one of the rectangles holds all of `area`.
    bool OneHolds(const kivRect& area) const {
        return Visit(area, [&](const kivRect& r) { return Inside(area, r); });
    }

private:
    static constexpr int kBandBits = 5;
    int Band(int y) const { return (y - m_top) >> kBandBits; }

    // Calls stop(rectangle) for each rectangle that shares a pixel with `area`, until it
    // says to stop; whether it did. A rectangle across several bands is met in the first
    // band it shares with the area only.
    template <class F>
    bool Visit(const kivRect& area, F stop) const {
        if (m_start.empty() || Empty(area)) return false;
        const int last = static_cast<int>(m_start.size()) - 2;
        const int from = std::max(Band(area.top), 0), to = std::min(Band(area.bottom - 1), last);
        for (int b = from; b <= to; ++b)
            for (uint32_t k = m_start[static_cast<size_t>(b)]; k < m_start[static_cast<size_t>(b) + 1]; ++k) {
                const kivRect& r = (*m_rects)[m_index[k]];
                const kivRect shared = Meet(r, area);
                if (!Empty(shared) && Band(shared.top) == b && stop(r)) return true;
            }
        return false;
    }

    const std::vector<kivRect>* m_rects = nullptr;
    int m_top = 0;
    std::vector<uint32_t> m_start;  // each band's first entry in m_index, plus the end
    std::vector<uint32_t> m_index;  // the rectangles of each band in turn
    std::vector<uint32_t> m_fill;   // where each band's next entry goes, while building
};

}  // namespace kivlayer
