// Pictures of the house-object kinds, drawn in one flat style: shapes with dark outlines,
// a soft top light and a shadow on the floor.
#include <algorithm>
#include <array>
#include <cmath>

#include "HouseArt.h"
#include "HouseCensus.h"
#include "world/CFurnitureManager.h"

namespace house {

namespace {

// The third argument of the canvases on which shapes are drawn. The canvases that only receive
// finished pixels, in Fitted, DrawTurnedObject, DrawKindCellAt and ChangedPixels, pass 1 instead.
constexpr int kSuper = 2;
constexpr float kPi = 3.14159265f;

// What a drawing helper needs to know, with x running from 0 to w and y downward from the top of
// the shape's box. DrawShapeWide fills the first seven fields by position, so moving or inserting
// a field there would silently put the wrong values in. The canvas is held by reference and must
// outlive the pen.
struct Pen {
    Canvas& c;
    // For a standing object this is the body's width less the side band, so a couch of 14 cells
    // has 112 - 6 = 106 here. Helpers should place things relative to w, as the same helper serves
    // shapes of several widths.
    float w;     // object width (its footprint's body)
    // The picture's height less one cell, 72 for a couch 80 high. The cell below it leaves room
    // for shadows and for feet that stand slightly in front.
    float base;  // y of the floor line under the object
    Rgba m, a;   // main and accent colours
    int frame = -1;  // a cell of the object's use animation, or -1 for the still picture
    // The length of the loop that frame counts through. Phase raises it to at least 1 before
    // dividing, so a zero gives phase 0 for frame 0 and no division by zero.
    int frames = 1;
    Finish finish = Finish::Plain;
    Pattern pattern = Pattern::None;
};

// A Plain pen passes neither this test nor the next one, so the helpers draw the plain look first
// and add or change parts under these two conditions.
bool Worn(const Pen& p) { return p.finish == Finish::Worn; }
bool Fine(const Pen& p) { return p.finish == Finish::Fine; }

// Frame 0 counts as moving. The first cell of an animation can therefore already differ from the
// still picture, for instance with a lit screen or a filled bowl.
bool Moving(const Pen& p) { return p.frame >= 0; }
// Where a looping animation stands, 0 up to (not including) 1.
float Phase(const Pen& p) { return Moving(p) ? static_cast<float>(p.frame) / static_cast<float>(std::max(p.frames, 1)) : 0.0f; }

// Takes a positive amount and negates it for Shade, so Dark(c, 0.1f) is a slight darkening.
// Passing a negative amount would lighten instead.
Rgba Dark(Rgba c, float f = 0.35f) { return Shade(c, -f); }
Rgba Light(Rgba c, float f = 0.3f) { return Shade(c, f); }
const Rgba kWood = Hex(0x9A6A40), kMetal = Hex(0xB8BCC4), kBlack = Hex(0x2A2A2E), kWhite = Hex(0xF6F6F2),
           kGlass = Hex(0xA8D8F0), kSkin = Hex(0xF0C8A0), kGreen = Hex(0x4A9A48);

// A piece of furniture seen from above and a little in front: a lighter top, a front face.
void Block(Canvas& c, float x0, float y0, float x1, float y1, float top, Rgba col, float r = 3) {
    // The front face is laid over the whole box and the lighter top then covers its upper part.
    // The top is inset by one pixel, so a rim of the first box stays visible round it; in the
    // other order the front would hide the top.
    c.Box(x0, y0, x1, y1, Dark(col, 0.12f), r);
    c.Box(x0 + 1, y0 + 1, x1 - 1, y0 + top, Light(col, 0.08f), r);
}

// Each leg is 4 pixels wide and measured inward from x0 and x1, so both stay within that span. y
// is where the feet stand and h how far they reach up from it.
void Legs(Canvas& c, float x0, float x1, float y, float h, Rgba col) {
    c.Box(x0, y - h, x0 + 4, y, col, 1, 1);
    c.Box(x1 - 4, y - h, x1, y, col, 1, 1);
}

void Pillow(Canvas& c, float x0, float y0, float x1, float y1, Rgba col) { c.Box(x0, y0, x1, y1, col, 5); }

// A thin ring round (cx, cy): a stain left by a cup, a bubble's rim.
void Ring(Canvas& c, float cx, float cy, float rx, float ry, float width, Rgba col) {
    // Eighteen straight pieces of 20 degrees each. The end angle of a piece is the start angle of
    // the next, and the last ends at a full turn, so the ring closes for any pair of radii.
    constexpr int kSteps = 18;
    for (int i = 0; i < kSteps; ++i) {
        const float a0 = 2 * kPi * i / kSteps, a1 = 2 * kPi * (i + 1) / kSteps;
        c.Line(cx + std::cos(a0) * rx, cy + std::sin(a0) * ry, cx + std::cos(a1) * rx, cy + std::sin(a1) * ry, width, col);
    }
}

// The colour a pattern is printed in on cloth of `base`: lighter on dark cloth, darker on light.
Rgba Print(Rgba base) { return base.r + base.g + base.b > 450 ? Dark(base, 0.22f) : Light(base, 0.38f); }

// A pattern printed over a piece of cloth, kept inside its rectangle.
void Cloth(Canvas& c, float x0, float y0, float x1, float y1, Rgba base, Rgba accent, Pattern pattern) {
    // Worked out from the cloth's own colour, so the caller must pass the shade that was really
    // painted below. Cloth of 0x3A5AA0 adds up to 58 + 90 + 160 = 308 and gets a lighter ink;
    // 0xF4E8E0 adds up to 700, above 450, and gets a darker one.
    const Rgba ink = Print(base);
    switch (pattern) {
    case Pattern::None: return;
    case Pattern::Stripes:
        // Stripes are 2.5 wide and 7 apart, and one is drawn only if it ends at least 2 pixels
        // before the right edge. On cloth 20 wide they start at 3 and 10; the next, from 17 to
        // 19.5, would pass 18 and is left out.
        for (float x = x0 + 3; x + 2.5f <= x1 - 2; x += 7) c.FillRect(x, y0 + 1, x + 2.5f, y1 - 1, ink);
        return;
    case Pattern::Checks:
        // The bars are see-through, so the squares where the two directions cross come out
        // stronger than either bar alone, which gives the look of woven checks.
        for (float x = x0 + 2; x + 3 <= x1 - 1; x += 8) c.FillRect(x, y0 + 1, x + 3, y1 - 1, WithAlpha(ink, 150));
        for (float y = y0 + 2; y + 3 <= y1 - 1; y += 8) c.FillRect(x0 + 1, y, x1 - 1, y + 3, WithAlpha(ink, 150));
        return;
    // Flowers, planes and crowns leave the switch here and share the grid below, which differs
    // only in the figure drawn at each point.
    default: break;
    }
    // Small figures on a staggered grid.
    int row = 0;
    // Rows are 10 apart and figures 12 apart, with odd rows moved by half a step. On cloth 30
    // wide, even rows have figures at 6 and 18 and odd rows at 12 and 24. The tests with + 4 leave
    // out a figure whose far side would pass the right or lower edge.
    for (float y = y0 + 6; y + 4 <= y1; y += 10, ++row)
        for (float x = x0 + 6 + (row % 2) * 6; x + 4 <= x1; x += 12) {
            if (pattern == Pattern::Flowers) {
                // Four petals at right angles, each 1.8 from the middle. The yellow heart comes
                // after them so that it lies on top.
                for (int k = 0; k < 4; ++k)
                    c.FillEllipse(x + std::cos(k * kPi / 2) * 1.8f, y + std::sin(k * kPi / 2) * 1.8f, 1.5f, 1.5f, Light(accent, 0.55f));
                c.FillEllipse(x, y, 1.1f, 1.1f, Hex(0xF2C23A));
            } else if (pattern == Pattern::Planes) {
                c.Line(x - 3.5f, y, x + 3.5f, y, 1.6f, Hex(0xF6F6F2));
                c.Line(x, y - 3, x + 1, y + 3, 1.4f, Hex(0xF6F6F2));
                c.Line(x - 3.5f, y - 1.5f, x - 3.5f, y + 1.5f, 1.2f, Hex(0xF6F6F2));
            } else {  // crowns
                // Seven points: a flat foot, then three peaks with two dips between them, the
                // middle peak half a pixel to a pixel higher than the outer ones.
                c.FillPolygon({x - 3.5f, y + 2.5f, x - 3.5f, y - 2, x - 1.5f, y, x, y - 3, x + 1.5f, y, x + 3.5f, y - 2, x + 3.5f, y + 2.5f},
                              Hex(0xE8B830));
            }
        }
}

// What wear leaves on cloth: a patch sewn on in another shade, with its stitches.
void Patch(Canvas& c, float x, float y, float size, Rgba cloth) {
    // Uses the same limit of 450 as Print: pale cloth gets a darker patch and dark cloth a lighter
    // one, so that the patch can be seen on either.
    const Rgba patch = Shade(cloth, cloth.r + cloth.g + cloth.b > 450 ? -0.16f : 0.22f);
    // The darker rectangle is painted first and the patch is inset by 0.8 over it, which leaves a
    // thin edge all round.
    c.FillRect(x, y, x + size, y + size * 0.8f, Dark(patch, 0.2f));
    c.FillRect(x + 0.8f, y + 0.8f, x + size - 0.8f, y + size * 0.8f - 0.8f, patch);
    // One row of stitches along the top and one along the bottom. For a size of 9 they start at
    // 1.5, 4 and 6.5, three to a row; the next would start at 9, past the limit of 8.
    for (float t = 1.5f; t < size - 1; t += 2.5f) {
        c.Line(x + t, y + 1.6f, x + t + 1, y + 1.6f, 0.7f, Dark(cloth, 0.4f));
        c.Line(x + t, y + size * 0.8f - 1.6f, x + t + 1, y + size * 0.8f - 1.6f, 0.7f, Dark(cloth, 0.4f));
    }
}

// Draws a sofa from back to front: back rest, seat, cushions, arms, then loose pillows. The order
// matters, since each part hides the edge of the one before. seatDepth sets the height of the seat
// line above the floor, 26 for the couch and loveseat and 18 for the children's sofa, and the
// other heights follow from it. kid only adds the yellow ball on the back rest.
void Couch(Pen& p, float seatDepth, bool kid) {
    const float w = p.w, b = p.base;
    const float backTop = b - seatDepth - 30;
    p.c.Shadow(w / 2, b - 2, w / 2, 6);
    // The feet fill the last 8 pixels above the floor. They show because the seat base of a fine
    // sofa stops 6 pixels above the floor line, where a plain one stops at 2.
    if (Fine(p))  // turned wooden feet under the seat
        for (float x : {10.0f, w - 14.0f}) p.c.Box(x, b - 8, x + 4, b, Hex(0x5A3A22), 1, 1);
    // Reaches 6 pixels below the seat line, so that the seat drawn later overlaps it and no gap
    // opens between the two.
    p.c.Box(4, backTop, w - 4, b - seatDepth + 6, Dark(p.m, 0.06f), 8);  // back rest
    Cloth(p.c, 8, backTop + 3, w - 8, b - seatDepth - 2, Dark(p.m, 0.06f), p.a, p.pattern);
    // Painted after the pattern, so the padded upper roll of the back rest stays free of print for
    // most of its height.
    p.c.Box(8, backTop + 4, w - 8, backTop + 12, Light(p.m, 0.18f), 4, 0.8f);
    if (Fine(p))  // buttoned
        for (float x = 16; x < w - 14; x += 11) p.c.FillEllipse(x, backTop + 19, 1.4f, 1.4f, Dark(p.m, 0.4f));
    p.c.Box(6, b - seatDepth - 2, w - 6, (Fine(p) ? b - 6 : b - 2), Dark(p.m, 0.1f), 5);  // seat base
    // With the side band taken off, a couch is 106 wide and gets three cushions; a loveseat of 74
    // and a children's sofa of 58 get two.
    const int n = w > 90 ? 3 : 2;
    for (int i = 0; i < n; ++i) {
        // Shares the width less 12 at either side equally. At w = 106 and three cushions each
        // share is 82 / 3, so the first runs from 12 to about 39.3. The arms, 14 wide, later cover
        // the outer ends.
        const float x0 = 12 + (w - 24) * i / n, x1 = 12 + (w - 24) * (i + 1) / n;
        // Worn cushions sag unevenly.
        const float sag = Worn(p) ? static_cast<float>((i * 5) % 3) : 0.0f;
        // Only the upper edge moves with the sag, by 0, 2 and 1 pixels for the three cushions,
        // while the lower edges stay in line. The cloth below gets the same shift so that the
        // print sinks with its cushion.
        p.c.Box(x0 + 1, b - seatDepth - 4 + sag, x1 - 1, b - seatDepth * 0.35f, Light(p.m, 0.1f), 5);
        Cloth(p.c, x0 + 3, b - seatDepth - 2 + sag, x1 - 3, b - seatDepth * 0.35f - 2, Light(p.m, 0.1f), p.a, p.pattern);
    }
    if (Fine(p)) p.c.Line(8, b - seatDepth * 0.35f + 1, w - 8, b - seatDepth * 0.35f + 1, 1.2f, Light(p.a, 0.3f));  // piping
    if (Worn(p)) {
        // The x is the start of the second cushion plus 5, so the patch lies on that cushion
        // whether the sofa has two or three.
        Patch(p.c, 12 + (w - 24) / n + 5, b - seatDepth + 2, 9, Light(p.m, 0.1f));
        // A tear in the back rest and a stain on the seat.
        p.c.Line(w * 0.3f, backTop + 16, w * 0.3f + 3, backTop + 19, 1.2f, Dark(p.m, 0.5f));
        p.c.Line(w * 0.3f + 3, backTop + 19, w * 0.3f + 6, backTop + 17, 1.2f, Dark(p.m, 0.5f));
        p.c.FillEllipse(w * 0.7f, b - seatDepth + 6, 4, 2, WithAlpha(Dark(p.m, 0.35f), 120));
    }
    // The arms come after the seat and cushions because they must cover the cushions' outer ends.
    // They rise 16 pixels above the seat line, and the lighter strips below form their upper
    // sides.
    p.c.Box(0, b - seatDepth - 16, 14, b - 2, p.a, 6);  // arms
    p.c.Box(w - 14, b - seatDepth - 16, w, b - 2, p.a, 6);
    p.c.Box(2, b - seatDepth - 16, 12, b - seatDepth - 8, Light(p.a, 0.2f), 4, 0.8f);
    p.c.Box(w - 12, b - seatDepth - 16, w - 2, b - seatDepth - 8, Light(p.a, 0.2f), 4, 0.8f);
    if (Fine(p)) {  // a cushion against each arm
        // Begins one pixel inside the 14-pixel arm and stands on the seat line, in front of the
        // back rest. Drawn earlier, it would vanish behind the seat cushions.
        p.c.Box(15, b - seatDepth - 15, 29, b - seatDepth - 1, Light(p.a, 0.25f), 5);
        p.c.Box(w - 29, b - seatDepth - 15, w - 15, b - seatDepth - 1, Light(p.a, 0.25f), 5);
    }
    if (Worn(p)) p.c.Line(3, b - seatDepth - 4, 9, b - seatDepth + 2, 1.2f, Dark(p.a, 0.35f));  // a scuffed arm
    if (kid) p.c.Ball(w / 2, backTop + 14, 6, 6, Hex(0xF2D23A));
}

// Draws a bed seen from its foot, from the headboard down to the foot board, each part over the
// last. headH is the headboard's height above the mattress and frame the colour of the wood. Boat
// and car beds call this first and then paint their hull or bodywork over the lower part.
void Bed(Pen& p, float headH, Rgba frame, bool single, int pillows) {
    const float w = p.w, b = p.base, top = b - p.w * 0 - 1;
    (void)top;
    // Makes the bed fill the picture: the headboard starts at y = 4 and the mattress at headH + 4,
    // whatever the height. For a double bed, b is 104 and headH 22, so h is 78, the headboard runs
    // from 4 to 34 and the mattress from 26 down to 102.
    const float h = b - headH - 4;  // mattress depth
    p.c.Shadow(w / 2, b - 2, w / 2 + 2, 6);
    // Reaches 8 pixels below the mattress's top edge, which the mattress then covers, so the two
    // meet without a gap.
    Block(p.c, 0, b - h - headH, w, b - h + 8, 10, frame, 4);  // headboard
    if (Fine(p)) {  // a panelled headboard between posts with knobs
        p.c.Box(9, b - h - headH + 12, w - 9, b - h + 4, Light(frame, 0.1f), 2, 1);
        for (float x : {0.0f, w - 6}) {
            // The posts rise 4 pixels above the headboard, to y = 0, and the knobs above them
            // reach about y = -5, outside the picture. The spare room of DrawShapeWide keeps that
            // part, and FitInside then shrinks the whole bed until the knobs fit.
            p.c.Box(x, b - h - headH - 4, x + 6, b - h + 10, Dark(frame, 0.1f), 2);
            p.c.Ball(x + 3, b - h - headH - 5, 4, 4, Light(frame, 0.15f), 1);
        }
    }
    Block(p.c, 2, b - h, w - 2, b - 2, h - 10, kWhite, 4);    // mattress
    // Shares the width less 6 at either side among the pillows. A double bed 90 wide gives 39 to
    // each, so its pillows run from 8 to 43 and from 47 to 82.
    for (int i = 0; i < pillows; ++i) {
        const float x0 = 6 + (w - 12) * i / pillows, x1 = 6 + (w - 12) * (i + 1) / pillows;
        Pillow(p.c, x0 + 2, b - h + 4, x1 - 2, b - h + 18, kWhite);
    }
    p.c.Box(2, b - h + 24, w - 2, b - 4, p.m, 5);  // duvet
    // The print starts where the turned-down strip ends, and the strip is painted next in a
    // lighter shade, so the strip stays plain. The lower end stops at the foot board's upper edge.
    Cloth(p.c, 4, b - h + 32, w - 4, b - 12, p.m, p.a, p.pattern);
    p.c.Box(2, b - h + 24, w - 2, b - h + 32, Light(p.m, 0.35f), 4);
    if (Fine(p)) p.c.Line(4, b - h + 29, w - 4, b - h + 29, 1.2f, Light(p.a, 0.2f));  // the sheet's hem
    p.c.Line(6, b - h + 44, w - 6, b - h + 44, 1.5f, Dark(p.m, 0.15f));
    // Last of the large parts, as it stands nearest to the viewer and must hide the lower ends of
    // the duvet and mattress.
    p.c.Box(0, b - 12, w, b, frame, 3);  // foot board
    if (Fine(p)) p.c.Line(4, b - 7, w - 4, b - 7, 1.2f, Light(frame, 0.3f));
    (void)single;
}

// Draws a table whose top and legs share the height given by depth: about half goes to the legs or
// foot and the rest to the top seen from above. Table and stools are separate, so that a shape can
// add Stools afterwards and have them stand in front.
void Table(Pen& p, bool round, float depth) {
    const float w = p.w, b = p.base;
    p.c.Shadow(w / 2, b - depth / 2, w / 2, depth / 2);
    if (round) {
        p.c.Box(w / 2 - 4, b - depth / 2, w / 2 + 4, b, Dark(p.m, 0.3f), 2);
        // An ellipse almost as wide as the object, its middle 6 pixels above the end of the foot.
        // It is drawn after the foot, whose upper end it hides.
        p.c.Ball(w / 2, b - depth / 2 - 6, w / 2 - 2, depth / 2 - 2, p.m);
    } else {
        Legs(p.c, 6, w - 6, b, depth / 2, Dark(p.m, 0.3f));
        // With a depth of 40 the top starts 48 above the floor line and ends 20 above it, where
        // the legs begin; 18 of those 28 pixels are the upper face and the rest the front edge.
        Block(p.c, 2, b - depth - 8, w - 2, b - depth / 2, depth / 2 - 2, p.m, 3);
    }
    if (Worn(p)) {  // a cup's ring and scratches on the top
        // For a round table this is 2 pixels above the middle of the top, so the ring and the
        // scratches lie on the surface. The marks are see-through, so the table's colour still
        // shows in them.
        const float cy = b - depth / 2 - 8;
        Ring(p.c, w * 0.62f, cy, 5, 2.5f, 1.0f, WithAlpha(Dark(p.m, 0.45f), 170));
        p.c.Line(w * 0.25f, cy - 3, w * 0.4f, cy + 1, 0.9f, WithAlpha(Dark(p.m, 0.4f), 170));
        p.c.Line(w * 0.3f, cy - 5, w * 0.42f, cy - 2, 0.9f, WithAlpha(Dark(p.m, 0.4f), 170));
    }
}

void Stools(Pen& p) {
    const float w = p.w, b = p.base;
    // The seats have a fixed size and stand 10 pixels in from each side, so they keep their place
    // at any table depth. Their accent colour is what tells a stool set from its plain table.
    for (float x : {10.0f, w - 10.0f}) {
        p.c.Box(x - 2, b - 14, x + 2, b, kMetal, 1, 1);
        p.c.Ball(x, b - 16, 8, 4, p.a);
    }
}

// A fine case's crown moulding and plinth.
void Trim(Pen& p, float top, float bottom) {
    // Starts 4 pixels above the case, which for a bookcase, whose case begins at y = 2, means y =
    // -2. A fine bookcase is therefore shrunk slightly by FitInside, while a plain one may not
    // need it. The plinth covers the last 5 pixels above bottom.
    p.c.Box(0, top - 4, p.w, top + 3, Dark(p.m, 0.08f), 1, 1);
    p.c.Line(2, top - 2.5f, p.w - 2, top - 2.5f, 1.0f, Light(p.m, 0.3f));
    p.c.Box(1, bottom - 5, p.w - 1, bottom, Dark(p.m, 0.15f), 1, 1);
}

// Draws a case with rows of books. Books are chosen by arithmetic and not at random, so each run
// and each turn of the object yields the same shelf.
void Shelves(Pen& p, float height, int rows) {
    const float w = p.w, b = p.base;
    p.c.Shadow(w / 2, b - 2, w / 2, 5);
    Block(p.c, 0, b - height, w, b, 6, p.m, 2);
    if (Fine(p)) Trim(p, b - height, b);
    // Takes 10 pixels off for the top and the foot. A bookcase with a height of 102 and four rows
    // gets 92 / 4 = 23 a row, and its first shelf runs from y = 10 to y = 30. The last shelf ends
    // 5 above the floor line, just where a fine plinth begins.
    const float inner = (height - 10) / rows;
    for (int r = 0; r < rows; ++r) {
        const float y0 = b - height + 8 + inner * r, y1 = y0 + inner - 3;
        p.c.FillRect(4, y0, w - 4, y1, Dark(p.m, 0.45f));
        float x = 6;
        // Starting each row at a different number keeps the shelves from repeating the same order
        // of books.
        int k = r * 7;
        while (x < w - 10) {
            // Gives widths from 4 to 8: k = 0, 1, 2, 3 and 4 yield 4, 6, 8, 5 and 7. Since a book
            // starts only while x is below w - 10, even the widest ends inside the case.
            const float bw = 4 + (k * 37 % 5);
            const Rgba book = Hex(std::array<unsigned, 6>{0xC84A3A, 0x3A6AB0, 0xE8C23A, 0x4A9A5A, 0x8A5AB0, 0xE8E0D0}[k % 6]);
            // The remainder by 3 lowers a book's top by 0 to 2 pixels, so the row has an uneven
            // upper edge while the books stand on one line.
            p.c.Box(x, y0 + 2 + (k % 3), x + bw, y1, book, 1, 1);
            x += bw + 1;
            ++k;
        }
    }
}

// Draws a chest with rows x columns of equal drawers, each with one knob in its middle. It serves
// credenzas, dressers, nightstands and the lower part of the cocktail credenza, which differ only
// in height and grid.
void Drawers(Pen& p, float height, int rows, int columns) {
    const float w = p.w, b = p.base;
    p.c.Shadow(w / 2, b - 2, w / 2, 5);
    Block(p.c, 0, b - height, w, b - 2, 8, p.m, 3);
    // A fine case gives up 6 pixels at the bottom, so that the plinth added at the end does not
    // cover the lowest drawers.
    const float bottom = Fine(p) ? b - 6 : b;
    // The grid starts below the 8-pixel top and ends 4 above bottom. A plain dresser, 60 high with
    // three rows, has drawers of (60 - 14) / 3, about 15.3 pixels; a fine one of the same size has
    // (60 - 20) / 3, about 13.3.
    const float y0 = b - height + 10, ih = (height - 14 - (b - bottom)) / rows, iw = (w - 8) / columns;
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < columns; ++col) {
            const float x0 = 4 + iw * col, yy = y0 + ih * r;
            p.c.Box(x0 + 1, yy + 1, x0 + iw - 1, yy + ih - 1, Light(p.m, 0.06f), 2, 1);
            if (Fine(p)) p.c.Box(x0 + 3, yy + 3, x0 + iw - 3, yy + ih - 3, Light(p.m, 0.12f), 1, 0.8f);  // a raised panel
            // Fine drawers pull on brass.
            p.c.Ball(x0 + iw / 2, yy + ih / 2, 2, 2, Fine(p) ? Hex(0xD8B040) : p.a, 0.8f);
        }
    // After the drawers, so that the moulding lies over the case's upper edge. The bottom is b -
    // 1, which puts the plinth from 6 to 1 above the floor line, clear of the drawers.
    if (Fine(p)) Trim(p, b - height, b - 1);
}

// Draws a rug lying flat, filling the picture down to the floor line. Rugs are not Blocked, so w
// is the full body width here, 128 for 16 cells. An oval rug returns early and pays no heed to
// pattern.
void Rug(Pen& p, bool oval, int pattern) {
    const float w = p.w, b = p.base, h = b - 4;
    // The middle of the rug: with h = b - 4 this comes to b / 2, halfway between the upper edge at
    // 4 and the lower edge at b - 4.
    const float cy = b - h / 2 - 2;
    if (oval) {
        // Four ellipses, each painted over the larger one before. What stays visible is a dark
        // edge 2 wide and an accent ring 4 wide that begins 10 pixels inside the edge.
        p.c.FillEllipse(w / 2, cy, w / 2, h / 2, Dark(p.m, 0.3f));
        p.c.FillEllipse(w / 2, cy, w / 2 - 2, h / 2 - 2, p.m);
        p.c.FillEllipse(w / 2, cy, w / 2 - 10, h / 2 - 10, p.a);
        p.c.FillEllipse(w / 2, cy, w / 2 - 14, h / 2 - 14, p.m);
        return;
    }
    p.c.FillRect(0, b - h, w, b - 4, Dark(p.m, 0.3f));
    p.c.FillRect(2, b - h + 2, w - 2, b - 6, p.m);
    // The rectangular rug is built the same way, from the outside in: the accent rectangle is
    // covered again 4 pixels further in, which leaves a border.
    p.c.FillRect(8, b - h + 8, w - 8, b - 12, p.a);
    p.c.FillRect(12, b - h + 12, w - 12, b - 16, p.m);
    if (pattern == 0) {
        p.c.FillEllipse(w / 2, cy, w / 5, h / 5, p.a);
        p.c.FillEllipse(w / 2, cy, w / 9, h / 9, Dark(p.m, 0.2f));
    } else {
        // Four bars 8 wide. On a rug 128 wide they are 22 apart and begin at 20, 42, 64 and 86.
        for (int i = 0; i < 4; ++i) p.c.FillRect(20 + i * (w - 40) / 4, b - h + 18, 20 + i * (w - 40) / 4 + 8, b - 22, p.a);
    }
    // The fringe, a thread every 4 pixels at the upper and lower ends. Each thread sticks out 3
    // pixels beyond the rug, which the 4 pixels left free at the top allow for.
    for (float x = 1; x < w; x += 4) {
        p.c.Line(x, b - h, x, b - h - 3, 1, p.a);
        p.c.Line(x, b - 4, x, b - 1, 1, p.a);
    }
}

// Draws a framed picture in the middle of the body's width, its lower edge lift pixels above the
// floor line. A poster 72 high passes 48 and 14, so its frame runs from y = 2 to y = 50. The frame
// takes 4 pixels on each side and art selects the motif inside.
void Frame(Pen& p, float fw, float fh, float lift, int art) {
    const float w = p.w, b = p.base;
    const float x0 = (w - fw) / 2, y1 = b - lift, y0 = y1 - fh;
    p.c.Box(x0, y0, x0 + fw, y1, Hex(0x5A3A22), 2);
    p.c.FillRect(x0 + 4, y0 + 4, x0 + fw - 4, y1 - 4, p.m);
    if (art == 0) {  // landscape
        // Ground, sun and hill in that order. The hill's foot lies at 0.6 of the height, a little
        // below the horizon at 0.55, so it stands in the ground and not on its edge.
        p.c.FillRect(x0 + 4, y0 + fh * 0.55f, x0 + fw - 4, y1 - 4, p.a);
        p.c.FillEllipse(x0 + fw * 0.7f, y0 + fh * 0.3f, 5, 5, Hex(0xF8E27A));
        p.c.FillPolygon({x0 + 4, y0 + fh * 0.6f, x0 + fw * 0.35f, y0 + fh * 0.3f, x0 + fw * 0.6f, y0 + fh * 0.6f}, Dark(p.a, 0.2f));
    } else if (art == 1) {  // shapes
        p.c.FillEllipse(x0 + fw * 0.35f, y0 + fh * 0.4f, fw * 0.18f, fw * 0.18f, p.a);
        p.c.FillRect(x0 + fw * 0.5f, y0 + fh * 0.45f, x0 + fw - 8, y1 - 8, Dark(p.a, 0.3f));
    } else {  // heart
        const float cx = x0 + fw / 2, cy = y0 + fh / 2;
        p.c.FillEllipse(cx - 5, cy - 3, 6, 6, p.a);
        p.c.FillEllipse(cx + 5, cy - 3, 6, 6, p.a);
        p.c.FillPolygon({cx - 11, cy - 1, cx + 11, cy - 1, cx, cy + 12}, p.a);
    }
}

// Draws a pot 24 pixels high and then what grows from it: kind 1 is a palm and returns early, any
// other value a bush. height is the picture's height less 28 and sets only how far the plant
// rises; the pot keeps its size.
void Plant(Pen& p, float height, int kind) {
    const float w = p.w, b = p.base, cx = w / 2;
    p.c.Shadow(cx, b - 2, w / 3, 4);
    // A darker shape one pixel larger lies under the pot and leaves an outline, as FillPolygon is
    // given only one colour.
    p.c.FillPolygon({cx - 12, b - 22, cx + 12, b - 22, cx + 9, b - 2, cx - 9, b - 2}, Dark(p.a, 0.4f));
    p.c.FillPolygon({cx - 11, b - 21, cx + 11, b - 21, cx + 8, b - 3, cx - 8, b - 3}, p.a);
    p.c.FillRect(cx - 12, b - 24, cx + 12, b - 20, Dark(p.a, 0.2f));
    if (Fine(p)) {  // a glazed pot with a band
        // Painted over the finished pot and before the leaves, so that low leaves may hang in
        // front of the band.
        p.c.FillRect(cx - 10.5f, b - 15, cx + 10.5f, b - 11, Hex(0x3A6AA8));
        for (float x = cx - 8; x <= cx + 8; x += 4) p.c.FillEllipse(x, b - 13, 1, 1, Hex(0xF6F6F2));
    }
    if (kind == 1) {  // a palm: a trunk and long fronds
        const float top = b - height;
        p.c.Line(cx, b - 24, cx + 2, top + 10, 4, Hex(0x8A6A42));
        for (int i = 0; i < 7; ++i) {
            // Spreads seven fronds from 9 to 171 degrees. The middle one has cosine 0 and rises 8
            // pixels straight up from the crown; the outermost ones reach almost half the width to
            // the side and end about 15 pixels below it, so the crown droops.
            const float ang = kPi * (0.05f + 0.9f * i / 6);
            const float ex = cx + 2 - std::cos(ang) * p.w * 0.5f, ey = top + 10 + std::fabs(std::cos(ang)) * 16 - std::sin(ang) * 8;
            p.c.Line(cx + 2, top + 10, ex, ey, 5, Dark(p.m, 0.05f * (i % 3)));
        }
        return;
    }
    // A leafy bush: overlapping leaf balls, darker underneath.
    const float top = b - 24 - height * 0.7f;
    for (int i = 0; i < 9; ++i) {
        const float t = i / 8.0f;
        // The sine of i * 2.4 throws the balls left and right with no visible order, within 0.32
        // of the width, while the height climbs evenly from just above the pot to top. Lower balls
        // come first, so the lighter upper ones overlap them.
        const float lx = cx + std::sin(i * 2.4f) * (p.w * 0.32f), ly = b - 30 - t * (b - 30 - top);
        p.c.Ball(lx, ly, 9 + (i % 3) * 2, 8 + (i % 2) * 2, Shade(p.m, -0.15f + 0.25f * t));
    }
}

// Draws a sitting toy animal in which the larger parts are fractions of size, so one helper serves
// a teddy of 28 and a bear of 62. kind 0 gives round ears, 1 a long neck, and any other value
// floppy ears in the accent colour. Body, head, ears, muzzle and eyes follow each other so that
// the face stays on top.
void Animal(Pen& p, float size, int kind) {
    const float cx = p.w / 2, b = p.base;
    p.c.Shadow(cx, b - 3, size * 0.6f, 4);
    p.c.Ball(cx, b - size * 0.45f, size * 0.45f, size * 0.42f, p.m);  // body
    p.c.Ball(cx, b - size * 1.0f, size * 0.34f, size * 0.3f, p.m);   // head
    if (kind == 0) {  // bear-like ears
        p.c.Ball(cx - size * 0.26f, b - size * 1.25f, size * 0.11f, size * 0.11f, p.m);
        p.c.Ball(cx + size * 0.26f, b - size * 1.25f, size * 0.11f, size * 0.11f, p.m);
    } else if (kind == 1) {  // long neck
        p.c.Box(cx - 5, b - size * 1.5f, cx + 5, b - size * 0.9f, p.m, 3);
        p.c.Ball(cx, b - size * 1.5f, size * 0.22f, size * 0.18f, p.m);
    } else {  // snout and floppy ears
        p.c.Ball(cx - size * 0.32f, b - size * 1.05f, size * 0.1f, size * 0.18f, p.a);
        p.c.Ball(cx + size * 0.32f, b - size * 1.05f, size * 0.1f, size * 0.18f, p.a);
    }
    p.c.Ball(cx, b - size * 0.9f, size * 0.14f, size * 0.1f, p.a);
    p.c.FillEllipse(cx - size * 0.12f, b - size * 1.05f, 1.8f, 1.8f, kBlack);
    p.c.FillEllipse(cx + size * 0.12f, b - size * 1.05f, 1.8f, 1.8f, kBlack);
    p.c.Ball(cx - size * 0.35f, b - size * 0.12f, size * 0.14f, size * 0.1f, p.m);
    p.c.Ball(cx + size * 0.35f, b - size * 0.12f, size * 0.14f, size * 0.1f, p.m);
}

void Glare(Canvas& c, float x0, float y0, float x1, float y1) {
    // A see-through triangle over the upper left half of the glass. It has to be painted after
    // what the screen shows.
    c.FillPolygon({x0 + 3, y0 + 3, x0 + (x1 - x0) * 0.5f, y0 + 3, x0 + 3, y1 - 3}, WithAlpha(Hex(0x8AB8E0), 90));
}

// A dark screen, or the programme it shows while the set is on.
void Screen(Canvas& c, float x0, float y0, float x1, float y1, const Pen& p) {
    c.Box(x0, y0, x1, y1, Hex(0x2A3A4A), 2, 1);
    // Inset by 1.5 on each side, so the screen's dark border stays visible round the programme.
    // The glare follows in both cases, which makes the lit screen look as if it were behind the
    // same glass.
    if (Moving(p)) DrawProgramme(c, x0 + 1.5f, y0 + 1.5f, x1 - 1.5f, y1 - 1.5f, p.frame, p.frames);
    Glare(c, x0, y0, x1, y1);
}

// Draws the cabinet shared by three games and then the front for kind 0, 1 or 2. Animated parts
// hang either on the frame number, for lights that blink, or on the phase, for balls that travel.
// height is the cabinet's alone; the pinball's backbox rises 18 pixels above it, which is why its
// caller subtracts more from H.
void Machine(Pen& p, float height, int kind) {
    const float w = p.w, b = p.base;
    p.c.Shadow(w / 2, b - 3, w / 2, 5);
    Block(p.c, 2, b - height, w - 2, b - 2, 8, p.m, 5);
    const float t = Phase(p);
    if (kind == 0) {  // pinball: glass playfield, flippers
        p.c.Box(6, b - height + 10, w - 6, b - 26, Hex(0x2A2A6A), 3);
        for (int i = 0; i < 5; ++i) {
            // Playing, the bumpers light up one after the other.
            const bool lit = Moving(p) && p.frame % 5 == i;
            // Places the five bumpers in a zigzag: on a machine 42 wide they stand at x = 12, 21,
            // 30, 12 and 21, each 9 pixels lower than the last.
            p.c.Ball(12 + (w - 24) * (i % 3) / 2, b - height + 20 + i * 9, 4, 4, lit ? Hex(0xFFF6C0) : p.a);
        }
        if (Moving(p)) {
            // Over one loop the ball swings once to each side and rises and falls once, by height
            // - 48 at most. At phase 0 and at the end of the loop it is at the same point, so the
            // animation joins without a jump.
            const float bx = w / 2 + (w / 2 - 12) * std::sin(t * 2 * kPi), by = b - 34 - (height - 48) * std::fabs(std::sin(t * kPi));
            p.c.Ball(bx, by, 2.4f, 2.4f, kMetal, 0.8f);
        }
        // On each third frame the inner ends of both flippers move up by 4 pixels. The still
        // picture has them at rest.
        const float flip = Moving(p) && p.frame % 3 == 0 ? -4.0f : 0.0f;
        p.c.Line(w / 2 - 12, b - 32, w / 2 - 3, b - 29 + flip, 2, kWhite);
        p.c.Line(w / 2 + 12, b - 32, w / 2 + 3, b - 29 + flip, 2, kWhite);
        // The backbox: rounded at its top, a chrome trim along it, the lit marquee inside.
        p.c.Box(6, b - height - 18, w - 6, b - height + 4, kBlack, 7);
        p.c.Line(12, b - height - 16.5f, w - 12, b - height - 16.5f, 1.5f, kMetal);
        // Brighter on odd frames, so the marquee blinks. Moving is tested first because the still
        // picture has frame -1, whose remainder is not zero.
        p.c.FillRoundRect(10, b - height - 13, w - 10, b - height, 3, Moving(p) && p.frame % 2 ? Light(p.a, 0.4f) : p.a);
    } else if (kind == 1) {  // pachinko: tall face with pins
        p.c.Box(6, b - height + 8, w - 6, b - 30, kWhite, 4);
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < 4; ++k) p.c.FillEllipse(12 + k * (w - 24) / 3 + (r % 2) * 3, b - height + 16 + r * 7, 1.4f, 1.4f, Hex(0x8A8A9A));
        // Lit for two frames and dark for two, half as fast as the marquee of the other games.
        p.c.Ball(w / 2, b - height + 40, 8, 8, Moving(p) && p.frame % 4 < 2 ? Light(p.a, 0.45f) : p.a);
        if (Moving(p))
            for (int i = 0; i < 3; ++i) {
                // Balls bounce down through the pins, each a third of the way behind the last.
                const float fall = std::fmod(t + i / 3.0f, 1.0f);
                // A ball starts 12 pixels below the cabinet's top and ends 34 above the floor
                // line, inside the white field. At phase 0.5 the three balls have fallen 0.5,
                // 0.833 and, after wrapping, 0.167 of the way.
                const float bx = w / 2 + (w / 2 - 14) * std::sin(fall * 9 + i * 2.0f), by = b - height + 12 + fall * (height - 46);
                p.c.Ball(bx, by, 2, 2, kMetal, 0.6f);
            }
        p.c.Box(8, b - 26, w - 8, b - 12, Dark(p.m, 0.2f), 3);
    } else {  // slot: three reels and a lever
        p.c.Box(6, b - height + 8, w - 6, b - height + 22, Moving(p) && p.frame % 2 ? Light(p.a, 0.35f) : p.a, 3);
        const Rgba symbols[] = {Hex(0xD03A3A), Hex(0x3AA04A), Hex(0xE8C23A), Hex(0x3A6AD0)};
        // The three reels share the width less 8 at either side, with a gap of 2 between them. At
        // rest each shows a different symbol, since turn is 0 and k alone picks it.
        for (int k = 0; k < 3; ++k) {
            const float x0 = 8 + k * (w - 16) / 3, x1 = 6 + (k + 1) * (w - 16) / 3, y0 = b - height + 28;
            p.c.Box(x0, y0, x1, y0 + 18, kWhite, 2, 1);
            // Spinning, each reel rolls its symbols past at its own speed.
            const int turn = Moving(p) ? p.frame * (k + 1) : 0;
            const float roll = Moving(p) ? static_cast<float>((p.frame * (3 + k * 2)) % 6) : 3.0f;
            // roll runs from 0 to 5, so the symbol's middle lies 3 to 13 pixels below the top of
            // an 18-pixel reel. The reels step by 3, 5 and 7 taken modulo 6, hence their different
            // speeds. The still picture uses 3, which centres the symbol at 9.
            p.c.FillEllipse((x0 + x1) / 2, y0 + 3 + roll * 2, 3.5f, 3, symbols[(turn + k) % 4]);
        }
        p.c.Line(w - 2, b - height + 30, w + 4, b - height + 12, 2.5f, kMetal);
        p.c.Ball(w + 4, b - height + 12, 4, 4, Hex(0xD03A3A));
    }
}

// Draws one shape with the pen and is the only place that maps a Shape to its drawing. H is the
// picture's full height, so b - H is minus one cell, and a line such as b - H + 16 means y = 8.
// Parts are painted from back to front. There is no default case: a Shape without a case leaves
// the canvas empty.
void DrawShape(Pen& p, Shape shape, float H) {
    Canvas& c = p.c;
    const float w = p.w, b = p.base, cx = w / 2;
    switch (shape) {
    case Shape::Couch: Couch(p, 26, false); break;
    case Shape::Loveseat: Couch(p, 26, false); break;
    case Shape::KidsSofa: Couch(p, 18, true); break;
    case Shape::Beanbag:
        c.Shadow(cx, b - 3, w / 2, 5);
        c.Ball(cx, b - 16, w / 2 - 1, 15, p.m);
        c.Ball(cx, b - 22, w / 3, 8, Light(p.m, 0.12f));
        break;
    case Shape::BedDouble: Bed(p, 22, p.a, false, 2); break;
    case Shape::BedSingle: Bed(p, 22, p.a, true, 1); break;
    case Shape::BedKids:
        // The fine bed's headboard is 4 pixels higher, and as Bed places the mattress at headH +
        // 4, the mattress starts 4 pixels lower too.
        Bed(p, Fine(p) ? 22 : 18, Hex(0xF4F4F0), true, 1);
        c.Ball(14, b - 40, 5, 5, p.m);
        c.Ball(w - 14, b - 30, 4, 4, Hex(0xF2D23A));
        break;
    case Shape::BedBoat:
        Bed(p, 18, p.a, true, 1);
        // The hull goes over the finished bed and hides its foot board and lower sides. The mast
        // and sail come last; with b = 96 the mast ends at y = -4, above the picture, so this bed
        // is drawn slightly smaller by the fit.
        c.FillPolygon({0, b - 24, w, b - 24, w - 8, b, 8, b}, p.m);
        c.Line(2, b - 18, w - 2, b - 18, 2, kWhite);
        c.Line(cx, b - 60, cx, b - 100, 2.5f, kWood);
        c.FillPolygon({cx + 2, b - 98, cx + 2, b - 66, cx + 22, b - 70}, kWhite);
        break;
    case Shape::BedCar:
        Bed(p, 14, p.a, true, 1);
        // The bodywork covers the lower 34 pixels of the bed, so only its pillow end and part of
        // the duvet look out of the car. The wheels follow because they must overlap the bodywork.
        c.Box(0, b - 34, w, b - 2, p.m, 10);
        c.Ball(14, b - 4, 9, 9, kBlack);
        c.Ball(w - 14, b - 4, 9, 9, kBlack);
        c.Ball(w / 2, b - 26, 8, 4, Hex(0xF8E27A));
        break;
    case Shape::BedHeart: {
        // Chosen so that b - h is 26, the y at which the heart's upper curves begin.
        const float h = b - 26;
        c.Shadow(cx, b - 2, w / 2, 6);
        // Two ellipses and a triangle make the heart. It is drawn once in a darker shade and again
        // slightly smaller in the main colour, which leaves an edge without a line having to
        // follow the curve.
        c.FillEllipse(cx - w / 4, b - h + 18, w / 4 + 2, 18, Dark(p.m, 0.3f));
        c.FillEllipse(cx + w / 4, b - h + 18, w / 4 + 2, 18, Dark(p.m, 0.3f));
        c.FillPolygon({0, b - h + 20, w, b - h + 20, cx, b}, Dark(p.m, 0.3f));
        c.FillEllipse(cx - w / 4, b - h + 20, w / 4 - 2, 15, p.m);
        c.FillEllipse(cx + w / 4, b - h + 20, w / 4 - 2, 15, p.m);
        c.FillPolygon({4, b - h + 22, w - 4, b - h + 22, cx, b - 5}, p.m);
        Pillow(c, cx - 30, b - h + 10, cx - 4, b - h + 24, p.a);
        Pillow(c, cx + 4, b - h + 10, cx + 30, b - h + 24, p.a);
        break;
    }
    case Shape::TableRect: Table(p, false, 40); break;
    case Shape::TableRound: Table(p, true, 48); break;
    case Shape::TableStools: Table(p, false, 40); Stools(p); break;
    case Shape::TableRoundStools: Table(p, true, 40); Stools(p); break;
    case Shape::KidsTable:
        Table(p, false, 32);
        c.Box(2, b - 22, 16, b - 2, p.a, 3);
        c.Box(w - 16, b - 22, w - 2, b - 2, p.a, 3);
        break;
    case Shape::CoffeeTable:
        Legs(c, 4, w - 4, b, 10, Dark(p.m, 0.3f));
        Block(c, 0, b - 28, w, b - 8, 14, p.m, 3);
        break;
    case Shape::Bookcase: Shelves(p, H - 10, 4); break;
    case Shape::SmallBookcase: Shelves(p, H - 10, 2); break;
    case Shape::Credenza: Drawers(p, 48, 1, 3); break;
    case Shape::Dresser: Drawers(p, 60, 3, 2); break;
    case Shape::Nightstand: Drawers(p, 34, 2, 1); break;
    case Shape::CocktailCredenza:
        // The drawers are 44 high, and the bottles below stand with their feet at b - 44, on top
        // of the case. Changing one number means changing the other.
        Drawers(p, 44, 1, 2);
        for (int i = 0; i < 4; ++i) {
            const float x = 10 + i * (w - 20) / 3;
            c.Box(x - 3, b - 62, x + 3, b - 44, i % 2 ? Hex(0x5A9A4A) : Hex(0x9A5A2A), 2, 1);
            c.FillRect(x - 1, b - 68, x + 1, b - 62, Dark(p.m));
        }
        c.Ball(w - 16, b - 50, 5, 5, p.a);
        break;
    case Shape::RugOval: Rug(p, true, 0); break;
    case Shape::RugOriental: Rug(p, false, 0); break;
    case Shape::RugModern: Rug(p, false, 1); break;
    case Shape::Mat:
        c.Box(0, b - 28, w, b - 2, p.m, 3);
        c.Box(6, b - 22, w - 6, b - 8, p.a, 2, 1);
        break;
    case Shape::Yoga:
        c.Box(0, b - 26, w, b - 4, p.m, 4);
        c.Ball(w - 12, b - 16, 8, 8, p.a);
        break;
    case Shape::Poster: Frame(p, w - 4, H - 24, 14, 1); break;
    case Shape::Painting: Frame(p, w - 4, H - 30, 14, 0); break;
    case Shape::BigPainting: Frame(p, w - 4, H - 30, 14, 1); break;
    case Shape::Mirror:
        c.Box(4, b - H + 16, w - 4, b - 12, p.m, 6);
        c.Box(8, b - H + 20, w - 8, b - 16, p.a, 4, 1);
        c.FillPolygon({12, b - H + 26, 24, b - H + 26, 12, b - H + 50}, WithAlpha(kWhite, 140));
        break;
    case Shape::WallClock:
        c.Ball(cx, b - 30, 14, 14, p.m);
        c.FillEllipse(cx, b - 30, 11, 11, p.a);
        c.Line(cx, b - 30, cx, b - 38, 2, kBlack);
        c.Line(cx, b - 30, cx + 6, b - 28, 1.5f, kBlack);
        break;
    case Shape::GrandfatherClock:
        c.Shadow(cx, b - 2, w / 2, 4);
        Block(c, 2, b - H + 12, w - 2, b - 2, 6, p.m, 3);
        {
            // The dial sits inside the case, so that the case's side does not echo it.
            const float dial = std::min(12.0f, w / 2 - 5);
            // The case is 4 cells or 32 pixels wide, less 6 for the side band, so w is 26 and the
            // dial's radius is the smaller of 12 and 8. The hands are fractions of that radius and
            // shrink with it.
            c.Ball(cx, b - H + 34, dial, dial, p.a);
            c.Line(cx, b - H + 34, cx, b - H + 34 - dial * 0.65f, 1.5f, kBlack);
            c.Line(cx, b - H + 34, cx + dial * 0.45f, b - H + 36, 1.2f, kBlack);
        }
        c.Box(cx - 8, b - H + 56, cx + 8, b - 12, Dark(p.m, 0.3f), 2, 1);
        c.Line(cx, b - H + 58, cx, b - 28, 1.2f, Hex(0xD8B040));
        c.Ball(cx, b - 26, 4, 4, Hex(0xD8B040));
        break;
    case Shape::FloorLamp:
        c.Shadow(cx, b - 3, 10, 3);
        c.FillEllipse(cx, b - 4, 9, 3, p.m);
        c.Line(cx, b - 4, cx, b - H + 34, 2.5f, Dark(p.m, 0.2f));
        // The shade is drawn dark first and then one to two pixels smaller in the accent colour,
        // which leaves its outline.
        c.FillPolygon({cx - 8, b - H + 14, cx + 8, b - H + 14, cx + 14, b - H + 38, cx - 14, b - H + 38}, Dark(p.a, 0.2f));
        c.FillPolygon({cx - 7, b - H + 15, cx + 7, b - H + 15, cx + 12, b - H + 36, cx - 12, b - H + 36}, p.a);
        break;
    case Shape::DeskLamp:
        c.FillEllipse(cx, b - 4, 7, 3, p.m);
        c.Line(cx, b - 4, cx - 4, b - 24, 2, p.m);
        c.Line(cx - 4, b - 24, cx + 4, b - 34, 2, p.m);
        c.FillPolygon({cx, b - 40, cx + 12, b - 30, cx + 4, b - 26}, p.m);
        c.FillEllipse(cx + 8, b - 28, 4, 2, p.a);
        break;
    case Shape::NightLight:
        c.Box(cx - 5, b - 12, cx + 5, b - 2, p.a, 2, 1);
        // The glow has an alpha of 120, below the 200 that DrawTurnedObject asks of a solid pixel,
        // so it casts no side band and is not turned into back panel.
        c.FillEllipse(cx, b - 20, 8, 8, WithAlpha(p.m, 120));
        c.Ball(cx, b - 18, 5, 6, p.m);
        break;
    case Shape::TvOld:  // a wooden console set: speaker grille and knobs left, the screen right
        c.Shadow(cx, b - 2, w / 2, 4);
        // The aerials start 2 pixels below the top of the set and are drawn before it, so the case
        // hides their lower ends.
        c.Line(cx + 4, b - 30, cx - 8, b - 56, 1.5f, kMetal);
        c.Line(cx + 8, b - 30, cx + 20, b - 58, 1.5f, kMetal);
        c.Ball(cx - 8, b - 56, 1.8f, 1.8f, kMetal);
        c.Ball(cx + 20, b - 58, 1.8f, 1.8f, kMetal);
        Block(c, 2, b - 32, w - 2, b - 2, 6, p.m, 3);
        for (float y = b - 24; y < b - 8; y += 3) c.Line(7, y, 15, y, 1, Dark(p.m, 0.35f));
        c.Ball(11, b - 5.5f, 2, 2, kMetal);
        // The surround is painted first and the screen inset by 3 inside it. Screen itself decides
        // whether to stay dark or show a programme.
        c.Box(18, b - 26, w - 6, b - 3, Hex(0x4A4A52), 4);
        Screen(c, 21, b - 23, w - 9, b - 6, p);
        break;
    case Shape::TvFlat:
        c.Shadow(cx, b - 2, w / 2, 4);
        Block(c, 10, b - 12, w - 10, b - 2, 5, Hex(0x4A4A52), 2);
        c.Box(cx - 4, b - 20, cx + 4, b - 10, kBlack, 1, 1);
        c.Box(0, b - 50, w, b - 18, p.m, 3);
        Screen(c, 3, b - 47, w - 3, b - 21, p);
        break;
    case Shape::Radio:
        c.Shadow(cx, b - 2, w / 2, 3);
        c.Box(0, b - 34, w, b - 2, p.m, 10);
        c.FillEllipse(cx - 4, b - 18, 8, 8, p.a);
        for (int i = -6; i <= 6; i += 3) c.Line(cx - 4 + i, b - 25, cx - 4 + i, b - 11, 1, Dark(p.a, 0.3f));
        c.Ball(w - 8, b - 14, 3, 3, Hex(0xD8B040));
        break;
    case Shape::Speakers:
        for (float x : {6.0f, w - 6.0f}) {
            c.Box(x - 6, b - 26, x + 6, b - 2, p.m, 2);
            c.FillEllipse(x, b - 10, 4, 4, Dark(p.m, 0.5f));
            c.FillEllipse(x, b - 20, 2.5f, 2.5f, Dark(p.m, 0.5f));
        }
        c.Box(cx - 5, b - 18, cx + 5, b - 2, p.a, 2, 1);
        break;
    case Shape::Aquarium:
        c.Shadow(cx, b - 2, w / 2, 4);
        Block(c, 2, b - 26, w - 2, b - 2, 6, p.m, 2);
        c.Box(0, b - 76, w, b - 24, Dark(p.a, 0.3f), 3);
        // The tank is layered from the back: water, gravel, weeds, fish, bubbles, and the black
        // lid last, which covers the tank's upper edge.
        c.FillRect(3, b - 70, w - 3, b - 27, p.a);
        c.FillRect(3, b - 32, w - 3, b - 27, Hex(0xE0C890));
        // The tip of the weed sways by 2 pixels once a loop. In the still picture the phase is 0,
        // the sine is 0 and the weed stands in its middle position.
        c.Line(20, b - 30, 22 + 2 * std::sin(Phase(p) * 2 * kPi), b - 50, 2, kGreen);
        c.Line(w - 20, b - 30, w - 24 - 2 * std::sin(Phase(p) * 2 * kPi), b - 46, 2, kGreen);
        for (int i = 0; i < 3; ++i) {
            // Each fish swims to and fro along its own line; it faces the way it goes.
            const float swing = std::sin(Phase(p) * 2 * kPi + i * 2.1f), heading = std::cos(Phase(p) * 2 * kPi + i * 2.1f);
            // The fish have their resting places spread evenly, at 16, 41 and 66 in a tank 82
            // wide, and swim 10 pixels to either side of them. Their phases differ by 2.1, so they
            // do not move together.
            const float fx = 16 + i * (w - 32) / 2 + swing * 10, fy = b - 56 + i * 8;
            const float tail = heading >= 0 || !Moving(p) ? 1.0f : -1.0f;
            const Rgba fish = Hex(std::array<unsigned, 3>{0xF2943A, 0xF2D23A, 0xE8584A}[i]);
            c.FillEllipse(fx, fy, 6, 3.5f, fish);
            c.FillPolygon({fx + 5 * tail, fy, fx + 10 * tail, fy - 4, fx + 10 * tail, fy + 4}, fish);
            c.FillEllipse(fx - 3 * tail, fy - 1, 0.9f, 0.9f, kBlack);
        }
        if (Moving(p))
            for (int i = 0; i < 4; ++i) {
                // Four bubbles a quarter of a loop apart. fmod brings one that has risen the full
                // 34 pixels back to the bottom, so the stream has no break at the end of the loop.
                const float rise = std::fmod(Phase(p) + i * 0.25f, 1.0f);
                c.FillEllipse(w * 0.7f + (i % 2) * 3, b - 34 - rise * 34, 1.6f, 1.6f, WithAlpha(kWhite, 200));
            }
        c.FillRect(0, b - 78, w, b - 74, kBlack);
        break;
    case Shape::FishBowl:
        c.Shadow(cx, b - 2, 10, 3);
        c.FillEllipse(cx, b - 16, 11, 13, WithAlpha(Hex(0x4A7A9A), 200));
        c.FillEllipse(cx, b - 15, 10, 11, p.m);
        c.FillEllipse(cx + 2, b - 14, 4, 2.5f, p.a);
        c.FillEllipse(cx, b - 27, 7, 2, Hex(0x6A9AB0));
        break;
    case Shape::Fireplace:
        c.Shadow(cx, b - 2, w / 2, 4);
        // The chimney breast stands a little inside the mantel, which ends within the
        // picture: the store shows the whole hearth.
        c.Box(3, b - H + 16, w - 3, b - 2, p.m, 2);
        // Eight rows of six bricks, odd rows moved 6 pixels to the right as in a real bond. That
        // shift would push the last brick of an odd row past the wall, so its right end is cut at
        // w - 5. Three slightly different shades alternate along the rows.
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < 6; ++k)
                c.Box(5 + k * (w - 10) / 6 + (r % 2) * 6, b - H + 18 + r * 10, std::min(5 + (k + 1) * (w - 10) / 6 + (r % 2) * 6 - 1, w - 5),
                      b - H + 27 + r * 10, Shade(p.m, ((k + r) % 3 - 1) * 0.08f), 1, 0.8f);
        c.Box(0, b - H + 12, w, b - H + 22, kWood, 2);
        // The opening is painted over the finished bricks, and the fire and logs over the opening.
        // It must therefore come after the loops above.
        c.FillRoundRect(20, b - 50, w - 20, b - 4, 14, kBlack);
        if (!Moving(p)) {
            c.FillPolygon({cx - 16, b - 6, cx - 8, b - 30, cx, b - 14, cx + 8, b - 34, cx + 16, b - 6}, p.a);
            c.FillPolygon({cx - 8, b - 6, cx, b - 22, cx + 8, b - 6}, Hex(0xF8D84A));
        } else {
            // Tongues of flame rise and fall out of step over the logs.
            const float t = Phase(p) * 2 * kPi;
            // Gives a flame between 14 and 24 pixels high. Even tongues pulse once a loop and odd
            // ones twice; both are whole numbers, so the last frame leads back to the first. The
            // offset of 1.7 per tongue keeps them out of step.
            auto tongue = [&](int i) { return 14 + 10 * (0.5f + 0.5f * std::sin(t * (i % 2 ? 2 : 1) + i * 1.7f)); };
            c.FillPolygon({cx - 18, b - 6, cx - 10, b - 6 - tongue(0) - 8, cx - 3, b - 14, cx + 6, b - 6 - tongue(1) - 12,
                           cx + 12, b - 16, cx + 16, b - 6 - tongue(2), cx + 20, b - 6},
                          p.a);
            c.FillPolygon({cx - 10, b - 6, cx - 4, b - 6 - tongue(3), cx + 2, b - 12, cx + 7, b - 6 - tongue(4) * 0.8f, cx + 11, b - 6},
                          Hex(0xF8D84A));
            c.FillEllipse(cx, b - 8, 8, 2.5f, Hex(0xFFF2B0));
        }
        // The log is drawn after the flames so that it hides their flat lower edge, in the still
        // picture as well as in the animation.
        c.Box(cx - 20, b - 8, cx + 20, b - 3, Hex(0x6A4428), 2, 1);
        break;
    case Shape::PianoGrand:
        c.Shadow(cx, b - 4, w / 2, 8);
        // The body's outline, followed by a smaller and lighter lid. The prop in the last line of
        // this case ends 108 above the floor line, which is y = -4 in a picture 112 high, so the
        // grand piano too is shrunk to fit.
        c.FillPolygon({0, b - 70, w * 0.55f, b - 96, w, b - 60, w, b - 30, 0, b - 30}, Dark(p.m, 0.1f));
        c.FillPolygon({2, b - 68, w * 0.55f, b - 93, w - 2, b - 60, w - 2, b - 36, 2, b - 36}, Light(p.m, 0.12f));
        Legs(c, 6, w - 6, b, 30, p.m);
        c.Box(4, b - 40, w - 4, b - 28, kWhite, 1, 1);
        // Black keys 3 wide on a step of 7. They are shorter than the white strip under them,
        // which stays visible below.
        for (float x = 8; x < w - 8; x += 7) c.FillRect(x, b - 40, x + 3, b - 34, kBlack);
        c.Line(w * 0.55f, b - 93, w * 0.8f, b - 108, 2, p.m);
        break;
    case Shape::PianoUpright:
        c.Shadow(cx, b - 2, w / 2, 4);
        Block(c, 0, b - H + 14, w, b - 2, 8, p.m, 3);
        c.Box(4, b - 40, w - 4, b - 30, kWhite, 1, 1);
        for (float x = 7; x < w - 6; x += 6) c.FillRect(x, b - 40, x + 3, b - 35, kBlack);
        c.Box(w / 2 - 14, b - H + 26, w / 2 + 14, b - H + 44, kWhite, 1, 1);
        break;
    case Shape::Guitar:
        c.Shadow(cx, b - 2, 8, 3);
        c.Line(cx, b - 30, cx, b - H + 10, 3, p.a);
        c.Box(cx - 3, b - H + 6, cx + 3, b - H + 14, p.a, 1, 1);
        c.Ball(cx, b - 14, 10, 10, p.m);
        c.Ball(cx, b - 30, 7, 7, p.m);
        c.FillEllipse(cx, b - 22, 3, 3, Dark(p.a));
        break;
    case Shape::Grill:
    case Shape::GrillPair: {
        c.Shadow(cx, b - 2, w / 2, 4);
        Legs(c, 6, w - 6, b, 30, kMetal);
        c.Ball(cx, b - 44, w / 2 - 4, 20, p.m);
        c.FillRect(6, b - 44, w - 6, b - 40, p.a);
        c.Line(cx, b - 62, cx, b - 70, 2.5f, kMetal);
        // Both grills share the drawing above; the second shape only adds a cabinet over the right
        // end, after the grill's body so that it stands in front.
        if (shape == Shape::GrillPair) {
            c.Box(w - 24, b - 46, w, b - 2, Dark(p.m, 0.1f), 2);
            c.Box(w - 22, b - 44, w - 2, b - 38, p.a, 1, 1);
        }
        break;
    }
    case Shape::GasGrill: {
        // A steel cart grill: a domed hood with its handle bar and thermometer, a row of
        // knobs, shelves either side (a burner on the right one) and a cabinet on wheels.
        c.Shadow(cx, b - 2, w / 2, 5);
        // The wheels are drawn before the cabinet, which reaches down to 6 above the floor line
        // and so hides the upper part of each wheel.
        for (float x : {16.0f, w - 22}) c.Ball(x + 3, b - 4, 4, 4, kBlack, 1);
        Block(c, 12, b - 40, w - 12, b - 6, 6, p.m, 3);
        for (int d = 0; d < 2; ++d) {
            const float x0 = 15 + d * (w - 30) / 2, x1 = x0 + (w - 30) / 2 - 2;
            c.Box(x0, b - 33, x1, b - 9, Light(p.m, 0.08f), 2, 1);
            // The handles sit next to the gap between the doors: at the right end of the left door
            // and at the left end of the right one.
            c.Line(d ? x0 + 4 : x1 - 4, b - 28, d ? x0 + 4 : x1 - 4, b - 14, 2, Hex(0xF0F2F6));
        }
        c.Box(0, b - 48, 16, b - 43, Dark(p.m, 0.1f), 1, 1);
        c.Box(w - 16, b - 48, w, b - 43, Dark(p.m, 0.1f), 1, 1);
        Ring(c, w - 8, b - 48, 5, 1.8f, 1.2f, kBlack);
        c.Box(10, b - 52, w - 10, b - 40, p.a, 2);
        for (int k = 0; k < 4; ++k) {
            // Spaces four knobs evenly between 22 and w - 22. For a grill 90 wide that gives about
            // 22, 37, 53 and 68.
            const float x = 22 + k * (w - 44) / 3;
            c.Ball(x, b - 46, 3, 3, kBlack, 0.8f);
            c.FillEllipse(x, b - 47.5f, 0.8f, 1.2f, kWhite);
        }
        // Ends one pixel below the upper edge of the knob panel and is drawn after it, so hood and
        // panel meet without a gap. The thermometer and the handle then go on top of the hood.
        c.Box(12, b - 78, w - 12, b - 51, p.m, 12);
        c.Line(16, b - 70, w - 16, b - 70, 1.2f, Light(p.m, 0.5f));
        c.Box(cx - 9, b - 62, cx + 9, b - 56, p.a, 2, 1);
        c.Ball(cx, b - 71, 4, 4, kWhite, 1);
        c.Line(cx, b - 71, cx + 2.5f, b - 73, 1.0f, Hex(0xD03A3A));
        for (float x : {20.0f, w - 20}) c.Line(x, b - 56, x, b - 52, 2, Hex(0xF0F2F6));
        c.Line(18, b - 55, w - 18, b - 55, 3, Hex(0xF0F2F6));
        break;
    }
    case Shape::Washer: {  // a front loader: dial and buttons left, the round door low on the right
        c.Shadow(cx, b - 2, w / 2, 4);
        Block(c, 0, b - 56, w, b - 2, 8, p.m, 4);
        c.Box(4, b - 46, w - 4, b - 40, Dark(p.m, 0.1f), 1, 1);
        c.Box(4, b - 38, 20, b - 32, Light(p.m, 0.1f), 1, 1);
        c.Ball(12, b - 22, 6, 6, kMetal);
        c.Line(12, b - 22, 12 + 4 * std::cos(1.2f), b - 22 - 4 * std::sin(1.2f), 1.5f, kBlack);
        c.Ball(9, b - 9, 2.2f, 2.2f, p.a);
        c.Ball(16, b - 9, 2.2f, 2.2f, p.a);
        // The lamp turns green while the machine runs, and the window below changes from the
        // accent colour to wash water under the same condition.
        c.Ball(w - 8, b - 43, 2.5f, 2.5f, Moving(p) ? Hex(0x5AE05A) : p.a);
        const float dx = 38.5f, dy = b - 11;
        c.Ball(dx, dy, 8.5f, 8.5f, kMetal);
        c.FillEllipse(dx, dy, 6.5f, 6.5f, Moving(p) ? Hex(0x3A7AB8) : Dark(p.a, 0.1f));
        if (Moving(p)) {
            // The wash turns in the drum, the suds slop over it.
            const float t = Phase(p) * 2 * kPi;
            // Two pieces of washing stay opposite each other, 3 pixels from the middle, and the
            // suds follow a quarter turn apart. They go round once a loop while the foam line bobs
            // twice, so the loop closes.
            c.FillEllipse(dx + 3 * std::cos(t), dy + 3 * std::sin(t), 2.6f, 2.0f, Hex(0xE84A3A));
            c.FillEllipse(dx - 3 * std::cos(t), dy - 3 * std::sin(t), 2.4f, 2.0f, Hex(0xF2D23A));
            c.FillEllipse(dx + 3 * std::sin(t), dy - 3 * std::cos(t), 2.0f, 1.8f, kWhite);
            c.FillEllipse(dx, dy - 4 + std::sin(2 * t), 5.5f, 1.6f, WithAlpha(kWhite, 170));
        }
        c.FillPolygon({dx - 5, dy - 3, dx - 2, dy - 5.5f, dx - 5, dy}, WithAlpha(kWhite, 110));
        break;
    }
    case Shape::Dryer:
        c.Shadow(cx, b - 2, w / 2, 4);
        Block(c, 0, b - 56, w, b - 2, 8, p.m, 4);
        c.Box(4, b - 46, w - 4, b - 40, Dark(p.m, 0.1f), 1, 1);
        c.Ball(cx, b - 22, 14, 14, kMetal);
        c.FillEllipse(cx, b - 22, 10, 10, Dark(kMetal, 0.4f));
        c.Ball(w - 8, b - 43, 2.5f, 2.5f, p.a);
        break;
    case Shape::DryingRack:
        c.Line(2, b - 2, w / 2, b - 46, 2, p.m);
        c.Line(w - 2, b - 2, w / 2, b - 46, 2, p.m);
        // Each rung is 10 higher and 4 pixels shorter at both ends than the one below, which
        // follows the slanting legs.
        for (int i = 0; i < 4; ++i) c.Line(6 + i * 4, b - 12 - i * 10, w - 6 - i * 4, b - 12 - i * 10, 1.5f, p.m);
        c.Box(10, b - 40, 26, b - 20, p.a, 2, 1);
        c.Box(w - 30, b - 30, w - 14, b - 12, Hex(0x7AB0E0), 2, 1);
        break;
    case Shape::IroningBoard:
        c.Line(12, b - 2, w - 20, b - 26, 2, kMetal);
        c.Line(w - 12, b - 2, 20, b - 26, 2, kMetal);
        c.FillPolygon({0, b - 30, w - 14, b - 30, w, b - 24, w - 14, b - 18, 0, b - 18}, Dark(p.m, 0.3f));
        c.FillPolygon({2, b - 29, w - 14, b - 29, w - 3, b - 24, w - 14, b - 20, 2, b - 20}, p.m);
        c.Box(20, b - 38, 40, b - 28, p.a, 3, 1);
        break;
    case Shape::Treadmill:
        c.Shadow(cx, b - 4, w / 2, 6);
        c.Box(0, b - 60, w, b - 2, Dark(p.m, 0.1f), 3);
        c.FillRect(4, b - 56, w - 4, b - 6, Hex(0x1E1E22));
        c.Line(4, b - 58, 2, b - 90, 3, p.a);
        c.Line(w - 4, b - 58, w - 2, b - 90, 3, p.a);
        c.Box(0, b - 96, w, b - 84, p.m, 2);
        c.FillRect(cx - 8, b - 94, cx + 8, b - 88, Hex(0x6AD06A));
        break;
    case Shape::Scale:
        c.Box(0, b - 22, w, b - 2, p.m, 5);
        c.Box(w / 2 - 7, b - 20, w / 2 + 7, b - 13, p.a, 2, 1);
        break;
    case Shape::Soap:
        c.Ball(cx, b - 6, 7, 4, Hex(0xE8E8E8));
        c.Ball(cx, b - 9, 5, 3, p.m);
        break;
    case Shape::Toothbrush:
        c.Box(cx - 5, b - 14, cx + 5, b - 2, kWhite, 2, 1);
        c.Line(cx - 2, b - 14, cx - 4, b - 30, 2, p.m);
        c.Line(cx + 2, b - 14, cx + 4, b - 28, 2, Hex(0xE84A6A));
        break;
    case Shape::TowelRack:
        c.Line(4, b - 2, 4, b - 56, 2.5f, p.m);
        c.Line(w - 4, b - 2, w - 4, b - 56, 2.5f, p.m);
        c.Line(4, b - 50, w - 4, b - 50, 2.5f, p.m);
        c.Box(8, b - 52, w - 8, b - 16, Light(p.a, 0.1f), 3);
        c.FillRect(8, b - 26, w - 8, b - 22, Dark(p.a, 0.2f));
        break;
    case Shape::Plant: Plant(p, H - 28, 0); break;
    case Shape::PlantPalm: Plant(p, H - 28, 1); break;
    // The main colour chooses the animal as well as its fur. 0xF2C23A has red 242 and green 194
    // and becomes the long-necked one; 0xA07A4A has red 160 and gets a snout and floppy ears.
    // Recolouring a plush kind can thus change which animal it shows.
    case Shape::Plush: Animal(p, 36, p.m.r > 200 && p.m.g > 150 ? 1 : 2); break;
    case Shape::HugeBear: Animal(p, 62, 0); break;
    case Shape::Teddy: Animal(p, 28, 0); break;
    case Shape::Doll:
        c.Shadow(cx, b - 2, 8, 3);
        c.FillPolygon({cx - 9, b - 2, cx + 9, b - 2, cx + 5, b - 22, cx - 5, b - 22}, p.m);
        c.Ball(cx, b - 28, 7, 7, p.a);
        c.FillEllipse(cx - 2.5f, b - 29, 1.2f, 1.2f, kBlack);
        c.FillEllipse(cx + 2.5f, b - 29, 1.2f, 1.2f, kBlack);
        break;
    case Shape::Toys:
        c.Shadow(cx, b - 2, w / 2, 4);
        c.Box(0, b - 24, 24, b - 2, p.a, 2);
        c.Box(4, b - 34, 16, b - 22, Hex(0xF2D23A), 2, 1);
        c.Ball(36, b - 10, 9, 9, p.m);
        c.Box(w - 20, b - 18, w - 4, b - 2, Hex(0x4AA04A), 2, 1);
        c.Box(w - 16, b - 26, w - 8, b - 18, p.m, 2, 1);
        break;
    case Shape::Drum:
        c.Shadow(cx, b - 2, w / 2, 4);
        c.Box(2, b - 28, w - 2, b - 4, p.m, 4);
        c.FillEllipse(cx, b - 28, w / 2 - 2, 7, p.a);
        c.Line(cx - 10, b - 40, cx - 2, b - 30, 2, kWood);
        c.Line(cx + 10, b - 40, cx + 2, b - 30, 2, kWood);
        break;
    case Shape::Easel:
        c.Line(6, b - 2, cx, b - H + 10, 2.5f, p.m);
        c.Line(w - 6, b - 2, cx, b - H + 10, 2.5f, p.m);
        c.Box(4, b - H + 20, w - 4, b - 32, p.a, 1);
        c.FillEllipse(cx - 8, b - H + 36, 8, 6, Hex(0xE84A3A));
        c.FillRect(cx, b - H + 40, cx + 14, b - H + 54, Hex(0x3A8AE8));
        c.Line(4, b - 32, w - 4, b - 32, 3, p.m);
        break;
    case Shape::PlayCar:
        c.Shadow(cx, b - 4, w / 2, 5);
        c.Box(0, b - 34, w, b - 8, p.m, 10);
        c.Box(w * 0.3f, b - 50, w * 0.7f, b - 30, kGlass, 6);
        c.Ball(16, b - 8, 9, 9, kBlack);
        c.Ball(w - 16, b - 8, 9, 9, kBlack);
        c.Ball(w - 6, b - 26, 4, 3, p.a);
        break;
    case Shape::PirateShip: {
        c.Shadow(cx, b - 4, w / 2, 8);
        // The hull is drawn dark and then smaller in the main colour, which gives it an outline.
        // The mast, sail and flag follow, with heights taken from H so that they use the full
        // picture.
        c.FillPolygon({0, b - 48, w, b - 48, w - 16, b - 2, 16, b - 2}, Dark(p.m, 0.2f));
        c.FillPolygon({3, b - 46, w - 3, b - 46, w - 18, b - 5, 18, b - 5}, p.m);
        c.FillRect(6, b - 46, w - 6, b - 42, Light(p.m, 0.18f));  // the rail
        for (int i = 0; i < 4; ++i) c.FillEllipse(30 + i * (w - 60) / 3, b - 30, 4, 4, kBlack);
        const float mastTop = b - H + 14;
        c.Line(cx, b - 46, cx, mastTop, 3.5f, kWood);
        // The sail, edged and striped so that it stands out from a pale ground.
        const float s0 = mastTop + 12, s1 = b - 56;
        c.FillPolygon({cx - 35, s0 - 1, cx + 35, s0 - 1, cx + 31, s1 + 1, cx - 31, s1 + 1}, Dark(p.a, 0.45f));
        c.FillPolygon({cx - 33, s0, cx + 33, s0, cx + 29, s1, cx - 29, s1}, p.a);
        c.FillRect(cx - 31, (s0 + s1) / 2 - 3, cx + 31, (s0 + s1) / 2 + 3, Hex(0xC8423A));
        c.Line(cx - 35, s0 - 1, cx + 35, s0 - 1, 2, kWood);  // the yard
        c.FillPolygon({cx, mastTop - 1, cx + 18, mastTop + 4, cx, mastTop + 9}, kBlack);  // the flag
        c.FillEllipse(cx + 6, mastTop + 4, 1.6f, 1.6f, kWhite);
        break;
    }
    case Shape::PlayStructure:
        c.Shadow(cx, b - 4, w / 2, 10);
        for (float x : {8.0f, w * 0.55f}) {
            // Two towers of two posts each, the second post 52 pixels to the right of the first.
            // The platform, roofs, slide and swing are placed by the same numbers, so the towers
            // cannot be moved by changing this loop alone.
            c.Box(x, b - 110, x + 6, b - 2, p.m, 1);
            c.Box(x + 52, b - 110, x + 58, b - 2, p.m, 1);
        }
        c.Box(4, b - 70, w * 0.55f + 62, b - 62, kWood, 2);
        // Each roof overhangs its two posts by 3 pixels, the right one no further than the
        // structure's right edge.
        c.FillPolygon({5, b - 110, 36, b - 142, 67, b - 110}, p.a);
        c.FillPolygon({w * 0.55f - 1, b - 110, w * 0.55f + 30, b - 142, w * 0.55f + 61, b - 110}, p.a);
        // The slide starts under the right tower's platform and is painted after the posts, so it
        // passes in front of them on its way to the lower right corner.
        c.FillPolygon({w - 4, b - 4, w - 24, b - 4, w * 0.55f + 40, b - 66, w * 0.55f + 58, b - 66}, Hex(0x3A8AE8));
        c.Line(30, b - 62, 30, b - 20, 1.5f, kBlack);
        c.Box(22, b - 22, 40, b - 18, Hex(0xE84A3A), 1, 1);
        break;
    case Shape::Sandbox:
        c.Box(0, b - 56, w, b - 2, p.a, 3);
        c.FillRect(6, b - 50, w - 6, b - 8, p.m);
        c.FillEllipse(w * 0.35f, b - 28, 10, 6, Dark(p.m, 0.12f));
        c.FillPolygon({w * 0.6f, b - 20, w * 0.65f, b - 36, w * 0.7f, b - 20}, Dark(p.m, 0.18f));
        c.Box(w - 30, b - 30, w - 18, b - 18, Hex(0xE84A3A), 2, 1);
        break;
    case Shape::Trampoline:
        c.Shadow(cx, b - 10, w / 2, 10);
        // The legs come before the frame and mat, which cover their upper ends.
        for (float x : {12.0f, w - 12.0f}) c.Line(x, b - 40, x, b - 2, 3, kMetal);
        c.Ball(cx, b - 44, w / 2 - 2, 26, p.a);
        c.FillEllipse(cx, b - 44, w / 2 - 10, 20, p.m);
        break;
    case Shape::ToyKitchen:
        c.Shadow(cx, b - 2, w / 2, 4);
        Block(c, 0, b - 40, w, b - 2, 8, p.m, 3);
        c.Ball(16, b - 36, 6, 3, kBlack);
        c.Ball(32, b - 36, 6, 3, kBlack);
        c.Box(w - 30, b - 56, w - 4, b - 38, p.a, 2, 1);
        c.Box(6, b - 28, w - 6, b - 8, Light(p.m, 0.2f), 2, 1);
        break;
    case Shape::TrainTable:
        c.Shadow(cx, b - 2, w / 2, 4);
        Legs(c, 6, w - 6, b, 16, kWood);
        c.Box(0, b - 46, w, b - 16, p.m, 4);
        c.FillEllipse(cx, b - 32, w / 2 - 10, 10, Dark(p.m, 0.35f));
        c.FillEllipse(cx, b - 32, w / 2 - 14, 7, p.m);
        c.Box(cx - 14, b - 46, cx + 6, b - 38, p.a, 2, 1);
        c.Box(cx + 8, b - 44, cx + 20, b - 38, Hex(0x3A8AE8), 2, 1);
        break;
    case Shape::Carousel:
        c.Shadow(cx, b - 2, w / 2, 4);
        c.Ball(cx, b - 8, w / 2 - 2, 6, p.a);
        c.Line(cx, b - 8, cx, b - 56, 2, kMetal);
        c.FillPolygon({2, b - 50, cx, b - 68, w - 2, b - 50}, p.m);
        c.Ball(12, b - 26, 6, 5, kWhite);
        c.Ball(w - 12, b - 26, 6, 5, Hex(0x7AB0E0));
        c.Line(12, b - 50, 12, b - 20, 1, kMetal);
        c.Line(w - 12, b - 50, w - 12, b - 20, 1, kMetal);
        break;
    case Shape::Balloons:
        c.Box(cx - 5, b - 8, cx + 5, b - 2, kMetal, 2, 1);
        for (int i = 0; i < 3; ++i) {
            // The middle balloon hangs 10 pixels lower than its neighbours, so the three overlap
            // without hiding each other. The strings share one end at the weight, and each is
            // drawn before its balloon, which covers the knot.
            const float bx = cx - 10 + i * 10, by = b - H + 22 + (i % 2) * 10;
            c.Line(cx, b - 8, bx, by + 12, 1, Hex(0x8A8A8A));
            c.Ball(bx, by, 9, 11, i == 1 ? p.a : i == 2 ? Hex(0xF2D23A) : p.m);
        }
        break;
    case Shape::BubbleMaker: {
        // A tub on feet with a fan behind a grille, a wand on an arm, and a trail of bubbles
        // (see-through, so that they cast no side).
        c.Shadow(cx, b - 2, w / 2, 4);
        for (float x : {6.0f, w - 10}) c.Box(x, b - 8, x + 4, b, kBlack, 1, 1);
        c.Box(2, b - 34, w - 2, b - 5, p.m, 9);
        c.Ball(cx - 4, b - 19, 10, 10, p.a);
        Ring(c, cx - 4, b - 19, 6, 6, 1.0f, Hex(0x9AA4B0));
        c.Line(cx - 14, b - 19, cx + 6, b - 19, 1.0f, Hex(0x9AA4B0));
        c.Line(cx - 4, b - 29, cx - 4, b - 9, 1.0f, Hex(0x9AA4B0));
        c.Ball(w - 9, b - 24, 3, 3, Hex(0xE84A3A), 1);
        c.Box(5, b - 40, w - 5, b - 31, Hex(0xF2D23A), 4);
        c.Line(cx + 6, b - 38, cx + 11, b - 44, 2.5f, kMetal);
        c.Ball(cx + 12, b - 48, 4.5f, 4.5f, Hex(0xB060D0), 1);
        c.FillEllipse(cx + 12, b - 48, 2.6f, 2.6f, Hex(0xD8F0FA));
        // Each entry is an offset from the tub's middle, an offset from the floor line with minus
        // meaning up, and a radius.
        const float bubbles[][3] = {{-13, -52, 4}, {-3, -55, 3}, {5, -56, 2.5f}, {-6, -44, 2.5f}, {3, -47, 2}};
        for (const auto& bb : bubbles) {
            const float x = cx + bb[0], y = b + bb[1], r = bb[2];
            c.FillEllipse(x, y, r, r, WithAlpha(Hex(0xC8ECFA), 60));
            Ring(c, x, y, r, r, 1.0f, WithAlpha(Hex(0x3A88C8), 110));
            c.FillEllipse(x - r * 0.35f, y - r * 0.35f, r * 0.3f, r * 0.3f, WithAlpha(kWhite, 150));
        }
        break;
    }
    case Shape::Hammock:
        for (float x : {4.0f, w - 4.0f}) c.Line(x, b - 2, x, b - 70, 4, kWood);
        // Ropes thick enough to read as rope, not as a row of stripes, at the store's size.
        c.Line(4, b - 60, 20, b - 40, 2.5f, Hex(0x8A7A5A));
        c.Line(w - 4, b - 60, w - 20, b - 40, 2.5f, Hex(0x8A7A5A));
        c.FillPolygon({18, b - 42, w - 18, b - 42, w - 30, b - 22, 30, b - 22}, Dark(p.m, 0.25f));
        c.FillPolygon({20, b - 41, w - 20, b - 41, w - 32, b - 24, 32, b - 24}, p.m);
        // The stripes start at 30 and stop before w - 30, the same margin as the lower corners of
        // the cloth, so none runs out over its slanting ends.
        for (float x = 30; x < w - 30; x += 12) c.Line(x, b - 40, x + 4, b - 25, 1.2f, Light(p.m, 0.3f));
        break;
    case Shape::PoolKids:
    case Shape::PoolLarge: {
        // Puts the pool's upper edge at y = 4. The children's pool gets large corner radii and so
        // looks inflated; the large one is nearly square.
        const float h = H - 12;
        c.Box(0, b - h, w, b - 2, p.a, shape == Shape::PoolKids ? 18 : 8, 2);
        c.Box(8, b - h + 8, w - 8, b - 10, Dark(p.m, 0.15f), shape == Shape::PoolKids ? 14 : 4, 1);
        c.FillRect(12, b - h + 14, w - 12, b - h + 20, Light(p.m, 0.3f));
        for (int i = 0; i < 5; ++i)
            c.Line(20 + i * (w - 40) / 5, b - h / 2 + (i % 2) * 8, 34 + i * (w - 40) / 5, b - h / 2 + (i % 2) * 8, 2,
                   WithAlpha(kWhite, 150));
        if (shape == Shape::PoolLarge) {
            // The ladder's rails begin 6 pixels above the pool's edge, at y = -2, so the large
            // pool is also reduced a little to stay inside its picture.
            c.Line(w - 24, b - h - 6, w - 24, b - h + 24, 2, kMetal);
            c.Line(w - 14, b - h - 6, w - 14, b - h + 24, 2, kMetal);
        }
        break;
    }
    case Shape::PoolTable:
        c.Shadow(cx, b - 4, w / 2, 6);
        Legs(c, 8, w - 8, b, 20, p.a);
        c.Box(0, b - 70, w, b - 18, p.a, 5);
        c.FillRect(8, b - 62, w - 8, b - 26, p.m);
        // Three columns by two rows give the six pockets. They are centred on the edge of the
        // cloth, so each lies half on the wood.
        for (float x : {8.0f, cx, w - 8.0f})
            for (float y : {b - 62.0f, b - 26.0f}) c.FillEllipse(x, y, 4, 3, kBlack);
        c.Ball(w * 0.35f, b - 44, 3.5f, 3.5f, kWhite);
        c.Ball(w * 0.62f, b - 46, 3.5f, 3.5f, Hex(0xE84A3A));
        c.Ball(w * 0.66f, b - 40, 3.5f, 3.5f, Hex(0xF2D23A));
        break;
    case Shape::Foosball:
        c.Shadow(cx, b - 2, w / 2, 5);
        Legs(c, 6, w - 6, b, 22, p.a);
        c.Box(0, b - 56, w, b - 20, p.a, 3);
        c.FillRect(6, b - 52, w - 6, b - 24, p.m);
        for (int i = 0; i < 4; ++i) {
            const float x = 16 + i * (w - 32) / 3;
            // Each rod is longer than the table at both ends, so that it sticks out of the sides.
            // Players alternate between two heights; the two left rods are red and the two right
            // ones blue.
            c.Line(x, b - 60, x, b - 16, 1.5f, kMetal);
            c.Ball(x, b - 42 + (i % 2) * 8, 3, 4, i < 2 ? Hex(0xE84A3A) : Hex(0x3A6AE8));
        }
        break;
    // Taking 30 off H puts the cabinet's top at y = 22, and the backbox, 18 higher, starts at y =
    // 4. The other two games have no backbox and take off less.
    case Shape::Pinball: Machine(p, H - 30, 0); break;
    case Shape::Pachinko: Machine(p, H - 14, 1); break;
    case Shape::Slot: Machine(p, H - 20, 2); break;
    case Shape::Telescope:
        c.Line(cx, b - 30, cx - 10, b - 2, 2, kMetal);
        c.Line(cx, b - 30, cx + 10, b - 2, 2, kMetal);
        c.Line(cx, b - 30, cx, b - 2, 2, kMetal);
        c.FillPolygon({cx - 14, b - 36, cx + 12, b - 64, cx + 16, b - 58, cx - 10, b - 30}, p.m);
        c.Ball(cx + 14, b - 61, 4, 4, p.a);
        break;
    case Shape::Woodpile:
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 5 - r; ++k) {
                // Rows of five, four and three logs. Each row is shifted by 6, half the spacing of
                // 12, so that a log rests between two of the row below.
                const float x = 8 + r * 6 + k * 12, y = b - 8 - r * 10;
                c.Ball(x, y, 6, 6, p.m);
                c.FillEllipse(x, y, 3.5f, 3.5f, p.a);
            }
        break;
    case Shape::CleaningSupplies:
        c.Box(2, b - 18, w - 2, b - 2, Hex(0x8A8A92), 3);
        c.Box(6, b - 34, 16, b - 16, p.m, 3, 1);
        c.Box(18, b - 30, 28, b - 16, p.a, 3, 1);
        c.Line(w - 6, b - 4, w - 12, b - 44, 2, kWood);
        break;
    case Shape::SewingKit:
        c.Box(0, b - 18, w, b - 2, p.m, 4);
        c.Box(2, b - 24, w - 2, b - 16, Light(p.m, 0.15f), 4);
        c.Ball(cx, b - 26, 5, 3, p.a);
        c.Line(cx - 8, b - 26, cx + 10, b - 30, 1, kMetal);
        break;
    case Shape::LaundryBasket:
        c.Shadow(cx, b - 2, w / 2, 4);
        c.Box(2, b - 24, w - 2, b - 2, p.m, 5);
        for (float x = 6; x < w - 4; x += 5) c.Line(x, b - 22, x, b - 4, 1, Dark(p.m, 0.25f));
        c.Ball(cx - 6, b - 26, 10, 6, p.a);
        c.Ball(cx + 8, b - 27, 8, 5, Hex(0xF2F2EC));
        break;
    case Shape::Bowls:
        // Empty bowls show their bottoms; filled ones a heap of kibble and clear water.
        c.Ball(w * 0.28f, b - 8, w * 0.22f, 6, p.m);
        // Here a frame of 0 or more means that the bowls are full. The contents do not depend on
        // which frame it is, so all cells of this animation look alike.
        c.FillEllipse(w * 0.28f, b - 10, w * 0.16f, 3, Moving(p) ? Hex(0x7A4A22) : Dark(p.m, 0.35f));
        c.Ball(w * 0.72f, b - 8, w * 0.22f, 6, p.a);
        c.FillEllipse(w * 0.72f, b - 10, w * 0.16f, 3, Moving(p) ? Hex(0x6AB8F0) : Dark(p.a, 0.35f));
        if (Moving(p)) {
            c.Ball(w * 0.28f, b - 12, w * 0.13f, 3.5f, Hex(0xA8703A), 0.8f);
            for (int i = 0; i < 5; ++i)
                c.FillEllipse(w * 0.2f + i * w * 0.04f, b - 13 + (i % 2), 1.3f, 1.1f, Hex(0x6A3A1A));
            c.FillEllipse(w * 0.68f, b - 11, 2.5f, 0.8f, WithAlpha(kWhite, 190));
        }
        break;
    }
}

}  // namespace

namespace {

// How far a standing object's side shows in its turned pictures, in pixels.
constexpr int kSideDepth = 6;

// Decides both the side band and the back panel. Wall pictures, rugs, mats, the scale and pools
// answer no and are only mirrored when they turn.
bool ShowsSides(const ShapeSize& s) { return s.body == Body::Blocked; }

// Room round a shape's own box, in which to see what its drawing puts beyond it.
constexpr int kRoom = 32;

// A shape drawn on a canvas larger than its box by kRoom on every side but the floor's.
Canvas DrawShapeWide(const KindShape& k, const ShapeSize& s, int drawnWidth, int frame, int frames) {
    // A couch 106 wide and 80 high gets a canvas of 170 by 112. Moving the origin to (kRoom,
    // kRoom) lets the drawing code go on counting from the corner of the box and even use negative
    // coordinates. Readers of the pixels must add kRoom again, as FitInside and Fitted do.
    Canvas wide(drawnWidth + 2 * kRoom, s.h + kRoom, kSuper);
    wide.SetOrigin(kRoom, kRoom);
    Pen pen{wide, static_cast<float>(drawnWidth), static_cast<float>(s.h - kCellPx), Hex(k.main), Hex(k.accent), frame, frames};
    // A kind without a row keeps Pen's defaults, Plain and None. This must happen before
    // DrawShape, which reads both fields while it draws.
    for (const KindFinish& f : kKindFinishes)
        if (f.kind == k.kind) {
            pen.finish = f.finish;
            pen.pattern = f.pattern;
        }
    DrawShape(pen, k.shape, static_cast<float>(s.h));
    return wide;
}

// Where a shape's drawing may reach in its box (x right of the box's left edge, y down from
// the picture's top): beyond these it would be cut flat by the picture's top, or stand
// against the edges of the store's picture card.
struct Reach {
    // In pixels of the drawing before the side band is added. StoreReach works these out and
    // FitInside compares them with what was really drawn.
    float top, left, right, bottom;
};

// The reach that keeps turn 0's cell, fitted into the store's picture card as the store
// fits it (centred, scaled by the fit factor), clear of the card's edges. The object
// stands `offset` pixels into its cell and its side band (`side` wide) widens it to the
// left and raises it by half that. A pixel of slack covers the zoom's rounding.
Reach StoreReach(const ShapeSize& s, int drawnWidth, int side, int top) {
    // The same offset at which DrawKindCellAt pastes the object, two cells or 16 pixels with a
    // margin of 1. If one of them changes, the other must follow, or the fit would be worked out
    // for the wrong place in the card.
    const int offset = kCellPx * s.pad + kCellPx;
    const float cw = static_cast<float>(PictureWidth(s)), ch = static_cast<float>(s.h);
    const PictureCard& card = kStoreCard;
    const float scale = CFurnitureManager::FitScale(std::min(card.w / cw, card.h / ch));
    const float clear = static_cast<float>(card.rim + kCardClear + 1);
    // Half the card, less the part to keep clear, divided by the zoom: how far from the cell's
    // middle the picture may reach, in its own pixels.
    const float halfW = (card.w / 2.0f - clear) / scale, halfH = (card.h / 2.0f - clear) / scale;
    // The side band starts at the left edge of the object's box and the front side pixels further
    // right. The left limit therefore leaves side out, as the band is what reaches furthest there,
    // and the right limit subtracts it. At the top, (side + 1) / 2 makes room for the band's rise,
    // 3.5 for a band of 6.
    return Reach{std::max(static_cast<float>(top), ch / 2 - halfH + (side + 1) / 2.0f),
                 std::max(0.0f, cw / 2 - halfW - offset),
                 std::min(static_cast<float>(drawnWidth), cw / 2 + halfW - offset - side),
                 std::min(ch, ch / 2 + halfH)};
}

// How much a shape's drawing must shrink, about the middle of its floor line, to keep
// within its reach, and how much more what lies under the floor line (a shadow, feet) is
// pressed up toward it. 1 when it fits, as nearly every shape does. What a shape puts past
// its box's sides (leaves, lamp shades) is cut off by them and counts only as far as the box.
struct Fit {
    float k = 1.0f, below = 1.0f;
};
// Measures what a drawing covers and compares it with the reach. The scaling is about the middle
// of the floor line, so an object that shrinks still stands on the same spot. The tightest of the
// three limits wins.
Fit FitInside(const Canvas& wide, int drawnWidth, int h, const Reach& reach) {
    const std::vector<Rgba> px = wide.Resolve();
    const int w = wide.Width();
    // Starts with the extremes swapped, so that the first covered pixel sets them. Pixels with an
    // alpha below 40 are too faint to count. The lower and right limits use + 1, as they are the
    // far edges of a pixel.
    float minY = static_cast<float>(h), maxY = 0, minX = static_cast<float>(drawnWidth), maxX = 0;
    for (int y = 0; y < wide.Height(); ++y)
        for (int x = kRoom; x < kRoom + drawnWidth; ++x)
            if (px[static_cast<size_t>(y) * w + x].a >= 40) {
                minY = std::min(minY, static_cast<float>(y - kRoom));
                maxY = std::max(maxY, static_cast<float>(y - kRoom + 1));
                minX = std::min(minX, static_cast<float>(x - kRoom));
                maxX = std::max(maxX, static_cast<float>(x - kRoom + 1));
            }
    const float ax = drawnWidth / 2.0f, ay = static_cast<float>(h - kCellPx);
    Fit fit;
    // With the floor line at 104, a drawing that starts at -5 and a reach that starts at 5, k is
    // 99 / 109, about 0.908. The point 109 above the floor then lands 99 above it, just at the
    // limit.
    if (minY < reach.top) fit.k = std::min(fit.k, (ay - reach.top) / (ay - minY));
    if (minX < reach.left) fit.k = std::min(fit.k, (ax - reach.left) / (ax - minX));
    if (maxX > reach.right) fit.k = std::min(fit.k, (reach.right - ax) / (maxX - ax));
    // Keeps k above zero even if the reach leaves almost no room, because Fitted divides by it.
    fit.k = std::max(fit.k, 0.1f);
    // How far the drawing still goes below the floor line after the general shrink. If 8 pixels
    // become 7.2 at k = 0.9 and only 6 are free, below is 6 / 7.2, about 0.83, and only that lower
    // part is squeezed further.
    const float under = (maxY - ay) * fit.k;
    if (under > reach.bottom - ay) fit.below = std::max(reach.bottom - ay, 0.0f) / under;
    return fit;
}

// The shape's box at its final size, its drawing shrunk by the fit about the middle of its
// floor line (each pixel the mean of nine samples of the drawing).
Canvas Fitted(const Canvas& wide, int drawnWidth, int h, const Fit& fit) {
    const float k = fit.k;
    Canvas out(drawnWidth, h, 1);
    const std::vector<Rgba> px = wide.Resolve();
    const int w = wide.Width(), wh = wide.Height();
    const float ax = drawnWidth / 2.0f, ay = static_cast<float>(h - kCellPx);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < drawnWidth; ++x) {
            // Nothing to shrink, so the pixels are copied one to one. Sampling is skipped and the
            // drawing keeps its exact edges.
            if (k >= 1.0f && fit.below >= 1.0f) {
                out.BlendPixel(x, y, px[static_cast<size_t>(y + kRoom) * w + x + kRoom]);
                continue;
            }
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    // Goes backward from the final picture to the drawing: the distance from the
                    // fixed point is divided by k. With the fixed point at 50 and k = 0.5, x = 60
                    // reads from 70. kRoom is added last because the drawing lies that far inside
                    // its canvas.
                    const int sx = static_cast<int>(std::floor(ax + (x + (i + 0.5f) / 3 - ax) / k)) + kRoom;
                    const float dy = y + (j + 0.5f) / 3 - ay;
                    // Samples below the floor line are divided by both factors, so that they match
                    // the extra squeeze; those above it use k alone. The two halves meet at the
                    // floor line without a break.
                    const int sy = static_cast<int>(std::floor(ay + dy / (dy > 0 ? k * fit.below : k))) + kRoom;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= wh) continue;
                    const Rgba p = px[static_cast<size_t>(sy) * w + sx];
                    const float pa = p.a / 255.0f;
                    // Colours are weighted by their alpha, so that the colour stored in an empty
                    // pixel does not tint the edge of the object.
                    r += p.r * pa;
                    g += p.g * pa;
                    b += p.b * pa;
                    a += pa;
                }
            // Colour is divided by the summed alpha but alpha by all nine samples. If three of
            // nine are opaque, the pixel has their full colour and an alpha of 3 / 9 * 255 = 85.
            // The test also keeps an empty pixel from dividing by zero.
            if (a > 0)
                out.BlendPixel(x, y, Rgba{static_cast<uint8_t>(r / a + 0.5f), static_cast<uint8_t>(g / a + 0.5f),
                                          static_cast<uint8_t>(b / a + 0.5f), static_cast<uint8_t>(a / 9 * 255 + 0.5f)});
        }
    return out;
}

// The object of one turn at its final size: the front seen a little from one side, or its
// back. A standing object shows the side it is turned toward as a darker band behind its
// left edge (the mirrored turns show it at the right); turned away, its shape is seen
// from behind as a plain back panel. Flat things (rugs, mats, pools, pictures on a wall)
// have no sides and no back to show: they turn by their mirror image alone.
Canvas DrawTurnedObject(const KindShape& k, const ShapeSize& s, bool back, int frame, int frames) {
    const int objectWidth = kCellPx * s.fw;
    // The band is 6 pixels but at most a quarter of the width: a bar of soap 16 wide gets 4,
    // leaving 12 for its drawing.
    const int side = ShowsSides(s) ? std::min(kSideDepth, objectWidth / 4) : 0;
    // The front gives up the band's width, so front and side together fill the body's width
    // exactly and the object stays on its footprint.
    const int drawnWidth = objectWidth - side;
    // The still picture decides how much the shape shrinks, so that its use animation
    // keeps to the same size; the side band rises half its depth above what it follows.
    const int top = side > 0 ? (side + 1) / 2 + 2 : 2;
    // Measured on the still picture with frame -1 even when an animation cell was asked for.
    // Fitting each frame by itself would make the object change size as soon as a flame or a ball
    // reached further. The front is also used for the back view, so all four turns share one size.
    const Fit fit = FitInside(DrawShapeWide(k, s, drawnWidth, -1, 1), drawnWidth, s.h, StoreReach(s, drawnWidth, side, top));
    const Canvas drawn = Fitted(frame < 0 ? DrawShapeWide(k, s, drawnWidth, -1, 1) : DrawShapeWide(k, s, drawnWidth, frame, frames),
                                drawnWidth, s.h, fit);
    Canvas object(objectWidth, s.h, 1);
    // A flat object is finished here and back has no effect on it. The caller still mirrors it for
    // odd turns.
    if (side == 0) {
        object.Paste(drawn, 0, 0);
        return object;
    }
    const std::vector<Rgba> px = drawn.Resolve();
    // True for pixels inside the drawing that are nearly opaque. Shadows, glows and bubbles below
    // that limit get no side and no back panel. Positions outside count as not solid, which makes
    // the outermost pixels edges.
    const auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < drawnWidth && y < s.h && px[static_cast<size_t>(y) * drawnWidth + x].a > 200;
    };
    // The side first, farthest step first, each a darker copy of the solid shape.
    for (int t = side; t >= 1; --t)
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < drawnWidth; ++x) {
                if (!solid(x, y)) continue;
                // Step t lies t pixels left of the front and (t + 1) / 2 above it. For a band of 6
                // the rises are 3, 3, 2, 2, 1 and 1 from the farthest step to the nearest, so the
                // side slants upward away from the viewer.
                const int sy = y - (t + 1) / 2;
                if (sy < 0) continue;
                const Rgba c = px[static_cast<size_t>(y) * drawnWidth + x];
                // The farthest step is the darkest and acts as the band's outline, since the
                // nearer steps then cover all but its rim. Seen from behind, the side takes the
                // main colour only, because the front's details do not belong there.
                object.BlendPixel(side - t + x, sy, back ? Shade(Hex(k.main), -0.5f) : Shade(c, t == side ? -0.55f : -0.4f));
            }
    const Rgba panel = Shade(Hex(k.main), -0.18f), rim = Shade(Hex(k.main), -0.55f), lit = Shade(Hex(k.main), 0.05f);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < drawnWidth; ++x) {
            Rgba c = px[static_cast<size_t>(y) * drawnWidth + x];
            // Only solid pixels become panel; soft ones such as the floor shadow keep their own
            // colour. The panel thus has exactly the outline of the front.
            if (back && solid(x, y)) {
                const bool edge = !solid(x - 1, y) || !solid(x + 1, y) || !solid(x, y - 1) || !solid(x, y + 1);
                // A pixel is near the top if nothing solid lies 3 pixels above it, which gives a
                // lighter strip that follows the upper contour. Edge pixels are tested first and
                // keep the dark rim.
                const bool top = !solid(x, y - 3);
                c = edge ? rim : (top ? lit : panel);
            }
            // The front or panel goes over the band, shifted right by its width, and hides the
            // part of the band that lies behind it.
            if (c.a > 0) object.BlendPixel(side + x, y, c);
        }
    return object;
}

// Makes one cell of the picture. Turns 0 and 1 show the front and 2 and 3 the back; odd turns are
// the mirror image of the even ones. A frame of -1 gives the still picture, any other a cell of
// the use animation.
Canvas DrawKindCellAt(const KindShape& k, const ShapeSize& s, int turn, int frame, int frames) {
    const Canvas object = DrawTurnedObject(k, s, turn >= 2, frame, frames);
    Canvas cell(PictureWidth(s), s.h, 1);
    // The game draws the picture a cell up and left of the object's position and keeps the
    // mask a cell right of the picture's middle in both mirror directions.
    cell.Paste(object, kCellPx * s.pad + kCellPx, 0, turn % 2 == 1);
    return cell;
}

}  // namespace

// Frame -1 is what Moving reads as not in use, so this is the still picture for one of the four
// turns.
Canvas DrawKindCell(const KindShape& k, const ShapeSize& s, int turn) { return DrawKindCellAt(k, s, turn, -1, 1); }

// Keeps from moving only the pixels that differ from still, in a canvas whose corner lies at
// (offsetX, offsetY) of the original cell. Both canvases must have the same size, because width
// and height are taken from still and used to read both. With a cell 128 wide and an offset of 16
// the result is 112 wide, and its x = 0 reads the cell's x = 16.
Canvas ChangedPixels(const Canvas& still, const Canvas& moving, int offsetX, int offsetY) {
    const int w = still.Width(), h = still.Height();
    Canvas out(std::max(w - offsetX, 1), std::max(h - offsetY, 1), 1);
    const std::vector<Rgba> a = still.Resolve(), b = moving.Resolve();
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            const int sx = x + offsetX, sy = y + offsetY;
            // Covers a negative offset as well as one so large that the result was raised to the
            // minimum of one pixel; such positions stay empty.
            if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
            const Rgba p = b[static_cast<size_t>(sy) * w + sx], q = a[static_cast<size_t>(sy) * w + sx];
            if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) out.BlendPixel(x, y, p);
        }
    return out;
}

// Draws the still cell and the animated cell in the same turn and returns the difference. Both use
// the same fit, so an object at rest lines up exactly and only its moving parts remain. A shape
// whose drawing does not read the frame, such as the dryer, gives an empty picture.
Canvas DrawKindUseCell(const KindShape& k, const ShapeSize& s, int turn, int frame, int frames, int offsetX, int offsetY) {
    return ChangedPixels(DrawKindCellAt(k, s, turn, -1, 1), DrawKindCellAt(k, s, turn, frame, frames), offsetX, offsetY);
}

void DrawProgramme(Canvas& screen, float sx0, float sy0, float sx1, float sy1, int frame, int frames) {
    // Drawn on a canvas of the screen's size, which keeps hills and people inside its edges.
    const int left = static_cast<int>(std::ceil(sx0)), top = static_cast<int>(std::ceil(sy0));
    // The left and top edges are rounded up and the right and bottom ones down, so the canvas lies
    // on whole pixels inside the screen. On the flat set, 4.5 to 61.5 becomes 5 to 61, a width of
    // 56. The minimum of 1 guards against a screen too small for any whole pixel.
    const int width = std::max(static_cast<int>(std::floor(sx1)) - left, 1), height = std::max(static_cast<int>(std::floor(sy1)) - top, 1);
    Canvas c(width, height, kSuper);
    const float x0 = 0, y0 = 0, x1 = static_cast<float>(width), y1 = static_cast<float>(height);
    const float w = x1 - x0, h = y1 - y0;
    // Splits the loop into three programmes of equal length. With 12 frames each lasts 4, and
    // frame 5 is the second programme at t = 0.25. If frames does not divide by 3, the cap at 2
    // gives the frames left over to the last programme; with fewer than 3 frames each programme
    // lasts one.
    const int perShow = std::max(frames / 3, 1);
    const int show = std::min(frame / perShow, 2);
    const float t = static_cast<float>(frame % perShow) / static_cast<float>(perShow);
    switch (show) {
    case 0:  // the countryside, a sun crossing the sky
        c.FillRect(x0, y0, x1, y1, Hex(0x7AC0F0));
        c.FillEllipse(x0 + w * (0.15f + 0.7f * t), y0 + h * 0.3f, h * 0.14f, h * 0.14f, Hex(0xF8E060));
        c.FillEllipse(x0 + w * 0.3f, y1, w * 0.45f, h * 0.45f, Hex(0x5AB04A));
        c.FillEllipse(x0 + w * 0.85f, y1, w * 0.4f, h * 0.32f, Hex(0x3A8A3A));
        break;
    case 1: {  // a presenter at a desk, talking
        c.FillRect(x0, y0, x1, y1, Hex(0x3A4A8A));
        // The head moves by 0.6 on odd frames, the same frames on which the mouth below opens, so
        // the presenter seems to speak.
        const float hx = x0 + w * 0.5f, hy = y0 + h * 0.42f + (frame % 2 ? 0.6f : 0.0f);
        c.FillEllipse(hx, y1, w * 0.2f, h * 0.32f, Hex(0xC84A3A));
        c.FillEllipse(hx, hy, h * 0.17f, h * 0.2f, kSkin);
        c.FillEllipse(hx, hy - h * 0.14f, h * 0.18f, h * 0.09f, Hex(0x5A3A22));
        c.FillEllipse(hx, hy + h * 0.08f, h * 0.06f, frame % 2 ? h * 0.05f : h * 0.015f, Hex(0x7A2A2A));
        c.FillRect(x0, y1 - h * 0.15f, x1, y1, Hex(0x8A6A4A));
        break;
    }
    default:  // a ball game
        c.FillRect(x0, y0, x1, y1, Hex(0x4AA04A));
        c.Line(x0 + w / 2, y0, x0 + w / 2, y1, 1, WithAlpha(kWhite, 200));
        // The ball crosses from 0.1 to 0.9 of the width and follows half a sine, from 0.7 of the
        // height up to 0.25 at mid-flight and down again. The fixed 0.8 keeps it visible on a very
        // small screen.
        c.FillEllipse(x0 + w * 0.1f + w * 0.8f * t, y0 + h * (0.7f - 0.45f * std::sin(t * kPi)), h * 0.07f + 0.8f, h * 0.07f + 0.8f, kWhite);
        break;
    }
    screen.Paste(c, left, top);
}

// Draws a computer's screen straight onto the caller's canvas within the given rectangle. Unlike
// DrawProgramme it needs no canvas of its own, since everything here is a rectangle measured from
// the edges.
void DrawDesktop(Canvas& c, float x0, float y0, float x1, float y1, int frame, int frames) {
    const float w = x1 - x0, h = y1 - y0;
    c.FillRect(x0, y0, x1, y1, Hex(0x3A7AC8));
    // A window in which a line of text is typed, a cursor blinking at its end.
    const float wx0 = x0 + w * 0.12f, wy0 = y0 + h * 0.14f, wx1 = x1 - w * 0.12f, wy1 = y1 - h * 0.22f;
    c.FillRect(wx0, wy0, wx1, wy1, kWhite);
    c.FillRect(wx0, wy0, wx1, wy0 + std::max(1.5f, h * 0.1f), Hex(0x2A4A8A));
    // One line of text for each 3 pixels of the window, less 3, and at least one, so that a tiny
    // window still shows typing.
    const int lines = std::max(1, static_cast<int>((wy1 - wy0 - 3) / 3));
    // Counts half lines, so that the text fills the window once in a loop. With 4 lines and 16
    // frames, frame 6 gives 3: the first line is finished and the second has reached its second
    // half.
    const int typed = frame * lines * 2 / std::max(frames, 1);
    for (int i = 0; i < lines && i <= typed / 2; ++i) {
        const float y = wy0 + std::max(1.5f, h * 0.1f) + 1.5f + i * 3;
        // Finished lines are 0.8 of the window's inner width. The line being typed is a quarter
        // long and then half, before it counts as finished.
        const float len = (i < typed / 2 ? 0.8f : (typed % 2 ? 0.5f : 0.25f)) * (wx1 - wx0 - 4);
        c.FillRect(wx0 + 2, y, wx0 + 2 + len, y + 1, Hex(0x4A4A52));
        // The cursor appears only behind the line being typed and only on even frames, which makes
        // it blink.
        if (i == typed / 2 && frame % 2 == 0) c.FillRect(wx0 + 3 + len, y - 0.5f, wx0 + 4 + len, y + 1.5f, kBlack);
    }
    c.FillRect(x0, y1 - h * 0.12f, x1, y1, Hex(0x2A2A3A));
}

Canvas DrawFridgeState(int cell) {
    // An open fridge: the door swung out to the right, shelves as full as the pantry; the
    // bigger fridge (cells 3 to 5) is steel and holds more.
    const bool big = cell >= 3;
    // The remainder gives the same three steps for both fridges: 0 nearly empty, 1 half full, 2
    // full.
    const int fullness = cell % 3;
    Canvas c(48, 72, kSuper);
    const Rgba body = big ? Hex(0xC8CCD4) : kWhite;
    c.Shadow(22, 68, 22, 4);
    c.Box(2, 2, 38, 68, Dark(body, 0.15f), 3);
    c.FillRect(5, 5, 35, 65, Hex(0xF2F8FA));
    c.FillEllipse(20, 8, 10, 2, WithAlpha(Hex(0xFFFFD0), 200));
    const Rgba foods[] = {Hex(0xE84A3A), Hex(0xF2D23A), Hex(0x4A9A48), Hex(0xF29A3A), Hex(0xC8E8F8), Hex(0x8A5A2A)};
    // Whole-number division decides the count. The small fridge gets 3 foods a shelf when half
    // full and 4 when full; the big one gets 8 / 3 = 2 plus 1, also 3, and then 5.
    const int perShelf = (big ? 4 : 3) * (fullness + 1) / 3 + (fullness > 0 ? 1 : 0);
    for (int shelf = 0; shelf < 4; ++shelf) {
        const float y = 20 + shelf * 14;
        c.FillRect(5, y, 35, y + 1.5f, Hex(0xB8C8D0));
        // The emptiest state ignores perShelf and shows a single food on the second shelf.
        // Otherwise the lowest shelf holds one less than the others.
        const int n = fullness == 0 ? (shelf == 1 ? 1 : 0) : perShelf - (shelf == 3 ? 1 : 0);
        for (int i = 0; i < n; ++i) {
            const Rgba f = foods[(shelf * 3 + i) % 6];
            // Spreads the foods over 26 pixels, so five stand 5.2 apart. The max keeps the divisor
            // at 1 or more.
            const float fx = 8 + i * (26.0f / std::max(n, 1));
            if ((shelf + i) % 2) c.Box(fx, y - 9, fx + 5, y, f, 1, 0.8f);
            else c.Ball(fx + 3, y - 3.5f, 3.2f, 3.2f, f, 0.8f);
        }
    }
    // The open door, narrower on its outer edge so that it seems to swing toward the viewer. It
    // begins at x = 38, where the fridge's body ends.
    c.FillPolygon({38, 2, 46, 8, 46, 62, 38, 68}, Dark(body, 0.1f));
    c.Line(42, 12, 42, 58, 1.2f, Dark(body, 0.3f));
    return c;
}

Canvas DrawGarbageFull() {
    // A tied bag waiting to be taken out. The game draws this picture from (1048, 1231), so
    // the bag sits in its right part: in the kitchen's south-west corner, beside the door.
    Canvas c(48, 32, kSuper);
    c.Shadow(34, 22, 12, 3);
    // The large ball is the bag and the smaller one its gathered neck, drawn after it so that it
    // sits on top; the tie and the gleam follow.
    c.Ball(34, 15, 11, 7.5f, Hex(0x2E2E36));
    c.Ball(34, 9, 6.5f, 4.5f, Hex(0x3A3A44));
    c.FillPolygon({31, 6, 34, 1, 37, 6}, Hex(0x2E2E36));
    c.Line(31, 3, 37, 3, 1.2f, Hex(0xE8C23A));
    c.FillPolygon({27, 12, 31, 10, 29, 17}, WithAlpha(kWhite, 60));
    return c;
}

Canvas DrawBbqMeat(int frame, int frames) {
    // Meat on the grill's bars, turned over half way and sending up a wisp of smoke.
    Canvas c(48, 40, kSuper);
    const float t = static_cast<float>(frame) / static_cast<float>(std::max(frames, 1));
    for (int i = 0; i < 5; ++i) c.Line(6, 24 + i * 3, 42, 24 + i * 3, 1, Hex(0x5A5A62));
    // The second half of the loop shows the other side of the meat, darker and with darker grill
    // marks. With an odd number of frames the turned half is one frame longer.
    const bool turned = frame >= frames / 2;
    const Rgba meat = turned ? Hex(0x8A4A2A) : Hex(0xC0604A);
    const float sizzle = frame % 2 ? 0.6f : 0.0f;
    // The two pieces move in opposite directions by 0.6 on odd frames, which looks like sizzling
    // and not like the whole picture shaking.
    c.Ball(16, 28 - sizzle, 7, 4, meat, 1);
    c.Ball(31, 29 + sizzle, 8, 4, meat, 1);
    for (float x : {13.0f, 17.0f, 28.0f, 33.0f}) c.Line(x, 26, x + 3, 31, 1, turned ? Hex(0x3A1A0A) : Hex(0x8A3A2A));
    for (int i = 0; i < 3; ++i) {
        // Three puffs a third of a loop apart. Each rises 20 pixels, doubles its width from 3 to 6
        // and fades from an alpha of 150 toward 0, so its jump back to the grill at the end of its
        // way is hardly seen.
        const float rise = std::fmod(t + i / 3.0f, 1.0f);
        c.FillEllipse(18 + i * 6 + 3 * std::sin(rise * 2 * kPi), 22 - rise * 20, 3 + rise * 3, 2.5f + rise * 2,
                      WithAlpha(Hex(0xDADADA), static_cast<uint8_t>(150 * (1 - rise))));
    }
    return c;
}

}  // namespace house
