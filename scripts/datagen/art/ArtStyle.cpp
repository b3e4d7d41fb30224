/*
 * Paints the shared pieces of the generated pictures, from plates and frames to scenery, small
 * figures and symbols, and works out colours by their luminance. The painters keep no state: they
 * layer Canvas shapes from back to front, so the order of the calls decides what stays visible.
 * The colour functions build on each other, with Contrast and AtLuminance both measuring through
 * Luminance.
 */
#include "ArtStyle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen {

// The rim colour fills the whole plate and the face covers all but 1.5 pixels on each side, so a
// translucent face lets the rim colour through. The shadow fades with the face: a face alpha of
// 128 gives 70 * 128 / 255 = 35.
void Plate(Canvas& c, float x, float y, float w, float h, float radius, Rgba face, Rgba rim, float shadow) {
    if (shadow > 0)
        c.RoundRect(x + shadow * 0.6f, y + shadow, w, h, radius, Rgba{0, 0, 0, static_cast<uint8_t>(70 * face.a / 255)}, 0,
                    false);
    c.RoundRect(x, y, w, h, radius, rim, 0, false);
    c.RoundRect(x + 1.5f, y + 1.5f, w - 3, h - 3, std::max(radius - 1.5f, 0.0f), face, 0, false);
}

// Three offset fills make the bevel: the dark one stays visible 2 pixels wide at the top and left,
// the light one 1 pixel wide at the right and bottom.
void Well(Canvas& c, float x, float y, float w, float h, float radius, Rgba face) {
    c.RoundRect(x, y, w, h, radius, Shade(face, 0.55f), 0, false);
    c.RoundRect(x + 2, y + 2, w - 2, h - 2, std::max(radius - 1.0f, 0.0f), Shade(face, 1.08f), 0, false);
    c.RoundRect(x + 2, y + 2, w - 3, h - 3, std::max(radius - 1.0f, 0.0f), face, 0, false);
}

// The middle is filled with dark wood as well, so whatever the window shows must be painted
// afterwards. With a border of 10 the light bevel starts 3.5 pixels in and the dark opening 8.5,
// which leaves a dark lip round contents that start at 10.
void Frame(Canvas& c, float x, float y, float w, float h, float border, float radius, Rgba wood) {
    c.RoundRect(x, y, w, h, radius, wood, 1.5f, true);
    c.RoundRect(x + border * 0.35f, y + border * 0.35f, w - border * 0.7f, h - border * 0.7f,
                std::max(radius - border * 0.35f, 0.0f), Shade(wood, 1.12f), 0, false);
    c.RoundRect(x + border - 1.5f, y + border - 1.5f, w - 2 * border + 3, h - 2 * border + 3,
                std::max(radius - border, 1.0f), Shade(wood, 0.6f), 0, false);
}

void Sky(Canvas& c, int top, int bottom, Rgba high, Rgba low) { c.VerticalGradient(0, top, c.Width(), bottom - top, high, low); }

// Samples the ridge every 8 pixels, starting 4 pixels left of the canvas so that the outline there
// is out of sight. The second sine uses 5.1 in place of 2 pi, a wave about 1.23 times as long, so
// the crests vary; the ridge stays within 1.35 amplitudes of baseY. The wavelength must not be
// zero.
void Hill(Canvas& c, float baseY, float amplitude, float wavelength, float phase, Rgba colour, int bottom) {
    std::vector<Vec> p;
    const float w = static_cast<float>(c.Width());
    p.push_back({-4, static_cast<float>(bottom) + 4});
    for (float x = -4; x <= w + 4; x += 8)
        p.push_back({x, baseY - amplitude * std::sin(x / wavelength * 2 * kPi + phase) -
                            amplitude * 0.35f * std::sin(x / wavelength * 5.1f + phase * 1.7f)});
    p.push_back({w + 4, static_cast<float>(bottom) + 4});
    c.Polygon(p, colour, 1.2f, false);
}

void Cloud(Canvas& c, float cx, float cy, float s, uint8_t alpha) {
    const Rgba white{255, 255, 255, alpha};
    const Rgba shade{214, 228, 240, alpha};
    // The shade reaches 0.52 s below the centre and the last white ellipse only 0.38 s, which
    // leaves a shaded belly.
    c.Ellipse({cx, cy + s * 0.18f}, s * 1.05f, s * 0.34f, shade, 0, false);
    c.Ellipse({cx - s * 0.45f, cy}, s * 0.45f, s * 0.36f, white, 0, false);
    c.Ellipse({cx + s * 0.1f, cy - s * 0.16f}, s * 0.55f, s * 0.48f, white, 0, false);
    c.Ellipse({cx + s * 0.62f, cy + s * 0.04f}, s * 0.4f, s * 0.32f, white, 0, false);
    c.Ellipse({cx, cy + s * 0.12f}, s * 0.95f, s * 0.26f, white, 0, false);
}

void Tree(Canvas& c, float x, float groundY, float s, Rgba leaves) {
    c.RoundRect(x - s * 0.08f, groundY - s * 0.75f, s * 0.16f, s * 0.78f, s * 0.04f, Rgba{120, 82, 50}, 1.2f);
    c.Ellipse({x - s * 0.28f, groundY - s * 0.85f}, s * 0.34f, s * 0.3f, Shade(leaves, 0.85f), 1.2f);
    c.Ellipse({x + s * 0.3f, groundY - s * 0.9f}, s * 0.32f, s * 0.3f, Shade(leaves, 0.9f), 1.2f);
    c.Ellipse({x, groundY - s * 1.12f}, s * 0.42f, s * 0.38f, leaves, 1.2f);
}

void Cottage(Canvas& c, float cx, float gy, float k, Rgba walls, Rgba roof, bool broken, bool lit) {
    const float w = 220 * k, h = 120 * k;
    const float left = cx - w / 2, top = gy - h;
    // Chimney, walls, roof, then the door and windows.
    c.RoundRect(cx + w * 0.24f, top - 88 * k, 22 * k, 60 * k, 2 * k, Shade(roof, 0.8f), 1.5f);
    c.RoundRect(left, top, w, h, 4 * k, walls, 1.5f);
    if (broken) {  // missing boards: dark gaps along the wall
        for (int i = 0; i < 5; ++i)
            c.Line({left + w * (0.1f + 0.18f * i), top + h * (0.25f + 0.12f * (i % 3))},
                   {left + w * (0.16f + 0.18f * i), top + h * (0.3f + 0.12f * (i % 3))}, 2.5f * k, Shade(walls, 0.6f));
    }
    std::vector<Vec> r = {{left - 22 * k, top + 6 * k}, {cx, top - 96 * k}, {left + w + 22 * k, top + 6 * k}};
    // The roof comes after the chimney to hide its foot, which ends 28 k above the wall top, where
    // the roof is at least 38 k high.
    c.Polygon(r, roof, 1.5f);
    if (broken) {  // a hole in the roof and a loose tile
        c.Polygon({{cx + 28 * k, top - 40 * k}, {cx + 56 * k, top - 26 * k}, {cx + 44 * k, top - 8 * k}, {cx + 20 * k, top - 18 * k}},
                  Rgba{40, 28, 30}, 1.0f, false);
        c.RoundRect(cx - 70 * k, top - 18 * k, 26 * k, 9 * k, 2 * k, Shade(roof, 0.75f), 1.0f);
    }
    c.RoundRect(cx - 20 * k, gy - 62 * k, 40 * k, 62 * k, 5 * k, Rgba{130, 84, 50}, 1.5f);
    c.Ellipse({cx + 11 * k, gy - 30 * k}, 2.5f * k, 2.5f * k, kGold, 0.6f);
    const Rgba glass = lit ? Rgba{255, 220, 130} : Rgba{170, 215, 245};
    for (int side = -1; side <= 1; side += 2) {
        const float wx = cx + side * 66 * k - 22 * k, wy = top + 30 * k;
        c.RoundRect(wx, wy, 44 * k, 36 * k, 3 * k, glass, 1.5f);
        c.Line({wx + 22 * k, wy}, {wx + 22 * k, wy + 36 * k}, 1.5f * k, kOutline);
        c.Line({wx, wy + 18 * k}, {wx + 44 * k, wy + 18 * k}, 1.5f * k, kOutline);
        if (broken && side > 0) {  // boarded up
            c.Line({wx - 4 * k, wy + 4 * k}, {wx + 48 * k, wy + 30 * k}, 6 * k, Rgba{150, 110, 70});
            c.Line({wx - 4 * k, wy + 30 * k}, {wx + 48 * k, wy + 6 * k}, 6 * k, Rgba{140, 100, 64});
        }
    }
}

void Figure(Canvas& c, float x, float y, float k, Rgba shirt, Rgba legs, Rgba hair, bool skirt) {
    const Rgba skin{250, 214, 180};
    // With a skirt, `legs` colours the skirt and the legs themselves take the skin colour.
    c.Capsule({x - 4 * k, y - 16 * k}, {x - 5 * k, y - 2 * k}, 3 * k, skirt ? skin : legs, 1.0f);
    c.Capsule({x + 4 * k, y - 16 * k}, {x + 5 * k, y - 2 * k}, 3 * k, skirt ? skin : legs, 1.0f);
    c.Capsule({x - 10 * k, y - 34 * k}, {x - 12 * k, y - 20 * k}, 2.6f * k, shirt, 1.0f);
    c.Capsule({x + 10 * k, y - 34 * k}, {x + 12 * k, y - 20 * k}, 2.6f * k, shirt, 1.0f);
    c.RoundRect(x - 9 * k, y - 38 * k, 18 * k, 24 * k, 5 * k, shirt, 1.0f);
    if (skirt) c.Polygon({{x - 9 * k, y - 20 * k}, {x + 9 * k, y - 20 * k}, {x + 12 * k, y - 10 * k}, {x - 12 * k, y - 10 * k}}, legs, 1.0f);
    c.Ellipse({x, y - 50 * k}, 11 * k, 12 * k, skin, 1.0f);
    c.Polygon({{x - 11.5f * k, y - 50 * k}, {x - 9 * k, y - 60 * k}, {x, y - 63 * k}, {x + 9 * k, y - 60 * k}, {x + 11.5f * k, y - 50 * k},
               {x + 6 * k, y - 55 * k}, {x - 6 * k, y - 55 * k}},
              hair, 1.0f);
    c.Ellipse({x - 4 * k, y - 49 * k}, 1.3f * k, 1.6f * k, kOutline, 0, false);
    c.Ellipse({x + 4 * k, y - 49 * k}, 1.3f * k, 1.6f * k, kOutline, 0, false);
    c.Line({x - 3 * k, y - 43.5f * k}, {x + 3 * k, y - 43.5f * k}, 1.2f * k, Rgba{170, 70, 70});
}

void Heart(Canvas& c, float cx, float cy, float s, Rgba col, float outline) {
    std::vector<Vec> p;
    for (int i = 0; i < 48; ++i) {
        const float t = 2 * kPi * i / 48;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        // The curve is flipped when stored, since y grows downward: the notch (t = 0) has y = 5
        // and lies 5 s / 16 above cy, the tip (t = pi) has y = -17 and lies 17 s / 16 below it.
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        p.push_back({cx + x * s / 16, cy - y * s / 16});
    }
    c.Polygon(p, col, outline);
}

void Star(Canvas& c, float cx, float cy, float s, Rgba col, float outline) {
    std::vector<Vec> p;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and turns 36 degrees a step, with the odd points drawn in to 0.45 of
        // the radius.
        const float a = -kPi / 2 + i * kPi / 5, r = i % 2 ? s * 0.45f : s;
        p.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    c.Polygon(p, col, outline);
}

void Sparkle4(Canvas& c, float cx, float cy, float s, Rgba col) {
    c.Polygon({{cx, cy - s}, {cx + s * 0.22f, cy - s * 0.22f}, {cx + s, cy}, {cx + s * 0.22f, cy + s * 0.22f}, {cx, cy + s},
               {cx - s * 0.22f, cy + s * 0.22f}, {cx - s, cy}, {cx - s * 0.22f, cy - s * 0.22f}},
              col, 0, false);
}

// Undoes the sRGB curve of each channel before weighting. The weights add up to 1, so black gives
// 0 and white 1; alpha is ignored.
float Luminance(Rgba c) {
    auto lin = [](uint8_t v) {
        const float s = v / 255.0f;
        return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

// The order of the colours does not matter; the result runs from 1 for equal luminance to 1.05 /
// 0.05 = 21 for white and black.
float Contrast(Rgba a, Rgba b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Rgba AtLuminance(Rgba hue, float target) {
    // Scale the channels (toward white above 1) until the luminance meets the target.
    float lo = 0.0f, hi = 2.0f;
    Rgba best = hue;
    // Bisects the factor between 0 and 2. Forty halvings are far finer than 8-bit channels can
    // show, so the rounding of the channels limits the match. A target brighter than every try
    // drives the factor to 2.
    for (int i = 0; i < 40; ++i) {
        const float mid = (lo + hi) / 2;
        best = Shade(hue, mid);
        if (Luminance(best) < target) lo = mid;
        else hi = mid;
    }
    return best;
}

}  // namespace artgen
