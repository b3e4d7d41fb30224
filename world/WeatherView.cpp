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

FadingLineBatch::FadingLineBatch(kivScreen& screen, uint32_t colour) {
    SDL_Surface* surface = screen.GetSurface();
    if (!surface || surface->format->BytesPerPixel != 4) return;
    const kivRect& clip = screen.GetClipRect();
    m_clip = {std::clamp(clip.left, 0, surface->w), std::clamp(clip.top, 0, surface->h), 0, 0};
    m_clip.right = std::clamp(clip.right, m_clip.left, surface->w);
    m_clip.bottom = std::clamp(clip.bottom, m_clip.top, surface->h);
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
void FadingLineBatch::Line(int x0, int y0, int x1, int y1, float startAlpha, float endAlpha) const {
    if (!m_surface) return;
    auto inside = [this](int x, int y) {
        return x >= m_clip.left && x < m_clip.right && y >= m_clip.top && y < m_clip.bottom;
    };
    if (!inside(x0, y0) || !inside(x1, y1)) return;
    const int a0 = ToWeight(startAlpha);
    const int a1 = ToWeight(endAlpha);
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    const int steps = std::max(2 * dx, 2 * dy);
    int delta = steps > 0 ? std::abs(a1 - a0) * 256 / steps : 0;
    if (a1 < a0) delta = -delta;
    const int shift = m_colourShift;
    const uint32_t colourBits = 0xFFFFFFu << shift;
    const int pitch = m_surface->pitch / 4;
    const int sx = x1 >= x0 ? 1 : -1;
    const int stepY = y1 >= y0 ? pitch : -pitch;
    uint32_t* p = static_cast<uint32_t*>(m_surface->pixels) + static_cast<ptrdiff_t>(y0) * pitch + x0;
    int running = a0 * 256;
    const uint64_t colour = Spread(m_colour);
    auto plot = [&] {
        const uint32_t w = static_cast<uint32_t>(running >> 8);
        *p = (*p & ~colourBits) | MixTruncated((*p >> shift) & 0xFFFFFFu, colour, w) << shift;
        running += delta;
    };
    plot();
    if (dy < dx) {
        for (int e = -dx, x = x0; x != x1;) {
            e += 2 * dy;
            if (e >= 0) {
                p += stepY;
                e -= 2 * dx;
            }
            x += sx;
            p += sx;
            plot();
        }
    } else {
        for (int e = -dy, y = y0; y != y1;) {
            e += 2 * dx;
            if (e >= 0) {
                p += sx;
                e -= 2 * dy;
            }
            y += y1 >= y0 ? 1 : -1;
            p += stepY;
            plot();
        }
    }
}
