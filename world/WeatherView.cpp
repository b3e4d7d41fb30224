/*
 * Follows the camera for weather effects and blends fading lines onto a 32-bit surface. A batch
 * locks its surface when built and unlocks it when destroyed, so the surface must outlive it. Line
 * walks a line under the clip and puts down the pixels that pass the draw rectangle and the
 * optional pixel set. Pixels and Gather need no batch.
 */
#include "world/WeatherView.h"

#include <algorithm>
#include <cstdlib>

#include "engine/kivBlitter.h"
#include "engine/kivMixRows.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"
#include "world/CCamera.h"

WeatherView WeatherView::Current() {
    WeatherView v;
    v.rect = {g_ViewRect.left, g_ViewRect.top, g_ViewRect.right, g_ViewRect.bottom};
    v.originX = g_Camera.GetX();
    v.originY = g_Camera.GetY();
    return v;
}

WorldPoint ParticleShift::Take(const WeatherView& view) {
    WorldPoint shift{0, 0};
    // Old minus new: when the camera goes from 100 to 110 the shift is -10, and the particles
    // slide left on screen with the ground.
    if (m_known) shift = {m_lastX - view.originX, m_lastY - view.originY};
    m_known = true;
    m_lastX = view.originX;
    m_lastY = view.originY;
    return shift;
}

namespace {

kivRect ClampedTo(const kivRect& r, const SDL_Surface* s) { return kivrect::Clamped(r, {0, 0, s->w, s->h}); }

// White with zero alpha leaves the low byte empty only when the colour sits above it: a layout
// that gives 0xFFFFFF00 answers 8, one that gives 0x00FFFFFF answers 0.
int ColourShift(const SDL_Surface* s) { return (SDL_MapRGBA(s->format, 255, 255, 255, 0) & 0xFF) == 0 ? 8 : 0; }

// The line colour's three bytes in the surface's layout, at bit 0.
uint32_t ColourBytes(const SDL_Surface* s, uint32_t colour) {
    // Red is the low byte of the colour passed in, so 0x0000FF is pure red.
    const uint32_t mapped = SDL_MapRGB(s->format, colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return (mapped >> ColourShift(s)) & 0xFFFFFFu;
}

}  // namespace

FadingLineBatch::FadingLineBatch(SDL_Surface* surface, const kivRect& clip, const kivRect& draw, uint32_t colour) {
    if (!surface || surface->format->BytesPerPixel != 4) return;
    m_clip = ClampedTo(clip, surface);
    m_draw = ClampedTo(draw, surface);
    m_colourShift = ColourShift(surface);
    m_colour = ColourBytes(surface, colour);
    // m_surface is set only after the lock succeeds, so Line's null test covers a failed lock too.
    if (SDL_LockSurface(surface) != 0) return;
    m_locked = true;
    m_surface = surface;
}

FadingLineBatch::~FadingLineBatch() {
    if (m_locked) SDL_UnlockSurface(m_surface);
}

// The screen's own line walk, drawn only when both ends lie inside the clip.
template <class Plot>
void FadingLineBatch::Walk(const kivRect& clip, int x0, int y0, int x1, int y1, Plot plot) {
    if (!kivrect::Holds(clip, x0, y0) || !kivrect::Holds(clip, x1, y1)) return;
    kivBlitter::WalkLine(x0, y0, x1, y1, plot);
}

template <class Plot>
void FadingLineBatch::WalkWeighed(const kivRect& clip, int x0, int y0, int x1, int y1, float startAlpha, float endAlpha,
                                  Plot plot) {
    if (!kivrect::Holds(clip, x0, y0) || !kivrect::Holds(clip, x1, y1)) return;
    kivBlitter::WalkFadingLine(x0, y0, x1, y1, startAlpha, endAlpha, plot);
}

void FadingLineBatch::Line(int x0, int y0, int x1, int y1, float startAlpha, float endAlpha) const {
    if (!m_surface) return;
    // Most lines lie inside the part drawn; the others put down only what does.
    const bool cut = !kivrect::Holds(m_draw, x0, y0) || !kivrect::Holds(m_draw, x1, y1);
    if (cut && !kivrect::Overlap(kivrect::Around(x0, y0, x1, y1), m_draw)) return;
    using namespace kivColourMix;
    const int shift = m_colourShift;
    const int pitch = m_surface->pitch / 4;
    uint32_t* const pixels = static_cast<uint32_t*>(m_surface->pixels);
    // The walk runs between the real ends under m_clip, not m_draw, so a cut line keeps the
    // weights it would have if drawn whole.
    WalkWeighed(m_clip, x0, y0, x1, y1, startAlpha, endAlpha, [&](int x, int y, uint32_t w) {
        if (cut && !kivrect::Holds(m_draw, x, y)) return;
        if (m_only && !m_only->Has(x, y)) return;
        uint32_t* p = pixels + static_cast<ptrdiff_t>(y) * pitch + x;
        *p = WithColour(*p, MixTruncated(ColourOf(*p, shift), m_colour, w), shift);
    });
}

void FadingLineBatch::Pixels(const kivRect& clip, int x0, int y0, int x1, int y1, std::vector<uint32_t>* out) {
    // Row 2, column 5 becomes 131077. x must stay within 0..65535 or it would spill into the row's
    // bits. The list is added to, not cleared.
    Walk(clip, x0, y0, x1, y1, [&](int x, int y) { out->push_back(static_cast<uint32_t>(y) << 16 | static_cast<uint32_t>(x)); });
}

kivRect FadingLineBatch::Gather(const SDL_Surface* surface, const kivRect& clip, uint32_t colour, kivMixRows* out) {
    if (!surface || surface->format->BytesPerPixel != 4) return {0, 0, 0, 0};
    out->SetColour(ColourBytes(surface, colour));
    return ClampedTo(clip, surface);
}
