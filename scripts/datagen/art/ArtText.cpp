/*
 * Draws text from four font images whose alpha is kept in memory as coverage. LoadGameFonts fills
 * the shared g_fonts table and must run first; callers then name a font by its index from 0 to 3,
 * and a font that is not loaded measures zero and draws nothing. Plain text blends glyph pixels
 * one to one, while big text samples them at a scale into a buffer of its own, from which the rim
 * and then the letters are blended.
 */
#include "ArtText.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "services/theGameFontGlyphs.h"

namespace artgen {

namespace {

struct Font {
    std::vector<uint8_t> alpha;  // coverage of the font image
    int width = 0, height = 0;
    const kivGlyphRecord* glyphs = nullptr;
    int lineHeight = 0;
};

Font g_fonts[4];

bool LoadFont(const std::string& path, const kivGlyphRecord* glyphs, Font* f) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return false;
    SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000u);
    // Turning off the source alpha makes the blit copy the alpha channel; with blending on, the
    // new surface's alpha would stay 0 and every glyph would be empty.
    SDL_SetAlpha(s, 0, 255);
    SDL_BlitSurface(s, nullptr, rgba, nullptr);
    f->width = s->w;
    f->height = s->h;
    f->alpha.resize(static_cast<size_t>(s->w) * s->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            f->alpha[static_cast<size_t>(y) * s->w + x] =
                static_cast<uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    f->glyphs = glyphs;
    f->lineHeight = glyphs[0].bottom - glyphs[0].top;
    return true;
}

const Font* FontAt(int font) {
    // An empty alpha vector marks a font that has not been loaded.
    if (font < 0 || font > 3 || g_fonts[font].alpha.empty()) return nullptr;
    return &g_fonts[font];
}

// Walks the table to its closing entry of code 0. A character without a glyph gives null, which
// measuring and drawing both skip, so widths still match.
const kivGlyphRecord* Glyph(const Font& f, char c) {
    for (const kivGlyphRecord* g = f.glyphs; g && g->code != 0; ++g)
        if (g->code == static_cast<unsigned char>(c)) return g;
    return nullptr;
}

// Pixel centres lie at half units: gx = 0.5 reads column 0 alone, while gx = 0.25 takes 0.75 of it
// and 0.25 of the empty column -1. The bounds test in `at` keeps neighbouring glyphs of the sheet
// from bleeding in.
float Coverage(const Font& f, const kivGlyphRecord& g, float gx, float gy) {
    // Bilinear sample of the glyph's coverage; outside the glyph is empty.
    const float fx = gx - 0.5f, fy = gy - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    auto at = [&](int x, int y) -> float {
        if (x < 0 || y < 0 || x >= g.right - g.left || y >= g.bottom - g.top) return 0.0f;
        return f.alpha[static_cast<size_t>(g.top + y) * f.width + g.left + x] / 255.0f;
    };
    const float top = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx;
    const float bottom = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

}  // namespace

bool LoadGameFonts(const std::string& fontDir) {
    const char* names[4] = {"Segoe24.png", "Segoe24Bold.png", "Segoe32Bold.png", "Segoe36Bold.png"};
    const kivGlyphRecord* tables[4] = {kGlyphsSegoe24, kGlyphsSegoe24Bold, kGlyphsSegoe32Bold, kGlyphsSegoe36Bold};
    bool ok = true;
    // LoadFont stands before `ok` so that one failure does not short-circuit the loads that
    // follow.
    for (int i = 0; i < 4; ++i) ok = LoadFont(fontDir + "/" + names[i], tables[i], &g_fonts[i]) && ok;
    return ok;
}

int TextWidth(int font, const std::string& text) {
    const Font* f = FontAt(font);
    if (!f) return 0;
    int w = 0;
    for (char c : text)
        if (const kivGlyphRecord* g = Glyph(*f, c)) w += g->right - g->left;
    return w;
}

int LineHeight(int font) {
    const Font* f = FontAt(font);
    return f ? f->lineHeight : 0;
}

void DrawText(Canvas& c, int font, const std::string& text, float x, float y, Rgba colour, bool shadow) {
    const Font* f = FontAt(font);
    if (!f) return;
    // Pass 0 draws the whole shadow one pixel right and down before any letter, so no shadow falls
    // on a neighbouring letter; without a shadow only pass 1 runs.
    for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
        int pen = static_cast<int>(x) + (pass == 0 ? 1 : 0);
        const int top = static_cast<int>(y) + (pass == 0 ? 1 : 0);
        const Rgba col = pass == 0 ? Rgba{0, 0, 0, 110} : colour;
        for (char ch : text) {
            const kivGlyphRecord* g = Glyph(*f, ch);
            if (!g) continue;
            for (int gy = g->top; gy < g->bottom; ++gy)
                for (int gx = g->left; gx < g->right; ++gx) {
                    const uint8_t a = f->alpha[static_cast<size_t>(gy) * f->width + gx];
                    if (a) c.Blend(pen + gx - g->left, top + gy - g->top, col, a / 255.0f);
                }
            pen += g->right - g->left;
        }
    }
}

void DrawTextCentred(Canvas& c, int font, const std::string& text, float cx, float y, Rgba colour, bool shadow) {
    DrawText(c, font, text, std::floor(cx - TextWidth(font, text) / 2.0f), y, colour, shadow);
}

float BigTextWidth(int font, const std::string& text, float scale) { return TextWidth(font, text) * scale; }

void DrawBigText(Canvas& c, int font, const std::string& text, float cx, float y, float scale, Rgba colour, Rgba rim,
                 float outline) {
    const Font* f = FontAt(font);
    if (!f) return;
    const float left = cx - BigTextWidth(font, text, scale) / 2.0f;
    const int h = static_cast<int>(std::ceil(f->lineHeight * scale + 2 * outline + 2));
    const int w = static_cast<int>(std::ceil(BigTextWidth(font, text, scale) + 2 * outline + 2));
    // Coverage of the whole line first, then the rim as a widened copy of it.
    std::vector<float> cover(static_cast<size_t>(w) * h, 0.0f);
    float pen = outline + 1;
    for (char ch : text) {
        const kivGlyphRecord* g = Glyph(*f, ch);
        if (!g) continue;
        const float gw = (g->right - g->left) * scale, gh = (g->bottom - g->top) * scale;
        // The test against h keeps yy inside the buffer, even for a glyph taller than the line
        // height.
        for (int py = 0; py < static_cast<int>(gh) + 1 && py + outline + 1 < h; ++py)
            for (int px = 0; px < static_cast<int>(gw) + 1; ++px) {
                const int x = static_cast<int>(pen) + px, yy = static_cast<int>(outline + 1) + py;
                if (x < 0 || x >= w) continue;
                // A contrast stretch turns the soft enlarged edge back into a crisp one.
                float a = Coverage(*f, *g, (px + 0.5f) / scale, (py + 0.5f) / scale);
                // Coverage below about 0.27 becomes 0 and above about 0.73 becomes 1, while 0.5
                // stays put.
                a = std::clamp((a - 0.5f) * 2.2f + 0.5f, 0.0f, 1.0f);
                float& dst = cover[static_cast<size_t>(yy) * w + x];
                // Neighbouring glyphs can share a column, so the larger coverage wins.
                dst = std::max(dst, a);
            }
        pen += gw;
    }
    // Takes back the margin of outline + 1 at which the pen started, so the text begins at `left`,
    // to the whole pixel.
    const int ox = static_cast<int>(std::floor(left - outline - 1)), oy = static_cast<int>(std::floor(y - outline - 1));
    if (outline > 0) {
        const int r = static_cast<int>(std::ceil(outline));
        for (int yy = 0; yy < h; ++yy)
            for (int x = 0; x < w; ++x) {
                float best = 0.0f;
                for (int dy = -r; dy <= r && best < 1.0f; ++dy)
                    for (int dx = -r; dx <= r; ++dx) {
                        const int sx = x + dx, sy = yy + dy;
                        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                        const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                        // Reach is full up to a distance of outline - 0.5 and fades to nothing at
                        // outline + 0.5: with an outline of 2, a pixel 1 away counts fully and one
                        // 2 away by half.
                        const float reach = std::clamp(outline + 0.5f - d, 0.0f, 1.0f);
                        best = std::max(best, cover[static_cast<size_t>(sy) * w + sx] * reach);
                    }
                if (best > 0.0f) c.Blend(ox + x, oy + yy, rim, best);
            }
    }
    // The letters go on last, so that their soft edges blend into the rim where there is one.
    for (int yy = 0; yy < h; ++yy)
        for (int x = 0; x < w; ++x) {
            const float a = cover[static_cast<size_t>(yy) * w + x];
            if (a > 0.0f) c.Blend(ox + x, oy + yy, colour, a);
        }
}

}  // namespace artgen
