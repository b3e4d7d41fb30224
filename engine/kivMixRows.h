#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/kivEventHandler.h"

// Pixels that a drawing puts down by mixing the pixel beneath towards a colour, each by
// a weight of its own, as the screen's fading lines do (((d * (255 - w)) >> 8) +
// ((c * w) >> 8) on each colour byte): gathered from any number of lines and laid out by
// the rows they lie in, each row's in the order drawing them would put them down. A pass
// that goes over a surface a row at a time (the night over the world layer) puts each
// row's down while it has the row at hand, rather than the lines walking all of the
// surface on their own.
class kivMixRows {
public:
    // Starts over for a surface of `height` rows; the room kept stays.
    void Clear(int height);
    // The colour of the pixels added from now on: its three bytes in the layout of the
    // surface they go to, at bit 0. False once more colours are given than a pixel can
    // name (nothing is then put down).
    bool SetColour(uint32_t colour);
    // A fading line as kivBlitter::FadingLine draws it under `clip` (which must lie on the
    // surface): nothing unless both ends lie inside.
    void AddFadingLine(const kivRect& clip, int x0, int y0, int x1, int y1, float startAlpha, float endAlpha);
    // One pixel, mixed in by `weight` (0..255).
    void AddPixel(int x, int y, uint32_t weight);
    // Lays out what was added by rows; after it, Put may be called.
    void Finish();

    bool Usable() const { return m_colours.size() <= kMostColours; }
    size_t GetCount() const { return m_pixels.size(); }
    bool Any(int y) const { return y >= 0 && y < m_height && m_start[y] != m_start[y + 1]; }
    // Puts down row y's pixels that lie in columns left..right - 1 of `row` (whose pixel x
    // is row[x]); only the three colour bytes at colourShift change.
    void Put(uint32_t* row, int y, int left, int right, int colourShift) const;
    size_t GetHeldBytes() const;

private:
    static constexpr size_t kMostColours = 256;
    // A line to walk, or a pixel with its weight (weight -1 for a line).
    struct Line {
        int32_t x0, y0, x1, y1;
        float startAlpha, endAlpha;
        int32_t weight;
        uint32_t colour;  // index into m_colours
    };
    void CountRows(int top, int bottom);

    int m_height = 0;
    std::vector<Line> m_lines;
    std::vector<int32_t> m_steps;     // per row: how the count changes from the row before
    std::vector<uint32_t> m_start;    // row y's pixels: m_pixels[m_start[y] .. m_start[y + 1])
    std::vector<uint32_t> m_fill;
    std::vector<uint32_t> m_pixels;   // x | weight << 16 | colour << 24
    std::vector<uint32_t> m_colours;
    std::vector<uint32_t> m_weighed;  // each colour by each weight, 256 to a colour
};
