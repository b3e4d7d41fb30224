#pragma once
#include <cstdint>

#include <SDL.h>

#include <vector>

#include "engine/kivEventHandler.h"
#include "engine/kivPixelSet.h"
#include "world/WorldPoint.h"

class kivMixRows;

// The part of the screen that shows the house world, and where the camera stands:
// world = screen + origin.
struct WeatherView {
    kivRect rect = {0, 0, 0, 0};  // screen pixels
    int32_t originX = 0;
    int32_t originY = 0;

    int32_t Width() const { return rect.right - rect.left; }
    int32_t Height() const { return rect.bottom - rect.top; }
    // The view rectangle and the camera's view origin of the running game.
    static WeatherView Current();
};

// Remembers the view origin of a particle system's last draw. Particles kept in screen
// pixels move by the change to stay over the same ground; a parallax factor below or
// above 1 makes a layer look farther or nearer.
class ParticleShift {
public:
    // How far particles move for the view's change since the last call (0, 0 the first time).
    WorldPoint Take(const WeatherView& view);

private:
    bool m_known = false;
    int32_t m_lastX = 0;
    int32_t m_lastY = 0;
};

// Many fading lines of one colour drawn as one batch onto a 32-bit surface: the colour
// is mapped and the surface locked once for all of them. Each line looks exactly as the
// screen's own fading line draws it: both ends must lie inside the clip, and the alpha
// steps from the start value by (end - start) spread over twice the line's length. Only
// its pixels inside `draw` are put down, so a batch can be drawn again a part at a time.
class FadingLineBatch {
public:
    FadingLineBatch(SDL_Surface* surface, const kivRect& clip, const kivRect& draw, uint32_t colour);
    ~FadingLineBatch();
    FadingLineBatch(const FadingLineBatch&) = delete;
    FadingLineBatch& operator=(const FadingLineBatch&) = delete;

    void Line(int x0, int y0, int x1, int y1, float startAlpha, float endAlpha) const;
    // From now on only the pixels of `set` are put down (null: all inside `draw`).
    void Only(const kivPixelSet* set) { m_only = set; }
    // The pixels a line puts down under `clip`, in order, as y << 16 | x.
    static void Pixels(const kivRect& clip, int x0, int y0, int x1, int y1, std::vector<uint32_t>* out);
    // Lines gathered into `out` rather than drawn onto `surface`: this sets their colour
    // there and answers the clip on the surface that `out`'s AddFadingLine takes, so that
    // each line gives the pixels Line would put down under `clip`.
    static kivRect Gather(const SDL_Surface* surface, const kivRect& clip, uint32_t colour, kivMixRows* out);

private:
    // Calls plot(x, y) for each pixel of the line in order; nothing unless both ends lie
    // inside the clip.
    template <class Plot>
    static void Walk(const kivRect& clip, int x0, int y0, int x1, int y1, Plot plot);
    // Calls plot(x, y, weight) likewise, with the alpha of each pixel as a weight.
    template <class Plot>
    static void WalkWeighed(const kivRect& clip, int x0, int y0, int x1, int y1, float startAlpha, float endAlpha,
                            Plot plot);

    SDL_Surface* m_surface = nullptr;  // null when nothing can be drawn
    kivRect m_clip = {0, 0, 0, 0};
    kivRect m_draw = {0, 0, 0, 0};
    int m_colourShift = 0;
    uint32_t m_colour = 0;  // the three colour bytes, at bit 0
    bool m_locked = false;
    const kivPixelSet* m_only = nullptr;
};
