// Pictures of the house-object kinds, drawn in one flat style: shapes with dark outlines,
// a soft top light and a shadow on the floor.
#include <array>
#include <cmath>

#include "HouseArt.h"

namespace house {

namespace {

constexpr int kSuper = 2;
constexpr float kPi = 3.14159265f;

struct Pen {
    Canvas& c;
    float w;     // object width (its footprint's body)
    float base;  // y of the floor line under the object
    Rgba m, a;   // main and accent colours
};

Rgba Dark(Rgba c, float f = 0.35f) { return Shade(c, -f); }
Rgba Light(Rgba c, float f = 0.3f) { return Shade(c, f); }
const Rgba kWood = Hex(0x9A6A40), kMetal = Hex(0xB8BCC4), kBlack = Hex(0x2A2A2E), kWhite = Hex(0xF6F6F2),
           kGlass = Hex(0xA8D8F0), kSkin = Hex(0xF0C8A0), kGreen = Hex(0x4A9A48), kBrownPot = Hex(0xB86A3A);

// A piece of furniture seen from above and a little in front: a lighter top, a front face.
void Block(Canvas& c, float x0, float y0, float x1, float y1, float top, Rgba col, float r = 3) {
    c.Box(x0, y0, x1, y1, Dark(col, 0.12f), r);
    c.Box(x0 + 1, y0 + 1, x1 - 1, y0 + top, Light(col, 0.08f), r);
}

void Legs(Canvas& c, float x0, float x1, float y, float h, Rgba col) {
    c.Box(x0, y - h, x0 + 4, y, col, 1, 1);
    c.Box(x1 - 4, y - h, x1, y, col, 1, 1);
}

void Pillow(Canvas& c, float x0, float y0, float x1, float y1, Rgba col) { c.Box(x0, y0, x1, y1, col, 5); }

void Couch(Pen& p, float seatDepth, bool kid) {
    const float w = p.w, b = p.base;
    const float backTop = b - seatDepth - 30;
    p.c.Shadow(w / 2, b - 2, w / 2, 6);
    p.c.Box(4, backTop, w - 4, b - seatDepth + 6, Dark(p.m, 0.06f), 8);  // back rest
    p.c.Box(8, backTop + 4, w - 8, backTop + 12, Light(p.m, 0.18f), 4, 0.8f);
    p.c.Box(6, b - seatDepth - 2, w - 6, b - 2, Dark(p.m, 0.1f), 5);      // seat base
    const int n = w > 90 ? 3 : 2;
    for (int i = 0; i < n; ++i) {
        const float x0 = 12 + (w - 24) * i / n, x1 = 12 + (w - 24) * (i + 1) / n;
        p.c.Box(x0 + 1, b - seatDepth - 4, x1 - 1, b - seatDepth * 0.35f, Light(p.m, 0.1f), 5);
    }
    p.c.Box(0, b - seatDepth - 16, 14, b - 2, p.a, 6);  // arms
    p.c.Box(w - 14, b - seatDepth - 16, w, b - 2, p.a, 6);
    p.c.Box(2, b - seatDepth - 16, 12, b - seatDepth - 8, Light(p.a, 0.2f), 4, 0.8f);
    p.c.Box(w - 12, b - seatDepth - 16, w - 2, b - seatDepth - 8, Light(p.a, 0.2f), 4, 0.8f);
    if (kid) p.c.Ball(w / 2, backTop + 14, 6, 6, Hex(0xF2D23A));
}

void Bed(Pen& p, float headH, Rgba frame, bool single, int pillows) {
    const float w = p.w, b = p.base, top = b - p.w * 0 - 1;
    (void)top;
    const float h = b - headH - 4;  // mattress depth
    p.c.Shadow(w / 2, b - 2, w / 2 + 2, 6);
    Block(p.c, 0, b - h - headH, w, b - h + 8, 10, frame, 4);  // headboard
    Block(p.c, 2, b - h, w - 2, b - 2, h - 10, kWhite, 4);    // mattress
    for (int i = 0; i < pillows; ++i) {
        const float x0 = 6 + (w - 12) * i / pillows, x1 = 6 + (w - 12) * (i + 1) / pillows;
        Pillow(p.c, x0 + 2, b - h + 4, x1 - 2, b - h + 18, kWhite);
    }
    p.c.Box(2, b - h + 24, w - 2, b - 4, p.m, 5);  // duvet
    p.c.Box(2, b - h + 24, w - 2, b - h + 32, Light(p.m, 0.35f), 4);
    p.c.Line(6, b - h + 44, w - 6, b - h + 44, 1.5f, Dark(p.m, 0.15f));
    p.c.Box(0, b - 12, w, b, frame, 3);  // foot board
    (void)single;
}

void Table(Pen& p, bool round, float depth) {
    const float w = p.w, b = p.base;
    p.c.Shadow(w / 2, b - depth / 2, w / 2, depth / 2);
    if (round) {
        p.c.Box(w / 2 - 4, b - depth / 2, w / 2 + 4, b, Dark(p.m, 0.3f), 2);
        p.c.Ball(w / 2, b - depth / 2 - 6, w / 2 - 2, depth / 2 - 2, p.m);
    } else {
        Legs(p.c, 6, w - 6, b, depth / 2, Dark(p.m, 0.3f));
        Block(p.c, 2, b - depth - 8, w - 2, b - depth / 2, depth / 2 - 2, p.m, 3);
    }
}

void Stools(Pen& p) {
    const float w = p.w, b = p.base;
    for (float x : {10.0f, w - 10.0f}) {
        p.c.Box(x - 2, b - 14, x + 2, b, kMetal, 1, 1);
        p.c.Ball(x, b - 16, 8, 4, p.a);
    }
}

void Shelves(Pen& p, float height, int rows) {
    const float w = p.w, b = p.base;
    p.c.Shadow(w / 2, b - 2, w / 2, 5);
    Block(p.c, 0, b - height, w, b, 6, p.m, 2);
    const float inner = (height - 10) / rows;
    for (int r = 0; r < rows; ++r) {
        const float y0 = b - height + 8 + inner * r, y1 = y0 + inner - 3;
        p.c.FillRect(4, y0, w - 4, y1, Dark(p.m, 0.45f));
        float x = 6;
        int k = r * 7;
        while (x < w - 10) {
            const float bw = 4 + (k * 37 % 5);
            const Rgba book = Hex(std::array<unsigned, 6>{0xC84A3A, 0x3A6AB0, 0xE8C23A, 0x4A9A5A, 0x8A5AB0, 0xE8E0D0}[k % 6]);
            p.c.Box(x, y0 + 2 + (k % 3), x + bw, y1, book, 1, 1);
            x += bw + 1;
            ++k;
        }
    }
}

void Drawers(Pen& p, float height, int rows, int columns) {
    const float w = p.w, b = p.base;
    p.c.Shadow(w / 2, b - 2, w / 2, 5);
    Block(p.c, 0, b - height, w, b - 2, 8, p.m, 3);
    const float y0 = b - height + 10, ih = (height - 14) / rows, iw = (w - 8) / columns;
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < columns; ++col) {
            const float x0 = 4 + iw * col, yy = y0 + ih * r;
            p.c.Box(x0 + 1, yy + 1, x0 + iw - 1, yy + ih - 1, Light(p.m, 0.06f), 2, 1);
            p.c.Ball(x0 + iw / 2, yy + ih / 2, 2, 2, p.a, 0.8f);
        }
}

void Rug(Pen& p, bool oval, int pattern) {
    const float w = p.w, b = p.base, h = b - 4;
    const float cy = b - h / 2 - 2;
    if (oval) {
        p.c.FillEllipse(w / 2, cy, w / 2, h / 2, Dark(p.m, 0.3f));
        p.c.FillEllipse(w / 2, cy, w / 2 - 2, h / 2 - 2, p.m);
        p.c.FillEllipse(w / 2, cy, w / 2 - 10, h / 2 - 10, p.a);
        p.c.FillEllipse(w / 2, cy, w / 2 - 14, h / 2 - 14, p.m);
        return;
    }
    p.c.FillRect(0, b - h, w, b - 4, Dark(p.m, 0.3f));
    p.c.FillRect(2, b - h + 2, w - 2, b - 6, p.m);
    p.c.FillRect(8, b - h + 8, w - 8, b - 12, p.a);
    p.c.FillRect(12, b - h + 12, w - 12, b - 16, p.m);
    if (pattern == 0) {
        p.c.FillEllipse(w / 2, cy, w / 5, h / 5, p.a);
        p.c.FillEllipse(w / 2, cy, w / 9, h / 9, Dark(p.m, 0.2f));
    } else {
        for (int i = 0; i < 4; ++i) p.c.FillRect(20 + i * (w - 40) / 4, b - h + 18, 20 + i * (w - 40) / 4 + 8, b - 22, p.a);
    }
    for (float x = 1; x < w; x += 4) {
        p.c.Line(x, b - h, x, b - h - 3, 1, p.a);
        p.c.Line(x, b - 4, x, b - 1, 1, p.a);
    }
}

void Frame(Pen& p, float fw, float fh, float lift, int art) {
    const float w = p.w, b = p.base;
    const float x0 = (w - fw) / 2, y1 = b - lift, y0 = y1 - fh;
    p.c.Box(x0, y0, x0 + fw, y1, Hex(0x5A3A22), 2);
    p.c.FillRect(x0 + 4, y0 + 4, x0 + fw - 4, y1 - 4, p.m);
    if (art == 0) {  // landscape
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

void Plant(Pen& p, float height, int kind) {
    const float w = p.w, b = p.base, cx = w / 2;
    p.c.Shadow(cx, b - 2, w / 3, 4);
    p.c.FillPolygon({cx - 12, b - 22, cx + 12, b - 22, cx + 9, b - 2, cx - 9, b - 2}, Dark(p.a, 0.4f));
    p.c.FillPolygon({cx - 11, b - 21, cx + 11, b - 21, cx + 8, b - 3, cx - 8, b - 3}, p.a);
    p.c.FillRect(cx - 12, b - 24, cx + 12, b - 20, Dark(p.a, 0.2f));
    if (kind == 1) {  // a palm: a trunk and long fronds
        const float top = b - height;
        p.c.Line(cx, b - 24, cx + 2, top + 10, 4, Hex(0x8A6A42));
        for (int i = 0; i < 7; ++i) {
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
        const float lx = cx + std::sin(i * 2.4f) * (p.w * 0.32f), ly = b - 30 - t * (b - 30 - top);
        p.c.Ball(lx, ly, 9 + (i % 3) * 2, 8 + (i % 2) * 2, Shade(p.m, -0.15f + 0.25f * t));
    }
}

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

void Screen(Canvas& c, float x0, float y0, float x1, float y1) {
    c.Box(x0, y0, x1, y1, Hex(0x2A3A4A), 2, 1);
    c.FillPolygon({x0 + 3, y0 + 3, x0 + (x1 - x0) * 0.5f, y0 + 3, x0 + 3, y1 - 3}, WithAlpha(Hex(0x8AB8E0), 90));
}

void Machine(Pen& p, float height, int kind) {
    const float w = p.w, b = p.base;
    p.c.Shadow(w / 2, b - 3, w / 2, 5);
    Block(p.c, 2, b - height, w - 2, b - 2, 8, p.m, 5);
    if (kind == 0) {  // pinball: glass playfield, flippers
        p.c.Box(6, b - height + 10, w - 6, b - 26, Hex(0x2A2A6A), 3);
        for (int i = 0; i < 5; ++i) p.c.Ball(12 + (w - 24) * (i % 3) / 2, b - height + 20 + i * 9, 4, 4, p.a);
        p.c.Box(6, b - height - 18, w - 6, b - height + 4, kBlack, 3);
        p.c.FillRect(10, b - height - 14, w - 10, b - height, p.a);
    } else if (kind == 1) {  // pachinko: tall face with pins
        p.c.Box(6, b - height + 8, w - 6, b - 30, kWhite, 4);
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < 4; ++k) p.c.FillEllipse(12 + k * (w - 24) / 3 + (r % 2) * 3, b - height + 16 + r * 7, 1.4f, 1.4f, Hex(0x8A8A9A));
        p.c.Ball(w / 2, b - height + 40, 8, 8, p.a);
        p.c.Box(8, b - 26, w - 8, b - 12, Dark(p.m, 0.2f), 3);
    } else {  // slot: three reels and a lever
        p.c.Box(6, b - height + 8, w - 6, b - height + 22, p.a, 3);
        for (int k = 0; k < 3; ++k) p.c.Box(8 + k * (w - 16) / 3, b - height + 28, 6 + (k + 1) * (w - 16) / 3, b - height + 46, kWhite, 2, 1);
        p.c.FillEllipse(8 + (w - 16) / 6.0f, b - height + 37, 4, 4, Hex(0xD03A3A));
        p.c.Line(w - 2, b - height + 30, w + 4, b - height + 12, 2.5f, kMetal);
        p.c.Ball(w + 4, b - height + 12, 4, 4, Hex(0xD03A3A));
    }
}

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
        Bed(p, 18, Hex(0xF4F4F0), true, 1);
        c.Ball(14, b - 40, 5, 5, p.m);
        c.Ball(w - 14, b - 30, 4, 4, Hex(0xF2D23A));
        break;
    case Shape::BedBoat:
        Bed(p, 18, p.a, true, 1);
        c.FillPolygon({0, b - 24, w, b - 24, w - 8, b, 8, b}, p.m);
        c.Line(2, b - 18, w - 2, b - 18, 2, kWhite);
        c.Line(cx, b - 60, cx, b - 100, 2.5f, kWood);
        c.FillPolygon({cx + 2, b - 98, cx + 2, b - 66, cx + 22, b - 70}, kWhite);
        break;
    case Shape::BedCar:
        Bed(p, 14, p.a, true, 1);
        c.Box(0, b - 34, w, b - 2, p.m, 10);
        c.Ball(14, b - 4, 9, 9, kBlack);
        c.Ball(w - 14, b - 4, 9, 9, kBlack);
        c.Ball(w / 2, b - 26, 8, 4, Hex(0xF8E27A));
        break;
    case Shape::BedHeart: {
        const float h = b - 26;
        c.Shadow(cx, b - 2, w / 2, 6);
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
        c.Ball(cx, b - H + 34, 12, 12, p.a);
        c.Line(cx, b - H + 34, cx, b - H + 26, 1.5f, kBlack);
        c.Box(cx - 8, b - H + 56, cx + 8, b - 12, Dark(p.m, 0.3f), 2, 1);
        c.Line(cx, b - H + 58, cx, b - 28, 1.2f, Hex(0xD8B040));
        c.Ball(cx, b - 26, 4, 4, Hex(0xD8B040));
        break;
    case Shape::FloorLamp:
        c.Shadow(cx, b - 3, 10, 3);
        c.FillEllipse(cx, b - 4, 9, 3, p.m);
        c.Line(cx, b - 4, cx, b - H + 34, 2.5f, Dark(p.m, 0.2f));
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
        c.FillEllipse(cx, b - 20, 8, 8, WithAlpha(p.m, 120));
        c.Ball(cx, b - 18, 5, 6, p.m);
        break;
    case Shape::TvOld:
        c.Shadow(cx, b - 2, w / 2, 4);
        Block(c, 2, b - 30, w - 2, b - 2, 8, p.m, 3);
        c.Box(4, b - 64, w - 4, b - 28, Hex(0x4A4A52), 6);
        Screen(c, 10, b - 58, w - 16, b - 34);
        c.Ball(w - 10, b - 52, 2.5f, 2.5f, kMetal);
        c.Line(cx - 6, b - 64, cx - 14, b - 78, 1.5f, kMetal);
        c.Line(cx + 6, b - 64, cx + 14, b - 78, 1.5f, kMetal);
        break;
    case Shape::TvFlat:
        c.Shadow(cx, b - 2, w / 2, 4);
        Block(c, 8, b - 20, w - 8, b - 2, 8, Hex(0x4A4A52), 2);
        c.Box(cx - 4, b - 26, cx + 4, b - 18, kBlack, 1, 1);
        c.Box(0, b - 64, w, b - 24, p.m, 3);
        Screen(c, 3, b - 61, w - 3, b - 27);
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
        c.FillRect(3, b - 70, w - 3, b - 27, p.a);
        c.FillRect(3, b - 32, w - 3, b - 27, Hex(0xE0C890));
        for (int i = 0; i < 3; ++i) {
            const float fx = 16 + i * (w - 32) / 2, fy = b - 56 + i * 8;
            c.FillEllipse(fx, fy, 6, 3.5f, Hex(0xF2943A));
            c.FillPolygon({fx + 5, fy, fx + 10, fy - 4, fx + 10, fy + 4}, Hex(0xF2943A));
        }
        c.Line(20, b - 30, 22, b - 50, 2, kGreen);
        c.Line(w - 20, b - 30, w - 24, b - 46, 2, kGreen);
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
        c.Box(0, b - H + 16, w, b - 2, p.m, 2);
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < 6; ++k)
                c.Box(2 + k * (w - 4) / 6 + (r % 2) * 6, b - H + 18 + r * 10, 2 + (k + 1) * (w - 4) / 6 + (r % 2) * 6 - 1,
                      b - H + 27 + r * 10, Shade(p.m, ((k + r) % 3 - 1) * 0.08f), 1, 0.8f);
        c.Box(-2, b - H + 12, w + 2, b - H + 22, kWood, 2);
        c.FillRoundRect(20, b - 50, w - 20, b - 4, 14, kBlack);
        c.FillPolygon({cx - 16, b - 6, cx - 8, b - 30, cx, b - 14, cx + 8, b - 34, cx + 16, b - 6}, p.a);
        c.FillPolygon({cx - 8, b - 6, cx, b - 22, cx + 8, b - 6}, Hex(0xF8D84A));
        break;
    case Shape::PianoGrand:
        c.Shadow(cx, b - 4, w / 2, 8);
        c.FillPolygon({0, b - 70, w * 0.55f, b - 96, w, b - 60, w, b - 30, 0, b - 30}, Dark(p.m, 0.1f));
        c.FillPolygon({2, b - 68, w * 0.55f, b - 93, w - 2, b - 60, w - 2, b - 36, 2, b - 36}, Light(p.m, 0.12f));
        Legs(c, 6, w - 6, b, 30, p.m);
        c.Box(4, b - 40, w - 4, b - 28, kWhite, 1, 1);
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
        if (shape == Shape::GrillPair) {
            c.Box(w - 24, b - 46, w, b - 2, Dark(p.m, 0.1f), 2);
            c.Box(w - 22, b - 44, w - 2, b - 38, p.a, 1, 1);
        }
        break;
    }
    case Shape::Washer:
    case Shape::Dryer:
        c.Shadow(cx, b - 2, w / 2, 4);
        Block(c, 0, b - 56, w, b - 2, 8, p.m, 4);
        c.Box(4, b - 46, w - 4, b - 40, Dark(p.m, 0.1f), 1, 1);
        c.Ball(cx, b - 22, 14, 14, kMetal);
        c.FillEllipse(cx, b - 22, 10, 10, shape == Shape::Washer ? p.a : Dark(kMetal, 0.4f));
        c.Ball(w - 8, b - 43, 2.5f, 2.5f, p.a);
        break;
    case Shape::DryingRack:
        c.Line(2, b - 2, w / 2, b - 46, 2, p.m);
        c.Line(w - 2, b - 2, w / 2, b - 46, 2, p.m);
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
    case Shape::PirateShip:
        c.Shadow(cx, b - 4, w / 2, 8);
        c.FillPolygon({0, b - 48, w, b - 48, w - 16, b - 2, 16, b - 2}, Dark(p.m, 0.2f));
        c.FillPolygon({3, b - 46, w - 3, b - 46, w - 18, b - 5, 18, b - 5}, p.m);
        for (int i = 0; i < 4; ++i) c.FillEllipse(30 + i * (w - 60) / 3, b - 30, 4, 4, kBlack);
        c.Line(cx, b - 46, cx, b - H + 6, 3.5f, kWood);
        c.FillPolygon({cx - 34, b - H + 16, cx + 34, b - H + 16, cx + 30, b - 56, cx - 30, b - 56}, p.a);
        c.FillPolygon({cx, b - H + 4, cx + 18, b - H + 9, cx, b - H + 14}, kBlack);
        break;
    case Shape::PlayStructure:
        c.Shadow(cx, b - 4, w / 2, 10);
        for (float x : {8.0f, w * 0.55f}) {
            c.Box(x, b - 110, x + 6, b - 2, p.m, 1);
            c.Box(x + 52, b - 110, x + 58, b - 2, p.m, 1);
        }
        c.Box(4, b - 70, w * 0.55f + 62, b - 62, kWood, 2);
        c.FillPolygon({2, b - 110, 36, b - 142, 70, b - 110}, p.a);
        c.FillPolygon({w * 0.55f - 4, b - 110, w * 0.55f + 30, b - 142, w * 0.55f + 64, b - 110}, p.a);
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
            const float bx = cx - 10 + i * 10, by = b - H + 22 + (i % 2) * 10;
            c.Line(cx, b - 8, bx, by + 12, 1, Hex(0x8A8A8A));
            c.Ball(bx, by, 9, 11, i == 1 ? p.a : i == 2 ? Hex(0xF2D23A) : p.m);
        }
        break;
    case Shape::BubbleMaker:
        c.Box(2, b - 20, w - 2, b - 2, p.m, 4);
        c.Line(cx, b - 20, cx + 6, b - 30, 2.5f, kMetal);
        for (int i = 0; i < 4; ++i) c.FillEllipse(cx + 2 + i * 4, b - 34 - i * 3, 3 + i % 2, 3 + i % 2, WithAlpha(Hex(0xC8E8F8), 170));
        break;
    case Shape::Hammock:
        for (float x : {4.0f, w - 4.0f}) c.Line(x, b - 2, x, b - 70, 4, kWood);
        c.Line(4, b - 60, 20, b - 40, 1.5f, Hex(0x8A7A5A));
        c.Line(w - 4, b - 60, w - 20, b - 40, 1.5f, Hex(0x8A7A5A));
        c.FillPolygon({18, b - 42, w - 18, b - 42, w - 30, b - 22, 30, b - 22}, Dark(p.m, 0.25f));
        c.FillPolygon({20, b - 41, w - 20, b - 41, w - 32, b - 24, 32, b - 24}, p.m);
        for (float x = 30; x < w - 30; x += 12) c.Line(x, b - 40, x + 4, b - 25, 1.2f, Light(p.m, 0.3f));
        break;
    case Shape::PoolKids:
    case Shape::PoolLarge: {
        const float h = H - 12;
        c.Box(0, b - h, w, b - 2, p.a, shape == Shape::PoolKids ? 18 : 8, 2);
        c.Box(8, b - h + 8, w - 8, b - 10, Dark(p.m, 0.15f), shape == Shape::PoolKids ? 14 : 4, 1);
        c.FillRect(12, b - h + 14, w - 12, b - h + 20, Light(p.m, 0.3f));
        for (int i = 0; i < 5; ++i)
            c.Line(20 + i * (w - 40) / 5, b - h / 2 + (i % 2) * 8, 34 + i * (w - 40) / 5, b - h / 2 + (i % 2) * 8, 2,
                   WithAlpha(kWhite, 150));
        if (shape == Shape::PoolLarge) {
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
            c.Line(x, b - 60, x, b - 16, 1.5f, kMetal);
            c.Ball(x, b - 42 + (i % 2) * 8, 3, 4, i < 2 ? Hex(0xE84A3A) : Hex(0x3A6AE8));
        }
        break;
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
        c.Ball(w * 0.28f, b - 8, w * 0.22f, 6, p.m);
        c.FillEllipse(w * 0.28f, b - 10, w * 0.16f, 3, Hex(0x8A5A2A));
        c.Ball(w * 0.72f, b - 8, w * 0.22f, 6, p.a);
        c.FillEllipse(w * 0.72f, b - 10, w * 0.16f, 3, Hex(0x9AD0F0));
        break;
    }
}

}  // namespace

Canvas DrawKindCell(const KindShape& k, const ShapeSize& s, bool mirror) {
    const int objectWidth = kCellPx * s.fw;
    Canvas object(objectWidth, s.h, kSuper);
    Pen pen{object, static_cast<float>(objectWidth), static_cast<float>(s.h - kCellPx), Hex(k.main), Hex(k.accent)};
    DrawShape(pen, k.shape, static_cast<float>(s.h));
    Canvas cell(PictureWidth(s), s.h, 1);
    // The game draws the picture a cell up and left of the object's position and keeps the
    // mask a cell right of the picture's middle in both mirror directions.
    cell.Paste(object, kCellPx * s.pad + kCellPx, 0, mirror);
    return cell;
}

}  // namespace house
