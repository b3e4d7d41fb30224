#include "world/WeatherView.h"

#include <algorithm>
#include <cstdlib>

#include "engine/kivScreen.h"
#include "world/CCamera.h"

namespace {

int ToWeight(float alpha) { return std::clamp(static_cast<int>(alpha * 255.0f + 0.5f), 0, 255); }

// Three colour bytes spread into 16-bit lanes of one 64-bit word, so that one multiply
// weighs all three and no lane can carry into the next.
inline uint64_t Spread(uint32_t c) {
    return (c & 0xFFu) | (static_cast<uint64_t>(c & 0xFF00u) << 8) | (static_cast<uint64_t>(c & 0xFF0000u) << 16);
}
inline uint32_t Pack(uint64_t v) {
    return static_cast<uint32_t>((v & 0xFFu) | ((v >> 8) & 0xFF00u) | ((v >> 16) & 0xFF0000u));
}
constexpr uint64_t kLaneLowBytes = 0x000000FF00FF00FFull;

// ((d * (255 - w)) >> 8) + ((s * w) >> 8) on each of the three colour bytes, s spread.
inline uint32_t MixTruncated(uint32_t d, uint64_t spreadS, uint32_t w) {
    return Pack(((Spread(d) * (255 - w)) >> 8 & kLaneLowBytes) + ((spreadS * w) >> 8 & kLaneLowBytes));
}

}  // namespace

WeatherView WeatherView::Current() {
    WeatherView v;
    v.rect = {g_ViewRect.left, g_ViewRect.top, g_ViewRect.right, g_ViewRect.bottom};
    v.originX = g_Camera.GetX();
    v.originY = g_Camera.GetY();
    return v;
}

WorldPoint ParticleShift::Take(const WeatherView& view) {
    WorldPoint shift{0, 0};
    if (m_known) shift = {m_lastX - view.originX, m_lastY - view.originY};
    m_known = true;
    m_lastX = view.originX;
    m_lastY = view.originY;
    return shift;
}

namespace {

kivRect ClampedTo(const kivRect& r, const SDL_Surface* s) {
    kivRect c{std::clamp(r.left, 0, s->w), std::clamp(r.top, 0, s->h), 0, 0};
    c.right = std::clamp(r.right, c.left, s->w);
    c.bottom = std::clamp(r.bottom, c.top, s->h);
    return c;
}

}  // namespace

FadingLineBatch::FadingLineBatch(SDL_Surface* surface, const kivRect& clip, const kivRect& draw, uint32_t colour) {
    if (!surface || surface->format->BytesPerPixel != 4) return;
    m_clip = ClampedTo(clip, surface);
    m_draw = ClampedTo(draw, surface);
    m_colourShift = (SDL_MapRGBA(surface->format, 255, 255, 255, 0) & 0xFF) == 0 ? 8 : 0;
    const uint32_t mapped = SDL_MapRGB(surface->format, colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    m_colour = (mapped >> m_colourShift) & 0xFFFFFFu;
    if (SDL_LockSurface(surface) != 0) return;
    m_locked = true;
    m_surface = surface;
}

FadingLineBatch::~FadingLineBatch() {
    if (m_locked) SDL_UnlockSurface(m_surface);
}

// Midpoint stepping from (x0, y0) to (x1, y1), both ends included.
template <class Plot>
void FadingLineBatch::Walk(const kivRect& clip, int x0, int y0, int x1, int y1, Plot plot) {
    auto inside = [&](int x, int y) { return x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom; };
    if (!inside(x0, y0) || !inside(x1, y1)) return;
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    const int sx = x1 >= x0 ? 1 : -1;
    const int sy = y1 >= y0 ? 1 : -1;
    int x = x0, y = y0;
    plot(x, y);
    if (dy < dx) {
        for (int e = -dx; x != x1;) {
            e += 2 * dy;
            if (e >= 0) {
                y += sy;
                e -= 2 * dx;
            }
            x += sx;
            plot(x, y);
        }
    } else {
        for (int e = -dy; y != y1;) {
            e += 2 * dx;
            if (e >= 0) {
                x += sx;
                e -= 2 * dy;
            }
            y += sy;
            plot(x, y);
        }
    }
}

// The alpha of each pixel of the line as a weight: it steps from the start's by the
// difference to the end's spread over twice the line's length.
template <class Plot>
void FadingLineBatch::WalkWeighed(const kivRect& clip, int x0, int y0, int x1, int y1, float startAlpha, float endAlpha,
                                  Plot plot) {
    const int a0 = ToWeight(startAlpha);
    const int a1 = ToWeight(endAlpha);
    const int steps = std::max(2 * std::abs(x1 - x0), 2 * std::abs(y1 - y0));
    int delta = steps > 0 ? std::abs(a1 - a0) * 256 / steps : 0;
    if (a1 < a0) delta = -delta;
    int running = a0 * 256;
    Walk(clip, x0, y0, x1, y1, [&](int x, int y) {
        const uint32_t w = static_cast<uint32_t>(running >> 8);
        running += delta;
        plot(x, y, w);
    });
}

void FadingLineBatch::Line(int x0, int y0, int x1, int y1, float startAlpha, float endAlpha) const {
    if (!m_surface) return;
    // Most lines lie inside the part drawn; the others put down only what does.
    auto inside = [](const kivRect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
    const bool cut = !inside(m_draw, x0, y0) || !inside(m_draw, x1, y1);
    if (cut && (std::max(x0, x1) < m_draw.left || std::min(x0, x1) >= m_draw.right ||
                std::max(y0, y1) < m_draw.top || std::min(y0, y1) >= m_draw.bottom))
        return;
    const int shift = m_colourShift;
    const uint32_t colourBits = 0xFFFFFFu << shift;
    const int pitch = m_surface->pitch / 4;
    uint32_t* const pixels = static_cast<uint32_t*>(m_surface->pixels);
    const uint64_t colour = Spread(m_colour);
    WalkWeighed(m_clip, x0, y0, x1, y1, startAlpha, endAlpha, [&](int x, int y, uint32_t w) {
        if (cut && !inside(m_draw, x, y)) return;
        if (m_only && !m_only->Has(x, y)) return;
        uint32_t* p = pixels + static_cast<ptrdiff_t>(y) * pitch + x;
        *p = (*p & ~colourBits) | MixTruncated((*p >> shift) & 0xFFFFFFu, colour, w) << shift;
    });
}

void FadingLineBatch::Pixels(const kivRect& clip, int x0, int y0, int x1, int y1, std::vector<uint32_t>* out) {
    Walk(clip, x0, y0, x1, y1, [&](int x, int y) { out->push_back(static_cast<uint32_t>(y) << 16 | static_cast<uint32_t>(x)); });
}
