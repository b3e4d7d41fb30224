// The collection album: the room, a case for each set with a faint mark where every piece
// belongs, the pieces themselves, pins, plates and the status bar. The marks are laid
// out from the collection screen's own table of places.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ArtStyle.h"
#include "InterfacePainters.h"
#include "screens/CCollectionScene.h"

namespace artgen {

namespace {

// The side of a piece's square picture. PieceCentre adds half of it to turn a corner into a
// centre, and the plain 40s in Ghost are that same half, so a new size has to be carried into
// Ghost by hand.
constexpr int kPieceSize = 80;

// Fills the floor first and then darkens the last column of each 32-pixel board, so the seams lie
// over the wood: a floor 64 wide gets seams at x + 31 and x + 63.
void Floorboards(Canvas& c, int x, int y, int w, int h, Rgba wood) {
    c.Rect(x, y, w, h, wood);
    for (int i = 0; i * 32 < w; ++i) c.Rect(x + i * 32 + 31, y, 1, h, Shade(wood, 0.85f));
}

// --- bugs -------------------------------------------------------------------------------------------------------

void Legs(Canvas& c, Vec o, float s, int pairs, float reach, Rgba col) {
    // The pairs are spread evenly about o.y, 7 units apart: three pairs sit at -7, 0 and 7, four
    // at -10.5, -3.5, 3.5 and 10.5. The inner loop's e is the side, -1 for left and 1 for right,
    // and it multiplies the x offsets alone, so that the two legs of a pair mirror each other.
    for (int i = 0; i < pairs; ++i) {
        const float y = o.y + (i - (pairs - 1) / 2.0f) * 7 * s;
        for (int e = -1; e <= 1; e += 2) {
            // The knee is lifted 3 units above the root and drops 2 more with each pair, while the
            // foot moves by (i - 1) * 5. The first pair therefore reaches forward, the second ends
            // level with its root and the third trails behind.
            const Vec knee{o.x + e * reach * 0.6f * s, y - 3 * s + i * 2 * s};
            c.Line({o.x, y}, knee, 1.6f * s, col);
            c.Line(knee, {o.x + e * reach * s, y + (i - 1) * 5 * s}, 1.4f * s, col);
        }
    }
}

// Draws the insect numbered `kind` around (cx, cy), with every offset in units of s. The numbers
// are the places of the pieces in the album's first set: the case marks and the piece pictures
// both call this with them, so a case moved here changes both. Later shapes cover earlier ones,
// which is why legs come before bodies. A number outside 0 to 10 gives the shield bug, which is
// how piece 11 is drawn.
void Bug(Canvas& c, float cx, float cy, float s, int kind) {
    const Vec o{cx, cy};
    const Rgba dark{40, 32, 30};
    switch (kind) {
        case 0:  // a fly: a dark body under clear wings
            Legs(c, o, s, 3, 14, dark);
            c.Ellipse(o + Vec{0, 6 * s}, 7 * s, 11 * s, Rgba{60, 70, 70}, 1.0f);
            // The wings go on after the body, and their alpha of 170 lets the body show through.
            // Drawn before it, they would be hidden where the two overlap.
            for (int e = -1; e <= 1; e += 2) c.Ellipse(o + Vec{e * 10 * s, 2 * s}, 9 * s, 14 * s, Rgba{220, 236, 250, 170}, 0.8f);
            c.Ellipse(o + Vec{0, -9 * s}, 7 * s, 6 * s, Rgba{70, 60, 60}, 1.0f);
            for (int e = -1; e <= 1; e += 2) c.Ellipse(o + Vec{e * 4.5f * s, -11 * s}, 3.5f * s, 3.5f * s, Rgba{190, 40, 40}, 0.6f);
            break;
        case 1:  // a pincher bug: a long brown body, pincers at the tail
            Legs(c, o, s, 3, 12, dark);
            c.Capsule(o + Vec{0, -12 * s}, o + Vec{0, 14 * s}, 5 * s, Rgba{140, 80, 50}, 1.0f);
            for (int e = -1; e <= 1; e += 2) c.Line(o + Vec{e * 2 * s, 17 * s}, o + Vec{e * 6 * s, 28 * s}, 2.5f * s, Rgba{110, 60, 40});
            c.Ellipse(o + Vec{0, -16 * s}, 5 * s, 5 * s, Rgba{90, 50, 34}, 1.0f);
            break;
        case 2:  // a scorpion: claws ahead, the tail curled over its back
            Legs(c, o + Vec{0, 2 * s}, s, 4, 13, dark);
            c.Ellipse(o + Vec{0, 2 * s}, 8 * s, 12 * s, Rgba{190, 150, 80}, 1.0f);
            for (int e = -1; e <= 1; e += 2) {
                c.Line(o + Vec{e * 5 * s, -8 * s}, o + Vec{e * 13 * s, -20 * s}, 2.5f * s, Rgba{170, 130, 70});
                c.Ellipse(o + Vec{e * 14 * s, -24 * s}, 5 * s, 6 * s, Rgba{190, 150, 80}, 1.0f);
            }
            // The squared term bends the tail back on itself. In units of s the five beads lie at
            // heights 14, 17.7, 18.8, 17.3 and 13.2, while the sine swings them out to about 5.9
            // and back to 2, which makes the curl.
            for (int i = 0; i < 5; ++i)
                c.Ellipse(o + Vec{6 * std::sin(i * 0.7f) * s, (14 + i * 5) * s - i * i * 1.3f * s}, 3.5f * s, 3.5f * s,
                          Rgba{180, 140, 76}, 0.8f);
            break;
        case 3:  // a red bug with black marks
            Legs(c, o, s, 3, 13, dark);
            c.Ellipse(o + Vec{0, 3 * s}, 11 * s, 15 * s, Rgba{200, 50, 40}, 1.2f);
            c.Polygon({o + Vec{0, -8 * s}, o + Vec{7 * s, 6 * s}, o + Vec{0, 14 * s}, o + Vec{-7 * s, 6 * s}}, dark, 0, false);
            c.Ellipse(o + Vec{0, -13 * s}, 6 * s, 5 * s, dark, 1.0f);
            break;
        case 4:  // a grey beetle: a hard shell split down the back
            Legs(c, o, s, 3, 15, dark);
            c.Ellipse(o + Vec{0, 4 * s}, 13 * s, 16 * s, Rgba{130, 136, 146}, 1.2f);
            c.Line(o + Vec{0, -10 * s}, o + Vec{0, 20 * s}, 1.4f * s, Rgba{70, 74, 84});
            c.Ellipse(o + Vec{0, -14 * s}, 8 * s, 5 * s, Rgba{90, 94, 104}, 1.0f);
            for (int e = -1; e <= 1; e += 2) c.Line(o + Vec{e * 3 * s, -18 * s}, o + Vec{e * 9 * s, -26 * s}, 1.2f * s, dark);
            break;
        case 5:  // a ladybird
            Legs(c, o, s, 3, 13, dark);
            c.Ellipse(o + Vec{0, 3 * s}, 14 * s, 15 * s, Rgba{220, 40, 36}, 1.2f);
            c.Line(o + Vec{0, -12 * s}, o + Vec{0, 18 * s}, 1.2f * s, dark);
            // The first spot spells out std::pair to give the braced list an element type. The
            // spots after it are bare braces that convert to that type, so the first cannot be
            // shortened like the others.
            for (auto [dx, dy] : {std::pair{-6.f, -2.f}, {6.f, -2.f}, {-7.f, 9.f}, {7.f, 9.f}, {0.f, 13.f}})
                c.Ellipse(o + Vec{dx * s, dy * s}, 3 * s, 3 * s, dark, 0, false);
            c.Ellipse(o + Vec{0, -13 * s}, 7 * s, 5 * s, dark, 1.0f);
            break;
        case 6:  // a butterfly with open wings
            // Each fore wing is centred 14 units out with a radius of 14, so the two just meet on
            // the middle line. The body is drawn after this loop to cover the join.
            for (int e = -1; e <= 1; e += 2) {
                c.Ellipse(o + Vec{e * 14 * s, -8 * s}, 14 * s, 12 * s, Rgba{240, 150, 40}, 1.2f);
                c.Ellipse(o + Vec{e * 11 * s, 10 * s}, 10 * s, 9 * s, Rgba{230, 110, 40}, 1.2f);
                c.Ellipse(o + Vec{e * 16 * s, -10 * s}, 4 * s, 4 * s, Rgba{250, 240, 210}, 0, false);
                c.Line(o + Vec{e * 1 * s, -14 * s}, o + Vec{e * 6 * s, -24 * s}, 1.1f * s, dark);
            }
            c.Capsule(o + Vec{0, -12 * s}, o + Vec{0, 14 * s}, 2.8f * s, dark, 0.6f);
            break;
        case 7:  // a cricket: long hind legs and feelers
            for (int e = -1; e <= 1; e += 2) {
                // The thigh ends and the shin starts at the same point, (14, -2) on each side.
                // Moving one end without the other would break the leg at its joint.
                c.Line(o + Vec{e * 4 * s, 6 * s}, o + Vec{e * 14 * s, -2 * s}, 2.4f * s, Rgba{90, 110, 50});
                c.Line(o + Vec{e * 14 * s, -2 * s}, o + Vec{e * 16 * s, 22 * s}, 1.8f * s, Rgba{90, 110, 50});
                c.Line(o + Vec{e * 3 * s, -14 * s}, o + Vec{e * 16 * s, -30 * s}, 1.0f * s, dark);
            }
            Legs(c, o + Vec{0, -4 * s}, s, 2, 10, dark);
            c.Capsule(o + Vec{0, -10 * s}, o + Vec{0, 14 * s}, 6 * s, Rgba{110, 136, 60}, 1.0f);
            c.Ellipse(o + Vec{0, -14 * s}, 5 * s, 5 * s, Rgba{90, 112, 48}, 1.0f);
            break;
        case 8:  // a dragonfly: a long tail and four long wings
            for (int e = -1; e <= 1; e += 2) {
                c.Ellipse(o + Vec{e * 16 * s, -8 * s}, 16 * s, 5 * s, Rgba{200, 230, 250, 170}, 0.8f);
                c.Ellipse(o + Vec{e * 15 * s, 0}, 14 * s, 4.5f * s, Rgba{200, 230, 250, 170}, 0.8f);
            }
            c.Capsule(o + Vec{0, -6 * s}, o + Vec{0, 28 * s}, 2.6f * s, Rgba{50, 120, 180}, 0.8f);
            c.Ellipse(o + Vec{0, -10 * s}, 5 * s, 5 * s, Rgba{40, 150, 170}, 1.0f);
            break;
        case 9:  // a leaf bug: a green leaf with legs
            Legs(c, o, s, 3, 13, Rgba{60, 90, 40});
            c.Polygon({o + Vec{0, -18 * s}, o + Vec{13 * s, -4 * s}, o + Vec{11 * s, 12 * s}, o + Vec{0, 22 * s}, o + Vec{-11 * s, 12 * s},
                       o + Vec{-13 * s, -4 * s}},
                      Rgba{110, 176, 70}, 1.2f);
            c.Line(o + Vec{0, -16 * s}, o + Vec{0, 20 * s}, 1.2f * s, Rgba{70, 130, 50});
            // The vein roots lie at -6, 2 and 10 on the midrib, and each vein rises 4 units on its
            // way out, towards the head end.
            for (int i = 0; i < 3; ++i)
                for (int e = -1; e <= 1; e += 2)
                    c.Line(o + Vec{0, (-6 + i * 8) * s}, o + Vec{e * 9 * s, (-10 + i * 8) * s}, 0.9f * s, Rgba{70, 130, 50});
            break;
        case 10:  // a spider: eight legs round a round body
            for (int i = 0; i < 4; ++i)
                for (int e = -1; e <= 1; e += 2) {
                    // The four angles are -0.9, -0.35, 0.2 and 0.75 radians, fanning from front to
                    // back. Only the cosine is multiplied by e, which mirrors the leg left to
                    // right and keeps its height. The first right knee comes to about (8.7, -17)
                    // and its foot to (16.7, -7).
                    const float a = (-0.9f + i * 0.55f);
                    const Vec knee = o + Vec{e * std::cos(a) * 14 * s, std::sin(a) * 14 * s - 6 * s};
                    c.Line(o, knee, 1.6f * s, dark);
                    c.Line(knee, knee + Vec{e * 8 * s, 10 * s}, 1.4f * s, dark);
                }
            // The eight legs start from the very centre, so the body has to come after them to
            // hide where they cross.
            c.Ellipse(o + Vec{0, 6 * s}, 10 * s, 11 * s, Rgba{60, 48, 44}, 1.0f);
            c.Ellipse(o + Vec{0, -7 * s}, 6 * s, 6 * s, Rgba{80, 64, 58}, 1.0f);
            c.Polygon({o + Vec{0, 1 * s}, o + Vec{3 * s, 6 * s}, o + Vec{0, 11 * s}, o + Vec{-3 * s, 6 * s}}, Rgba{200, 60, 40}, 0, false);
            break;
        default:  // a green shield bug
            Legs(c, o, s, 3, 14, dark);
            c.Polygon({o + Vec{-13 * s, -8 * s}, o + Vec{13 * s, -8 * s}, o + Vec{11 * s, 8 * s}, o + Vec{0, 20 * s}, o + Vec{-11 * s, 8 * s}},
                      Rgba{90, 170, 90}, 1.2f);
            c.Polygon({o + Vec{-6 * s, -8 * s}, o + Vec{6 * s, -8 * s}, o + Vec{0, 8 * s}}, Rgba{140, 200, 110}, 0, false);
            c.Ellipse(o + Vec{0, -12 * s}, 5 * s, 4 * s, Rgba{70, 140, 70}, 1.0f);
            break;
    }
}

// --- leaves and nuts -------------------------------------------------------------------------------------------------

std::vector<Vec> LeafOutline(Vec o, float len, float width, float lobes, float lobeDepth) {
    // Walks round the leaf in one loop of 50 points: up the right side from the stalk end, where t
    // is 0, to the tip, where t is 1, then down the left side. The sine brings the half width to
    // nothing at both ends, so the two sides meet without a gap.
    std::vector<Vec> p;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i <= 24; ++i) {
            const float t = side == 0 ? i / 24.0f : 1.0f - i / 24.0f;
            // The last factor narrows the leaf towards its tip. Halfway up, the half width is
            // 0.875 of `width`; note that `width` measures from the midrib to one edge, not across
            // the whole leaf.
            float half = width * std::sin(t * kPi) * (1.0f - 0.25f * t);
            // Cuts the notches between lobes by scaling the half width between 1 and 1 -
            // lobeDepth. With 3 lobes and a depth of 0.25, the deepest cuts fall at t = 0, 1/3,
            // 2/3 and 1, and at t = 1/6 the leaf keeps its full width. A depth of 0 leaves the
            // edge smooth whatever the lobe count.
            half *= 1.0f - lobeDepth * (0.5f + 0.5f * std::cos(t * kPi * 2 * lobes));
            p.push_back(o + Vec{(side == 0 ? 1.0f : -1.0f) * half, len * (0.5f - t)});
        }
    return p;
}

// Kinds 0 to 7 share one leaf drawing fed from two tables, kinds 8 to 10 are nuts with their own
// shapes, and a number above those gives the pine cone. `kind` indexes the tables directly, so it
// must not be negative.
void LeafPiece(Canvas& c, float cx, float cy, float s, int kind) {
    const Vec o{cx, cy};
    static constexpr Rgba kTones[] = {{110, 170, 70}, {200, 90, 40}, {230, 190, 60}, {150, 180, 80},
                                      {90, 140, 60},  {170, 60, 50}, {210, 140, 40}, {70, 120, 70}};
    if (kind < 8) {
        const Rgba col = kTones[kind];
        // The columns are length, half width, number of lobes and lobe depth, in the order
        // LeafOutline takes them. The rows go with the colours of kTones by index, so the two
        // tables must be reordered together.
        static constexpr float kShapes[8][4] = {{54, 22, 0, 0},   {46, 26, 2.5f, 0.45f}, {40, 26, 0.5f, 0.2f}, {50, 16, 0, 0},
                                                {50, 24, 3, 0.25f}, {48, 24, 3.5f, 0.35f}, {52, 20, 1.5f, 0.3f}, {56, 10, 0, 0}};
        const float* k = kShapes[kind];
        // The stalk starts at 0.45 of the length below the centre and the blade ends at 0.5, so
        // the blade, drawn next, covers the stalk's upper end. For a length of 50 the stalk runs
        // from 22.5 to 31.
        c.Line(o + Vec{0, k[0] * 0.45f * s}, o + Vec{2 * s, k[0] * 0.62f * s}, 2.0f * s, Shade(col, 0.6f));
        c.Polygon(LeafOutline(o, k[0] * s, k[1] * s, k[2], k[3]), col, 1.2f);
        c.Line(o + Vec{0, -k[0] * 0.45f * s}, o + Vec{0, k[0] * 0.45f * s}, 1.3f * s, Shade(col, 0.65f));
        // Three pairs of side veins leave the midrib at 0.15, 0 and -0.15 of the length and climb
        // a tenth of the length towards the tip. They stop at 0.6 of the half width, short of the
        // edge on an unlobed leaf's middle.
        for (int i = 1; i < 4; ++i)
            for (int e = -1; e <= 1; e += 2)
                c.Line(o + Vec{0, (k[0] * (0.3f - i * 0.15f)) * s}, o + Vec{e * k[1] * 0.6f * s, (k[0] * (0.2f - i * 0.15f)) * s},
                       0.8f * s, Shade(col, 0.7f));
        // Without this return a leaf would go on to the switch, match no nut and have a pine cone
        // painted over it.
        return;
    }
    switch (kind) {
        case 8: {  // an acorn: a nut tapering to its point under a scaly cup, a stalk above
            const Rgba nut{196, 136, 64}, cup{128, 92, 54};
            // The tapering point goes first and the round nut over it, so that the ellipse hides
            // the square upper corners. The cup comes later still, over the nut's top and the
            // stalk's foot.
            c.Polygon({o + Vec{-10 * s, 8 * s}, o + Vec{10 * s, 8 * s}, o + Vec{2 * s, 26 * s}, o + Vec{-2 * s, 26 * s}}, nut, 1.2f);
            c.Ellipse(o + Vec{0, 6 * s}, 12 * s, 16 * s, nut, 1.2f);
            c.Ellipse(o + Vec{-4 * s, 8 * s}, 2.5f * s, 7 * s, Shade(nut, 1.35f), 0, false);
            c.Line(o + Vec{2 * s, 23 * s}, o + Vec{0, 27 * s}, 2.0f * s, Rgba{90, 60, 34});
            c.Line(o + Vec{0, -12 * s}, o + Vec{4 * s, -24 * s}, 3.0f * s, Rgba{100, 70, 40});
            c.Ellipse(o + Vec{0, -5 * s}, 16 * s, 9 * s, cup, 1.2f);
            for (int row = 0; row < 3; ++row)
                for (int i = -3; i <= 3; ++i) {
                    // Odd rows move half a step sideways, 2.1 of 4.2 units, so that the scales sit
                    // between those of the rows beside them. The test that follows keeps a scale
                    // only where the cup is wide enough at that height, and its max stops a
                    // negative number from reaching the square root. In the top row the limit is
                    // about 10.8 units, which leaves the five scales from -8.4 to 8.4.
                    const float y = (-10 + row * 4.5f) * s, x = (i * 4.2f + (row % 2) * 2.1f) * s;
                    if (std::fabs(x) < (13 - row * 0.5f) * s * std::sqrt(std::max(0.0f, 1.0f - std::pow((y + 5 * s) / (9 * s), 2.0f))))
                        c.Ellipse(o + Vec{x, y}, 2.2f * s, 1.6f * s, Shade(cup, 0.75f), 0, false);
                }
            c.Line(o + Vec{-15 * s, -2 * s}, o + Vec{15 * s, -2 * s}, 1.2f * s, Shade(cup, 0.65f));
            break;
        }
        case 9: {  // a walnut: a wrinkled shell, pointed at its top, split by its seam
            const Rgba shell{186, 146, 96};
            std::vector<Vec> outline;
            for (int i = 0; i < 72; ++i) {
                const float a = i * 2 * kPi / 72;
                // Raising to the eighth power turns the upper half's sine into a narrow peak, at
                // most 0.18 * 18 = 3.24 units high at the very top and almost nothing elsewhere.
                // The max cuts off the lower half, since an even power would otherwise raise a
                // second point at the bottom.
                const float tip = std::pow(std::max(0.0f, -std::sin(a)), 8.0f) * 0.18f;
                // Thirteen ripples of 4.5 percent go round the shell. A whole number of them is
                // needed for the outline to close without a step.
                const float wobble = 1.0f + 0.045f * std::sin(a * 13);
                outline.push_back(o + Vec{std::cos(a) * 17 * s * wobble, (std::sin(a) * 18 * wobble - tip * 18) * s + 2 * s});
            }
            c.Polygon(outline, shell, 1.2f);
            const Rgba groove = Shade(shell, 0.7f);
            for (int side = -1; side <= 1; side += 2)
                for (int i = 0; i < 4; ++i) {
                    const float y = (-10 + i * 7) * s;
                    c.Line(o + Vec{side * 3 * s, y}, o + Vec{side * 8 * s, y + 3 * s}, 1.1f * s, groove);
                    c.Line(o + Vec{side * 8 * s, y + 3 * s}, o + Vec{side * 12 * s, y + 1 * s}, 1.1f * s, groove);
                }
            c.Line(o + Vec{0, -19 * s}, o + Vec{0, 19 * s}, 2.2f * s, Shade(shell, 0.62f));
            c.Line(o + Vec{1.2f * s, -16 * s}, o + Vec{1.2f * s, 17 * s}, 0.8f * s, Shade(shell, 1.25f));
            break;
        }
        case 10: {  // a chestnut: glossy, broad and flat at its foot, drawn to a tuft at its top
            const Rgba brown{128, 62, 34};
            std::vector<Vec> outline;
            // Adds a quadratic Bezier curve to the outline. The middle point only pulls the curve
            // and does not lie on it: the first call passes (-16.75, -4) halfway, though its
            // control point is (-26, -6).
            const auto curve = [&](Vec a, Vec ctrl, Vec b) {
                for (int i = 0; i <= 16; ++i) {
                    const float t = i / 16.0f;
                    outline.push_back(o + (a * ((1 - t) * (1 - t)) + ctrl * (2 * (1 - t) * t) + b * (t * t)) * s);
                }
            };
            // The three curves run foot to top, top to other foot, and back along the base. Each
            // starts where the last one ended, which keeps the polygon in one piece.
            curve({-15, 15}, {-26, -6}, {0, -19});
            curve({0, -19}, {26, -6}, {15, 15});
            curve({15, 15}, {0, 19}, {-15, 15});
            c.Polygon(outline, brown, 1.2f);
            c.Ellipse(o + Vec{0, 13 * s}, 14 * s, 4.5f * s, Rgba{214, 188, 146}, 0, false);
            for (int i = -2; i <= 2; ++i) c.Ellipse(o + Vec{i * 5 * s, 13 * s}, 0.9f * s, 0.9f * s, Rgba{180, 150, 110}, 0, false);
            c.Ellipse(o + Vec{-6 * s, -3 * s}, 3 * s, 8 * s, Rgba{255, 236, 220, 120}, 0, false);
            c.Line(o + Vec{0, -19 * s}, o + Vec{1.5f * s, -24 * s}, 1.6f * s, Rgba{214, 188, 146});
            break;
        }
        default:  // a pine cone: rows of scales, broad above its middle and drawn in to its tip
            c.Line(o + Vec{0, -22 * s}, o + Vec{1 * s, -27 * s}, 2.2f * s, Rgba{110, 80, 50});
            for (int i = 0; i < 7; ++i) {
                // The half width follows a sine over the seven rows: about 4.9 in the first and
                // last, 15 in the fourth. It is still without the scale s, which is applied when x
                // is worked out, while y already has it.
                const float y = (-19 + i * 6.5f) * s, half = 15 * std::sin(kPi * (i + 0.8f) / 7.6f);
                // A row holds n + 1 scales, because j goes from -n to n in twos. A half width of
                // 15 gives n = 4 and five scales, and 4.9 gives two. The lower limit of 1 keeps
                // the division by n valid.
                const int n = std::max(1, static_cast<int>(half / 3.4f));
                for (int j = -n; j <= n; j += 2) {
                    const float x = (n > 0 ? half * j / n : 0.0f) * s;
                    c.Ellipse(o + Vec{x, y}, 4.6f * s, 4 * s, Rgba{156, 104, 62}, 0.9f);
                    c.Ellipse(o + Vec{x, y + 1.6f * s}, 2.2f * s, 1.2f * s, Rgba{120, 78, 46}, 0, false);
                }
            }
            break;
    }
}

// --- bones -----------------------------------------------------------------------------------------------------------

constexpr Rgba kBone{236, 224, 196};

// A shaft with two knobs at each end, set across its direction. For r = 4 the knobs sit 3.6 to
// each side with a radius of 4.4, so the ends are twice as wide as the shaft.
void BoneShaft(Canvas& c, Vec a, Vec b, float r) {
    c.Capsule(a, b, r, kBone, 1.2f);
    const Vec d = b - a;
    const float len = std::hypot(d.x, d.y);
    // The unit vector at right angles to the shaft. When both ends are the same point there is no
    // direction, so a fixed one avoids dividing by zero.
    const Vec n = len > 0 ? Vec{-d.y / len, d.x / len} : Vec{0, 1};
    for (Vec end : {a, b})
        for (int e = -1; e <= 1; e += 2) c.Ellipse(end + n * (e * r * 0.9f), r * 1.1f, r * 1.1f, kBone, 1.2f);
}

// Draws the bone numbered `kind` in the same offsets-times-s manner as the other pieces. The
// numbers also name the joints in DigSite's kLinks, so renumbering a bone here means changing the
// links as well.
void BonePiece(Canvas& c, float cx, float cy, float s, int kind) {
    const Vec o{cx, cy};
    switch (kind) {
        case 0:  // the skull
            c.Polygon({o + Vec{-26 * s, -6 * s}, o + Vec{-8 * s, -20 * s}, o + Vec{20 * s, -16 * s}, o + Vec{28 * s, 0},
                       o + Vec{20 * s, 14 * s}, o + Vec{-22 * s, 10 * s}},
                      kBone, 1.2f);
            c.Ellipse(o + Vec{8 * s, -6 * s}, 6 * s, 5 * s, Rgba{70, 60, 50}, 0.8f);
            // Six teeth stand side by side, each starting where the last one ends: the first spans
            // -18 to -12 and the last 12 to 18.
            for (int i = 0; i < 6; ++i)
                c.Polygon({o + Vec{(-18 + i * 6) * s, 10 * s}, o + Vec{(-15 + i * 6) * s, 16 * s}, o + Vec{(-12 + i * 6) * s, 10 * s}},
                          kBone, 0.8f);
            break;
        case 1:   // a length of spine
        case 11:  // the neck
            for (int i = 0; i < 5; ++i) {
                // The spine and the neck share their vertebrae. The neck alone steps down 4 units
                // with each one, from -8 to 8, and so slopes where the spine lies flat.
                const Vec p = o + Vec{(-20 + i * 10) * s, (kind == 11 ? (i - 2) * 4.0f : 0.0f) * s};
                c.RoundRect(p.x - 4 * s, p.y - 7 * s, 8 * s, 14 * s, 3 * s, kBone, 1.0f);
                c.Polygon({p + Vec{-2 * s, -7 * s}, p + Vec{2 * s, -7 * s}, p + Vec{0, -14 * s}}, kBone, 0.8f);
            }
            break;
        case 2:  // the hip
            c.Polygon({o + Vec{-22 * s, -8 * s}, o + Vec{0, -20 * s}, o + Vec{22 * s, -8 * s}, o + Vec{14 * s, 12 * s}, o + Vec{-14 * s, 12 * s}},
                      kBone, 1.2f);
            c.Ellipse(o + Vec{0, -2 * s}, 6 * s, 6 * s, Rgba{200, 186, 156}, 0.8f);
            break;
        case 3:  // the tail
            for (int i = 0; i < 7; ++i)
                c.Ellipse(o + Vec{(-24 + i * 8) * s, (std::sin(i * 0.6f) * 6) * s}, (6 - i * 0.5f) * s, (5 - i * 0.4f) * s, kBone, 1.0f);
            break;
        case 4:  // a shin bone
            BoneShaft(c, o + Vec{-8 * s, -22 * s}, o + Vec{8 * s, 22 * s}, 4 * s);
            break;
        case 5:  // a foot
            for (int i = -1; i <= 1; ++i) BoneShaft(c, o + Vec{0, -12 * s}, o + Vec{i * 14 * s, 14 * s}, 3 * s);
            break;
        case 6:  // a rib
        case 7:
            // Eight overlapping discs along an arc from 0.3 to about 1.5 radians make one curved
            // rib. Both rib numbers get the same picture.
            for (int i = 0; i < 8; ++i) {
                const float a = 0.3f + i * 0.17f;
                c.Ellipse(o + Vec{std::cos(a) * 22 * s - 10 * s, std::sin(a) * 24 * s - 14 * s}, 3.2f * s, 3.2f * s, kBone, 0.6f);
            }
            break;
        case 8:  // a claw
            c.Polygon({o + Vec{-14 * s, -14 * s}, o + Vec{6 * s, -18 * s}, o + Vec{18 * s, 4 * s}, o + Vec{12 * s, 22 * s},
                       o + Vec{6 * s, 4 * s}, o + Vec{-8 * s, -4 * s}},
                      kBone, 1.2f);
            break;
        case 9:  // the ribcage
            for (int i = 0; i < 4; ++i) {
                c.Ellipse(o + Vec{(-12 + i * 8) * s, 0}, 3.5f * s, 16 * s, kBone, 1.0f);
                c.Ellipse(o + Vec{(-12 + i * 8) * s, 0}, 1.5f * s, 12 * s, Rgba{200, 186, 156}, 0, false);
            }
            c.Capsule(o + Vec{-20 * s, -16 * s}, o + Vec{20 * s, -16 * s}, 3.5f * s, kBone, 1.0f);
            break;
        default:  // an arm
            // The two bones share the point (8, 6), which is the elbow.
            BoneShaft(c, o + Vec{-18 * s, -10 * s}, o + Vec{8 * s, 6 * s}, 3.5f * s);
            BoneShaft(c, o + Vec{8 * s, 6 * s}, o + Vec{14 * s, 22 * s}, 3 * s);
            break;
    }
}

// --- the cases ----------------------------------------------------------------------------------------------------------

Vec PieceCentre(int row, int set) {
    // `row` counts through the pieces of all the sets while `set` picks the case, so callers must
    // pass a matching pair: rows 0 to 11 with set 0, 12 to 23 with set 1, 24 to 35 with set 2.
    // Taking the frame's corner away turns the table's place into one on the case picture. A piece
    // at x = 300 in a frame at 200 is centred on 140.
    const CollectionPiece& p = CCollectionScene::GetPiece(row);
    const CollectionSetLayout& l = CCollectionScene::GetSetLayout(set);
    return {static_cast<float>(p.x - l.frameX + kPieceSize / 2), static_cast<float>(p.y - l.frameY + kPieceSize / 2)};
}

// A faint shape of a piece where it belongs: the piece drawn aside at its own scale, then
// every pixel that shows of it blended in one plain colour around the centre p.
void Ghost(Canvas& c, Vec p, void (*piece)(Canvas&, float, float, float, int), float scale, int kind, Rgba colour,
           float amount) {
    // The piece gets a canvas of its own so that its overlapping parts become one shape first.
    // Blending the parts straight onto the case would darken the mark wherever two of them
    // overlap.
    Canvas ghost(kPieceSize, kPieceSize);
    piece(ghost, 40, 40, scale, kind);
    // The test against 60 drops the faintest edge pixels and keeps half-clear parts, such as the
    // fly's wings at 170. Each pixel is blended once, with `amount` setting how far the mark
    // stands out.
    for (int y = 0; y < kPieceSize; ++y)
        for (int x = 0; x < kPieceSize; ++x)
            if (ghost.Get(x, y).a > 60) c.Blend(static_cast<int>(p.x) - 40 + x, static_cast<int>(p.y) - 40 + y, colour, amount);
}

// The edge of a set's case, as wide as the scene holds its pieces away from the case's
// sides.
float CaseEdge(int set) { return static_cast<float>(CCollectionScene::GetSetLayout(set).caseEdge); }
// The rows above a set's case, left clear so that the window's top does not cut it.
float CaseTop(int set) { return static_cast<float>(CCollectionScene::GetSetLayout(set).caseTop); }

// Paints set 0 from the outside in: the wooden body, a dark rim, then the pale field, which leaves
// 4 pixels of the rim in view all round. The top t rows are never painted.
void InsectCase(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    const float e = CaseEdge(0), t = CaseTop(0);
    c.RoundRect(0, t, w, h - t, 12, Rgba{96, 62, 38}, 1.5f, true);
    c.RoundRect(e - 4, t + e - 4, w - 2 * (e - 4), h - t - 2 * (e - 4), 6, Rgba{60, 40, 26}, 0, false);
    c.RoundRect(e, t + e, w - 2 * e, h - t - 2 * e, 5, Rgba{238, 228, 204}, 0, false);
    // The glass's shine, and a faint bug where each one belongs.
    c.Polygon({{2 * e, t + e}, {8 * e, t + e}, {2 * e, t + 10 * e}}, Rgba{255, 255, 255, 40}, 0, false);
    // The ghosts are drawn at 1.25, the scale PaintCollectionPicture uses for the insects
    // themselves, so that a placed piece fits its mark.
    for (int i = 0; i < 12; ++i) {
        const Vec p = PieceCentre(i, 0);
        c.Ellipse(p, 34, 34, Rgba{220, 206, 176}, 0, false);
        Ghost(c, p, Bug, 1.25f, i, Rgba{196, 180, 150}, 0.6f);
    }
}

void LeafBoard(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    const float e = CaseEdge(1), t = CaseTop(1);
    c.RoundRect(0, t, w, h - t, 14, Rgba{70, 110, 70}, 1.5f, true);
    c.RoundRect(e, t + e, w - 2 * e, h - t - 2 * e, 6, Rgba{250, 246, 230}, 0, false);
    for (int i = 0; i < 12; ++i) {
        // The second set's pieces start at row 12 of the table, while the ghost still takes i,
        // because LeafPiece numbers its pieces from 0.
        const Vec p = PieceCentre(12 + i, 1);
        c.RoundRect(p.x - 38, p.y - 38, 76, 76, 6, Rgba{240, 232, 210}, 0, false);
        Ghost(c, p, LeafPiece, 1.15f, i, Rgba{214, 204, 176}, 0.7f);
        // Twine across the corners, as on a pressed-leaf sheet.
        c.Line({p.x - 30, p.y - 34}, {p.x - 20, p.y - 24}, 2, Rgba{190, 150, 100});
        c.Line({p.x + 30, p.y + 34}, {p.x + 20, p.y + 24}, 2, Rgba{190, 150, 100});
    }
}

void DigSite(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    const float e = CaseEdge(2), t = CaseTop(2);
    c.RoundRect(0, t, w, h - t, 16, Rgba{150, 114, 74}, 1.5f, true);
    c.RoundRect(e, t + e, w - 2 * e, h - t - 2 * e, 10, Rgba{222, 196, 150}, 0, false);
    // The differing second arguments give each grain separate values for x and y. With hashes from
    // 0 to 1 the grains stay 24 pixels in from the case's sides.
    for (int i = 0; i < 260; ++i)
        c.Ellipse({24 + Hash01(i, 21) * (w - 48), t + 24 + Hash01(i, 22) * (h - t - 48)}, 1.5f, 1.2f, Rgba{196, 166, 120}, 0,
                  false);
    // The skeleton's outline between the places of its bones.
    static constexpr int kLinks[][2] = {{0, 11}, {11, 9}, {9, 1}, {1, 2}, {2, 3}, {9, 7}, {9, 6}, {2, 4}, {4, 5}, {7, 8}, {11, 10}};
    // The links are pairs of bone numbers, and row 24 is the first bone. They are drawn before the
    // hollows and the ghosts so that those lie on top, and they run between the table's places, so
    // the skeleton follows when a bone is moved there.
    for (auto [a, b] : kLinks) c.Line(PieceCentre(24 + a, 2), PieceCentre(24 + b, 2), 14, Rgba{206, 178, 132});
    for (int i = 0; i < 12; ++i) {
        const Vec p = PieceCentre(24 + i, 2);
        c.Ellipse(p, 30, 24, Rgba{206, 178, 132}, 0, false);
        Ghost(c, p, BonePiece, 1.1f, i, Rgba{190, 160, 116}, 0.8f);
    }
    // A brush and a trowel left at the edge.
    c.Line({w - 90.f, h - 60.f}, {w - 40.f, h - 90.f}, 6, Rgba{150, 100, 60});
    // The .f suffixes make these sums float. Braces do not accept a narrowing from an int variable
    // to a float, so plain 98 would not compile here.
    c.Ellipse({w - 98.f, h - 55.f}, 12, 8, Rgba{90, 70, 50}, 1.0f);
    c.Polygon({{60, h - 50.f}, {90, h - 80.f}, {104, h - 66.f}, {76, h - 40.f}}, Rgba{170, 176, 186}, 1.2f);
}

// The heights are fixed: wall down to 560, panelling to 660, floor below. The canvas therefore has
// to be taller than 660 for the floor to have any rows.
void CollectionRoom(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    c.Rect(0, 0, w, h, Rgba{36, 62, 70});
    c.Rect(0, 560, w, 100, Rgba{44, 72, 80});
    c.Rect(0, 558, w, 3, Rgba{26, 46, 52});
    for (int x = 70; x < w; x += 180) c.Rect(x, 566, 2, 88, Rgba{30, 54, 60});
    Floorboards(c, 0, 660, w, h - 660, Rgba{150, 104, 66});
    // The skirting covers the first four rows of the floor, so it has to come after the boards.
    c.Rect(0, 660, w, 4, Rgba{96, 64, 42});
}

}  // namespace

// Paints the picture if its painter belongs to the album, and otherwise returns false with the
// canvas untouched. What row.arg means depends on the painter: a case, a plate, a piece's number
// or a pin's colour.
bool PaintCollectionPicture(Canvas& c, const CensusRow& row) {
    const float mid = kPieceSize / 2.0f;
    switch (row.painter) {
        case Painter::CollectionRoom: CollectionRoom(c); return true;
        case Painter::CollectionCase:
            // Anything but 0 and 1 is painted as the dig site.
            if (row.arg == 0) InsectCase(c);
            else if (row.arg == 1) LeafBoard(c);
            else DigSite(c);
            return true;
        case Painter::CollectionPlate: {
            // Fitted to the words the album writes on it, its label right-aligned and its count
            // after it ("Bugs: 0 of 12" to "12 of 12"): the plate's middle is theirs.
            static constexpr float kPlates[3][4] = {{68, 22, 166, 42}, {56, 4, 234, 38}, {36, 4, 176, 38}};
            // The remainder keeps the index inside the table for numbers past the end, so 4 takes
            // plate 1. It does not help a negative number.
            const float* p = kPlates[row.arg % 3];
            Plate(c, p[0], p[1], p[2], p[3], 12, Rgba{30, 46, 52}, Rgba{190, 160, 100}, 2);
            return true;
        }
        // These three scales are repeated in the cases' Ghost calls. Changing one here without the
        // other makes the pieces and their marks differ in size.
        case Painter::PieceInsect: Bug(c, mid, mid, 1.25f, row.arg); return true;
        case Painter::PieceLeaf: LeafPiece(c, mid, mid, 1.15f, row.arg); return true;
        case Painter::PieceBone: BonePiece(c, mid, mid, 1.1f, row.arg); return true;
        case Painter::Pin: {
            static constexpr Rgba kHeads[] = {{220, 60, 60}, {60, 120, 220}, {240, 200, 60}, {80, 180, 90}};
            c.Line({8, 8}, {12, 14}, 1.5f, Rgba{160, 160, 170});
            c.Ellipse({7, 7}, 5, 5, kHeads[row.arg % 4], 1.0f);
            return true;
        }
        case Painter::BoneMound:
            c.Ellipse({40, 26}, 36, 12, Rgba{150, 112, 70}, 1.2f);
            c.Ellipse({40, 22}, 30, 9, Rgba{176, 136, 90}, 0, false);
            BoneShaft(c, {28, 20}, {52, 16}, 3);
            return true;
        default: return false;
    }
}

}  // namespace artgen
