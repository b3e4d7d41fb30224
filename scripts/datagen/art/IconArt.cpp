// Icons that show what they stand for: the game menu's, the store's choosers and
// services, the tool tray's items and the store's upgrades. Each is drawn in a box, in
// units of the box, so that one drawing serves every size the screens ask for.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "ArtStyle.h"
#include "InterfacePainters.h"

namespace artgen {

namespace {

// A box and its unit coordinates: P(u, v) is the point u across and v down; L(n) a length
// of n hundredths of the box's smaller side.
struct Box {
    // The box in the canvas's own coordinates: left edge, top edge, width and height. Nothing here
    // checks the size. With a width or height of zero the unit side is zero, and every point falls
    // on the box's centre.
    float x, y, w, h;
    Vec P(float u, float v) const {
        // The unit square is the largest square that fits, centred in the box, so a drawing keeps
        // its proportions in an oblong box and the longer side gets equal margins. In a box 100
        // wide and 60 high at (0, 0), s is 60, P(0, 0) is (20, 0) and P(1, 1) is (80, 60). Values
        // outside 0 to 1 are not clamped and land outside the square.
        const float s = std::min(w, h);
        return {x + w / 2 + (u - 0.5f) * s, y + h / 2 + (v - 0.5f) * s};
    }
    // Takes hundredths where P takes fractions, which is why the helpers below multiply their
    // fractions by 100 before calling it. In a box 100 by 60, L(50) is 30, the same length as a
    // step of 0.5 in P.
    float L(float n) const { return std::min(w, h) * n / 100.0f; }
};

// The palette the drawings share, so changing one colour here changes every icon that names it.
// kGlass carries a fourth value, its alpha, and lets what was painted before it show through.
// Contents of jars, pots and the hourglass are nevertheless painted after the glass, to keep their
// full colour.
constexpr Rgba kPaperBag{214, 170, 110}, kGlass{200, 230, 246, 200}, kSteel{176, 184, 196}, kRed{206, 60, 52},
    kBlue{60, 120, 200}, kGreen{70, 160, 80}, kBrown{140, 92, 54}, kPink{236, 120, 150}, kPurple{140, 90, 190},
    kYellow{244, 200, 60}, kOrange{236, 140, 40}, kTeal{40, 160, 160}, kCreamy{250, 240, 216};

// A rounded rectangle given by its top left corner and its size, in contrast to E below, which
// takes a centre and radii. Everything scales with the box except the outline, which is handed on
// as it is, so a line width of 1.2 stays 1.2 in a small box and in a large one. An outline of 0 is
// used for inner details that should have no edge.
void R(Canvas& c, const Box& b, float u, float v, float uw, float vh, float radius, Rgba col, float outline = 1.2f) {
    const Vec p = b.P(u, v);
    c.RoundRect(p.x, p.y, b.L(uw * 100), b.L(vh * 100), b.L(radius * 100), col, outline);
}
// Here (u, v) is the centre and ru and rv are half extents, so ru = 0.2 gives an ellipse 0.4 of
// the unit side across. To put an ellipse in the middle of an R, add half of the rectangle's width
// and height to its corner.
void E(Canvas& c, const Box& b, float u, float v, float ru, float rv, Rgba col, float outline = 1.2f) {
    c.Ellipse(b.P(u, v), b.L(ru * 100), b.L(rv * 100), col, outline);
}
// The corners are joined in the order given, so they must run round the edge of the shape in one
// direction. Listing them out of order makes the outline cross itself. Concave shapes such as the
// shirt, the arrow and the bolt are drawn this way too.
void Poly(Canvas& c, const Box& b, std::initializer_list<std::pair<float, float>> uv, Rgba col, float outline = 1.2f) {
    std::vector<Vec> p;
    for (auto [u, v] : uv) p.push_back(b.P(u, v));
    c.Polygon(p, col, outline);
}
// The width is a fraction of the unit side, so strokes grow with the box, unlike the outline
// values of the shapes above. A width of 0.05 in a box whose smaller side is 60 gives a stroke of
// 3.
void Ln(Canvas& c, const Box& b, float u0, float v0, float u1, float v1, float width, Rgba col) {
    c.Line(b.P(u0, v0), b.P(u1, v1), b.L(width * 100), col);
}
// An open ring (handles, loops), as a chain of short strokes.
void Ring(Canvas& c, const Box& b, float u, float v, float ru, float rv, float width, Rgba col) {
    // The last stroke ends at the angle 2 * kPi, where the first began, so the ring closes. The
    // radii run to the middle of the stroke, and the ring therefore reaches half of width further
    // out. Nothing is filled, so whatever was painted inside it earlier stays visible.
    for (int i = 0; i < 32; ++i) {
        const float a0 = 2 * kPi * i / 32, a1 = 2 * kPi * (i + 1) / 32;
        Ln(c, b, u + std::cos(a0) * ru, v + std::sin(a0) * rv, u + std::cos(a1) * ru, v + std::sin(a1) * rv, width, col);
    }
}

// --- small drawings the icons share ------------------------------------------------------------------------------

void Bottle(Canvas& c, const Box& b, Rgba glass, Rgba label, float wide = 0.0f) {
    // The neck goes first because the body covers its lower end: the neck runs from 0.1 to 0.26
    // and the body starts at 0.24, which hides the joint.
    R(c, b, 0.42f, 0.1f, 0.16f, 0.16f, 0.03f, Shade(glass, 0.7f));
    // The extra width is taken off the left edge and added twice to the breadth, which keeps the
    // bottle centred. With wide = 0.1 the body runs from 0.2 to 0.8 instead of 0.3 to 0.7. The
    // neck keeps its size.
    R(c, b, 0.3f - wide, 0.24f, 0.4f + 2 * wide, 0.64f, 0.1f, glass);
    // The label runs from 0.44 to 0.68 down, so its middle is (0.5, 0.56) whatever the value of
    // wide. The items that put a mark on their bottle use that point, and they must be moved along
    // if the label moves.
    R(c, b, 0.33f - wide, 0.44f, 0.34f + 2 * wide, 0.24f, 0.04f, label, 0.8f);
}

// Paint order matters: glass, then content, then the lid. The lid ends at 0.32 and the glass
// begins at 0.3, so the lid has to come last to sit over the rim.
void Jar(Canvas& c, const Box& b, Rgba lid, Rgba content) {
    R(c, b, 0.24f, 0.3f, 0.52f, 0.58f, 0.1f, kGlass);
    R(c, b, 0.28f, 0.46f, 0.44f, 0.38f, 0.08f, content, 0.8f);
    R(c, b, 0.2f, 0.18f, 0.6f, 0.14f, 0.04f, lid);
}

void Candy(Canvas& c, const Box& b, Rgba wrap, Rgba stripe) {
    // Both twisted ends are painted before the sweet itself. Its ellipse spans 0.26 to 0.74, so it
    // covers their inner edges at 0.3 and 0.7 and the three pieces read as one. The stripes follow
    // last, on top of the wrapping.
    Poly(c, b, {{0.08f, 0.34f}, {0.3f, 0.46f}, {0.3f, 0.54f}, {0.08f, 0.66f}}, Shade(wrap, 0.9f));
    Poly(c, b, {{0.92f, 0.34f}, {0.7f, 0.46f}, {0.7f, 0.54f}, {0.92f, 0.66f}}, Shade(wrap, 0.9f));
    E(c, b, 0.5f, 0.5f, 0.24f, 0.18f, wrap);
    Ln(c, b, 0.4f, 0.36f, 0.46f, 0.64f, 0.05f, stripe);
    Ln(c, b, 0.56f, 0.36f, 0.62f, 0.64f, 0.05f, stripe);
}

// A bag of groceries as wide as its box allows, so that it reads at the store's size too.
void Bag(Canvas& c, const Box& b, Rgba paper, std::initializer_list<int> contents) {
    // Counts the places taken across the bag, apart from the code of the thing put there, so the
    // same code may come twice in a list, as in {0, 0}.
    int i = 0;
    for (int what : contents) {
        // The first thing stands at 0.36, the second at 0.64 and the third at 0.92. Two sit evenly
        // about the middle, while a third already leans over the bag's right edge at 0.9. A fourth
        // would be centred at 1.2, outside the unit square.
        const float u = 0.36f + 0.28f * i++;
        switch (what) {
            case 0: E(c, b, u, 0.24f, 0.16f, 0.11f, Rgba{216, 170, 100}); break;               // bread
            case 1: R(c, b, u - 0.09f, 0.04f, 0.18f, 0.34f, 0.05f, Rgba{246, 246, 250}); break;  // milk
            case 2: E(c, b, u, 0.22f, 0.15f, 0.12f, Rgba{206, 90, 80}); break;                 // meat
            // The green stroke on the next line is the carrot's top, and the break after it ends
            // this case. Both belong together with the polygon.
            case 3: Poly(c, b, {{u - 0.08f, 0.1f}, {u + 0.08f, 0.1f}, {u, 0.4f}}, kOrange);  // a carrot
                    Ln(c, b, u, 0.1f, u - 0.04f, 0.02f, 0.05f, kGreen); break;
            default: E(c, b, u, 0.22f, 0.13f, 0.13f, Rgba{220, 60, 50}); break;                // an apple
        }
    }
    // The paper is painted after the contents, so it hides their lower parts and they seem to
    // stand in the bag. The milk carton, for example, runs from 0.04 to 0.38, and the paper covers
    // it from 0.3 down. Painting the bag first would leave the goods floating in front of it.
    Poly(c, b, {{0.1f, 0.3f}, {0.9f, 0.3f}, {0.85f, 0.97f}, {0.15f, 0.97f}}, paper, 1.4f);
    Poly(c, b, {{0.1f, 0.3f}, {0.9f, 0.3f}, {0.88f, 0.4f}, {0.12f, 0.4f}}, Shade(paper, 0.88f), 1.0f);
}

// The spine strip is set out in proportions of the book, so the same routine serves an upright
// book and the flat ones of the stack. For a book 0.68 wide at 0.16, the strip starts at 0.16 +
// 0.0816, about 0.24, and is 0.068 wide.
void Book(Canvas& c, const Box& b, Rgba cover, float u, float v, float uw, float vh) {
    R(c, b, u, v, uw, vh, 0.03f, cover, 1.2f);
    R(c, b, u + uw * 0.12f, v + vh * 0.08f, uw * 0.1f, vh * 0.84f, 0.01f, Shade(cover, 0.7f), 0);
}

// The point (u, v) lies between head and body, and k scales every offset from it. The figure
// reaches from 0.19k above v (the tip of the hair) to 0.37k below it (the foot of the shirt). With
// v = 0.4 and k = 1.1 that is about 0.19 to 0.81.
void Figurine(Canvas& c, const Box& b, float u, float v, float k, Rgba shirt, Rgba hair) {
    E(c, b, u, v + 0.2f * k, 0.13f * k, 0.17f * k, shirt);
    E(c, b, u, v - 0.06f * k, 0.11f * k, 0.11f * k, Rgba{250, 214, 180});
    // The fourth corner lies at v - 0.11k, below the tip but above the two side corners. This
    // notch turns the triangle into a cap of hair and leaves the face free.
    Poly(c, b, {{u - 0.11f * k, v - 0.06f * k}, {u, v - 0.19f * k}, {u + 0.11f * k, v - 0.06f * k}, {u, v - 0.11f * k}}, hair, 0.8f);
}

// --- the icons by kind ------------------------------------------------------------------------------------------------

void DrawKind(Canvas& c, const Box& b, int kind) {
    // Picks the drawing for one of the kIcon values. The cases paint from back to front, so the
    // order of the calls inside a case is part of the picture. Besides PaintIcon, the items and
    // the upgrades call this with their own box or with a smaller one inside it. A kind without a
    // case gets the plain grey tile at the end.
    switch (kind) {
        case kIconGear: {
            std::vector<Vec> p;
            const Vec o = b.P(0.5f, 0.5f);
            for (int i = 0; i < 40; ++i) {
                // The integer division puts the points in pairs: i = 0 and 1 give the inner radius
                // 0.31, i = 2 and 3 the outer radius 0.40, and so on. Forty points thus make ten
                // teeth with flat tops. A different number of points should stay a multiple of
                // four, or the last tooth will not match the first.
                const float a = 2 * kPi * i / 40, tooth = (i / 2) % 2 ? 0.40f : 0.31f;
                p.push_back(o + Vec{std::cos(a) * b.L(tooth * 100), std::sin(a) * b.L(tooth * 100)});
            }
            c.Polygon(p, kSteel, 1.5f);
            E(c, b, 0.5f, 0.5f, 0.2f, 0.2f, Shade(kSteel, 1.1f));
            E(c, b, 0.5f, 0.5f, 0.09f, 0.09f, Rgba{60, 70, 84});
            break;
        }
        case kIconTrophy:
            R(c, b, 0.3f, 0.8f, 0.4f, 0.1f, 0.02f, kBrown);
            R(c, b, 0.44f, 0.6f, 0.12f, 0.2f, 0.02f, kGold);
            // Stepping by 2 gives e the values -1 and 1, a pattern used throughout for pairs
            // mirrored about 0.5. The handles are centred at 0.24 and 0.76 and painted before the
            // cup, which covers their inner parts.
            for (int e = -1; e <= 1; e += 2) Ring(c, b, 0.5f + e * 0.26f, 0.3f, 0.1f, 0.12f, 0.05f, Shade(kGold, 0.8f));
            Poly(c, b, {{0.24f, 0.14f}, {0.76f, 0.14f}, {0.7f, 0.44f}, {0.56f, 0.6f}, {0.44f, 0.6f}, {0.3f, 0.44f}}, kGold, 1.5f);
            // Star, like Heart and Tree, takes its place as separate x and y in canvas
            // coordinates, not as unit fractions, so the point from P is taken apart here. The
            // size goes through L for the same reason.
            Star(c, b.P(0.5f, 0.34f).x, b.P(0.5f, 0.34f).y, b.L(9), Shade(kGold, 1.25f), 0.8f);
            break;
        case kIconFamily:
            // The two large figures come first and the small one last, so that it stands in front
            // of them. Swapping the order would hide its head and shoulders behind the others.
            Figurine(c, b, 0.3f, 0.4f, 1.1f, kBlue, Rgba{82, 52, 32});
            Figurine(c, b, 0.7f, 0.4f, 1.05f, kPink, Rgba{196, 70, 40});
            Figurine(c, b, 0.5f, 0.58f, 0.75f, kYellow, Rgba{226, 190, 112});
            break;
        case kIconDoor:
            R(c, b, 0.22f, 0.1f, 0.5f, 0.82f, 0.04f, Rgba{120, 90, 70});
            // The leaf is narrower than the frame painted before it. The strip of dark frame left
            // between 0.56 and 0.72 reads as the open doorway, with the arrow leading out of it.
            Poly(c, b, {{0.26f, 0.14f}, {0.56f, 0.2f}, {0.56f, 0.9f}, {0.26f, 0.88f}}, Rgba{176, 116, 66}, 1.2f);
            E(c, b, 0.5f, 0.52f, 0.025f, 0.025f, kGold, 0.6f);
            Poly(c, b, {{0.6f, 0.44f}, {0.78f, 0.44f}, {0.78f, 0.36f}, {0.94f, 0.52f}, {0.78f, 0.68f}, {0.78f, 0.6f}, {0.6f, 0.6f}}, kGreen, 1.2f);
            break;
        case kIconHelpBook: {  // a lifebuoy: help at hand
            const Vec o = b.P(0.5f, 0.5f);
            c.Ellipse(o, b.L(38), b.L(38), kCreamy, 1.5f);
            for (int i = 0; i < 4; ++i) {
                // Each red segment covers 0.85 radians and starts 0.35 after a quarter turn. Its
                // middle is then 0.35 + 0.425 = 0.775, close to kPi / 4, so the segments sit on
                // the diagonals. The rest of the quarter, about 0.72 radians, stays cream.
                const float a0 = kPi / 2 * i + 0.35f;
                std::vector<Vec> seg;
                for (int k = 0; k <= 6; ++k) {
                    const float a = a0 + 0.85f * k / 6;
                    seg.push_back(o + Vec{std::cos(a) * b.L(38), std::sin(a) * b.L(38)});
                }
                // The inner edge is walked backwards, from k = 6 to 0, so that the outline returns
                // to its start without crossing itself. Running both loops forwards would give a
                // bow tie shape instead of a curved band.
                for (int k = 6; k >= 0; --k) {
                    const float a = a0 + 0.85f * k / 6;
                    seg.push_back(o + Vec{std::cos(a) * b.L(20), std::sin(a) * b.L(20)});
                }
                c.Polygon(seg, kRed, 0.8f);
            }
                        // The middle is painted over with a filled disc rather than cut out. Its
                        // radius of 18 is smaller than the segments' inner radius of 20, which
                        // leaves a thin cream rim inside the red parts.
                        c.Ellipse(o, b.L(18), b.L(18), Rgba{60, 110, 150}, 0, false);
            break;
        }
        case kIconUpgrade:
            Poly(c, b, {{0.5f, 0.08f}, {0.86f, 0.46f}, {0.64f, 0.46f}, {0.64f, 0.9f}, {0.36f, 0.9f}, {0.36f, 0.46f}, {0.14f, 0.46f}}, kGreen, 1.5f);
            Star(c, b.P(0.8f, 0.2f).x, b.P(0.8f, 0.2f).y, b.L(12), kYellow, 1.0f);
            break;
        case kIconShop:
            Ln(c, b, 0.36f, 0.3f, 0.4f, 0.12f, 0.05f, kBrown);
            Ln(c, b, 0.64f, 0.3f, 0.6f, 0.12f, 0.05f, kBrown);
            Ln(c, b, 0.4f, 0.12f, 0.6f, 0.12f, 0.05f, kBrown);
            Poly(c, b, {{0.2f, 0.3f}, {0.8f, 0.3f}, {0.84f, 0.9f}, {0.16f, 0.9f}}, Rgba{230, 100, 70}, 1.5f);
            E(c, b, 0.5f, 0.6f, 0.12f, 0.12f, kGold);
            break;
        case kIconCollection: {
            Jar(c, b, kBrown, Rgba{230, 244, 220});
            const Vec o = b.P(0.44f, 0.6f);
            // The offset of each ellipse equals its radius across, so the two just touch at o. The
            // dark line painted next covers the place where they meet.
            for (int e = -1; e <= 1; e += 2) c.Ellipse(o + Vec{e * b.L(7), 0}, b.L(7), b.L(6), kOrange, 0.8f);
            c.Line(o + Vec{0, -b.L(6)}, o + Vec{0, b.L(6)}, b.L(2), kOutline);
            Poly(c, b, {{0.6f, 0.74f}, {0.66f, 0.56f}, {0.7f, 0.74f}}, kGreen, 0.8f);
            break;
        }
        case kIconGroceries: Bag(c, b, kPaperBag, {0, 1, 3}); break;
        case kIconFleaMarket:
            R(c, b, 0.16f, 0.5f, 0.68f, 0.4f, 0.03f, Rgba{196, 150, 96});
            Poly(c, b, {{0.16f, 0.5f}, {0.3f, 0.36f}, {0.44f, 0.5f}}, Rgba{176, 130, 80}, 1.0f);
            R(c, b, 0.5f, 0.2f, 0.16f, 0.3f, 0.08f, kTeal);
            E(c, b, 0.34f, 0.34f, 0.12f, 0.12f, kCreamy);
            Ln(c, b, 0.34f, 0.34f, 0.34f, 0.26f, 0.03f, kOutline);
            Ln(c, b, 0.34f, 0.34f, 0.4f, 0.36f, 0.03f, kOutline);
            Poly(c, b, {{0.7f, 0.6f}, {0.9f, 0.5f}, {0.92f, 0.6f}, {0.74f, 0.7f}}, kYellow, 1.0f);
            break;
        case kIconCareer:
            // The ring is centred on the upper edge of the case, at 0.3, and painted before it.
            // The case hides the lower half, and what remains is the handle.
            Ring(c, b, 0.5f, 0.3f, 0.12f, 0.1f, 0.05f, Shade(kBrown, 0.7f));
            R(c, b, 0.14f, 0.3f, 0.72f, 0.52f, 0.08f, kBrown, 1.5f);
            R(c, b, 0.14f, 0.46f, 0.72f, 0.05f, 0.0f, Shade(kBrown, 0.75f), 0);
            R(c, b, 0.45f, 0.44f, 0.1f, 0.1f, 0.02f, kGold, 0.8f);
            break;
        case kIconRenovation:
            Poly(c, b, {{0.14f, 0.48f}, {0.5f, 0.16f}, {0.86f, 0.48f}}, kRoofRed, 1.5f);
            R(c, b, 0.22f, 0.46f, 0.56f, 0.42f, 0.02f, kCreamy, 1.5f);
            Ln(c, b, 0.44f, 0.86f, 0.86f, 0.44f, 0.07f, kBrown);
            R(c, b, 0.76f, 0.32f, 0.2f, 0.12f, 0.02f, kSteel);
            break;
        case kIconSofa:
            // The back comes first, then the seat over its lower part, then the arms over the ends
            // of the seat. The feet start at 0.76, where the seat ends.
            R(c, b, 0.16f, 0.3f, 0.68f, 0.32f, 0.08f, Rgba{90, 130, 190});
            R(c, b, 0.08f, 0.46f, 0.84f, 0.3f, 0.08f, Rgba{110, 150, 210});
            R(c, b, 0.08f, 0.42f, 0.14f, 0.36f, 0.06f, Rgba{80, 120, 180});
            R(c, b, 0.78f, 0.42f, 0.14f, 0.36f, 0.06f, Rgba{80, 120, 180});
            R(c, b, 0.14f, 0.76f, 0.06f, 0.1f, 0.0f, kBrown, 0.8f);
            R(c, b, 0.8f, 0.76f, 0.06f, 0.1f, 0.0f, kBrown, 0.8f);
            break;
        case kIconShirt:
            // One closed outline, starting at the left shoulder and going clockwise over the
            // collar, right sleeve, hem and left sleeve. The outfit items of the tray use this
            // same drawing.
            Poly(c, b, {{0.32f, 0.16f}, {0.42f, 0.2f}, {0.58f, 0.2f}, {0.68f, 0.16f}, {0.9f, 0.34f}, {0.78f, 0.48f}, {0.7f, 0.42f},
                        {0.7f, 0.86f}, {0.3f, 0.86f}, {0.3f, 0.42f}, {0.22f, 0.48f}, {0.1f, 0.34f}},
                 Rgba{60, 150, 200}, 1.5f);
            E(c, b, 0.5f, 0.2f, 0.08f, 0.05f, Shade(Rgba{60, 150, 200}, 0.7f), 0);
            break;
        case kIconMaid:
            R(c, b, 0.2f, 0.54f, 0.36f, 0.36f, 0.06f, kSteel);
            E(c, b, 0.38f, 0.56f, 0.18f, 0.05f, Rgba{120, 180, 230}, 0.8f);
            Ln(c, b, 0.66f, 0.1f, 0.62f, 0.66f, 0.05f, kBrown);
            Poly(c, b, {{0.52f, 0.64f}, {0.72f, 0.64f}, {0.82f, 0.9f}, {0.44f, 0.9f}}, kYellow, 1.2f);
            break;
        case kIconPaw:
            E(c, b, 0.5f, 0.62f, 0.2f, 0.17f, Rgba{120, 84, 60});
            // Only the first pair has to name its type, and the others in the list take theirs
            // from it. Without the std::pair there, the loop could not tell what the list holds.
            for (auto [u, v] : {std::pair{0.26f, 0.4f}, {0.4f, 0.26f}, {0.6f, 0.26f}, {0.74f, 0.4f}}) E(c, b, u, v, 0.08f, 0.1f, Rgba{120, 84, 60});
            break;
        case kIconSaleTag:
            Poly(c, b, {{0.14f, 0.5f}, {0.38f, 0.18f}, {0.86f, 0.18f}, {0.86f, 0.82f}, {0.38f, 0.82f}}, kRed, 1.5f);
            E(c, b, 0.32f, 0.5f, 0.05f, 0.05f, kCreamy, 0.8f);
            Star(c, b.P(0.62f, 0.5f).x, b.P(0.62f, 0.5f).y, b.L(17), kYellow, 1.0f);
            break;
        case kIconDining:
            E(c, b, 0.5f, 0.44f, 0.36f, 0.14f, Rgba{196, 140, 86});
            Ln(c, b, 0.5f, 0.5f, 0.5f, 0.84f, 0.06f, kBrown);
            Ln(c, b, 0.36f, 0.86f, 0.64f, 0.86f, 0.05f, kBrown);
            for (int e = -1; e <= 1; e += 2) {
                // R wants a left edge, so half of the width (0.05) is taken off the centre. For e
                // = -1 the chair then runs from 0.09 to 0.19, and for e = 1 from 0.81 to 0.91.
                R(c, b, 0.5f + e * 0.36f - 0.05f, 0.4f, 0.1f, 0.5f, 0.03f, Rgba{160, 106, 64});
            }
            E(c, b, 0.4f, 0.4f, 0.06f, 0.03f, kCreamy, 0.6f);
            E(c, b, 0.6f, 0.4f, 0.06f, 0.03f, kCreamy, 0.6f);
            break;
        case kIconBed:
            R(c, b, 0.1f, 0.3f, 0.1f, 0.56f, 0.03f, kBrown);
            R(c, b, 0.14f, 0.5f, 0.74f, 0.24f, 0.04f, Rgba{240, 236, 226});
            R(c, b, 0.36f, 0.46f, 0.54f, 0.3f, 0.05f, Rgba{90, 140, 210});
            E(c, b, 0.26f, 0.5f, 0.09f, 0.06f, kCreamy);
            R(c, b, 0.84f, 0.46f, 0.06f, 0.4f, 0.02f, kBrown);
            break;
        case kIconFridge:
            R(c, b, 0.28f, 0.1f, 0.44f, 0.8f, 0.06f, Rgba{236, 240, 246}, 1.5f);
            Ln(c, b, 0.28f, 0.38f, 0.72f, 0.38f, 0.02f, kOutline);
            Ln(c, b, 0.64f, 0.2f, 0.64f, 0.32f, 0.03f, kSteel);
            Ln(c, b, 0.64f, 0.46f, 0.64f, 0.64f, 0.03f, kSteel);
            break;
        case kIconTree:  // the whole crown inside the icon, the sun beside it
            E(c, b, 0.8f, 0.22f, 0.1f, 0.1f, kYellow, 0.8f);
            Tree(c, b.P(0.44f, 0.92f).x, b.P(0.44f, 0.92f).y, b.L(54), kGreen);
            break;
        case kIconLamp:
            Poly(c, b, {{0.3f, 0.46f}, {0.36f, 0.14f}, {0.64f, 0.14f}, {0.7f, 0.46f}}, kYellow, 1.5f);
            Ln(c, b, 0.5f, 0.46f, 0.5f, 0.82f, 0.05f, kBrown);
            E(c, b, 0.5f, 0.86f, 0.16f, 0.05f, kBrown);
            break;
        case kIconTeddy:
            // Ears, body, head and muzzle are painted in that order, each over the edge of the one
            // before. The head ends at 0.48 and the body begins at 0.44, so the head has to follow
            // the body.
            for (int e = -1; e <= 1; e += 2) E(c, b, 0.5f + e * 0.17f, 0.2f, 0.08f, 0.08f, Rgba{176, 120, 70});
            E(c, b, 0.5f, 0.66f, 0.22f, 0.22f, Rgba{186, 130, 80});
            E(c, b, 0.5f, 0.32f, 0.18f, 0.16f, Rgba{196, 140, 86});
            E(c, b, 0.5f, 0.38f, 0.07f, 0.05f, Rgba{226, 190, 150}, 0.6f);
            E(c, b, 0.44f, 0.3f, 0.02f, 0.02f, kOutline, 0);
            E(c, b, 0.56f, 0.3f, 0.02f, 0.02f, kOutline, 0);
            break;
        case kIconBath:
            // Every second bubble sits 0.04 higher, which breaks up the row. The tub, painted next
            // from 0.44 down, covers the bottoms of the bubbles so that they appear to rise out of
            // it.
            for (int i = 0; i < 5; ++i) E(c, b, 0.26f + i * 0.12f, 0.42f - (i % 2) * 0.04f, 0.08f, 0.07f, Rgba{240, 248, 255});
            R(c, b, 0.1f, 0.44f, 0.8f, 0.3f, 0.1f, Rgba{246, 246, 250}, 1.5f);
            R(c, b, 0.18f, 0.72f, 0.06f, 0.12f, 0.02f, kSteel, 0.8f);
            R(c, b, 0.76f, 0.72f, 0.06f, 0.12f, 0.02f, kSteel, 0.8f);
            break;
        case kIconRibbon:
            // Both tails begin at 0.5, inside the medal's disc, which reaches down to 0.64. The
            // medal is painted after them and hides their straight upper edges.
            Poly(c, b, {{0.36f, 0.5f}, {0.28f, 0.92f}, {0.4f, 0.84f}, {0.48f, 0.92f}, {0.5f, 0.5f}}, kBlue, 1.0f);
            Poly(c, b, {{0.5f, 0.5f}, {0.52f, 0.92f}, {0.6f, 0.84f}, {0.72f, 0.92f}, {0.64f, 0.5f}}, kBlue, 1.0f);
            E(c, b, 0.5f, 0.4f, 0.24f, 0.24f, kGold, 1.5f);
            E(c, b, 0.5f, 0.4f, 0.15f, 0.15f, Shade(kGold, 1.2f), 0.8f);
            break;
        case kIconChart:
            R(c, b, 0.14f, 0.16f, 0.72f, 0.6f, 0.04f, kCreamy, 1.2f);
            for (int i = 0; i < 4; ++i) R(c, b, 0.22f + i * 0.15f, 0.6f - i * 0.1f, 0.1f, 0.12f + i * 0.1f, 0.01f, kGreen, 0.8f);
            Ln(c, b, 0.2f, 0.56f, 0.78f, 0.22f, 0.04f, kRed);
            E(c, b, 0.72f, 0.82f, 0.12f, 0.05f, kGold);
            E(c, b, 0.72f, 0.77f, 0.12f, 0.05f, kGold);
            break;
        case kIconHealth:
            Heart(c, b.P(0.5f, 0.52f).x, b.P(0.5f, 0.52f).y, b.L(36), Rgba{250, 246, 246}, 1.5f);
            // The two bars cross at (0.5, 0.5) and have no outline, since an outline would show as
            // a seam where they overlap.
            R(c, b, 0.43f, 0.3f, 0.14f, 0.4f, 0.02f, kRed, 0);
            R(c, b, 0.3f, 0.43f, 0.4f, 0.14f, 0.02f, kRed, 0);
            break;
        case kIconLuckyRock:
            Poly(c, b, {{0.14f, 0.78f}, {0.22f, 0.5f}, {0.44f, 0.38f}, {0.72f, 0.42f}, {0.88f, 0.62f}, {0.82f, 0.82f}}, Rgba{150, 150, 160}, 1.5f);
            for (int i = 0; i < 4; ++i) {
                // The added kPi / 4 turns the four leaves onto the diagonals. Neighbours lie about
                // 0.11 apart with a radius of 0.07 each, so they overlap into one clover.
                const float a = kPi / 2 * i + kPi / 4;
                E(c, b, 0.66f + std::cos(a) * 0.08f, 0.26f + std::sin(a) * 0.08f, 0.07f, 0.07f, kGreen, 0.8f);
            }
            Ln(c, b, 0.66f, 0.3f, 0.6f, 0.44f, 0.03f, Shade(kGreen, 0.7f));
            break;
        case kIconSchool:
            R(c, b, 0.14f, 0.42f, 0.72f, 0.46f, 0.02f, Rgba{206, 100, 80}, 1.5f);
            Poly(c, b, {{0.36f, 0.42f}, {0.5f, 0.18f}, {0.64f, 0.42f}}, Rgba{150, 80, 70}, 1.2f);
            E(c, b, 0.5f, 0.32f, 0.04f, 0.04f, kGold, 0.6f);
            R(c, b, 0.44f, 0.66f, 0.12f, 0.22f, 0.02f, kBrown);
            for (int e = -1; e <= 1; e += 2) R(c, b, 0.5f + e * 0.22f - 0.06f, 0.52f, 0.12f, 0.1f, 0.01f, kGlass, 0.8f);
            break;
        case kIconSpider:
            Ln(c, b, 0.5f, 0.04f, 0.5f, 0.42f, 0.015f, kOutline);
            // All eight legs start at one point, (0.5, 0.56), and the body painted afterwards
            // hides it. The outer ends fan out by i: the first pair reaches 0.16 to the side at
            // 0.4 down, the last pair 0.28 to the side at 0.7 down.
            for (int i = 0; i < 4; ++i)
                for (int e = -1; e <= 1; e += 2)
                    Ln(c, b, 0.5f, 0.56f, 0.5f + e * (0.16f + 0.04f * i), 0.4f + i * 0.1f, 0.03f, kOutline);
            E(c, b, 0.5f, 0.58f, 0.12f, 0.13f, Rgba{60, 50, 60});
            E(c, b, 0.46f, 0.54f, 0.02f, 0.02f, kCreamy, 0);
            E(c, b, 0.54f, 0.54f, 0.02f, 0.02f, kCreamy, 0);
            Heart(c, b.P(0.8f, 0.24f).x, b.P(0.8f, 0.24f).y, b.L(10), kPink, 0.8f);
            break;
        case kIconCouch:
            Poly(c, b, {{0.1f, 0.6f}, {0.14f, 0.44f}, {0.3f, 0.5f}, {0.9f, 0.5f}, {0.9f, 0.72f}, {0.1f, 0.72f}}, kPurple, 1.5f);
            R(c, b, 0.14f, 0.72f, 0.05f, 0.12f, 0.0f, kBrown, 0.8f);
            R(c, b, 0.82f, 0.72f, 0.05f, 0.12f, 0.0f, kBrown, 0.8f);
            E(c, b, 0.64f, 0.22f, 0.2f, 0.13f, kCreamy);
            Poly(c, b, {{0.56f, 0.32f}, {0.52f, 0.42f}, {0.62f, 0.34f}}, kCreamy, 0.8f);
            for (int i = 0; i < 3; ++i) E(c, b, 0.56f + i * 0.08f, 0.22f, 0.02f, 0.02f, kOutline, 0);
            break;
        case kIconBooks:
            // The stack is built from the bottom up. The books are 0.16 high and start at 0.66,
            // 0.5 and 0.34, so each one rests exactly on the one below.
            Book(c, b, kRed, 0.16f, 0.66f, 0.68f, 0.16f);
            Book(c, b, kBlue, 0.2f, 0.5f, 0.62f, 0.16f);
            Book(c, b, kGreen, 0.14f, 0.34f, 0.66f, 0.16f);
            Poly(c, b, {{0.24f, 0.2f}, {0.5f, 0.08f}, {0.76f, 0.2f}, {0.5f, 0.3f}}, Rgba{44, 48, 64}, 1.2f);
            break;
        case kIconSwapCase:
            R(c, b, 0.08f, 0.46f, 0.4f, 0.3f, 0.05f, kBrown);
            R(c, b, 0.52f, 0.3f, 0.4f, 0.3f, 0.05f, Rgba{80, 100, 140});
            Poly(c, b, {{0.3f, 0.2f}, {0.46f, 0.12f}, {0.46f, 0.28f}}, kGreen, 1.0f);
            Poly(c, b, {{0.7f, 0.82f}, {0.54f, 0.74f}, {0.54f, 0.9f}}, kGreen, 1.0f);
            break;
        case kIconDice:
            for (int k = 0; k < 2; ++k) {
                // The second die stands one die's width to the right and 0.14 lower, so the two
                // touch at 0.5 without overlapping.
                const float u = 0.12f + k * 0.38f, v = 0.3f + k * 0.14f;
                R(c, b, u, v, 0.38f, 0.38f, 0.07f, kCreamy, 1.5f);
                const int pips = k ? 5 : 3;
                // Pip places as fractions of the die's side. The order lets both faces read from
                // the start of the table: the first three entries are a diagonal with its middle,
                // and the first five are the four corners and the middle. Reordering the entries
                // would spoil one of the faces.
                static constexpr float kPip[6][2] = {{0.3f, 0.3f}, {0.7f, 0.7f}, {0.5f, 0.5f}, {0.7f, 0.3f}, {0.3f, 0.7f}, {0.5f, 0.5f}};
                for (int i = 0; i < pips; ++i) E(c, b, u + kPip[i][0] * 0.38f, v + kPip[i][1] * 0.38f, 0.03f, 0.03f, kRed, 0);
            }
            break;
        case kIconHourglass:
            R(c, b, 0.26f, 0.08f, 0.48f, 0.08f, 0.02f, kBrown);
            R(c, b, 0.26f, 0.84f, 0.48f, 0.08f, 0.02f, kBrown);
            // A single outline, pinched to 0.08 wide halfway down, forms both bulbs. The sand is
            // painted after it, as two triangles pointing at the neck and away from the foot.
            Poly(c, b, {{0.32f, 0.16f}, {0.68f, 0.16f}, {0.54f, 0.5f}, {0.68f, 0.84f}, {0.32f, 0.84f}, {0.46f, 0.5f}}, kGlass, 1.2f);
            Poly(c, b, {{0.38f, 0.82f}, {0.62f, 0.82f}, {0.5f, 0.66f}}, kYellow, 0.6f);
            Poly(c, b, {{0.4f, 0.26f}, {0.6f, 0.26f}, {0.5f, 0.44f}}, kYellow, 0.6f);
            break;
        case kIconStork:  // adoption: a heart inside a house
            Poly(c, b, {{0.12f, 0.46f}, {0.5f, 0.12f}, {0.88f, 0.46f}}, kRoofRed, 1.5f);
            R(c, b, 0.2f, 0.44f, 0.6f, 0.44f, 0.02f, kCreamy, 1.5f);
            Heart(c, b.P(0.5f, 0.64f).x, b.P(0.5f, 0.64f).y, b.L(14), kPink, 1.0f);
            break;
        case kIconTicket:
            R(c, b, 0.1f, 0.26f, 0.8f, 0.48f, 0.06f, kYellow, 1.5f);
            Ln(c, b, 0.32f, 0.28f, 0.32f, 0.72f, 0.015f, Shade(kYellow, 0.7f));
            for (int i = 0; i < 3; ++i) Star(c, b.P(0.46f + i * 0.13f, 0.5f).x, b.P(0.46f + i * 0.13f, 0.5f).y, b.L(6), kRed, 0.6f);
            break;
        case kIconGarden:
            for (int i = 0; i < 3; ++i) {
                // Each stem is 0.04 taller than the one before, and its blossom moves up by the
                // same step. The blossom's centre lies 0.04 above the stem's end and its radius is
                // 0.05, so it covers the end.
                Ln(c, b, 0.7f + i * 0.08f, 0.86f, 0.7f + i * 0.08f, 0.6f - i * 0.04f, 0.025f, kGreen);
                E(c, b, 0.7f + i * 0.08f, 0.56f - i * 0.04f, 0.05f, 0.05f, i == 1 ? kPink : kYellow, 0.8f);
            }
            R(c, b, 0.14f, 0.4f, 0.38f, 0.36f, 0.06f, kGreen, 1.5f);
            Ln(c, b, 0.5f, 0.5f, 0.66f, 0.34f, 0.06f, kGreen);
            Ring(c, b, 0.3f, 0.36f, 0.1f, 0.06f, 0.04f, Shade(kGreen, 0.7f));
            break;
        case kIconCommunity:
            E(c, b, 0.38f, 0.38f, 0.26f, 0.18f, kCreamy, 1.5f);
            E(c, b, 0.64f, 0.62f, 0.24f, 0.16f, Rgba{200, 230, 250}, 1.5f);
            break;
        default:
            R(c, b, 0.2f, 0.2f, 0.6f, 0.6f, 0.1f, kSteel);
            break;
    }
}

// --- the tool tray's items ----------------------------------------------------------------------------------------------

void Glove(Canvas& c, const Box& b, Rgba col, bool pointing) {
    // A mitten: the palm, the thumb, and the fingers held up (praise) or one finger raised
    // in warning (scolding).
    R(c, b, 0.3f, 0.76f, 0.4f, 0.14f, 0.04f, Shade(col, 0.8f));
    // Both versions share the cuff and the thumb and differ in the fingers. The palm is painted
    // after the fingers to hide their lower ends, which makes them grow out of the hand.
    if (pointing) {
        R(c, b, 0.44f, 0.08f, 0.14f, 0.4f, 0.07f, col);
        R(c, b, 0.3f, 0.36f, 0.42f, 0.44f, 0.12f, col);
    } else {
        // The comparison counts as 1 or 0, so the two outer fingers start 0.06 lower than the
        // middle ones, at 0.22 instead of 0.16. All are equally long, and their lower ends at 0.52
        // and 0.58 both fall under the palm, which begins at 0.36.
        for (int i = 0; i < 4; ++i) R(c, b, 0.28f + i * 0.1f, 0.16f + (i == 0 || i == 3) * 0.06f, 0.1f, 0.36f, 0.05f, col);
        R(c, b, 0.28f, 0.36f, 0.42f, 0.44f, 0.12f, col);
    }
    Poly(c, b, {{0.3f, 0.5f}, {0.14f, 0.38f}, {0.12f, 0.46f}, {0.28f, 0.64f}}, col, 1.2f);
}

// Item ids 1..74 of the catalogue: what each one is, drawn in its box.
void Item(Canvas& c, const Box& b, int id) {
    // Many ids share a drawing and differ by colour or by a mark put on top. An id without a case
    // draws nothing, unlike DrawKind, which falls back to a tile, so a new id stays blank until it
    // gets a case here.
    switch (id) {
        case 1: Glove(c, b, Rgba{250, 250, 250}, false); Heart(c, b.P(0.8f, 0.2f).x, b.P(0.8f, 0.2f).y, b.L(11), kPink, 0.8f); break;
        case 2: Glove(c, b, Rgba{236, 90, 80}, true); Ln(c, b, 0.72f, 0.12f, 0.82f, 0.22f, 0.04f, kOutline); Ln(c, b, 0.82f, 0.12f, 0.72f, 0.22f, 0.04f, kOutline); break;
        case 3:  // the ball
            E(c, b, 0.5f, 0.5f, 0.36f, 0.36f, kCreamy, 1.5f);
            // The three coloured panels meet in the middle of the ball. They have no outline, and
            // their outer corners stay within the circle of radius 0.36, so the ball's own edge
            // remains whole.
            Poly(c, b, {{0.5f, 0.14f}, {0.72f, 0.26f}, {0.5f, 0.5f}}, kRed, 0);
            Poly(c, b, {{0.86f, 0.5f}, {0.72f, 0.74f}, {0.5f, 0.5f}}, kBlue, 0);
            Poly(c, b, {{0.28f, 0.74f}, {0.14f, 0.5f}, {0.5f, 0.5f}}, kYellow, 0);
            break;
        // Ids 4 to 7 are the four kinds of groceries in brown paper, and ids 8 to 11 repeat the
        // same contents in the same order. Item 4 and item 8, for instance, both hold {0, 0}. A
        // change to one list should be made to its partner as well.
        case 4: Bag(c, b, kPaperBag, {0, 0}); break;
        case 5: Bag(c, b, kPaperBag, {1, 1}); break;
        case 6: Bag(c, b, kPaperBag, {2, 2}); break;
        case 7: Bag(c, b, kPaperBag, {3, 4}); break;
        case 8: Bag(c, b, Rgba{140, 196, 110}, {0, 0}); break;  // organics come in green bags
        case 9: Bag(c, b, Rgba{140, 196, 110}, {1, 1}); break;
        case 10: Bag(c, b, Rgba{140, 196, 110}, {2, 2}); break;
        case 11: Bag(c, b, Rgba{140, 196, 110}, {3, 4}); break;
        case 12:  // chamomile: a cup with a flower
            R(c, b, 0.24f, 0.36f, 0.42f, 0.44f, 0.08f, kCreamy);
            Ring(c, b, 0.68f, 0.56f, 0.08f, 0.1f, 0.05f, kCreamy);
            E(c, b, 0.45f, 0.22f, 0.1f, 0.1f, kCreamy, 0.8f);
            E(c, b, 0.45f, 0.22f, 0.04f, 0.04f, kYellow, 0);
            break;
        case 13:  // energy drink: a can with a bolt
            R(c, b, 0.32f, 0.14f, 0.36f, 0.72f, 0.06f, kBlue);
            Poly(c, b, {{0.54f, 0.24f}, {0.4f, 0.52f}, {0.5f, 0.52f}, {0.44f, 0.76f}, {0.6f, 0.44f}, {0.5f, 0.44f}}, kYellow, 0.8f);
            break;
        case 14: Bottle(c, b, Rgba{240, 220, 120}, kCreamy); break;
        case 15: Candy(c, b, kPink, kCreamy); break;
        case 16: Candy(c, b, Rgba{150, 170, 190}, kCreamy); break;
        case 17: E(c, b, 0.5f, 0.54f, 0.3f, 0.3f, Rgba{220, 80, 50}); Ln(c, b, 0.5f, 0.24f, 0.56f, 0.16f, 0.04f, kGreen); break;
        case 18: case 19: case 20: case 21: case 22: case 23: DrawKind(c, b, kIconShirt); break;
        case 24: R(c, b, 0.2f, 0.3f, 0.6f, 0.4f, 0.06f, kSteel); for (int i = 0; i < 3; ++i) E(c, b, 0.32f + i * 0.18f, 0.5f, 0.06f, 0.06f, kOrange, 0.6f); break;
        case 25: Bottle(c, b, kPink, kCreamy); break;
        case 26: Jar(c, b, kRed, kCreamy); break;
        case 27: Bottle(c, b, Rgba{170, 120, 60}, kCreamy); break;
        case 28: Poly(c, b, {{0.2f, 0.7f}, {0.7f, 0.2f}, {0.82f, 0.32f}, {0.32f, 0.82f}}, kCreamy, 1.5f); R(c, b, 0.7f, 0.14f, 0.16f, 0.16f, 0.03f, kBlue); break;
        case 29: R(c, b, 0.2f, 0.3f, 0.6f, 0.4f, 0.06f, Rgba{200, 220, 250}); for (int i = 0; i < 4; ++i) E(c, b, 0.3f + i * 0.13f, 0.5f, 0.05f, 0.08f, kCreamy, 0.6f); break;
        // The red half is laid over the cream shape. Two of its corners are the midpoints of the
        // long edges: (0.41, 0.45) lies halfway between (0.2, 0.66) and (0.62, 0.24), and (0.57,
        // 0.61) halfway between the other two corners.
        case 30: Poly(c, b, {{0.2f, 0.66f}, {0.62f, 0.24f}, {0.78f, 0.4f}, {0.36f, 0.82f}}, kCreamy, 1.2f); Poly(c, b, {{0.41f, 0.45f}, {0.62f, 0.24f}, {0.78f, 0.4f}, {0.57f, 0.61f}}, kRed, 0.8f); break;
        case 31: R(c, b, 0.34f, 0.14f, 0.32f, 0.6f, 0.06f, kGlass); R(c, b, 0.38f, 0.4f, 0.24f, 0.3f, 0.03f, kYellow, 0.6f); Ln(c, b, 0.5f, 0.74f, 0.5f, 0.9f, 0.03f, kSteel); break;
        case 32: Bottle(c, b, kPink, kCreamy); Heart(c, b.P(0.5f, 0.56f).x, b.P(0.5f, 0.56f).y, b.L(8), kRed, 0.6f); break;
        case 33:  // a doctor's visit: the stethoscope
            Ring(c, b, 0.5f, 0.44f, 0.26f, 0.28f, 0.05f, Rgba{70, 76, 90});
            E(c, b, 0.5f, 0.76f, 0.1f, 0.1f, kSteel);
            R(c, b, 0.08f, 0.08f, 0.3f, 0.3f, 0.05f, kCreamy, 1.0f);
            R(c, b, 0.19f, 0.12f, 0.08f, 0.22f, 0.0f, kRed, 0);
            R(c, b, 0.12f, 0.19f, 0.22f, 0.08f, 0.0f, kRed, 0);
            break;
        case 34: E(c, b, 0.5f, 0.54f, 0.24f, 0.32f, Rgba{246, 170, 50}); E(c, b, 0.44f, 0.4f, 0.08f, 0.12f, Rgba{250, 200, 90}, 0); break;
        case 35:
            // The three shapes share the corner (0.8, 0.8) and spread at the upper end, where each
            // starts 0.06 further right. Later ones partly cover earlier ones, which makes a
            // bunch.
            for (int i = 0; i < 3; ++i)
                Poly(c, b, {{0.24f + i * 0.06f, 0.2f}, {0.34f + i * 0.06f, 0.2f}, {0.5f + i * 0.08f, 0.7f}, {0.8f, 0.8f}, {0.5f + i * 0.04f, 0.84f}},
                     kYellow, 1.0f);
            break;
        case 36: Bottle(c, b, Rgba{70, 110, 180}, kSteel, 0.06f); break;
        case 37: Bottle(c, b, Rgba{236, 150, 190}, kCreamy, 0.1f); break;
        case 38: Jar(c, b, kOrange, Rgba{250, 220, 120}); break;
        case 39: Bottle(c, b, Rgba{150, 220, 200}, kCreamy); break;
        case 40: Bottle(c, b, Rgba{250, 210, 90}, kCreamy); E(c, b, 0.5f, 0.56f, 0.07f, 0.07f, kOrange, 0.6f); break;
        case 41: R(c, b, 0.18f, 0.3f, 0.64f, 0.42f, 0.06f, Rgba{220, 240, 250}); Ln(c, b, 0.18f, 0.38f, 0.82f, 0.38f, 0.03f, kBlue); break;
        case 42: Candy(c, b, kOrange, kYellow); break;
        case 43: Candy(c, b, Rgba{50, 40, 46}, Rgba{90, 80, 90}); break;
        case 44: Candy(c, b, Rgba{190, 240, 210}, kCreamy); break;
        case 45: Candy(c, b, Rgba{180, 70, 40}, Rgba{230, 150, 90}); break;
        case 46: R(c, b, 0.16f, 0.42f, 0.68f, 0.4f, 0.05f, kRed); R(c, b, 0.26f, 0.24f, 0.48f, 0.14f, 0.03f, Rgba{196, 150, 96}); break;
        case 47: R(c, b, 0.24f, 0.4f, 0.52f, 0.44f, 0.06f, kCreamy); Poly(c, b, {{0.56f, 0.3f}, {0.86f, 0.12f}, {0.9f, 0.2f}, {0.62f, 0.38f}}, kSteel, 1.0f); break;
        // i % 2 is the column and i / 2 the row of a two by two pattern. i % 3 is zero for 0 and
        // 3, so the light squares lie on one diagonal and the brown ones on the other. Squares of
        // 0.3 at a step of 0.32 leave a narrow gap.
        case 48: for (int i = 0; i < 4; ++i) R(c, b, 0.18f + (i % 2) * 0.32f, 0.2f + (i / 2) * 0.32f, 0.3f, 0.3f, 0.02f, i % 3 ? kBrown : Rgba{196, 150, 96}); break;
        case 49: E(c, b, 0.5f, 0.5f, 0.3f, 0.3f, kSteel); E(c, b, 0.5f, 0.5f, 0.13f, 0.13f, kCreamy); break;
        case 50: R(c, b, 0.26f, 0.36f, 0.48f, 0.46f, 0.06f, kBlue); Ln(c, b, 0.5f, 0.36f, 0.5f, 0.16f, 0.05f, kSteel); break;
        case 51: E(c, b, 0.5f, 0.5f, 0.34f, 0.34f, Rgba{200, 210, 230}); E(c, b, 0.5f, 0.5f, 0.08f, 0.08f, kCreamy); Poly(c, b, {{0.5f, 0.16f}, {0.62f, 0.3f}, {0.5f, 0.36f}, {0.38f, 0.3f}}, kGreen, 0.8f); break;
        case 52: case 53: case 54: {
            R(c, b, 0.22f, 0.12f, 0.56f, 0.76f, 0.03f, id == 52 ? kOrange : (id == 53 ? kBlue : Rgba{120, 120, 130}));
            R(c, b, 0.3f, 0.24f, 0.4f, 0.06f, 0.0f, kCreamy, 0);
            // A drawing inside a drawing: P and L turn a part of this box into canvas coordinates,
            // and the result becomes the box of the inner icon. In a box 60 by 60 at (0, 0), the
            // inner one starts at (18, 20.4) with a side of 24.
            DrawKind(c, Box{b.P(0.3f, 0.34f).x, b.P(0.3f, 0.34f).y, b.L(40), b.L(40)}, id == 54 ? kIconRenovation : kIconCareer);
            break;
        }
        case 55: case 56: case 57:
            R(c, b, 0.2f, 0.14f, 0.6f, 0.72f, 0.04f, Rgba{40, 44, 60});
            E(c, b, 0.5f, 0.5f, 0.2f, 0.2f, id == 55 ? kGreen : (id == 56 ? kTeal : kPurple));
            break;
        case 58: R(c, b, 0.16f, 0.3f, 0.68f, 0.44f, 0.08f, kPurple); Ln(c, b, 0.16f, 0.52f, 0.84f, 0.52f, 0.05f, kGold); break;
        case 59: case 60: case 65: case 66:
            Bottle(c, b, Rgba{200, 230, 250, 220}, Rgba{250, 250, 255});
            // The four bottles look alike but for this mark in the middle of the label. In the
            // chain below, the for loop is the whole branch for id 59, and the last else is left
            // for id 66.
            if (id == 60) E(c, b, 0.5f, 0.56f, 0.08f, 0.08f, kYellow, 0.6f);
            else if (id == 59) for (int i = 0; i < 3; ++i) E(c, b, 0.42f + i * 0.08f, 0.6f, 0.02f, 0.04f, kBlue, 0);
            else if (id == 65) E(c, b, 0.5f, 0.56f, 0.12f, 0.06f, Rgba{210, 214, 224}, 0.6f);
            else Star(c, b.P(0.5f, 0.56f).x, b.P(0.5f, 0.56f).y, b.L(8), kBlue, 0.6f);
            break;
        // The inner box is 40 wide and 46 high, so its unit side is 40 and the icon is centred in
        // the extra height. It therefore covers 0.33 to 0.73 down, not 0.3 to 0.76.
        case 61: R(c, b, 0.16f, 0.3f, 0.68f, 0.5f, 0.04f, kCreamy); DrawKind(c, Box{b.P(0.3f, 0.3f).x, b.P(0.3f, 0.3f).y, b.L(40), b.L(46)}, kIconSpider); break;
        case 62: Book(c, b, Rgba{110, 60, 50}, 0.24f, 0.16f, 0.52f, 0.7f); R(c, b, 0.34f, 0.3f, 0.36f, 0.08f, 0.0f, kGold, 0); break;
        // The paw's box begins at 0.38. The dark strip of the spine ends at about 0.34, so the paw
        // stays clear of it and sits on the cover.
        case 63: R(c, b, 0.34f, 0.24f, 0.32f, 0.62f, 0.08f, kGreen); R(c, b, 0.42f, 0.12f, 0.16f, 0.14f, 0.02f, kRed); break;
        case 64: Book(c, b, kOrange, 0.22f, 0.2f, 0.56f, 0.62f); DrawKind(c, Box{b.P(0.38f, 0.34f).x, b.P(0.38f, 0.34f).y, b.L(36), b.L(36)}, kIconPaw); break;
        case 67: Jar(c, b, kYellow, kOrange); break;
        case 68: Jar(c, b, kBlue, Rgba{170, 190, 240}); break;
        case 69: Candy(c, b, Rgba{140, 110, 80}, Rgba{90, 70, 50}); break;
        case 70: case 71: case 72: DrawKind(c, b, kIconPaw); break;
        case 73: case 74: DrawKind(c, b, kIconShirt); break;
        default: break;
    }
}

// A house plan seen from above, for the renovations: the walls, and the part of the house
// the renovation builds or changes in green.
void Plan(Canvas& c, const Box& b, float u, float v, float uw, float vh) {
    // The house fills 0.12 to 0.88 across and 0.16 to 0.84 down, with inner walls at 0.5 across
    // (above 0.58) and at 0.58 down. The areas passed by the callers are chosen to fit these
    // lines, so moving a wall here means changing them too.
    R(c, b, 0.12f, 0.16f, 0.76f, 0.68f, 0.02f, Rgba{236, 226, 200}, 1.5f);
    Ln(c, b, 0.5f, 0.16f, 0.5f, 0.58f, 0.015f, Rgba{150, 130, 100});
    Ln(c, b, 0.12f, 0.58f, 0.88f, 0.58f, 0.015f, Rgba{150, 130, 100});
    // An area of zero width or height means that no part of the house is marked. The decks use
    // this, as they lie outside the rooms and are drawn by Planks. The green is painted over the
    // inner walls and hides the stretch it covers.
    if (uw > 0 && vh > 0) R(c, b, u, v, uw, vh, 0.0f, Rgba{150, 200, 130}, 1.2f);
}

void Planks(Canvas& c, const Box& b, float u, float v, float uw, float vh) {
    R(c, b, u, v, uw, vh, 0.0f, Rgba{196, 150, 96}, 1.2f);
    // The seams run from top to bottom at a step of 0.06, starting one step in. The loop stops
    // 0.02 before the right edge, so that no seam doubles the outline. For a deck at 0.7 and 0.26
    // wide, the first is at 0.76 and the limit is 0.94.
    for (float x = u + 0.06f; x < u + uw - 0.02f; x += 0.06f) Ln(c, b, x, v, x, v + vh, 0.01f, Rgba{140, 100, 60});
}

void Bed(Canvas& c, const Box& b, float u, float v, float s, Rgba cover) {
    // s scales the size and the pillow's place but not the rounding of the corners. The pillow is
    // centred: 0.04 on either side of 0.22 makes up the 0.3 of the bed. With s = 0.9 the bed is
    // 0.27 by 0.36, which fits the rooms it is drawn in.
    R(c, b, u, v, 0.3f * s, 0.4f * s, 0.03f, cover);
    R(c, b, u + 0.04f * s, v + 0.03f * s, 0.22f * s, 0.1f * s, 0.03f, kCreamy, 0.8f);
}

void Screen(Canvas& c, const Box& b, float u, float v, float uw, float vh) {
    // The frame is 0.03 thick on all sides, taken off twice from the inner size. Both uw and vh
    // must be larger than 0.06, or the lit part would have no extent.
    R(c, b, u, v, uw, vh, 0.03f, Rgba{60, 64, 80});
    R(c, b, u + 0.03f, v + 0.03f, uw - 0.06f, vh - 0.06f, 0.01f, Rgba{120, 180, 230}, 0);
}

// Each renovation and each piece of career gear has its own picture.
void Renovation(Canvas& c, const Box& b, int id) {
    switch (id) {
        // The size passed to Plan is zero, so its position has no effect here. The planks follow
        // the plan and cover its right wall, as they run from 0.7 to 0.96 and the house ends at
        // 0.88.
        case 225: Plan(c, b, 0.5f, 0.16f, 0.0f, 0.0f); Planks(c, b, 0.7f, 0.2f, 0.26f, 0.6f); break;  // deck
        case 226: Plan(c, b, 0.12f, 0.16f, 0.2f, 0.68f); break;                                        // west room
        case 227:                                                                                      // west renovated
            // Marks the same strip as id 226. The tool painted over it is what tells the two
            // pictures apart.
            Plan(c, b, 0.12f, 0.16f, 0.2f, 0.68f);
            Ln(c, b, 0.5f, 0.78f, 0.76f, 0.42f, 0.05f, kBrown);
            R(c, b, 0.66f, 0.32f, 0.22f, 0.1f, 0.02f, kSteel);
            break;
        // The bed is placed inside the green area: it starts at 0.2 and is 0.27 wide, so it ends
        // at 0.47, short of the inner wall at 0.5.
        case 228: Plan(c, b, 0.12f, 0.16f, 0.38f, 0.42f); Bed(c, b, 0.2f, 0.2f, 0.9f, kBlue); break;
        case 229: Plan(c, b, 0.5f, 0.16f, 0.38f, 0.42f); Bed(c, b, 0.56f, 0.2f, 0.9f, kPink); break;
        case 230:  // a second bathroom: a tub and a drop
            Plan(c, b, 0.5f, 0.58f, 0.38f, 0.26f);
            E(c, b, 0.34f, 0.36f, 0.16f, 0.09f, kCreamy);
            E(c, b, 0.34f, 0.35f, 0.12f, 0.05f, Rgba{150, 200, 240}, 0);
            Poly(c, b, {{0.7f, 0.22f}, {0.76f, 0.36f}, {0.64f, 0.36f}}, kBlue);
            E(c, b, 0.7f, 0.38f, 0.06f, 0.05f, kBlue);
            break;
        case 231: Plan(c, b, 0.4f, 0.4f, 0.2f, 0.2f); break;    // small central room
        case 232: Plan(c, b, 0.28f, 0.3f, 0.44f, 0.4f); break;  // large central room
        case 233: Plan(c, b, 0.12f, 0.16f, 0.76f, 0.22f); break;  // large north room
        case 234: Plan(c, b, 0.5f, 0.16f, 0.0f, 0.0f); Planks(c, b, 0.16f, 0.7f, 0.68f, 0.2f); break;  // rear deck
        default: break;
    }
    // This runs after the switch for all ids but these two, so a new case gets the plus without
    // asking for it. Being painted last, the plus lies over the lower right corner of the plan.
    if (id != 227 && id != 230) {  // a plus on what is added
        E(c, b, 0.8f, 0.8f, 0.11f, 0.11f, kGreen);
        // Both bars are centred on the green disc at (0.8, 0.8): 0.775 is 0.8 less half of 0.05,
        // and 0.72 is 0.8 less half of 0.16. If the disc moves, all four corner values have to
        // move with it.
        R(c, b, 0.775f, 0.72f, 0.05f, 0.16f, 0.0f, kCreamy, 0);
        R(c, b, 0.72f, 0.775f, 0.16f, 0.05f, 0.0f, kCreamy, 0);
    }
}

void OfficeGear(Canvas& c, const Box& b, int id) {
    switch (id) {
        case 235:  // computer, tower on the left
            R(c, b, 0.1f, 0.3f, 0.16f, 0.5f, 0.02f, Rgba{70, 74, 90});
            Screen(c, b, 0.32f, 0.22f, 0.56f, 0.42f);
            R(c, b, 0.34f, 0.72f, 0.52f, 0.08f, 0.02f, kSteel);
            break;
        case 236:  // computer, tower on the right
            // The mirror image of id 235 about 0.5: a screen from 0.32 to 0.88 becomes one from
            // 0.12 to 0.68, and the tower and keyboard follow the same rule. Changes to one should
            // be mirrored in the other.
            Screen(c, b, 0.12f, 0.22f, 0.56f, 0.42f);
            R(c, b, 0.74f, 0.3f, 0.16f, 0.5f, 0.02f, Rgba{70, 74, 90});
            R(c, b, 0.14f, 0.72f, 0.52f, 0.08f, 0.02f, kSteel);
            break;
        case 237:  // air purifier: a tall grille and a breeze
            R(c, b, 0.3f, 0.14f, 0.3f, 0.72f, 0.06f, kCreamy);
            for (int i = 0; i < 5; ++i) Ln(c, b, 0.35f, 0.26f + i * 0.1f, 0.55f, 0.26f + i * 0.1f, 0.02f, kSteel);
            for (int i = 0; i < 2; ++i) Ring(c, b, 0.78f, 0.34f + i * 0.2f, 0.08f, 0.05f, 0.02f, kTeal);
            break;
        case 238:  // a battery with a bolt
            R(c, b, 0.2f, 0.28f, 0.56f, 0.44f, 0.04f, Rgba{60, 64, 80});
            R(c, b, 0.76f, 0.42f, 0.06f, 0.16f, 0.01f, kSteel);
            Poly(c, b, {{0.5f, 0.32f}, {0.38f, 0.52f}, {0.48f, 0.52f}, {0.44f, 0.68f}, {0.6f, 0.46f}, {0.5f, 0.46f}}, kYellow);
            break;
        case 239:  // a phone and a sheet coming out of the fax
            R(c, b, 0.16f, 0.46f, 0.68f, 0.34f, 0.05f, Rgba{70, 74, 90});
            R(c, b, 0.2f, 0.36f, 0.3f, 0.12f, 0.05f, Rgba{40, 44, 56});
            R(c, b, 0.56f, 0.16f, 0.24f, 0.36f, 0.0f, kCreamy);
            for (int i = 0; i < 3; ++i) Ln(c, b, 0.6f, 0.24f + i * 0.07f, 0.76f, 0.24f + i * 0.07f, 0.015f, kSteel);
            // Six keys in two rows of three, with i % 3 as the column and i / 3, a whole number,
            // as the row. Key 4, for example, is in the middle of the second row, at (0.36, 0.7).
            for (int i = 0; i < 6; ++i) E(c, b, 0.26f + (i % 3) * 0.1f, 0.6f + (i / 3) * 0.1f, 0.03f, 0.025f, kSteel, 0);
            break;
        case 240:  // a designer waste basket
            Poly(c, b, {{0.24f, 0.24f}, {0.76f, 0.24f}, {0.66f, 0.84f}, {0.34f, 0.84f}}, kPurple);
            // The ribs stand 0.14 apart at the top and 0.1 at the bottom, so they lean inwards
            // with the tapering sides. The middle one is upright at 0.5.
            for (int i = 0; i < 3; ++i) Ln(c, b, 0.36f + i * 0.14f, 0.28f, 0.4f + i * 0.1f, 0.8f, 0.02f, Shade(kPurple, 0.7f));
            E(c, b, 0.5f, 0.24f, 0.26f, 0.04f, Shade(kPurple, 1.2f));
            break;
        case 241:  // a printer with a page
            // The upper sheet comes before the printer's body, which hides its foot, so it seems
            // to be going in. The lower sheet comes after the body and lies in front of it, as if
            // coming out.
            R(c, b, 0.3f, 0.14f, 0.4f, 0.24f, 0.0f, kCreamy);
            R(c, b, 0.14f, 0.34f, 0.72f, 0.3f, 0.05f, Rgba{90, 96, 110});
            R(c, b, 0.26f, 0.58f, 0.48f, 0.26f, 0.0f, kCreamy);
            E(c, b, 0.76f, 0.42f, 0.03f, 0.03f, kGreen, 0);
            break;
        case 242:  // a shredder with strips falling out
            R(c, b, 0.2f, 0.2f, 0.6f, 0.28f, 0.04f, Rgba{70, 74, 90});
            R(c, b, 0.3f, 0.12f, 0.4f, 0.1f, 0.0f, kCreamy);
            // The strips begin just below the machine's body, which ends at 0.48. Every second one
            // is shorter, ending at 0.76 instead of 0.84, to give a ragged edge.
            for (int i = 0; i < 6; ++i) Ln(c, b, 0.28f + i * 0.09f, 0.5f, 0.28f + i * 0.09f, 0.84f - (i % 2) * 0.08f, 0.04f, kCreamy);
            break;
        case 243:  // two speakers and the sound
            for (int i = 0; i < 2; ++i) {
                const float u = 0.14f + i * 0.46f;
                R(c, b, u, 0.2f, 0.26f, 0.6f, 0.04f, Rgba{60, 50, 44});
                // The cabinet is 0.26 wide, so u + 0.13 is its middle. Both cones use it to stay
                // centred in either speaker.
                E(c, b, u + 0.13f, 0.36f, 0.07f, 0.07f, kSteel);
                E(c, b, u + 0.13f, 0.62f, 0.1f, 0.1f, kSteel);
            }
            break;
        case 244:  // a router with aerials and waves
            R(c, b, 0.16f, 0.56f, 0.68f, 0.22f, 0.05f, Rgba{60, 64, 80});
            Ln(c, b, 0.28f, 0.56f, 0.22f, 0.26f, 0.03f, Rgba{60, 64, 80});
            Ln(c, b, 0.72f, 0.56f, 0.78f, 0.26f, 0.03f, Rgba{60, 64, 80});
            for (int i = 0; i < 3; ++i) E(c, b, 0.34f + i * 0.12f, 0.67f, 0.03f, 0.03f, kGreen, 0);
            Ring(c, b, 0.5f, 0.36f, 0.12f, 0.08f, 0.02f, kBlue);
            break;
        case 245:  // a white board with a drawing and a pen
            R(c, b, 0.1f, 0.16f, 0.8f, 0.56f, 0.02f, kWhite);
            Ln(c, b, 0.2f, 0.56f, 0.36f, 0.34f, 0.025f, kBlue);
            Ln(c, b, 0.36f, 0.34f, 0.52f, 0.5f, 0.025f, kBlue);
            Ln(c, b, 0.52f, 0.5f, 0.7f, 0.28f, 0.025f, kRed);
            Ln(c, b, 0.3f, 0.72f, 0.22f, 0.88f, 0.03f, kSteel);
            Ln(c, b, 0.7f, 0.72f, 0.78f, 0.88f, 0.03f, kSteel);
            break;
        default: break;
    }
}

void KitchenGear(Canvas& c, const Box& b, int id) {
    switch (id) {
        case 246:  // microwave: window and dial
            R(c, b, 0.1f, 0.26f, 0.8f, 0.48f, 0.05f, kSteel);
            R(c, b, 0.16f, 0.32f, 0.46f, 0.36f, 0.03f, Rgba{60, 64, 80}, 0.8f);
            E(c, b, 0.76f, 0.42f, 0.06f, 0.06f, Rgba{60, 64, 80});
            for (int i = 0; i < 3; ++i) R(c, b, 0.7f + i * 0.04f, 0.58f, 0.03f, 0.06f, 0.0f, kGreen, 0);
            break;
        case 247:  // coffee maker and its pot
            R(c, b, 0.22f, 0.14f, 0.56f, 0.2f, 0.04f, Rgba{50, 50, 56});
            R(c, b, 0.22f, 0.3f, 0.14f, 0.54f, 0.0f, Rgba{50, 50, 56});
            R(c, b, 0.22f, 0.78f, 0.56f, 0.08f, 0.02f, Rgba{50, 50, 56});
            R(c, b, 0.42f, 0.48f, 0.3f, 0.3f, 0.08f, kGlass);
            // The coffee is painted over the glass, inside its edges and without an outline, so it
            // looks like a filling and not like another part.
            R(c, b, 0.44f, 0.6f, 0.26f, 0.16f, 0.06f, kBrown, 0);
            break;
        case 248:  // espresso machine and a small cup
            R(c, b, 0.14f, 0.16f, 0.72f, 0.5f, 0.06f, kRed);
            R(c, b, 0.36f, 0.4f, 0.28f, 0.08f, 0.02f, kSteel);
            R(c, b, 0.4f, 0.58f, 0.2f, 0.16f, 0.04f, kCreamy);
            R(c, b, 0.14f, 0.76f, 0.72f, 0.08f, 0.02f, kSteel);
            E(c, b, 0.26f, 0.28f, 0.05f, 0.05f, kWhite);
            break;
        case 249:  // food processor: bowl and blade on a base
            R(c, b, 0.24f, 0.62f, 0.52f, 0.22f, 0.05f, kCreamy);
            R(c, b, 0.26f, 0.2f, 0.48f, 0.44f, 0.1f, kGlass);
            Ln(c, b, 0.34f, 0.44f, 0.66f, 0.4f, 0.03f, kSteel);
            R(c, b, 0.3f, 0.14f, 0.4f, 0.08f, 0.03f, kCreamy);
            break;
        case 250:  // a blender and a mixer's whisk
            R(c, b, 0.14f, 0.66f, 0.36f, 0.2f, 0.04f, kRed);
            Poly(c, b, {{0.14f, 0.2f}, {0.5f, 0.2f}, {0.44f, 0.66f}, {0.2f, 0.66f}}, kGlass);
            R(c, b, 0.56f, 0.2f, 0.3f, 0.16f, 0.05f, kCreamy);
            Ring(c, b, 0.71f, 0.56f, 0.07f, 0.16f, 0.02f, kSteel);
            Ln(c, b, 0.71f, 0.36f, 0.71f, 0.44f, 0.03f, kSteel);
            break;
        case 251:  // a fan of knives
            for (int i = 0; i < 4; ++i) {
                const float u = 0.26f + i * 0.14f;
                Poly(c, b, {{u, 0.14f}, {u + 0.08f, 0.2f}, {u + 0.06f, 0.56f}, {u, 0.56f}}, kSteel);
                R(c, b, u - 0.01f, 0.56f, 0.08f, 0.28f, 0.02f, Rgba{50, 40, 36});
            }
            break;
        case 252:  // a spice rack of jars
            R(c, b, 0.1f, 0.2f, 0.8f, 0.64f, 0.02f, kBrown);
            for (int r = 0; r < 2; ++r)
                for (int i = 0; i < 3; ++i) {
                    // r * 3 + i gives each jar its own colour, row by row: the last jar, r = 1 and
                    // i = 2, takes entry 5. The array has exactly as many entries as the loops
                    // have jars, and more rows or columns would read past its end.
                    const Rgba spice = std::array<Rgba, 6>{kRed, kYellow, kGreen, kOrange, kBrown, kPurple}[r * 3 + i];
                    R(c, b, 0.18f + i * 0.23f, 0.26f + r * 0.3f, 0.16f, 0.22f, 0.03f, kGlass, 0.8f);
                    R(c, b, 0.19f + i * 0.23f, 0.34f + r * 0.3f, 0.14f, 0.13f, 0.02f, spice, 0);
                }
            break;
        case 253:  // two grinders
            for (int i = 0; i < 2; ++i) {
                const float u = 0.18f + i * 0.36f;
                R(c, b, u, 0.3f, 0.26f, 0.54f, 0.1f, i ? kBrown : Rgba{60, 50, 44});
                E(c, b, u + 0.13f, 0.26f, 0.1f, 0.05f, kSteel);
                E(c, b, u + 0.13f, 0.16f, 0.04f, 0.04f, kSteel);
            }
            break;
        case 254:  // a waffle iron's grid
            R(c, b, 0.14f, 0.24f, 0.72f, 0.56f, 0.08f, Rgba{60, 64, 80});
            R(c, b, 0.22f, 0.32f, 0.56f, 0.4f, 0.04f, kYellow);
            // Starting at 1 draws the inner lines only, since the plate's outline already forms
            // the edge. The steps are a quarter of the plate: 0.56 / 4 = 0.14 across and 0.4 / 4 =
            // 0.1 down, which gives sixteen equal fields.
            for (int i = 1; i < 4; ++i) {
                Ln(c, b, 0.22f + i * 0.14f, 0.32f, 0.22f + i * 0.14f, 0.72f, 0.02f, kOrange);
                Ln(c, b, 0.22f, 0.32f + i * 0.1f, 0.78f, 0.32f + i * 0.1f, 0.02f, kOrange);
            }
            break;
        case 255:  // a tall two-door fridge
            R(c, b, 0.24f, 0.08f, 0.52f, 0.84f, 0.06f, kSteel);
            Ln(c, b, 0.5f, 0.1f, 0.5f, 0.9f, 0.015f, Rgba{120, 126, 140});
            Ln(c, b, 0.44f, 0.3f, 0.44f, 0.5f, 0.03f, Rgba{90, 96, 110});
            Ln(c, b, 0.56f, 0.3f, 0.56f, 0.5f, 0.03f, Rgba{90, 96, 110});
            break;
        default: break;
    }
}

void WorkshopGear(Canvas& c, const Box& b, int id) {
    const Rgba dark{60, 64, 80};
    switch (id) {
        case 256:  // drill press: column, head and bit
            R(c, b, 0.2f, 0.8f, 0.6f, 0.08f, 0.02f, dark);
            // The column is painted before the head, which covers its upper end, and the bit is
            // added below the head after that.
            R(c, b, 0.62f, 0.2f, 0.08f, 0.62f, 0.0f, kSteel);
            R(c, b, 0.26f, 0.14f, 0.46f, 0.2f, 0.04f, kRed);
            Ln(c, b, 0.44f, 0.34f, 0.44f, 0.56f, 0.03f, kSteel);
            R(c, b, 0.3f, 0.6f, 0.36f, 0.06f, 0.01f, dark);
            break;
        case 257:  // a fan in a duct
            R(c, b, 0.14f, 0.14f, 0.72f, 0.72f, 0.06f, kSteel);
            E(c, b, 0.5f, 0.5f, 0.28f, 0.28f, dark);
            for (int i = 0; i < 3; ++i) {
                // Three blades a third of a turn apart. Their inner edges lie 0.13 - 0.09 = 0.04
                // from the middle, under the hub of radius 0.05 painted last. Their outer edges
                // reach 0.22 and stay inside the dark opening of 0.28.
                const float a = 2 * kPi * i / 3;
                E(c, b, 0.5f + std::cos(a) * 0.13f, 0.5f + std::sin(a) * 0.13f, 0.09f, 0.09f, kCreamy, 0.8f);
            }
            E(c, b, 0.5f, 0.5f, 0.05f, 0.05f, kSteel);
            break;
        case 258:  // a furnace with its fire
            R(c, b, 0.18f, 0.16f, 0.64f, 0.7f, 0.04f, Rgba{90, 60, 50});
            R(c, b, 0.28f, 0.42f, 0.44f, 0.34f, 0.06f, Rgba{40, 30, 28});
            Poly(c, b, {{0.34f, 0.74f}, {0.4f, 0.5f}, {0.46f, 0.62f}, {0.52f, 0.46f}, {0.6f, 0.6f}, {0.66f, 0.74f}}, kOrange);
            R(c, b, 0.3f, 0.22f, 0.4f, 0.1f, 0.02f, kSteel);
            break;
        case 259:  // a power drill
            R(c, b, 0.16f, 0.28f, 0.5f, 0.2f, 0.06f, kYellow);
            R(c, b, 0.66f, 0.34f, 0.16f, 0.08f, 0.01f, kSteel);
            Poly(c, b, {{0.26f, 0.46f}, {0.42f, 0.46f}, {0.4f, 0.8f}, {0.24f, 0.8f}}, dark);
            break;
        case 260:  // a lathe: bed, headstock and a turned piece
            R(c, b, 0.08f, 0.62f, 0.84f, 0.1f, 0.02f, dark);
            R(c, b, 0.1f, 0.3f, 0.2f, 0.32f, 0.03f, kTeal);
            R(c, b, 0.74f, 0.38f, 0.14f, 0.24f, 0.03f, kTeal);
            Poly(c, b, {{0.3f, 0.42f}, {0.74f, 0.44f}, {0.74f, 0.52f}, {0.3f, 0.54f}}, Rgba{196, 150, 96});
            break;
        case 261:  // a parts box and loose bolts
            R(c, b, 0.12f, 0.3f, 0.76f, 0.46f, 0.03f, kBlue);
            // The box is 0.76 wide, so a step of 0.19 divides it into four equal compartments with
            // three lines.
            for (int i = 0; i < 3; ++i) Ln(c, b, 0.12f + (i + 1) * 0.19f, 0.3f, 0.12f + (i + 1) * 0.19f, 0.76f, 0.015f, Shade(kBlue, 0.6f));
            for (int i = 0; i < 3; ++i) {
                E(c, b, 0.24f + i * 0.26f, 0.2f, 0.05f, 0.04f, kSteel);
                Ln(c, b, 0.24f + i * 0.26f, 0.2f, 0.24f + i * 0.26f, 0.28f, 0.025f, kSteel);
            }
            break;
        case 262:  // a big red chest of drawers
            R(c, b, 0.16f, 0.16f, 0.68f, 0.7f, 0.04f, kRed);
            for (int i = 0; i < 4; ++i) {
                // The drawers are 0.14 high, the first seam being at 0.3. Each handle lies 0.07
                // below a seam, in the middle of the drawer under it. The last drawer runs from
                // 0.72 to 0.86, where the chest ends.
                Ln(c, b, 0.16f, 0.3f + i * 0.14f, 0.84f, 0.3f + i * 0.14f, 0.015f, Shade(kRed, 0.6f));
                Ln(c, b, 0.42f, 0.37f + i * 0.14f, 0.58f, 0.37f + i * 0.14f, 0.025f, kSteel);
            }
            break;
        case 263:  // a shop vacuum and its hose
            R(c, b, 0.14f, 0.32f, 0.44f, 0.5f, 0.1f, kYellow);
            R(c, b, 0.12f, 0.26f, 0.48f, 0.1f, 0.04f, dark);
            Ring(c, b, 0.66f, 0.5f, 0.16f, 0.22f, 0.04f, dark);
            R(c, b, 0.76f, 0.68f, 0.14f, 0.08f, 0.02f, dark);
            break;
        case 264:  // a pegboard with tools
            R(c, b, 0.1f, 0.12f, 0.8f, 0.76f, 0.02f, Rgba{196, 150, 96});
            // The holes go on before the tools, so that a tool covers the holes behind it. They
            // stand 0.15 apart across and 0.18 down.
            for (int r = 0; r < 4; ++r)
                for (int i = 0; i < 5; ++i) E(c, b, 0.2f + i * 0.15f, 0.2f + r * 0.18f, 0.012f, 0.012f, kBrown, 0);
            Ln(c, b, 0.26f, 0.24f, 0.26f, 0.7f, 0.04f, kSteel);
            R(c, b, 0.2f, 0.22f, 0.12f, 0.08f, 0.01f, dark);
            Ln(c, b, 0.5f, 0.24f, 0.5f, 0.72f, 0.03f, kRed);
            Ring(c, b, 0.72f, 0.44f, 0.08f, 0.08f, 0.03f, kSteel);
            break;
        case 265:  // a small box with a handle
            R(c, b, 0.2f, 0.42f, 0.6f, 0.38f, 0.04f, kBlue);
            Ring(c, b, 0.5f, 0.4f, 0.14f, 0.1f, 0.03f, dark);
            R(c, b, 0.2f, 0.52f, 0.6f, 0.04f, 0.0f, Shade(kBlue, 0.6f), 0);
            break;
        default: break;
    }
}

// The store's upgrades, by id: renovations, the career rooms' gear, the certificate and
// the services.
void Upgrade(Canvas& c, const Box& b, int id) {
    // The id ranges do not overlap, so the order of these tests is free. Each range must match the
    // cases of the routine it leads to. An id outside all of them draws nothing.
    if (id >= 225 && id <= 234) return Renovation(c, b, id);
    if (id >= 235 && id <= 245) return OfficeGear(c, b, id);
    if (id >= 246 && id <= 255) return KitchenGear(c, b, id);
    if (id >= 256 && id <= 265) return WorkshopGear(c, b, id);
    if (id == 266) {  // a certificate with a rock
        R(c, b, 0.14f, 0.2f, 0.72f, 0.56f, 0.03f, kCreamy);
        for (int i = 0; i < 3; ++i) Ln(c, b, 0.24f, 0.34f + i * 0.1f, 0.66f, 0.34f + i * 0.1f, 0.02f, Rgba{180, 160, 130});
        E(c, b, 0.72f, 0.7f, 0.1f, 0.1f, kGold);
        return;
    }
    // Service ids count up from 267, and the place in this table is the id less 267. The order
    // therefore matters: id 272 takes entry 5, the swap case, and id 278 the last entry, the
    // garden. A new service needs both an entry at the end and a higher limit in the test below.
    static constexpr int kServices[] = {kIconSchool, kIconSpider, kIconCouch,  kIconBooks, kIconCareer, kIconSwapCase,
                                        kIconDice,   kIconHourglass, kIconStork, kIconTicket, kIconMaid, kIconGarden};
    if (id >= 267 && id <= 278) DrawKind(c, b, kServices[id - 267]);
}

}  // namespace

// Draws one icon straight into the given rectangle. It sets no clip of its own, so parts of a
// drawing that pass the unit square are kept or cut by whatever clip the caller has in force.
void PaintIcon(Canvas& c, float x, float y, float w, float h, int kind) { DrawKind(c, Box{x, y, w, h}, kind); }

// Fills a sheet of cells, each cw by ch, going along the rows. Cells come in pairs, first the item
// as it lies in the tray and then the same item dragged out, which gets a glow and a smaller
// margin.
void PaintItemIcons(Canvas& c, int cw, int ch, int columns, int rows) {
    for (int cell = 0; cell < columns * rows; ++cell) {
        // Cells 2k - 2 (in the tray) and 2k - 1 (dragged out) hold item k; items from 24 on
        // sit four places lower (the outfits come from the villager sheets).
        const int k = cell / 2 + 1;
        // Cells 36 and 37 give k = 19 and show item 19, while cells 38 and 39 give k = 20 and show
        // item 24. Code that looks a picture up by item has to take the same step of four into
        // account.
        const int id = k < 20 ? k : k + 4;
        // The id grows with the cell, so nothing is left to draw once it passes 74, and the loop
        // can end. Item 74 is k = 70, in cells 138 and 139, and any cells after that are left as
        // they were.
        if (id > 74) break;
        const int cx = (cell % columns) * cw, cy = (cell / columns) * ch;
        // Keeps outlines and parts that reach beyond the unit square, such as the third thing in a
        // bag, out of the neighbouring cells. The loop counts on each call replacing the clip set
        // before, as it is lifted only once, at the end.
        c.Clip(cx, cy, cw, ch);
        const bool out = cell % 2 == 1;
        // The dragged item is drawn a little larger: in a cell 40 wide it gets 38 and the one in
        // the tray 32. A cell has to be more than 8 wide and high, or the margins leave no room
        // for the tray picture.
        const float pad = out ? 1.0f : 4.0f;
        // The translucent glow goes down before the item so that it stays behind it. At 0.48 of
        // the cell's size in each direction it ends just inside the clip and is not cut flat at
        // the sides.
        if (out) c.Ellipse({cx + cw / 2.0f, cy + ch / 2.0f}, cw * 0.48f, ch * 0.48f, Rgba{255, 240, 180, 70}, 0, false);
        Item(c, Box{cx + pad, cy + pad, cw - 2 * pad, ch - 2 * pad}, id);
    }
    // Must come after the loop, also when it ended early. Otherwise later painting on this canvas
    // would stay confined to the last cell.
    c.ResetClip();
}

// The upgrades' sheet holds one cell for each id, without a dragged version and without gaps, in
// the order of the ids.
void PaintHomeIcons(Canvas& c, int cw, int ch, int columns, int rows) {
    for (int cell = 0; cell < columns * rows; ++cell) {
        // Cell 0 shows id 225 and cell 53 shows id 278, the last one, so the sheet needs at least
        // 54 cells to hold them all. With fewer, the highest ids are dropped silently, and with
        // more, the remaining cells are not painted.
        const int id = 225 + cell;
        if (id > 278) break;
        const int cx = (cell % columns) * cw, cy = (cell / columns) * ch;
        c.Clip(cx, cy, cw, ch);
        // The margin of 4 on every side matches that of the tray items, and here too the cell must
        // be more than 8 in both directions.
        Upgrade(c, Box{cx + 4.0f, cy + 4.0f, cw - 8.0f, ch - 8.0f}, id);
    }
    c.ResetClip();
}

}  // namespace artgen
