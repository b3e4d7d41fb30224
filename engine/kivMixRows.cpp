#include "engine/kivMixRows.h"

#include <algorithm>
#include <cstdlib>

#include "engine/kivBlitter.h"
#include "engine/kivRectMaths.h"

void kivMixRows::Clear(int height) {
    m_height = std::max(height, 0);
    m_lines.clear();
    m_colours.clear();
    m_weighed.clear();
    m_pixels.clear();
    m_steps.assign(static_cast<size_t>(m_height) + 1, 0);
    m_start.assign(static_cast<size_t>(m_height) + 1, 0);
}

bool kivMixRows::SetColour(uint32_t colour) {
    colour &= 0xFFFFFFu;
    if (!m_colours.empty() && m_colours.back() == colour) return Usable();
    m_colours.push_back(colour);
    if (!Usable()) return false;
    // The colour weighed by each weight, (c * w) >> 8 on each byte.
    for (uint32_t w = 0; w < 256; ++w)
        m_weighed.push_back((((colour & 0xFF00FFu) * w >> 8) & 0xFF00FFu) |
                            (((colour & 0x00FF00u) * w >> 8) & 0x00FF00u));
    return true;
}

// Each row from top to bottom gains one pixel.
void kivMixRows::CountRows(int top, int bottom) {
    ++m_steps[static_cast<size_t>(top)];
    --m_steps[static_cast<size_t>(bottom) + 1];
}

void kivMixRows::AddFadingLine(const kivRect& clip, int x0, int y0, int x1, int y1, float startAlpha, float endAlpha) {
    const kivRect in = kivrect::Meet(clip, {0, 0, 0x10000, m_height});
    if (m_colours.empty() || !kivrect::Holds(in, x0, y0) || !kivrect::Holds(in, x1, y1)) return;
    m_lines.push_back({x0, y0, x1, y1, startAlpha, endAlpha, -1, static_cast<uint32_t>(m_colours.size() - 1)});
    // A line at least as tall as it is wide has one pixel on each row it spans; a wider
    // one is walked to count them.
    if (std::abs(x1 - x0) <= std::abs(y1 - y0))
        CountRows(std::min(y0, y1), std::max(y0, y1));
    else
        kivBlitter::WalkLine(x0, y0, x1, y1, [&](int, int y) { CountRows(y, y); });
}

void kivMixRows::AddPixel(int x, int y, uint32_t weight) {
    if (m_colours.empty() || !kivrect::Holds({0, 0, 0x10000, m_height}, x, y)) return;
    m_lines.push_back({x, y, x, y, 0.0f, 0.0f, static_cast<int32_t>(std::min(weight, 255u)),
                       static_cast<uint32_t>(m_colours.size() - 1)});
    CountRows(y, y);
}

void kivMixRows::Finish() {
    if (!Usable()) {
        m_lines.clear();
        std::fill(m_start.begin(), m_start.end(), 0u);
        return;
    }
    int32_t count = 0;
    for (int y = 0; y < m_height; ++y) {
        count += m_steps[static_cast<size_t>(y)];
        m_start[static_cast<size_t>(y) + 1] = m_start[static_cast<size_t>(y)] + static_cast<uint32_t>(count);
    }
    m_pixels.resize(m_start.back());
    m_fill.assign(m_start.begin(), m_start.end() - 1);
    // In the order they were added, so that each row keeps the order of drawing.
    for (const Line& l : m_lines) {
        const uint32_t colour = l.colour << 24;
        if (l.weight >= 0) {
            m_pixels[m_fill[static_cast<size_t>(l.y0)]++] =
                static_cast<uint32_t>(l.x0) | static_cast<uint32_t>(l.weight) << 16 | colour;
            continue;
        }
        kivBlitter::WalkFadingLine(l.x0, l.y0, l.x1, l.y1, l.startAlpha, l.endAlpha,
                                   [&](int x, int y, uint32_t weight) {
                                       m_pixels[m_fill[static_cast<size_t>(y)]++] =
                                           static_cast<uint32_t>(x) | weight << 16 | colour;
                                   });
    }
}

void kivMixRows::Put(uint32_t* row, int y, int left, int right, int colourShift) const {
    if (!Any(y)) return;
    // Red and blue in one word and green in another, each byte with room for its product
    // with a weight: ((d * (255 - w)) >> 8) + ((c * w) >> 8) on every byte, and no byte
    // can carry into the next (the sum is at most 254).
    const uint32_t colourBits = 0xFFFFFFu << colourShift;
    const uint32_t* pixel = m_pixels.data() + m_start[static_cast<size_t>(y)];
    const uint32_t* end = m_pixels.data() + m_start[static_cast<size_t>(y) + 1];
    for (; pixel != end; ++pixel) {
        const uint32_t p = *pixel;
        const int x = static_cast<int>(p & 0xFFFF);
        if (x < left || x >= right) continue;
        const uint32_t w = (p >> 16) & 0xFF;
        const uint32_t d = row[x];
        const uint32_t colour = d >> colourShift;
        const uint32_t kept = (((colour & 0xFF00FFu) * (255 - w) >> 8) & 0xFF00FFu) |
                              (((colour & 0x00FF00u) * (255 - w) >> 8) & 0x00FF00u);
        row[x] = (d & ~colourBits) | (kept + m_weighed[(p >> 24) * 256 + w]) << colourShift;
    }
}

size_t kivMixRows::GetHeldBytes() const {
    return m_lines.capacity() * sizeof(Line) + (m_steps.capacity() + m_start.capacity() + m_fill.capacity() +
                                                m_pixels.capacity()) * sizeof(uint32_t) +
           (m_colours.capacity() + m_weighed.capacity()) * sizeof(uint32_t);
}
