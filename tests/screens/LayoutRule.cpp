/*
 * Colour arithmetic and pixel reading shared by the layout rules, and the list that makes one of
 * each rule. The readers go straight to a surface's memory and check neither lock nor bounds, so a
 * caller holds the surface locked (see Reading) and keeps x and y inside it. For a picture,
 * SourceOf comes first: null means its pixels can't be read this way, otherwise DrawnAlphaAt maps
 * a screen pixel back to the source and AlphaAt reads it.
 */
#include "tests/screens/LayoutRule.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "engine/kivSurface.h"

namespace kivtest {

// The order of the two colours doesn't matter, as the lighter is always divided by the darker.
// Equal colours give 1, black and white (1 + 0.05) / (0 + 0.05) = 21; the 0.05 also keeps black
// from dividing by zero.
double Contrast(const Rgb& a, const Rgb& b) {
    const auto channel = [](int c) {
        const double s = c / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const auto luminance = [&](const Rgb& c) {
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Colour(const Rgb& c) {
    char s[32];
    std::snprintf(s, sizeof s, "(%d, %d, %d)", c.r, c.g, c.b);
    return s;
}

Rgb RgbOf(uint32_t packed) {
    return Rgb{static_cast<int>(packed & 0xFF), static_cast<int>((packed >> 8) & 0xFF),
               static_cast<int>((packed >> 16) & 0xFF)};
}

Rgb RgbAt(const SDL_Surface* s, int x, int y) {
    Uint32 pixel = 0;
    std::memcpy(&pixel, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(pixel, s->format, &r, &g, &b);
    return Rgb{r, g, b};
}

std::pair<Rgb, int> Commonest(const std::vector<Rgb>& pixels) {
    std::map<int, std::array<int, 4>> bins;  // key -> count, sums
    for (const Rgb& c : pixels) {
        // The top five bits of each channel make the key: (200, 100, 50) gives 25, 12, 6. Reds 200
        // and 207 share a bin, while 199 and 200 fall apart though they differ by one.
        auto& bin = bins[(c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3)];
        ++bin[0];
        bin[1] += c.r, bin[2] += c.g, bin[3] += c.b;
    }
    const std::array<int, 4>* most = nullptr;
    // The map runs in key order and the comparison is strict, so of equally full bins the lowest
    // key wins.
    for (const auto& [key, bin] : bins)
        if (!most || bin[0] > (*most)[0]) most = &bin;
    if (!most) return {Rgb{0, 0, 0}, 0};
    const int n = (*most)[0];
    return {Rgb{(*most)[1] / n, (*most)[2] / n, (*most)[3] / n}, n};
}

uint8_t AlphaAt(const SDL_Surface* s, int x, int y) {
    // A format without alpha counts as opaque; what goes on to the read below must have four bytes
    // a pixel.
    if (s->format->Amask == 0) return 255;
    Uint32 pixel = 0;
    std::memcpy(&pixel, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
    return static_cast<uint8_t>((pixel & s->format->Amask) >> s->format->Ashift);
}

SDL_Surface* SourceOf(const kivPictureDraw& draw) {
    SDL_Surface* s = draw.surface->GetSdlSurface();
    if (!s || s->format->BytesPerPixel != 4) return nullptr;
    // Right and bottom are exclusive, so a part may end exactly at the surface's width or height.
    if (draw.source.left < 0 || draw.source.top < 0 || draw.source.right > s->w || draw.source.bottom > s->h)
        return nullptr;
    return s;
}

// Scales by multiplying before dividing: with an extent 100 to 200 across and a source 0 to 50, x
// = 150 reads column 25 and x = 199 column 49. The extent must not be empty, and (x, y) must lie
// within it.
uint8_t DrawnAlphaAt(const SDL_Surface* source, const kivPictureDraw& draw, int x, int y) {
    const kivRect& e = draw.extent;
    const kivRect& src = draw.source;
    return AlphaAt(source, src.left + (x - e.left) * (src.right - src.left) / (e.right - e.left),
                   src.top + (y - e.top) * (src.bottom - src.top) / (e.bottom - e.top));
}

const Rgb& Ground::At(int x, int y) const {
    return pixels[static_cast<size_t>(y - area.top) * (area.right - area.left) + (x - area.left)];
}

// Each made by its unit in tests/screens/layout/.
std::unique_ptr<LayoutRule> MakeCutRule(), MakeFramesRule(), MakeOverRule(), MakeControlsRule(), MakeLinesRule(),
    MakeBoxesRule(), MakePunctuationRule(), MakeOffScreenRule(), MakeCentredRule(), MakeRowsRule(),
    MakeFieldStartRule(), MakeContrastRule(), MakeGapRule(), MakeInDialogRule(), MakeCaretRule(),
    MakeInPlaceRule(), MakeFramedRule(), MakeQuantitiesRule(), MakeColumnsRule(), MakeLabelsRule(), MakePartlyOnRule(),
    MakeHolderCutRule(), MakeCoveredRule();

// A new rule needs its maker both declared above and listed here; its place in the list is its
// turn to hear the drawing.
std::vector<std::unique_ptr<LayoutRule>> MakeLayoutRules() {
    std::vector<std::unique_ptr<LayoutRule>> rules;
    for (auto make : {MakeCutRule, MakeFramesRule, MakeOverRule, MakeControlsRule, MakeLinesRule, MakeBoxesRule,
                      MakePunctuationRule, MakeOffScreenRule, MakeCentredRule, MakeRowsRule, MakeFieldStartRule,
                      MakeContrastRule, MakeGapRule, MakeInDialogRule, MakeCaretRule,
                      MakeInPlaceRule, MakeFramedRule, MakeQuantitiesRule, MakeColumnsRule, MakeLabelsRule,
                      MakePartlyOnRule, MakeHolderCutRule, MakeCoveredRule})
        rules.push_back(make());
    return rules;
}

}  // namespace kivtest
