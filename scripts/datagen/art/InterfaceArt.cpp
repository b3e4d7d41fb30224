/*
 * Walks the image table and writes one picture for each interface file in it, then the extra named
 * pictures that have no table row. The grid of frames comes from the table row, while the pixel
 * size of one frame, the painter and its variant number come from the census row. PaintRow makes a
 * canvas for the whole sheet, lets a whole-picture painter fill it or has PaintFrame fill it cell
 * by cell, and then encodes the file. The small shape functions only draw into the canvas they are
 * given, from the cell's position and size, so a sheet comes out the same on each run. Fonts must
 * be loaded before the first picture, since some painters write text. A failure on one picture is
 * remembered in the result but doesn't stop the rest.
 */
#include "InterfaceArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ArtCanvas.h"
#include "ArtStyle.h"
#include "ArtText.h"
#include "ImageOwnership.h"
#include "InterfaceCensus.h"
#include "InterfacePainters.h"
#include "services/theImageTable.h"

namespace artgen {

namespace {

// One frame of a picture: its cell in the canvas.
struct Cell {
    // In pixels of the whole sheet, not of the frame: the frame in column 2 of a sheet with cells
    // 40 wide has x = 80. Painters therefore add x and y to everything they draw.
    float x, y, w, h;
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
    // The shorter side. Shapes that must keep their proportions scale by it, so they fit a cell
    // that is not square.
    float m() const { return std::min(w, h); }
};

// Insect, Prop and Fish pick from this table with a literal remainder of 7, so a tone added or
// removed here has to be matched in each of them.
constexpr Rgba kInsectTones[] = {{245, 150, 40}, {60, 130, 220}, {80, 180, 70}, {220, 70, 60}, {150, 90, 200}, {40, 170, 170}, {230, 110, 160}};
constexpr Rgba kBlue{60, 130, 220}, kGreen{80, 180, 70}, kRed{220, 70, 60};

// Button hues. Their faces carry white labels, and black ones in the code dialog: they
// are set to the luminance at which both read.
constexpr Rgba kHues[] = {{200, 90, 20}, {40, 150, 60}, {50, 110, 200}, {210, 60, 56}, {140, 80, 190}, {30, 140, 150}};

// The hue indexes kHues unchecked. Button rows pass their census number straight in, so it must
// lie between 0 and 5.
Rgba Face(int hue) { return AtLuminance(kHues[hue], kBothInks); }

// A flat face inside a dark rim one pixel wide and a lip two rows deep at its foot; the
// states change only the rim and lip (a warm glow under the pointer, a shade along the top
// while pressed), so a label reads the same in each. A 36B label's line fills a button 29 high:
// only the rim's two rows under it may differ from the face, and the lip is near its tone.
void Button(Canvas& c, const Cell& r, Rgba face, int state) {
    // Short buttons get nearly round ends and tall ones stop at 14: a height of 29 gives about
    // 13.2, a height of 40 gives 14.
    const float radius = std::min(r.h / 2.2f, 14.0f);
    const Rgba glow{255, 214, 110};
    // The layers go from the outside in, each covering all but the edge of the one before. At a
    // height of 29 the face takes rows 1 to 25, the lip rows 26 and 27, and the dark rim row 28.
    // The glow stops one row short of the foot, so row 28 stays dark in all three states.
    c.RoundRect(r.x, r.y, r.w, r.h, radius, Shade(face, 0.5f), 0, false);
    if (state == 1) c.RoundRect(r.x, r.y, r.w, r.h - 1, radius, glow, 0, false);
    c.RoundRect(r.x + 1, r.y + 1, r.w - 2, r.h - 2, radius - 1, state == 1 ? glow : Shade(face, 0.8f), 0, false);
    c.RoundRect(r.x + 1, r.y + 1, r.w - 2, r.h - 4, radius - 1, face, 0, false);
    // A pressed button gets a two-row shade just under its top edge; the other states get a
    // one-row highlight in the same place.
    if (state == 2) c.RoundRect(r.x + radius * 0.5f, r.y + 1.5f, r.w - radius, 2, 1, Shade(face, 0.7f), 0, false);
    else c.RoundRect(r.x + radius * 0.6f, r.y + 1.5f, r.w - radius * 1.2f, 1, 0.5f, Shade(face, 1.25f), 0, false);
}

// The tip lies s from the cell's centre and the base 0.7 s on the other side, so in a cell of 40
// the tip is 12 pixels out and the base 8.4 back. Any direction other than 0, 1 or 2 points down.
void Arrow(Canvas& c, const Cell& r, int dir, Rgba col) {  // 0 left, 1 right, 2 up, 3 down
    const float s = r.m() * 0.3f;
    Vec a{r.cx(), r.cy()};
    std::vector<Vec> p;
    switch (dir) {
        case 0: p = {a + Vec{-s, 0}, a + Vec{s * 0.7f, -s}, a + Vec{s * 0.7f, s}}; break;
        case 1: p = {a + Vec{s, 0}, a + Vec{-s * 0.7f, -s}, a + Vec{-s * 0.7f, s}}; break;
        case 2: p = {a + Vec{0, -s}, a + Vec{-s, s * 0.7f}, a + Vec{s, s * 0.7f}}; break;
        default: p = {a + Vec{0, s}, a + Vec{-s, -s * 0.7f}, a + Vec{s, -s * 0.7f}}; break;
    }
    c.Polygon(p, col, 1.5f);
}

// State 1 lightens the face and state 2 darkens it. The shadow goes first, one pixel right and two
// down, so that only its edge shows. In a cell 30 high it reaches 15 + 2 + 13.5 = 30.5, and the
// clip that PaintRow sets keeps the overhang out of the frame below.
void RoundButton(Canvas& c, const Cell& r, Rgba face, int state) {
    const Rgba body = state == 1 ? Shade(face, 1.12f) : (state == 2 ? Shade(face, 0.82f) : face);
    c.Ellipse({r.cx() + 1, r.cy() + 2}, r.w * 0.45f, r.h * 0.45f, Rgba{0, 0, 0, 70}, 0, false);
    c.Ellipse({r.cx(), r.cy()}, r.w * 0.45f, r.h * 0.45f, body, 1.5f, true);
}

// Only the palm's position follows the cell; fingers and palm have fixed pixel sizes, so a larger
// cell gives a hand of the same size with more room around it.
void Hand(Canvas& c, const Cell& r, bool open) {
    const Rgba skin{255, 225, 195};
    const Vec palm{r.x + r.w * 0.45f, r.y + r.h * 0.62f};
    for (int i = 0; i < 4; ++i) {
        const float fx = palm.x - 8 + i * 5.5f;
        // The open hand's fingers come out 11, 13, 13 and 11 long, the middle two longest, and
        // lean outwards by up to 2.25 pixels. The closed hand has four straight stubs of 6.
        const float len = open ? 14.0f - std::fabs(i - 1.5f) * 2 : 6.0f;
        c.Capsule({fx, palm.y - 4}, {fx + (open ? (i - 1.5f) * 1.5f : 0), palm.y - 4 - len}, 2.6f, skin);
    }
    c.Capsule({palm.x - 10, palm.y + 2}, {palm.x - 15, palm.y - 6}, 2.8f, skin);
    // The palm comes last to cover the roots of the fingers and thumb, which start inside it.
    c.RoundRect(palm.x - 11, palm.y - 7, 22, 17, 6, skin);
}

// Nine tiles in the frame painter's cell order: top-right, top, right, left, bottom,
// bottom-left, bottom-right, centre, top-left. A frame of c columns reports c tiles less
// 12 pixels of width and r rows less 18 of height (the engine's insets): the frame is drawn
// over just that, from its left and top edge, and the last 12 columns of the right tiles
// and 18 rows of the bottom tiles stay clear, so that a dialog's frame as drawn is its
// rectangle and what the dialog centres on its rectangle stands in the frame's middle.
// Tiles 33 wide: a dialog laid out 512 wide, as the community vote is, then takes 16
// columns and reports 516, within 2 of its middle.
void DialogTiles(Canvas& c, int tileW, int tileH, Rgba rim, Rgba trim, Rgba fill) {
    // The index is the tile's place in the sheet and the pair is its column and row in the
    // assembled frame: tile 0 is cut from column 2, row 0, the top-right corner. The order must
    // stay that of the frame painter.
    static constexpr int kAt[9][2] = {{2, 0}, {1, 0}, {2, 1}, {0, 1}, {1, 2}, {0, 2}, {2, 2}, {1, 1}, {0, 0}};
    constexpr int kInsetX = 12, kInsetY = 18;
    // The frame is drawn in one piece and then cut up, so borders and corner curves meet exactly
    // where tiles join.
    Canvas big(tileW * 3, tileH * 3);
    // With tiles 33 wide the three columns span 99 pixels and the drawing 87, which leaves the
    // right tile's last 12 columns untouched.
    const float w = static_cast<float>(tileW * 3 - kInsetX), h = static_cast<float>(tileH * 3 - kInsetY);
    // A slim border, so that the inside begins a few pixels in: a dialog's rows may start
    // 7 pixels from the frame's edge. The corners keep to the clear rows of the bottom tiles.
    big.RoundRect(0, 0, w, h, 12, rim, 1.5f, false);
    big.RoundRect(3.5f, 3.5f, w - 7, h - 7, 9, trim, 0, false);
    big.RoundRect(6, 6, w - 12, h - 12, 7, fill, 1.0f, false);
    // The tiles are laid side by side in a single row, so the target canvas has to be nine tiles
    // wide: the table row behind it needs nine columns.
    for (int i = 0; i < 9; ++i) {
        const int sx = kAt[i][0] * tileW, sy = kAt[i][1] * tileH;
        for (int y = 0; y < tileH; ++y)
            for (int x = 0; x < tileW; ++x) c.Set(i * tileW + x, y, big.Get(sx + x, sy + y));
    }
}

// The darker disc, 0.12 of the radius lower, shows as the coin's thickness. With it the coin
// reaches 1.12 radii below the centre, which callers must leave room for.
void Coin(Canvas& c, Vec o, float r) {
    c.Ellipse(o + Vec{0, r * 0.12f}, r, r, Shade(kGold, 0.7f), 1.0f, false);
    c.Ellipse(o, r, r, kGold, 1.0f, false);
    c.Ellipse(o, r * 0.68f, r * 0.68f, Shade(kGold, 1.18f), 0, false);
    c.Polygon({o + Vec{0, -r * 0.42f}, o + Vec{r * 0.1f, -r * 0.1f}, o + Vec{r * 0.42f, 0}, o + Vec{r * 0.1f, r * 0.1f},
               o + Vec{0, r * 0.42f}, o + Vec{-r * 0.1f, r * 0.1f}, o + Vec{-r * 0.42f, 0}, o + Vec{-r * 0.1f, -r * 0.1f}},
              Shade(kGold, 0.8f), 0, false);
}

void CoinPile(Canvas& c, const Cell& r, int level) {
    // More stacks and taller ones for the larger offers; a sack behind the biggest.
    if (level >= 6) {
        c.Ellipse({r.cx(), r.y + r.h * 0.5f}, r.w * 0.3f, r.h * 0.34f, Rgba{196, 150, 96}, 1.5f);
        c.Line({r.cx() - 10, r.y + r.h * 0.2f}, {r.cx() + 10, r.y + r.h * 0.2f}, 4, Rgba{150, 104, 66});
    }
    // One more stack for every second level, up to four: levels 0 and 1 give one, levels 2 and 3
    // two, and from level 6 on there are four. The halved term below centres them, so four stacks
    // stand at -1.5, -0.5, 0.5 and 1.5 steps.
    const int stacks = std::min(1 + level / 2, 4);
    for (int s = 0; s < stacks; ++s) {
        const float x = r.cx() + (s - (stacks - 1) / 2.0f) * r.w * 0.2f;
        // Odd stacks are one coin taller, so that the tops are uneven: level 3 gives stacks of 5
        // and 6 coins.
        const int height = 2 + level + (s % 2);
        // Coins are laid from the bottom up so that each covers the back of the one below. The
        // step is 5 pixels whatever the cell's size, so the pile's height depends on the level
        // alone.
        for (int i = 0; i < height; ++i) {
            const Vec o{x, r.y + r.h * 0.86f - i * 5.0f};
            c.Ellipse(o + Vec{0, 2}, r.w * 0.1f, 5, Shade(kGold, 0.7f), 1.0f, false);
            c.Ellipse(o, r.w * 0.1f, 5, kGold, 1.0f, false);
        }
    }
    Coin(c, {r.x + r.w * 0.2f, r.y + r.h * 0.78f}, r.m() * 0.12f);
}

// Frame 1 raises the letter two pixels and puts a glow behind it; other frames are plain. The mail
// badge in PaintFrame centres the letter by the proportions used here, so a change to them must be
// carried over there.
void Envelope(Canvas& c, const Cell& r, int frame) {
    const float lift = frame == 1 ? -2.0f : 0.0f;
    const float x = r.x + r.w * 0.1f, y = r.y + r.h * 0.2f + lift, w = r.w * 0.8f, h = r.h * 0.62f;
    if (frame == 1) c.Ellipse({r.cx(), r.cy()}, r.w * 0.5f, r.h * 0.5f, Rgba{255, 230, 140, 90}, 0, false);
    c.RoundRect(x, y, w, h, 3, Rgba{252, 248, 236}, 1.5f, false);
    c.Polygon({{x, y}, {x + w / 2, y + h * 0.55f}, {x + w, y}}, Rgba{232, 222, 200}, 1.2f, false);
    c.Ellipse({x + w / 2, y + h * 0.5f}, w * 0.08f, w * 0.08f, Rgba{200, 50, 50}, 0.8f);
}

void Lock(Canvas& c, const Cell& r, int frame) {
    const Rgba steel{176, 184, 196};
    c.Capsule({r.x + r.w * 0.32f, r.y + r.h * 0.42f}, {r.x + r.w * 0.32f, r.y + r.h * 0.2f}, 3, steel);
    c.Capsule({r.x + r.w * 0.68f, r.y + r.h * 0.42f}, {r.x + r.w * 0.68f, r.y + r.h * 0.2f}, 3, steel);
    c.Capsule({r.x + r.w * 0.32f, r.y + r.h * 0.16f}, {r.x + r.w * 0.68f, r.y + r.h * 0.16f}, 3, steel);
    // The body is drawn after the shackle's bars and hides their lower ends, which run down to
    // 0.42 of the height while the body starts at 0.38.
    c.RoundRect(r.x + r.w * 0.12f, r.y + r.h * 0.38f, r.w * 0.76f, r.h * 0.58f, 5, kGold, 1.5f, false);
    // The generation that unlocks the item: frames 0..7 stand for generations 2..9.
    DrawTextCentred(c, 1, std::to_string(frame + 2), r.cx(), r.y + r.h * 0.46f, Rgba{80, 50, 10});
}

void RedTick(Canvas& c, const Cell& r) {
    c.Ellipse({r.cx(), r.cy()}, r.w * 0.44f, r.h * 0.44f, Rgba{255, 255, 255, 150}, 0, false);
    c.Polygon({{r.x + r.w * 0.16f, r.cy()}, {r.x + r.w * 0.3f, r.cy() - r.h * 0.12f}, {r.x + r.w * 0.44f, r.cy() + r.h * 0.06f},
               {r.x + r.w * 0.8f, r.y + r.h * 0.16f}, {r.x + r.w * 0.88f, r.y + r.h * 0.3f}, {r.x + r.w * 0.44f, r.y + r.h * 0.82f}},
              Rgba{210, 30, 30}, 1.5f);
}

// The margins are uneven, 2 pixels at the left and top and 4 at the right and foot.
void MenuTile(Canvas& c, const Cell& r) {
    Plate(c, r.x + 2, r.y + 2, r.w - 6, r.h - 6, 18, Rgba{236, 226, 204}, Rgba{150, 104, 66}, 3);
    c.Ellipse({r.cx(), r.cy() + 10}, r.w * 0.36f, r.h * 0.34f, Rgba{246, 238, 220}, 0, false);
}

void MenuGlow(Canvas& c, const Cell& r, int state) {
    // Clear at rest; a warm rim under the pointer and a shade while pressed.
    if (state == 0) {
        // Alpha 1 can't be seen but still counts as opaque for a press, so the resting tile can be
        // clicked across its whole cell.
        c.Rect(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h), Rgba{255, 255, 255, 1});
        return;
    }
    const Rgba rim = state == 1 ? Rgba{255, 210, 90, 200} : Rgba{0, 0, 0, 70};
    c.RoundRect(r.x + 1, r.y, r.w - 2, r.h - 10, 20, rim, 0, false);
    c.RoundRect(r.x + 6, r.y + 5, r.w - 12, r.h - 20, 16, state == 1 ? Rgba{255, 255, 255, 1} : Rgba{0, 0, 0, 40}, 0, false);
    if (state == 1)
        for (int y = static_cast<int>(r.y) + 5; y < static_cast<int>(r.y + r.h - 15); ++y)
            for (int x = static_cast<int>(r.x) + 6; x < static_cast<int>(r.x + r.w - 6); ++x) {
                // Under the pointer the tile beneath has to show through, so pixels in the inner
                // rectangle that still carry the rim's alpha are rewritten as nearly clear. They
                // keep alpha 1 rather than 0 to stay pressable. The 200 tested here must equal the
                // alpha of the warm rim above.
                const Rgba p = c.Get(x, y);
                if (p.a == 200) c.Set(x, y, Rgba{255, 255, 255, 1});
            }
}

// The colours run the full width with no drawn ends, so pieces can stand side by side without a
// seam. The gradient keeps 3 rows off the top and foot, and BarEnd and BarCap in PaintFrame leave
// the same rows alone.
void BarBody(Canvas& c, const Cell& r, bool red) {
    const Rgba base = red ? Rgba{214, 66, 56} : Rgba{60, 140, 230};
    c.Rect(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h), Shade(base, 0.5f));
    c.VerticalGradient(static_cast<int>(r.x), static_cast<int>(r.y) + 3, static_cast<int>(r.w), static_cast<int>(r.h) - 6,
                       Shade(base, 1.25f), Shade(base, 0.75f));
    c.Rect(static_cast<int>(r.x), static_cast<int>(r.y) + 6, static_cast<int>(r.w), 3, WithAlpha(kWhite, 110));
}

void Sparkle(Canvas& c, const Cell& r, int frame, int frames, Rgba col) {
    // The star grows and shrinks once over the sheet: with 5 frames in a cell of 40 its size runs
    // 1, 13.7, 19, 13.7, 1. The added pixel keeps the first and last frames from being empty, and
    // a single frame takes the full size instead of dividing by zero.
    const float t = frames > 1 ? static_cast<float>(frame) / (frames - 1) : 0.5f;
    const float size = r.m() * 0.45f * std::sin(t * kPi) + 1.0f;
    const Vec o{r.cx(), r.cy()};
    c.Polygon({o + Vec{0, -size}, o + Vec{size * 0.25f, -size * 0.25f}, o + Vec{size, 0}, o + Vec{size * 0.25f, size * 0.25f},
               o + Vec{0, size}, o + Vec{-size * 0.25f, size * 0.25f}, o + Vec{-size, 0}, o + Vec{-size * 0.25f, -size * 0.25f}},
              WithAlpha(col, 230), 0, false);
    c.Ellipse(o, size * 0.3f, size * 0.3f, WithAlpha(kWhite, 220), 0, false);
}

void Droplets(Canvas& c, const Cell& r, int frame, int frames, Rgba col, bool rising) {
    for (int i = 0; i < 7; ++i) {
        // Each drop starts at its own hashed phase and wraps round, so the frames loop without a
        // jump in the whole shower. With 8 frames a drop starting at 0.75 is back at 0 on frame 2.
        // Dividing by the frame count, not one less, keeps the last frame from repeating the
        // first.
        const float ph = std::fmod(Hash01(i, 7) + static_cast<float>(frame) / std::max(frames, 1), 1.0f);
        const float x = r.x + r.w * (0.2f + 0.6f * Hash01(i, 3));
        const float y = rising ? r.y + r.h * (0.9f - ph * 0.8f) : r.y + r.h * (0.1f + ph * 0.8f);
        c.Ellipse({x, y}, 1.8f + r.m() * 0.03f, 2.4f + r.m() * 0.04f, WithAlpha(col, static_cast<uint8_t>(220 - ph * 120)), 0.6f);
    }
}

void Puff(Canvas& c, const Cell& r, int frame, int frames, Rgba col) {
    // The time never reaches 1, so the last puff is still visible. With 4 frames it ends at 0.75,
    // where the alpha has gone from 180 to 72 and the largest radius from 0.12 to 0.21 of the
    // shorter side.
    const float t = static_cast<float>(frame) / std::max(frames, 1);
    for (int i = 0; i < 4; ++i) {
        const float rad = r.m() * (0.12f + 0.12f * t) * (1.0f - i * 0.15f);
        c.Ellipse({r.cx() + (i - 1.5f) * rad * 0.6f, r.y + r.h * (0.75f - 0.5f * t) - i * rad * 0.3f}, rad, rad,
                  WithAlpha(col, static_cast<uint8_t>(180 * (1.0f - t * 0.8f))), 0, false);
    }
}

// The kind sets the tone by its remainder of 7, the wings by that of 3 and the spots by that of 2,
// so a look comes back only after 42 kinds. Legs and wings go before the body, which covers their
// roots.
void Insect(Canvas& c, const Cell& r, uint32_t kind) {
    const Rgba col = kInsectTones[kind % 7];
    const Vec o{r.cx(), r.cy()};
    // The numbers below are pixels in a cell of 40, and this factor scales them to the real one.
    const float s = r.m() / 40.0f;
    for (int i = -1; i <= 1; ++i)
        for (int e = -1; e <= 1; e += 2) c.Line(o + Vec{0, i * 4 * s}, o + Vec{e * 11 * s, i * 6 * s + 3 * s}, 1.2f * s, kOutline);
    if (kind % 3 == 0)
        for (int e = -1; e <= 1; e += 2) c.Ellipse(o + Vec{e * 8 * s, -3 * s}, 8 * s, 6 * s, WithAlpha(Shade(col, 1.3f), 200), 1.0f);
    c.Ellipse(o + Vec{0, 3 * s}, 6 * s, 9 * s, col, 1.2f * s);
    c.Ellipse(o + Vec{0, -7 * s}, 4 * s, 3.5f * s, Shade(col, 0.6f), 1.0f * s);
    if (kind % 2) for (int d = 0; d < 3; ++d) c.Ellipse(o + Vec{(d - 1) * 3 * s, 3 * s + (d % 2) * 3 * s}, 1.3f * s, 1.3f * s, kOutline, 0, false);
}

void Leaf(Canvas& c, const Cell& r, uint32_t kind) {
    static constexpr Rgba kLeaf[] = {{90, 170, 60}, {200, 150, 40}, {200, 80, 40}, {120, 150, 50}, {170, 60, 50}};
    const Rgba col = kLeaf[kind % 5];
    const Vec o{r.cx(), r.cy()};
    const float s = r.m() * 0.4f;
    const float wide = 0.35f + 0.25f * Hash01(kind, 5);
    std::vector<Vec> p;
    // The outline goes down the right side from tip to foot, then back up the left in reverse,
    // which gives one closed shape. Both loops must use the same lobe formula or the halves won't
    // match.
    for (int i = 0; i <= 16; ++i) {
        const float a = kPi * i / 16;
        // One kind in three gets a wavy edge, its width swinging by up to 15 percent either way;
        // the others have a factor of 1 and stay smooth.
        const float lobes = 1.0f + (kind % 3 == 1 ? 0.15f * std::sin(a * 10) : 0.0f);
        p.push_back(o + Vec{std::sin(a) * s * wide * lobes, -std::cos(a) * s});
    }
    for (int i = 16; i >= 0; --i) {
        const float a = kPi * i / 16;
        const float lobes = 1.0f + (kind % 3 == 1 ? 0.15f * std::sin(a * 10) : 0.0f);
        p.push_back(o + Vec{-std::sin(a) * s * wide * lobes, -std::cos(a) * s});
    }
    c.Polygon(p, col, 1.2f);
    // The stalk ends 1.2 s below the centre, 0.48 of the shorter side, which keeps it just inside
    // the cell.
    c.Line(o + Vec{0, -s * 0.9f}, o + Vec{0, s * 1.2f}, 1.2f, Shade(col, 0.6f));
}

void Fossil(Canvas& c, const Cell& r, uint32_t kind) {
    const Vec o{r.cx(), r.cy()};
    const float s = r.m() * 0.38f;
    c.Ellipse(o, s, s * 0.85f, Rgba{200, 185, 160}, 1.5f);
    if (kind % 2) {
        // Odd kinds get a spiral. Each piece ends at the angle and radius where the next begins,
        // so the 14 pieces join into one line of about one and a half turns.
        for (int i = 0; i < 14; ++i) {
            const float a = i * 0.7f, rad = s * (0.15f + i * 0.05f);
            c.Line(o + Vec{std::cos(a) * rad, std::sin(a) * rad}, o + Vec{std::cos(a + 0.7f) * (rad + s * 0.05f), std::sin(a + 0.7f) * (rad + s * 0.05f)},
                   1.5f, Rgba{120, 100, 80});
        }
    } else {
        c.Line(o + Vec{-s * 0.6f, 0}, o + Vec{s * 0.6f, 0}, 2.0f, Rgba{120, 100, 80});
        for (int i = -2; i <= 2; ++i) c.Line(o + Vec{i * s * 0.2f, 0}, o + Vec{i * s * 0.25f, -s * 0.35f}, 1.5f, Rgba{120, 100, 80});
    }
}

void Prop(Canvas& c, const Cell& r, uint32_t kind) {
    // Carried things and small props: a cup, a book, a plate, a ball, a box, a bottle...
    const Vec o{r.cx(), r.cy()};
    const float s = r.m() * 0.3f;
    // Tone and shape come from different remainders of the same kind, so their pairing repeats
    // only after 56 kinds in a row.
    const Rgba col = kInsectTones[(kind * 3 + 1) % 7];
    switch (kind % 8) {
        case 6: {  // a star
            std::vector<Vec> p;
            for (int i = 0; i < 10; ++i) {
                // Ten points, 36 degrees apart and starting at the top, alternate between the full
                // radius and 0.45 of it, which makes five spikes.
                const float a = -kPi / 2 + i * kPi / 5, rad = i % 2 ? s * 0.45f : s;
                p.push_back(o + Vec{std::cos(a) * rad, std::sin(a) * rad});
            }
            c.Polygon(p, col, 1.0f);
            break;
        }
        case 7:  // a heart
            c.Ellipse(o + Vec{-s * 0.4f, -s * 0.2f}, s * 0.5f, s * 0.45f, col, 1.0f);
            c.Ellipse(o + Vec{s * 0.4f, -s * 0.2f}, s * 0.5f, s * 0.45f, col, 1.0f);
            // The triangle comes last so that it covers the seam where the two round lobes meet.
            c.Polygon({o + Vec{-s * 0.88f, -s * 0.05f}, o + Vec{s * 0.88f, -s * 0.05f}, o + Vec{0, s * 0.9f}}, col, 0.0f);
            break;
        case 0: c.RoundRect(o.x - s * 0.6f, o.y - s * 0.7f, s * 1.2f, s * 1.4f, 2, col); c.Ellipse(o + Vec{s * 0.75f, 0}, s * 0.3f, s * 0.35f, col); break;
        case 1: c.RoundRect(o.x - s, o.y - s * 0.7f, s * 2, s * 1.4f, 2, col); c.Line(o + Vec{0, -s * 0.7f}, o + Vec{0, s * 0.7f}, 1.2f, kOutline); break;
        case 2: c.Ellipse(o, s, s * 0.45f, kWhite); c.Ellipse(o + Vec{0, -s * 0.15f}, s * 0.55f, s * 0.22f, col, 0.6f); break;
        case 3: c.Ellipse(o, s * 0.8f, s * 0.8f, col); c.Line(o + Vec{-s * 0.8f, 0}, o + Vec{s * 0.8f, 0}, 1.0f, kWhite); break;
        case 4: c.RoundRect(o.x - s * 0.9f, o.y - s * 0.8f, s * 1.8f, s * 1.6f, 3, Rgba{200, 160, 110}); c.Line(o + Vec{-s * 0.9f, -s * 0.2f}, o + Vec{s * 0.9f, -s * 0.2f}, 1.2f, kOutline); break;
        // Reached only by a remainder of 5, as the other seven have their own cases.
        default: c.RoundRect(o.x - s * 0.35f, o.y - s * 0.4f, s * 0.7f, s * 1.3f, 3, col); c.RoundRect(o.x - s * 0.15f, o.y - s, s * 0.3f, s * 0.6f, 1, Shade(col, 0.7f)); break;
    }
}


// Draws one frame; the frame number counts along the rows of the sheet from 0. Where a painter has
// button states, the remainder of 3 picks rest, pointer or pressed, so a single-frame picture
// shows the resting look. The meaning of the census number depends on the painter: a direction, a
// hue, a variant or a level.
void PaintFrame(Canvas& c, const CensusRow& row, const Cell& cell, int frame, int frames) {
    const std::string file = row.file;
    switch (row.painter) {
        case Painter::Hand: Hand(c, cell, row.arg == 1); break;
        case Painter::Button: Button(c, cell, Face(row.arg), frame % 3); break;
        case Painter::CloseButton:
            RoundButton(c, cell, Face(3), frame % 3);
            c.Line({cell.x + cell.w * 0.33f, cell.y + cell.h * 0.33f}, {cell.x + cell.w * 0.67f, cell.y + cell.h * 0.67f}, 3, kWhite);
            c.Line({cell.x + cell.w * 0.67f, cell.y + cell.h * 0.33f}, {cell.x + cell.w * 0.33f, cell.y + cell.h * 0.67f}, 3, kWhite);
            break;
        case Painter::PageArrow:
            if (row.arg >= 2) {  // the collection's tall side tabs
                c.RoundRect(cell.x + 2, cell.y + 2, cell.w - 4, cell.h - 4, 12,
                            frame == 1 ? Shade(Face(5), 1.12f) : (frame == 2 ? Shade(Face(5), 0.8f) : Face(5)), 1.5f, false);
                // The side tabs use 2 for left and 3 for right, brought back to Arrow's 0 and 1.
                Arrow(c, cell, row.arg - 2, kWhite);
            } else {
                RoundButton(c, cell, Face(0), frame % 3);
                Arrow(c, cell, row.arg, kWhite);
            }
            break;
        case Painter::Arrow:
            RoundButton(c, cell, Face(0), frame % 3);
            Arrow(c, cell, row.arg, kWhite);
            break;
        case Painter::ArrowGlow:
            if (row.arg == 3) {
                // The downward arrow lies in the lower half of its picture, its point at the
                // foot, where the tip's target is: a label just above the target (the
                // certificate's Dislikes over Adopt) stays clear of it as it bobs.
                const Cell low{cell.x, cell.y + cell.h * 0.5f, cell.w, cell.h * 0.5f};
                c.Ellipse({low.cx(), low.cy()}, low.w * 0.46f, low.h * 0.46f, WithAlpha(kGold, 110), 0, false);
                c.Polygon({{low.cx(), low.y + low.h - 1}, {low.cx() - low.w * 0.27f, low.y + 2}, {low.cx() + low.w * 0.27f, low.y + 2}},
                          kWhite, 1.5f);
                break;
            }
            c.Ellipse({cell.cx(), cell.cy()}, cell.w * 0.46f, cell.h * 0.46f, WithAlpha(kGold, 110), 0, false);
            Arrow(c, cell, row.arg, kWhite);
            break;
        case Painter::Invisible:
            // Presses land only on opaque pixels: the faintest alpha keeps it pressable.
            if (row.arg) c.Rect(static_cast<int>(cell.x), static_cast<int>(cell.y), static_cast<int>(cell.w), static_cast<int>(cell.h), Rgba{255, 255, 255, 1});
            break;
        // 0 is an empty radio circle, 1 the same with its dot, 2 a green lamp and anything higher
        // a red one.
        case Painter::Radio:
            if (row.arg >= 2) {  // the house's little lamps
                c.Ellipse({cell.cx(), cell.cy()}, cell.w * 0.4f, cell.h * 0.4f, row.arg == 2 ? kGreen : kRed, 1.0f);
                break;
            }
            c.Ellipse({cell.cx(), cell.cy()}, cell.w * 0.38f, cell.h * 0.38f, kWhite, 1.5f, false);
            if (row.arg == 1) c.Ellipse({cell.cx(), cell.cy()}, cell.w * 0.2f, cell.h * 0.2f, kBlue, 0.5f);
            break;
        // With 0 the box is drawn on each frame and ticked on frame 1 only; with 1 there is a tick
        // and no box, on each frame.
        case Painter::CheckBox:
            if (row.arg == 0) c.RoundRect(cell.x + 2, cell.y + 2, cell.w - 4, cell.h - 4, 4, kWhite, 1.5f, false);
            if (row.arg == 1 || frame == 1)
                c.Polygon({{cell.x + 5, cell.cy()}, {cell.cx() - 1, cell.y + cell.h - 5}, {cell.x + cell.w - 4, cell.y + 4},
                           {cell.cx() - 1, cell.y + cell.h - 9}},
                          kGreen, 1.0f);
            break;
        case Painter::Slider: c.RoundRect(cell.x + 2, cell.cy() - 5, cell.w - 4, 10, 5, Rgba{200, 190, 170}, 1.0f); break;
        case Painter::Knob: c.RoundRect(cell.x + 1, cell.y + 1, cell.w - 2, cell.h - 2, 5, Rgba{236, 140, 40}, 1.0f); break;
        case Painter::Ring:
            c.Ellipse({cell.cx(), cell.cy()}, cell.w * 0.45f, cell.h * 0.42f, WithAlpha(kGold, 220), 0, false);
            c.Ellipse({cell.cx(), cell.cy()}, cell.w * 0.36f, cell.h * 0.30f, Rgba{0, 0, 0, 0}, 0, false);
            for (int y = 0; y < static_cast<int>(cell.h); ++y)  // hollow: the inside stays clear
                for (int x = 0; x < static_cast<int>(cell.w); ++x) {
                    // Offsets are measured in units of the hole's half width and half height, so a
                    // squared sum under 1 means inside. What remains is a band 0.09 of the width
                    // thick at the sides and 0.12 of the height at top and foot.
                    const float dx = (x - cell.w / 2) / (cell.w * 0.36f), dy = (y - cell.h / 2) / (cell.h * 0.30f);
                    if (dx * dx + dy * dy < 1.0f) c.Set(static_cast<int>(cell.x) + x, static_cast<int>(cell.y) + y, Rgba{0, 0, 0, 0});
                }
            break;
        case Painter::MenuTile: MenuTile(c, cell); break;
        case Painter::MenuGlow: MenuGlow(c, cell, frame % 3); break;
        case Painter::Icon: {
            // Frame 1 has a thinner margin, so the icon grows in place: in a cell of 50 it goes
            // from 44 to 48 pixels.
            const float pad = cell.m() * (frame == 1 ? 0.02f : 0.06f);
            PaintIcon(c, cell.x + pad, cell.y + pad, cell.w - 2 * pad, cell.h - 2 * pad, row.arg);
            break;
        }
        case Painter::CoinPile: CoinPile(c, cell, row.arg); break;
        case Painter::Coin:
            Coin(c, {cell.cx(), cell.cy()}, cell.m() * 0.42f);
            break;
        case Painter::MailIcon:
            if (row.arg == 1) {
                // The notice at the screen's corner lies over the storage strip's tiles while
                // decorating: on a red badge it reads as news, not as one more stored thing.
                c.Ellipse({cell.cx(), cell.cy() + 1}, cell.h * 0.47f, cell.h * 0.47f, Rgba{0, 0, 0, 70}, 0, false);
                c.Ellipse({cell.cx(), cell.cy()}, cell.h * 0.46f, cell.h * 0.46f, kWhite, 0, false);
                c.Ellipse({cell.cx(), cell.cy()}, cell.h * 0.41f, cell.h * 0.41f, kRed, 1.0f, false);
                // The envelope's cell, such that its letter (0.8 by 0.62 of the cell, 0.1 and
                // 0.2 in) stands centred on the badge; the second frame lifts it a little.
                const Cell letter{0, 0, cell.h * 0.7f, cell.h * 0.68f};
                const float lift = frame == 1 ? 2.0f : 0.0f;
                // The letter's middle lies at 0.2 + 0.31 = 0.51 of its cell's height, hence the
                // 0.51. With a cell 50 high the letter is about 21 high and starts 10.5 above the
                // badge's centre. Frame 0 is passed on purpose: the lift is already applied here,
                // and Envelope's own frame 1 would lift it again and add its glow.
                Envelope(c, Cell{cell.cx() - letter.w * 0.5f, cell.cy() - letter.h * 0.51f - lift, letter.w, letter.h}, 0);
                break;
            }
            Envelope(c, cell, frame);
            break;
        case Painter::Lock: Lock(c, cell, frame); break;
        case Painter::RedTick: RedTick(c, cell); break;
        case Painter::BarTrack:
            c.RoundRect(cell.x, cell.y, cell.w, cell.h, 8, Rgba{40, 52, 70}, 0, false);
            c.RoundRect(cell.x + 2, cell.y + 2, cell.w - 4, cell.h - 4, 7, Rgba{22, 30, 42}, 0, false);
            break;
        case Painter::BarBody: BarBody(c, cell, row.arg == 1); break;
        case Painter::BarEnd:
            // A white sheen that fades from alpha 60 at the left to almost nothing at the right.
            for (int x = 0; x < static_cast<int>(cell.w); ++x)
                for (int y = 3; y < static_cast<int>(cell.h) - 3; ++y)
                    c.Set(static_cast<int>(cell.x) + x, static_cast<int>(cell.y) + y,
                          Rgba{255, 255, 255, static_cast<uint8_t>(60 * (1.0f - x / cell.w))});
            break;
        case Painter::BarCap:
            c.Rect(static_cast<int>(cell.x), static_cast<int>(cell.y) + 3, static_cast<int>(cell.w), static_cast<int>(cell.h) - 6,
                   row.arg == 1 ? Rgba{255, 170, 150} : Rgba{190, 230, 255});
            break;
        case Painter::Sparkle: Sparkle(c, cell, frame, frames, row.arg == 1 ? kGold : kWhite); break;
        case Painter::Drops: Droplets(c, cell, frame, frames, row.arg == 1 ? kRed : Rgba{140, 200, 255}, false); break;
        case Painter::Rising: Droplets(c, cell, frame, frames, Rgba{220, 240, 255}, true); break;
        case Painter::Puff: Puff(c, cell, frame, frames, row.arg == 1 ? Rgba{200, 180, 140} : Rgba{235, 235, 240}); break;
        case Painter::Insect: Insect(c, cell, static_cast<uint32_t>(row.arg * 13 + frame)); break;
        case Painter::Leaf: Leaf(c, cell, static_cast<uint32_t>(row.arg * 7 + frame)); break;
        case Painter::LightMask:  // a sunbeam: a soft slanted band (the lamps' masks are the house's)
            for (int y = 0; y < static_cast<int>(cell.h); ++y)
                for (int x = 0; x < static_cast<int>(cell.w); ++x) {
                    // The distance from a centre line that moves 0.3 pixels right for each row
                    // down, with 1 at the edge of the band.
                    const float d = std::fabs((x - cell.w * 0.5f) - (y - cell.h * 0.5f) * 0.3f) / (cell.w * 0.35f);
                    // The beam also weakens to 0.4 at the foot. As the value is squared for the
                    // alpha, the centre line goes from 120 at the top to about 19 at the foot, and
                    // the sides fade softly.
                    const float a = std::clamp(1.0f - d, 0.0f, 1.0f) * (1.0f - y / cell.h * 0.6f);
                    c.Set(static_cast<int>(cell.x) + x, static_cast<int>(cell.y) + y, Rgba{255, 246, 210, static_cast<uint8_t>(120 * a * a)});
                }
            break;
        case Painter::Prop:
            if (row.arg == 0 && frame == 3) {  // a pregnant belly, drawn over the body
                c.Ellipse({cell.cx(), cell.cy()}, cell.w * 0.3f, cell.h * 0.34f, Rgba{240, 200, 170}, 1.0f);
                break;
            }
            if (row.arg == 1) {  // the collection's insects, leaves and fossils, a third each
                // The kind restarts at 0 in each third: frame 20 is leaf 2 and frame 38 is fossil
                // 2. The split assumes 18 frames to a group, so the sheet's layout and these
                // limits have to change together.
                const uint32_t k = static_cast<uint32_t>(frame % 18);
                if (frame < 18) Insect(c, cell, k);
                else if (frame < 36) Leaf(c, cell, k);
                else Fossil(c, cell, k);
                break;
            }
            // A step of 7 leaves the tone's remainder unchanged, so a sheet keeps one colour while
            // its shape moves back by one each frame. With a census number of 2, frame 0 is kind
            // 2, a plate, and frame 1 is kind 9, a book, both in the first tone.
            Prop(c, cell, static_cast<uint32_t>(frame * 7 + row.arg));
            break;
        case Painter::Shadow:
            if (row.arg == 3) {  // a bank of fog: soft and wide
                for (int y = 0; y < static_cast<int>(cell.h); ++y)
                    for (int x = 0; x < static_cast<int>(cell.w); ++x) {
                        const float dx = (x - cell.w / 2) / (cell.w / 2), dy = (y - cell.h / 2) / (cell.h / 2);
                        // The fog falls to 0 at the middle of each side and is clear in the
                        // corners, so the picture has no visible border. Halfway out the alpha is
                        // 37, against 150 in the middle.
                        const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                        c.Set(static_cast<int>(cell.x) + x, static_cast<int>(cell.y) + y, Rgba{230, 234, 240, static_cast<uint8_t>(150 * a * a)});
                    }
                break;
            }
            c.Ellipse({cell.cx(), cell.cy()}, cell.w * 0.45f, cell.h * 0.4f, row.arg ? Rgba{40, 28, 20, 220} : Rgba{0, 0, 0, 90}, 0, false);
            break;
        case Painter::Bird: case Painter::Flutter: {
            // One full wing beat over the sheet: with 4 frames the wing tips are level, up, level
            // and down, and frame 0 follows on from the last.
            const float flap = std::sin(2 * kPi * frame / std::max(frames, 1)) * cell.h * 0.3f;
            const Vec o{cell.cx(), cell.cy()};
            const Rgba body = row.painter == Painter::Bird ? (row.arg ? Rgba{60, 160, 120} : Rgba{90, 80, 70}) : (row.arg ? kGreen : kBlue);
            for (int e = -1; e <= 1; e += 2)
                c.Polygon({o, o + Vec{e * cell.w * 0.42f, -flap}, o + Vec{e * cell.w * 0.2f, cell.h * 0.1f}}, WithAlpha(body, 230), 1.0f);
            c.Ellipse(o, cell.w * 0.1f, cell.h * 0.18f, Shade(body, 0.8f), 1.0f);
            break;
        }
        case Painter::Snow: c.Ellipse({cell.cx(), cell.cy()}, cell.w * 0.4f, cell.h * 0.4f, row.arg ? Rgba{230, 240, 250} : kWhite, 0.6f); break;
        case Painter::Foot:
            // Each frame is fainter by 10, reaching 0 at frame 20; the alpha only fits its byte up
            // to there.
            c.Ellipse({cell.cx() - 3, cell.cy()}, 2.5f, 4.0f, Rgba{90, 70, 50, static_cast<uint8_t>(200 - frame * 10)}, 0, false);
            c.Ellipse({cell.cx() + 3, cell.cy() + 2}, 2.5f, 4.0f, Rgba{90, 70, 50, static_cast<uint8_t>(200 - frame * 10)}, 0, false);
            break;
        case Painter::Rain: c.Line({cell.cx(), cell.y + 2}, {cell.cx() - 1, cell.y + cell.h - 2}, 1.5f, Rgba{180, 210, 255, 200}); break;
        case Painter::Fish: {
            const Rgba col = kInsectTones[(row.arg * 2 + 1) % 7];
            const Vec o{cell.cx() + std::sin(frame * 0.4f) * 4, cell.cy()};
            c.Polygon({o + Vec{-cell.w * 0.2f, 0}, o + Vec{-cell.w * 0.42f, -cell.h * 0.25f}, o + Vec{-cell.w * 0.42f, cell.h * 0.25f}}, col, 1.0f);
            c.Ellipse(o, cell.w * 0.25f, cell.h * 0.25f, col, 1.0f);
            break;
        }
        case Painter::Waves:
            if (row.arg == 1) {
                c.Ellipse({cell.cx(), cell.cy()}, cell.w * 0.42f, cell.h * 0.36f, Rgba{150, 190, 230, 170}, 0, false);
                break;
            }
            // The ripple widens from 0.2 of the cell towards 0.45 while it fades from 160 towards
            // 60. With 8 frames, frame 3 has a factor of about 0.29 and an alpha of 123.
            c.Ellipse({cell.cx(), cell.cy()}, cell.w * (0.2f + 0.25f * frame / std::max(frames, 1)), cell.h * (0.2f + 0.25f * frame / std::max(frames, 1)),
                      Rgba{200, 230, 255, static_cast<uint8_t>(160 - 100 * frame / std::max(frames, 1))}, 0, false);
            break;
        default: break;  // whole-picture painters draw elsewhere
    }
}

// Returns whether the file was written. The directory is used as given and not created here.
bool PaintRow(const theImageTableRow& tableRow, const CensusRow& row, const std::string& dir) {
    const std::string file = row.file;
    // A table row with no grid, or a count below 1, is one single frame.
    const int cols = tableRow.columns >= 1 ? tableRow.columns : 1;
    const int rows = tableRow.rows >= 1 ? tableRow.rows : 1;
    Canvas c(row.w * cols, row.h * rows);
    if (row.painter == Painter::DialogTiles) {
        // Letters are written in blue on paper; every other dialog writes white, so its
        // inside is a deep slate.
        if (row.arg == 1) DialogTiles(c, row.w, row.h, Rgba{80, 130, 190}, Rgba{200, 220, 240}, Rgba{248, 250, 255});
        else DialogTiles(c, row.w, row.h, Rgba{245, 150, 40}, Rgba{252, 196, 100}, kSlate);
    } else if (row.painter == Painter::ItemIcons) {
        PaintItemIcons(c, row.w, row.h, cols, rows);
    } else if (row.painter == Painter::HomeIcons) {
        // The two whole-picture painters are asked in turn, and each answers whether it drew the
        // picture. Only when both decline is the sheet painted frame by frame.
        PaintHomeIcons(c, row.w, row.h, cols, rows);
    } else if (!PaintPagePicture(c, row, cols * rows) && !PaintCollectionPicture(c, row)) {
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < cols; ++k) {
                // With 4 columns the cell in row 1, column 2 is frame 6. The clip is set before
                // each frame so that shapes reaching past their cell don't leave marks in a
                // neighbour.
                const Cell cell{float(k * row.w), float(r * row.h), float(row.w), float(row.h)};
                c.Clip(k * row.w, r * row.h, row.w, row.h);
                PaintFrame(c, row, cell, r * cols + k, cols * rows);
            }
        c.ResetClip();
    }
    const std::string path = dir + "/" + file;
    // A .jpg ending in any mix of cases selects JPEG; any other name is written as PNG. The cast
    // to unsigned char is needed because tolower is undefined for negative values.
    std::string ext = file.size() > 4 ? file.substr(file.size() - 4) : "";
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const bool jpeg = ext == ".jpg";
    // The splash's dark glow keeps the grain that hides its few levels only at a high
    // quality; lower, the levels stand as rings again.
    const int quality = row.painter == Painter::Splash ? 97 : 88;
    return jpeg ? WriteJpeg(path, c, quality) : WritePng(path, c);
}

}  // namespace

// Returns true only if each picture was known to the census and written. Missing fonts give a
// warning but don't count as a failure.
bool WriteInterfaceArt(const std::string& imagesDir, const std::string& fontDir) {
    if (!LoadGameFonts(fontDir))
        std::fprintf(stderr, "kiv_artgen: no game fonts in %s; pictures go without their words\n", fontDir.c_str());
    bool ok = true;
    std::vector<std::string> done;
    for (int i = 0; i < theImageTable::kRowCount; ++i) {
        const theImageTableRow& row = theImageTable::GetRow(i);
        // The null test must come first, since a string_view can't be made from a null pointer.
        if (!row.file || !IsInterfaceRow(row.file)) continue;
        // Several rows may name the same file. The first one decides its grid and later ones are
        // skipped. The list holds strings, so names are compared by their text and not by pointer.
        if (std::find(done.begin(), done.end(), row.file) != done.end()) continue;
        done.push_back(row.file);
        const CensusRow* census = FindCensusRow(row.file);
        if (!census) {
            // Every picture is drawn for where the game uses it; a new row needs its census.
            std::fprintf(stderr, "kiv_artgen: %s has no census row\n", row.file);
            // The loop carries on after a missing census row, so one run reports all of them.
            ok = false;
            continue;
        }
        // PaintRow stands on the left so that it still runs after an earlier failure; the other
        // way round, the first failure would skip all later pictures.
        ok = PaintRow(row, *census, imagesDir) && ok;
    }
    // These have no row in the image table, so a stand-alone row with one column and one row is
    // made up for each, and the census entry supplies the rest.
    for (const CensusRow& named : kNamedPictures)
        ok = PaintRow(theImageTableRow{0, named.file, 1, 1, nullptr, 0, 0, 0}, named, imagesDir) && ok;
    return ok;
}

}  // namespace artgen
