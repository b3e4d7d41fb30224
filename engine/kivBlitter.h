#pragma once
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/kivBlendKernels.h"
#include "engine/kivEventHandler.h"
#include "engine/kivPixelSet.h"

class kivFont;
class kivSpanTable;

// The pixel work behind the screen's drawing calls, over any 32-bit target surface and a
// clip rectangle (which is kept inside the target). Blends are integer byte arithmetic:
//   blitter:                  d' = (d * (255 - w) + 127 + s * w) >> 8
//   tint, fills and lines:    d' = ((d * (255 - w)) >> 8) + ((s * w) >> 8)
// Only the three colour bytes of a destination pixel change in the software paths.
class kivBlitter {
public:
    // Widest target the scaled paths draw on.
    static constexpr int kMaxSpan = 16384;

    kivBlitter(SDL_Surface* target, const kivRect& clip);

    // The row blends Blit uses for a source of this format: at full size below alpha 1
    // (clear pixels blend with weight 0), and for the averaged samples of a shrunk draw.
    static kivRowBlend AlphaPathBlend(const SDL_PixelFormat* source, float alpha);
    static kivRowBlend ScaledPathBlend(const SDL_PixelFormat* source, float alpha);

    const kivRect& GetClip() const { return m_clip; }
    // A scaled draw then writes only its pixels inside `window` (the whole target until
    // set), each as drawing it all would leave it: the clip still decides how the
    // picture is cut and sampled, so a piece can be drawn again without the rest.
    void SetWriteWindow(const kivRect& window) { m_window = window; }

    // Cut a source rectangle drawn at (x, y) to the clip rectangle; false when nothing
    // is left to draw. The scaled form moves the position for a centre request and
    // clears the request.
    bool ClipUnscaled(kivRect* rect, int* x, int* y) const;
    bool ClipScaled(kivRect* rect, int* x, int* y, int percent, bool* centre) const;

    // SDL's own blit (it applies a source's alpha channel in its own way).
    void SdlBlit(SDL_Surface* source, const kivRect& rect, int x, int y) const;
    // Overall alpha and scale on top of the source's own alpha channel. Alpha 1 at scale
    // 1 is SDL's blit; enlarging samples the nearest pixel, shrinking averages blocks.
    void Blit(SDL_Surface* source, const kivRect& rect, int x, int y, float alpha, float scale,
              bool centre) const;
    // Alpha 1 at scale 1 through the source's table of clear and opaque runs: the same
    // pixels as SDL's blit, which it falls back to where the table cannot serve.
    void BlitSpans(SDL_Surface* source, const kivSpanTable& spans, const kivRect& rect, int x, int y) const;
    // Alpha 1 at scale 1 of a source without an alpha channel or colour key: rows copied
    // as they are when the layouts match (what SDL's blit does then), else SDL's blit.
    void BlitOpaque(SDL_Surface* source, const kivRect& rect, int x, int y) const;
    static bool CanCopyRows(const SDL_Surface* source, const SDL_Surface* target);
    // The source's colour mixed towards the tint by the tint's alpha byte.
    void BlitTinted(SDL_Surface* source, const kivRect& rect, int x, int y, uint32_t tint, float alpha,
                    float scale) const;

    void Fill(kivRect rect, float r, float g, float b, float a) const;
    // The same fill at the pixels of a set only.
    void FillPixels(kivRect rect, const kivPixelSet& set, float r, float g, float b, float a) const;
    void Line(int x0, int y0, int x1, int y1, float r, float g, float b, float a) const;
    // The same in a packed colour 0xAABBGGRR: each byte read as its channel, as PackColour
    // packs it (the pixels come out the same either way).
    void Fill(const kivRect& rect, uint32_t colour) const;
    void FillPixels(const kivRect& rect, const kivPixelSet& set, uint32_t colour) const;
    void Line(int x0, int y0, int x1, int y1, uint32_t colour) const;
    // Both ends must lie inside the clip; the alpha steps from the start value by
    // (end - start) spread over twice the line's length in pixels (WalkFadingLine).
    void FadingLine(int x0, int y0, int x1, int y1, uint32_t colour, float startAlpha, float endAlpha) const;
    // Midpoint stepping from (x0, y0) to (x1, y1), both ends included: plot(x, y) for each
    // pixel in turn. A line at least as tall as it is wide has one pixel on each row.
    template <typename Plot>
    static void WalkLine(int x0, int y0, int x1, int y1, Plot plot);
    // The pixels of a fading line in the order it puts them down, each with the weight it
    // mixes the colour in by: plot(x, y, weight 0..255).
    template <typename Plot>
    static void WalkFadingLine(int x0, int y0, int x1, int y1, float startAlpha, float endAlpha, Plot plot);
    // An opacity as the weight of a blend, rounded.
    static int ToWeight(float alpha) { return std::clamp(static_cast<int>(alpha * 255.0f + 0.5f), 0, 255); }
    // A colour channel as the byte it is drawn with, cut down.
    static int ToByte(float v) { return std::clamp(static_cast<int>(v * 255.0f), 0, 255); }
    // Channels 0..1 packed 0xAABBGGRR as the fills and lines draw them: the colour cut down
    // to bytes, the opacity rounded to a weight.
    static uint32_t PackColour(float r, float g, float b, float a) {
        return static_cast<uint32_t>(ToByte(r)) | static_cast<uint32_t>(ToByte(g)) << 8 |
               static_cast<uint32_t>(ToByte(b)) << 16 | static_cast<uint32_t>(ToWeight(a)) << 24;
    }
    // Copies a block of 32-bit pixels only when it lies wholly inside the clip.
    void Pixels(int x, int y, int width, int height, const uint32_t* pixels, int pitch) const;

    // Text in a packed colour (alpha byte 0 means white). A run draws at most count bytes
    // and answers how far the pen moved; with measureOnly it draws nothing.
    void Text(kivFont* font, const char* text, int x, int y, uint32_t colour) const;
    int TextRun(kivFont* font, const char* text, int count, int x, int y, bool measureOnly,
                uint32_t colour) const;
    // Where such a run may put pixels: every glyph's whole box (empty for none).
    static kivRect TextReach(kivFont* font, const char* text, int count, int x, int y);
    // A word-wrapped paragraph with both edges straight; answers its height.
    int JustifiedText(kivFont* font, const char* text, int x, int y, int width, uint32_t colour,
                      bool measureOnly) const;

private:
    template <typename F>
    static int ForGlyphs(kivFont* font, const char* text, int count, int x, int y, F f);

    struct Tint {
        uint32_t rgb;  // mapped tint colour in the layout of the source
        int weight;    // the tint's alpha byte
    };

    void BlitAlpha(SDL_Surface* source, const kivRect& rect, int x, int y, float alpha) const;
    void BlitScaled(SDL_Surface* source, kivRect rect, int x, int y, float alpha, float scale, bool centre,
                    const Tint* tint) const;
    void BlitTintedUnscaled(SDL_Surface* source, const kivRect& rect, int x, int y, uint32_t tint,
                            float alpha) const;
    void BlendPixel(int x, int y, uint32_t colour, int weight) const;
    bool FillArea(kivRect* rect) const;
    uint32_t MapColour(int r, int g, int b) const;

    SDL_Surface* m_target;
    kivRect m_clip;
    kivRect m_window;
    int m_colourShift;  // bit position of the target's three colour bytes (0 or 8)
};

template <typename Plot>
void kivBlitter::WalkLine(int x0, int y0, int x1, int y1, Plot plot) {
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    const int sx = x1 >= x0 ? 1 : -1;
    const int sy = y1 >= y0 ? 1 : -1;
    int x = x0;
    int y = y0;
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

template <typename Plot>
void kivBlitter::WalkFadingLine(int x0, int y0, int x1, int y1, float startAlpha, float endAlpha, Plot plot) {
    const int a0 = ToWeight(startAlpha);
    const int a1 = ToWeight(endAlpha);
    const int steps = std::max(2 * std::abs(x1 - x0), 2 * std::abs(y1 - y0));
    // The alpha moves by half of the difference over the line, so the far end carries
    // about the mean of the two values; drawings rely on that look.
    int delta = steps > 0 ? std::abs(a1 - a0) * 256 / steps : 0;
    if (a1 < a0) delta = -delta;
    int running = a0 * 256;
    WalkLine(x0, y0, x1, y1, [&](int x, int y) {
        plot(x, y, static_cast<uint32_t>(running >> 8));
        running += delta;
    });
}
