// The house as seen from above: ground, floors per room, walls with their thickness and
// doors, fixtures, the yard; and the pictures the game lays over it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "HouseArt.h"
#include "world/CWalkMap.h"

namespace house {

namespace {

// Paints the top-down picture of the house and its yard, along with the separate sprites laid over
// it: building sites, puddles, doors, bought upgrades and light masks. DrawWorld runs the
// painter's passes back to front on a single square canvas, so a later pass covers an earlier one
// and the order of its calls decides what is visible. The passes read the shared tables kRooms,
// kDoors, kAreas and kLamps and work in world pixels, this constant being the side of that square.
// Variation comes from hashing positions instead of a running random generator, so the same tables
// give the same picture. The wall passes view the same square as 256 by 256 cells of 8 pixels, so
// that grid and this size must change together.
constexpr int kWorld = 2048;

// Mixes two coordinates and a salt into 32 well-scattered bits. The arithmetic is unsigned, so
// overflow wraps by definition and negative coordinates are accepted. Callers use different salts
// to keep patterns at the same position from following one another; changing a constant here
// redraws the grain, boards, plants and debris.
uint32_t Hash(int x, int y, int salt) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + static_cast<uint32_t>(salt) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
// Takes the low ten bits, 0 to 1023, and maps them to -0.5 to 0.5 inclusive. A factor applied to
// the result is therefore the full spread: Noise times 0.10 moves a value by at most 0.05 either
// way.
float Noise(int x, int y, int salt) { return (Hash(x, y, salt) & 1023) / 1023.0f - 0.5f; }

// The default salt gives surfaces the same speckle at the same pixel. A caller that passes a
// coarser position than the pixel, as Walls does with its cells, gets one tone for the whole
// block.
Rgba Grain(Rgba c, int x, int y, float amount, int salt = 1) { return Shade(c, Noise(x, y, salt) * amount); }

// Fills the whole square first, so later passes have an opaque ground to blend over.
void Grass(Canvas& c) {
    const Rgba base = Hex(0x78B04E);
    for (int y = 0; y < kWorld; ++y)
        for (int x = 0; x < kWorld; ++x) {
            // The integer divisions give one value to whole blocks of 64 and 16 pixels, which
            // makes broad patches under the fine grain. Together they shift the shade by at most
            // 0.04 + 0.025 = 0.065.
            const float patch = Noise(x / 64, y / 64, 7) * 0.08f + Noise(x / 16, y / 16, 8) * 0.05f;
            c.BlendPixel(x, y, Shade(Grain(base, x, y, 0.10f), patch));
        }
    // The blade's index is hashed, not its position, so raising the count adds new blades and
    // leaves the existing ones where they are.
    for (int i = 0; i < 2600; ++i) {
        const float x = Hash(i, 1, 3) % kWorld, y = Hash(i, 2, 3) % kWorld;
        c.Line(x, y, x + 1.5f, y - 5, 1, Hex(0x5E9440));
    }
}

// Computes the colour of one floor pixel from its world position alone. Patterns are thus anchored
// to the world and not to the room: a room's main rectangle and its wings join without a break.
// The remainders and divisions expect coordinates of zero or more, since negative ones would
// mirror the pattern around zero.
Rgba FloorPixel(const Room& room, int x, int y) {
    const Rgba col = Hex(room.colour);
    switch (room.floor) {
    case Floor::Wood:
    case Floor::Deck: {
        // Deck boards run north to south and are 14 pixels wide, while indoor planks run east to
        // west and are 16 wide. Below, row counts across the boards and along measures down their
        // length, so the same arithmetic serves both.
        const bool deck = room.floor == Floor::Deck;
        const int plank = deck ? 14 : 16;
        const int row = (deck ? x : y) / plank;
        const int along = deck ? y : x;
        // Board length is fixed per row, between 96 and 159 pixels, and the offset shifts the row
        // by less than one length so that joints in neighbouring rows rarely line up. With length
        // 100 and offset 30, the joints fall at 70, 170 and so on, and piece changes from 0 to 1
        // exactly at 70.
        const int length = 96 + static_cast<int>(Hash(row, 0, 5) % 64);
        const int offset = static_cast<int>(Hash(row, 1, 5) % length);
        const int piece = (along + offset) / length;
        const bool seam = (deck ? x : y) % plank == 0 || (along + offset) % length == 0;
        // The tone belongs to the whole board, because piece and row stay constant along it;
        // hashing the pixel here would turn boards into speckle.
        Rgba p = Shade(col, Noise(piece, row, 6) * 0.16f);
        // A faint wave along the board repeats about every 70 pixels. Adding row shifts its phase,
        // so the waves do not form straight bands across the planks.
        p = Shade(p, std::sin((along + offset) * 0.09f + row) * 0.025f);
        // The two-pixel gap between deck boards is decided before the seam test, so on a deck the
        // lighter seam shade below is left for the end joints.
        if (deck && (deck ? x : y) % plank < 2) return Shade(col, -0.45f);
        return seam ? Shade(col, -0.3f) : Grain(p, x, y, 0.04f);
    }
    case Floor::Parquet: {
        // The floor is a checkerboard of 32-pixel blocks, each made of four strips 8 pixels wide
        // whose direction alternates. At (40, 20) the block is (1, 0), an odd sum, so strips are
        // counted along x and run north to south; 40 % 32 / 8 gives strip 1.
        const int bx = x / 32, by = y / 32;
        const bool across = (bx + by) % 2 == 0;
        const int strip = (across ? y : x) % 32 / 8;
        const bool seam = x % 32 == 0 || y % 32 == 0 || (across ? y : x) % 8 == 0;
        // Multiplying the block column by 4 before adding the strip, 0 to 3, gives each strip its
        // own number within a block row: block 1, strip 1 becomes 5 and cannot share a tone with
        // block 0.
        const Rgba p = Shade(col, Noise(bx * 4 + strip, by, 9) * 0.14f);
        return seam ? Shade(col, -0.28f) : Grain(p, x, y, 0.04f);
    }
    // The band is found by probing the room 22 pixels away in the four main directions, so it
    // follows the outline that CoversPoint reports instead of a single rectangle. Diagonals are
    // not probed, so the band does not wrap around a corner that juts into the room.
    case Floor::Carpet: {
        // A wall-to-wall carpet with a darker band along the walls.
        const bool edge = !CoversPoint(room, x - 22, y) || !CoversPoint(room, x + 22, y) || !CoversPoint(room, x, y - 22) ||
                          !CoversPoint(room, x, y + 22);
        // Dividing by 4 before taking the parity gives a weave of 4-pixel squares, alternately
        // unchanged and shifted by 0.02.
        const Rgba p = Shade(Grain(col, x, y, 0.07f), ((x / 4 + y / 4) % 2) * 0.02f);
        return edge ? Shade(p, -0.1f) : p;
    }
    case Floor::Tile: {
        const bool grout = x % 24 < 2 || y % 24 < 2;
        // Dividing by the tile size gives the whole tile one tone, with the pixel grain on top;
        // the 24 here must match the grout spacing or the tones would break in the middle of a
        // tile.
        return grout ? Shade(col, -0.25f) : Shade(Grain(col, x, y, 0.03f), Noise(x / 24, y / 24, 11) * 0.06f);
    }
    case Floor::KitchenTile: {
        const bool grout = x % 32 < 2 || y % 32 < 2;
        const bool dark = ((x / 32) + (y / 32)) % 2 == 1;
        return grout ? Shade(col, -0.3f) : Grain(dark ? Shade(col, -0.22f) : col, x, y, 0.03f);
    }
    case Floor::Concrete: {
        const bool joint = x % 128 < 2 || y % 128 < 2;
        // The stains use blocks of 40 pixels, which do not divide the 128-pixel slabs evenly, so
        // they cross the joints instead of looking like tiles.
        return joint ? Shade(col, -0.22f) : Shade(Grain(col, x, y, 0.09f), Noise(x / 40, y / 40, 12) * 0.06f);
    }
    }
    // Reached for a floor kind without a case above: the room then shows its plain colour, without
    // a pattern.
    return col;
}

// Paints rooms in table order, so where two rectangles overlap, the later room in kRooms wins. The
// rectangles are half-open: x1 and y1 are the first pixels outside.
void Floors(Canvas& c) {
    for (const Room& room : kRooms) {
        const Rect& r = room.r;
        auto paint = [&](const Rect& part) {
            for (int y = part.y0; y < part.y1; ++y)
                for (int x = part.x0; x < part.x1; ++x) c.BlendPixel(x, y, FloorPixel(room, x, y));
        };
        paint(r);
        // A wing with no width marks an unused slot and is skipped.
        for (const Rect& w : room.wings)
            if (w.x1 > w.x0) paint(w);
        // The front board and its posts follow the bottom edge of the main rectangle; wings get
        // planks but no such edge. Posts stand 60 pixels apart and reach 6 pixels below the room,
        // onto the ground painted earlier.
        if (room.floor == Floor::Deck) {
            c.FillRect(r.x0, r.y1 - 4, r.x1, r.y1, Hex(0x6A4A2A));
            for (int x = r.x0 + 8; x < r.x1; x += 60) c.Box(x, r.y1 - 10, x + 10, r.y1 + 6, Hex(0x7A5432), 2, 1);
        }
    }
}

// Decides a whole 8-pixel cell by testing its centre: row 3, column 5 is judged at (44, 28). Doors
// are tested first, so an opening cuts through the walls of both rooms it joins. A room whose
// walls flag is off adds no wall here. Both Walls and Windows use this test, so panes cannot land
// where no wall was painted.
bool IsWallCell(int row, int column) {
    const int x = column * 8 + 4, y = row * 8 + 4;
    if (InDoor(kDoors, x, y)) return false;
    for (const Room& room : kRooms)
        if (room.walls && IsWallOf(room, x, y)) return true;
    return false;
}

void Walls(Canvas& c) {
    const Rgba top = Hex(0xEFE6D6), edge = Hex(0x4A3E34);
    // Cells beyond the grid count as open, so a wall touching the border of the world still gets
    // its dark outline there, and the neighbour lookups below need no range checks of their own.
    auto wall = [](int row, int column) { return row >= 0 && column >= 0 && row < 256 && column < 256 && IsWallCell(row, column); };
    // Shadows the walls throw on the floor to the south and east.
    for (int row = 0; row < 256; ++row)
        for (int column = 0; column < 256; ++column)
            if (wall(row, column)) c.FillRect(column * 8 + 3, row * 8 + 5, column * 8 + 11, row * 8 + 13, Rgba{0, 0, 0, 45});
    // This is a second pass on purpose: drawn in the same loop as the shadows, a wall cell's top
    // would be darkened by the shadow of a neighbour handled later. The shadow squares have the
    // full cell size, so neighbouring ones meet without overlapping and the darkness stays even.
    for (int row = 0; row < 256; ++row)
        for (int column = 0; column < 256; ++column) {
            if (!wall(row, column)) continue;
            const float x = column * 8, y = row * 8;
            c.FillRect(x, y, x + 8, y + 8, Grain(top, column, row, 0.05f));
            // Outlines go only on sides without a neighbouring wall cell, so a run of cells reads
            // as one solid wall.
            if (!wall(row - 1, column)) c.FillRect(x, y, x + 8, y + 1.5f, edge);
            // An open south side also shows the wall's front: the lower 4 pixels take the face
            // colour, then the last 1.5 pixels take the outline, which has to come second to
            // remain visible.
            if (!wall(row + 1, column)) {
                c.FillRect(x, y + 4, x + 8, y + 8, Hex(0xC8B89E));
                c.FillRect(x, y + 6.5f, x + 8, y + 8, edge);
            }
            if (!wall(row, column - 1)) c.FillRect(x, y, x + 1.5f, y + 8, edge);
            if (!wall(row, column + 1)) c.FillRect(x + 6.5f, y, x + 8, y + 8, edge);
        }
}

// A point is outdoors when no room covers it and it belongs to no room's wall. The walls flag is
// not consulted, so a room without drawn walls still counts as indoors, and a wall facing it gets
// no window on that side's account.
bool Outdoors(int x, int y) {
    for (const Room& room : kRooms)
        if (CoversPoint(room, x, y) || IsWallOf(room, x, y)) return false;
    return true;
}

// Windows in the outer walls, one every few steps along a run of wall.
void Windows(Canvas& c) {
    const Rgba glass = Hex(0xA8D8F0), frame = Hex(0xFFFFFF);
    // The outermost ring of cells is left out because the neighbour tests go straight to
    // IsWallCell, without the range check that Walls has.
    for (int row = 1; row < 255; ++row)
        for (int column = 1; column < 255; ++column) {
            if (!IsWallCell(row, column)) continue;
            const int x = column * 8 + 4, y = row * 8 + 4;
            // A cell qualifies when it has wall on both sides along one axis and not along the
            // other. That rules out crossings, corners and the end of a wall beside a door.
            const bool runX = IsWallCell(row, column - 1) && IsWallCell(row, column + 1);
            const bool runY = IsWallCell(row - 1, column) && IsWallCell(row + 1, column);
            // The probe 16 pixels away looks two cells past the centre, beyond the wall itself.
            // The remainder then picks columns 5 to 9 of every 14, giving a 40-pixel window and 72
            // pixels of wall. The rhythm is anchored to the world, so a short wall may catch part
            // of a window or none.
            if (runX && !runY && (Outdoors(x, y - 16) || Outdoors(x, y + 16)) && (column * 8) % 112 >= 40 &&
                (column * 8) % 112 < 80) {
                c.FillRect(column * 8, y - 3, column * 8 + 8, y + 3, glass);
                c.FillRect(column * 8, y - 0.5f, column * 8 + 8, y + 0.5f, frame);
            }
            // The same rule turned by a quarter for walls running north to south. Panes are
            // painted cell by cell and join because they span the full cell.
            if (runY && !runX && (Outdoors(x - 16, y) || Outdoors(x + 16, y)) && (row * 8) % 112 >= 40 && (row * 8) % 112 < 80) {
                c.FillRect(x - 3, row * 8, x + 3, row * 8 + 8, glass);
                c.FillRect(x - 0.5f, row * 8, x + 0.5f, row * 8 + 8, frame);
            }
        }
}

// Covers the gaps left by IsWallCell with a sill. The gap is made of whole cells while the sill
// uses the door's exact rectangle, so the sill also overpaints parts of wall cells that reach into
// the opening; this has to happen after Walls.
void Doors(Canvas& c) {
    const Rgba sill = Hex(0xB08858), leaf = Hex(0x8A5A32);
    for (const Rect& d : kDoors) {
        // The longer side tells which way the wall runs, and a square door counts as lying across.
        // The leaf is 8 pixels shorter than the opening, up to 40: an opening of 40 gives a leaf
        // of 32, one of 60 gives 40. Openings must be wider than 8 for the leaf to have any
        // length.
        const bool across = (d.x1 - d.x0) >= (d.y1 - d.y0);
        c.FillRect(d.x0, d.y0, d.x1, d.y1, sill);
        if (across) {
            // The leaf stands open against the jamb, into the room below.
            c.Box(d.x0 + 1, d.y1, d.x0 + 6, d.y1 + std::min(40, d.x1 - d.x0 - 8), leaf, 1, 1);
            c.Line(d.x0, d.y0 + 2, d.x1, d.y0 + 2, 1, Shade(sill, -0.3f));
        } else {
            // In a wall running north to south the leaf opens to the east, along the top end of
            // the opening.
            c.Box(d.x1, d.y0 + 1, d.x1 + std::min(40, d.y1 - d.y0 - 8), d.y0 + 6, leaf, 1, 1);
        }
    }
}

// A paper bag of groceries, greens and an orange showing over its rim, about 14 x 16
// pixels about (cx, cy).
void GroceryBag(Canvas& c, float cx, float cy) {
    // The goods come before the bag so that its front hides their lower halves and they appear to
    // stand inside.
    c.Ball(cx - 2, cy - 4, 4.5f, 3.5f, Hex(0x3FA02A), 1);
    c.Ball(cx + 3, cy - 3.5f, 3, 3, Hex(0xF08A1C), 1);
    c.Box(cx - 6.5f, cy - 2, cx + 6.5f, cy + 7, Hex(0xD9A262), 1.5f, 1.2f);
}

// Draws one fixture from its area, which positions the picture but does not clip it: tree crowns,
// pond banks, shadows and the rug's fringe reach past the rectangle. Within a case, parts are
// listed from back to front. Many insets are fixed pixel counts, so shrinking an area in the table
// can turn an inner part's size negative.
void DrawFixture(Canvas& c, const Area& a) {
    const float x0 = a.r.x0, y0 = a.r.y0, x1 = a.r.x1, y1 = a.r.y1, cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float w = x1 - x0, h = y1 - y0;
    switch (a.look) {
    case Look::None: break;
    case Look::Path:
        for (int y = a.r.y0; y < a.r.y1; ++y)
            for (int x = a.r.x0; x < a.r.x1; ++x) c.BlendPixel(x, y, Grain(Hex(0xCDAA72), x, y, 0.14f, 4));
        // One pebble per 400 square pixels, so a path of 200 by 80 gets 40. An area without width
        // or height gets a count of zero, which also keeps the remainders from dividing by zero.
        // Hashing the corner gives paths at different places a different scatter.
        for (int i = 0; i < static_cast<int>(w * h / 400); ++i)
            c.Ball(x0 + Hash(i, a.r.x0, 21) % static_cast<unsigned>(w), y0 + Hash(i, a.r.y0, 22) % static_cast<unsigned>(h), 2, 1.5f, Hex(0xA89070), 0.6f);
        break;
    case Look::Garden:
        c.Box(x0, y0, x1, y1, Hex(0x6A4A2E), 3, 2);
        for (float y = y0 + 12; y < y1 - 6; y += 18)
            for (float x = x0 + 12; x < x1 - 6; x += 16) {
                c.Ball(x, y, 6, 5, Hex(0x4E9A3A));
                // About one plant in four carries a red fruit, chosen from its position, so moving
                // the bed changes which ones do.
                if (Hash(static_cast<int>(x), static_cast<int>(y), 5) % 4 == 0) c.Ball(x + 2, y - 2, 2.5f, 2.5f, Hex(0xE84A3A), 0.6f);
            }
        break;
    case Look::Pond:
        // The rings are painted from the outside in, each covering the middle of the last. The
        // bank reaches 16 pixels beyond the area, and the deepest water is 20 smaller and 8 lower
        // than the surface, so the half width and half height must exceed 20.
        c.FillEllipse(cx, cy, w / 2 + 16, h / 2 + 16, Hex(0xD8C79A));
        c.FillEllipse(cx, cy, w / 2 + 6, h / 2 + 6, Hex(0x7CC4D8));
        c.FillEllipse(cx, cy, w / 2, h / 2, Hex(0x3A8EC0));
        c.FillEllipse(cx, cy + 8, w / 2 - 20, h / 2 - 20, Hex(0x2E74A8));
        for (int i = 0; i < 9; ++i) {
            // Ripple centres stay within a third of the width and a quarter of the height from the
            // middle, so they keep away from the bank. A pond 300 wide draws them from a span of
            // 200 pixels, starting 100 left of centre.
            const float rx = cx - w / 3 + Hash(i, 9, 9) % static_cast<unsigned>(w * 2 / 3), ry = cy - h / 4 + Hash(i, 8, 9) % static_cast<unsigned>(h / 2);
            c.Line(rx - 10, ry, rx + 10, ry, 1.5f, WithAlpha(Hex(0xFFFFFF), 120));
        }
        for (int i = 0; i < 3; ++i) c.Ball(cx - 70 + i * 60, cy - 20 + i * 14, 9, 6, Hex(0x4EA04A));
        break;
    case Look::Tree:
        // Shadow, trunk, crown, then the lighter clump: the crown has to follow the trunk to hide
        // its upper end.
        c.Shadow(cx + 10, cy + 12, w / 2 + 6, h / 3 + 4, 0.4f);
        c.Box(cx - 6, cy, cx + 6, y1 + 10, Hex(0x7A5232), 2);
        c.Ball(cx, cy - 10, w / 2 + 8, h / 2 + 6, Hex(0x3E8A3A));
        c.Ball(cx - w / 5, cy - 18, w / 3, h / 3, Hex(0x4E9E44));
        break;
    case Look::Bush:
        for (float x = x0 + 12; x < x1; x += 22) c.Ball(x, cy, 16, h / 2 + 4, Hex(0x3E8A3A));
        break;
    case Look::Bench:
        c.Shadow(cx, y1, w / 2, 5);
        c.Box(x0, y0, x1, y0 + 10, Hex(0x9A6A40), 2);
        c.Box(x0 + 2, y0 + 12, x1 - 2, y1, Hex(0xB07A48), 2);
        break;
    case Look::Bins:
        for (int i = 0; i < 2; ++i) {
            const float bx = x0 + i * w / 2;
            c.Box(bx + 2, y0 + 4, bx + w / 2 - 2, y1, i ? Hex(0x3A7A4A) : Hex(0x4A4A52), 3);
            // The lid is 2 pixels wider than the body on both sides and is drawn after it to
            // overlap the top.
            c.Box(bx, y0, bx + w / 2, y0 + 8, i ? Hex(0x2E6A3E) : Hex(0x3A3A42), 2);
        }
        break;
    case Look::Toilet:
        c.Box(x0 + 4, y0, x1 - 4, y0 + h * 0.35f, Hex(0xF4F4F4), 3);
        c.Ball(cx, y0 + h * 0.65f, w / 2 - 2, h * 0.33f, Hex(0xF4F4F4));
        c.FillEllipse(cx, y0 + h * 0.67f, w / 2 - 7, h * 0.22f, Hex(0xB8D8E8));
        break;
    case Look::Sink:
        c.Box(x0, y0, x1, y1, Hex(0xF0F0F0), 4);
        c.FillEllipse(cx, cy + 2, w / 2 - 6, h / 2 - 6, Hex(0xB8D8E8));
        c.Line(cx, y0 + 2, cx, cy - 4, 2.5f, Hex(0xA8ACB4));
        break;
    case Look::ShowerTray:
        c.Box(x0, y0, x1, y1, Hex(0xE8EEF2), 3);
        for (float y = y0 + 8; y < y1 - 4; y += 8) c.Line(x0 + 6, y, x1 - 6, y, 1, Hex(0xC8D4DC));
        c.FillEllipse(cx, cy, 4, 4, Hex(0x8A9AA8));
        c.Line(x1 - 6, y0 + 4, x1 - 6, y0 + 20, 3, Hex(0xA8ACB4));
        c.Ball(x1 - 10, y0 + 6, 6, 4, Hex(0xC8CCD4));
        break;
    case Look::Hamper:
        c.Box(x0, y0, x1, y1, Hex(0xD8B880), 4);
        for (float x = x0 + 4; x < x1 - 2; x += 5) c.Line(x, y0 + 4, x, y1 - 3, 1, Hex(0xB08A50));
        break;
    case Look::Counter:
        c.Box(x0, y0, x1, y1, Hex(0xE8DCC8), 2);
        c.FillRect(x0 + 2, y1 - 10, x1 - 2, y1 - 2, Hex(0xB88A5A));
        for (float x = x0 + 36; x < x1; x += 36) c.Line(x, y1 - 10, x, y1 - 2, 1, Hex(0x7A5A3A));
        break;
    case Look::KitchenSink:
        // No counter is drawn here, so one meant to surround the basin must come earlier in
        // kAreas. The basin stops 12 pixels above the bottom edge, which leaves the front strip of
        // a counter with the same bottom edge visible, as that strip starts 10 above it.
        c.Box(x0 + 4, y0 + 4, x1 - 4, y1 - 12, Hex(0xC8CCD4), 4);
        c.Box(x0 + 8, y0 + 8, x1 - 8, y1 - 16, Hex(0xA8B8C8), 3, 1);
        c.Line(cx, y0 + 2, cx, y0 + 10, 3, Hex(0x8A8E96));
        break;
    case Look::Stove:
        c.Box(x0, y0, x1, y1, Hex(0xE8E8EC), 3);
        for (int i = 0; i < 4; ++i) {
            // The low bit of i picks the column and the high bit the row: i = 2 gives the left
            // column at 0.32 of the width and the lower row at 0.72 of the height.
            const float bx = x0 + w * (i % 2 ? 0.7f : 0.32f), by = y0 + h * (i / 2 ? 0.72f : 0.3f);
            c.FillEllipse(bx, by, 8, 8, Hex(0x2A2A2E));
            c.FillEllipse(bx, by, 4, 4, Hex(0x5A5A62));
        }
        break;
    case Look::Fridge:
        c.Box(x0, y0, x1, y1, Hex(0xF4F6F8), 4);
        c.Line(x0 + 4, y0 + h * 0.38f, x1 - 4, y0 + h * 0.38f, 1.5f, Hex(0xA8ACB4));
        c.Line(x0 + 6, y0 + 8, x0 + 6, y0 + 20, 2.5f, Hex(0x8A8E96));
        c.Line(x0 + 6, y0 + h * 0.45f, x0 + 6, y0 + h * 0.7f, 2.5f, Hex(0x8A8E96));
        break;
    case Look::Cupboard:
        c.Box(x0, y0, x1, y1, Hex(0xB88A5A), 2);
        c.Line(cx, y0 + 4, cx, y1 - 4, 1.5f, Hex(0x7A5A3A));
        c.Ball(cx - 4, cy, 2, 2, Hex(0xD8B040), 0.6f);
        c.Ball(cx + 4, cy, 2, 2, Hex(0xD8B040), 0.6f);
        break;
    case Look::TrashCan:
        c.Ball(cx, cy + 2, w / 2, h / 2 - 2, Hex(0x8A8E96));
        c.FillEllipse(cx, cy - 2, w / 2 - 4, h / 2 - 8, Hex(0x5A5E66));
        break;
    case Look::Rug: {
        // The kitchen rug is where the groceries go down, and the table and its chairs
        // cover most of it: a loud field the pale tiles never match, a fringe, and a bag
        // of groceries woven into each corner that stays free.
        c.Box(x0, y0, x1, y1, Hex(0xC83A1E), 4, 2);
        c.Box(x0 + 4, y0 + 4, x1 - 4, y1 - 4, Hex(0xF0B429), 3, 1);
        c.Box(x0 + 8, y0 + 8, x1 - 8, y1 - 8, Hex(0xC83A1E), 2, 1);
        for (float x = x0; x < x1; x += 5) {
            c.Line(x, y0 - 4, x, y0, 1.2f, Hex(0xF4E2B8));
            c.Line(x, y1, x, y1 + 4, 1.2f, Hex(0xF4E2B8));
        }
        // A bag reaches 6.5 pixels sideways, 7.5 up and 7 down from its centre, so these centres
        // keep the corner bags inside the rug, about 2 pixels from its top and bottom edges.
        const float bagX[] = {x0 + 13, x1 - 13}, bagY[] = {y0 + 10, y1 - 9};
        for (float bx : bagX)
            for (float by : bagY) GroceryBag(c, bx, by);
        break;
    }
    case Look::Vanity:
        c.Shadow(cx, y1, w / 2, 4);
        c.Box(x0, y0, x1, y1, Hex(0xE8E2D8), 3);
        c.FillRect(x0 + 2, y1 - 7, x1 - 2, y1 - 2, Hex(0xC8B8A0));
        c.FillRect(x0 + 4, y0 + 1, x1 - 4, y0 + 4, Hex(0xB8D8E8));  // the mirror's foot
        break;
    case Look::Oven:
        c.Box(x0, y0, x1, y1, Hex(0x3A3A42), 3);
        c.Box(x0 + 5, y0 + 8, x1 - 5, y1 - 6, Hex(0x2A2A2E), 2, 1);
        c.FillRect(x0 + 8, y0 + 12, x1 - 8, y1 - 10, Hex(0x6A4A2A));
        c.Line(x0 + 6, y0 + 4, x1 - 6, y0 + 4, 2, Hex(0xA8ACB4));
        break;
    case Look::Shelf:
        c.Box(x0, y0, x1, y1, Hex(0x9A6A40), 2);
        for (float x = x0 + 3; x < x1 - 3; x += 5) c.Box(x, y0 + 2, x + 4, y1 - 3, Hex(Hash(static_cast<int>(x), 1, 3) % 2 ? 0xE84A3A : 0xF2D23A), 1, 0.6f);
        break;
    case Look::Bathtub:
        c.Shadow(cx + 3, cy + 4, w / 2, h / 2, 0.25f);
        c.Box(x0, y0, x1, y1, Hex(0xF4F4F4), 10);
        c.Box(x0 + 6, y0 + 6, x1 - 6, y1 - 6, Hex(0xB8DCEC), 8, 1);
        c.FillEllipse(cx, y1 - 14, 3, 3, Hex(0x8A9AA8));
        c.Line(cx - 6, y0 + 3, cx + 6, y0 + 3, 3, Hex(0xA8ACB4));
        break;
    case Look::BirdBath:
        c.Shadow(cx + 4, y1, w / 2 + 4, 4);
        c.Box(cx - 3, cy, cx + 3, y1, Hex(0xB8B4AC), 1);
        c.Ball(cx, cy - 2, w / 2 + 4, h / 3 + 2, Hex(0xC8C4BC));
        c.FillEllipse(cx, cy - 3, w / 2, h / 4, Hex(0x7CC4D8));
        break;
    case Look::Painting:
        c.Box(x0, y0 - 8, x1, y1, Hex(0x8A5A32), 2, 1);
        c.FillRect(x0 + 3, y0 - 5, x1 - 3, y1 - 2, Hex(0x7AB0E0));
        c.FillRect(x0 + 3, y0 - 2, x1 - 3, y1 - 2, Hex(0x5A9A4A));
        break;
    case Look::Screen:
        // A folding screen before the toilet: drawn on the floor, it stands only in the
        // picture the game lays over it while the toilet is closed.
        c.Shadow(cx, y1 - 2, w / 2, 3, 0.25f);
        break;
    case Look::Stairs:
        c.Box(x0, y0, x1, y1, Hex(0x9A6A40), 2, 1);
        for (float y = y0 + 8; y < y1; y += 9) {
            c.FillRect(x0 + 2, y - 2, x1 - 2, y, Hex(0x6A4A2A));
            c.FillRect(x0 + 2, y, x1 - 2, y + 2, Hex(0xC89A64));
        }
        break;
    case Look::DiningTable:
        c.Shadow(cx + 4, cy + 6, w / 2, h / 2);
        c.Box(x0, y0, x1, y1, Hex(0xA8743E), 6);
        c.Box(x0 + 10, y0 + 10, x1 - 10, y1 - 10, Hex(0xF4F0E8), 4, 1);
        // Plates are spread evenly between 36 pixels from either end and alternate between the two
        // long sides. On a table 192 wide, i = 1 lands at x0 + 76, and since h - 44 is added to
        // the 22, at 22 pixels above the lower edge.
        for (int i = 0; i < 4; ++i) c.Ball(x0 + 36 + i * (w - 72) / 3, y0 + 22 + (i % 2) * (h - 44), 8, 6, Hex(0xFFFFFF));
        c.Ball(cx, cy, 10, 8, Hex(0xE87A4A));
        break;
    case Look::Chair:
        c.Box(x0 + 2, y0 + 2, x1 - 2, y1 - 2, Hex(0x8A5A32), 4);
        c.Box(x0 + 5, y0 + 5, x1 - 5, y1 - 5, Hex(0xC8A070), 3, 1);
        break;
    case Look::Desk:
        c.Shadow(cx, y1, w / 2, 5);
        c.Box(x0, y0, x1, y1, Hex(0x8A6040), 3);
        c.Box(cx - 16, y0 + 4, cx + 16, y0 + 26, Hex(0x2A2A2E), 2);
        c.FillRect(cx - 13, y0 + 7, cx + 13, y0 + 23, Hex(0x5AA0D8));
        c.Box(cx - 14, y1 - 16, cx + 14, y1 - 8, Hex(0xD8D8DC), 1, 1);
        c.Ball(x1 - 10, y1 - 12, 3, 3.5f, Hex(0xD8D8DC), 0.8f);
        break;
    case Look::Router:
        c.Box(x0 + 2, y0 + 10, x1 - 2, y1, Hex(0x3A3A42), 2);
        c.Line(x0 + 6, y0 + 10, x0 + 4, y0, 1.5f, Hex(0x2A2A2E));
        c.Line(x1 - 6, y0 + 10, x1 - 4, y0, 1.5f, Hex(0x2A2A2E));
        for (int i = 0; i < 3; ++i) c.FillEllipse(x0 + 8 + i * 6, y1 - 6, 1.5f, 1.5f, Hex(0x6AE86A));
        break;
    case Look::TvStand:
        c.Shadow(cx, y1 + 2, w / 2 + 2, 5);
        c.Box(x0, y1 - 14, x1, y1, Hex(0x6A4A2E), 2);  // the stand
        // The set overlaps the stand by 2 pixels, so it has to be drawn after it to look placed on
        // top.
        c.Box(x0 + 4, y0, x1 - 4, y1 - 12, Hex(0x2A2A2E), 3);
        c.FillRect(x0 + 7, y0 + 3, x1 - 7, y1 - 16, Hex(0x3A4A5A));
        c.FillPolygon({x0 + 8, y0 + 4, cx, y0 + 4, x0 + 8, y1 - 18}, WithAlpha(Hex(0x8AB8E0), 80));
        break;
    case Look::Bookshelf:
        c.Box(x0, y0, x1, y1, Hex(0x8A5A32), 2);
        for (float y = y0 + 6; y < y1 - 6; y += 16)
            for (float x = x0 + 5; x < x1 - 6; x += 6) c.Box(x, y, x + 5, y + 12, Hex(Hash(static_cast<int>(x), static_cast<int>(y), 2) % 2 ? 0xC84A3A : 0x3A6AB0), 1, 0.8f);
        break;
    case Look::Cabinet:
        c.Box(x0, y0, x1, y1, Hex(0x7A4A2A), 2);
        // The loop count must equal the number of colours in the array, since i indexes it
        // directly. Dividing by 4 places the first piece 12 pixels from the left edge and the
        // fifth 12 from the right.
        for (int i = 0; i < 5; ++i) c.Ball(x0 + 12 + i * (w - 24) / 4, cy, 5, 5, Hex(std::array<unsigned, 5>{0xE8C23A, 0x9AD8F0, 0xE87A9A, 0x8AC87A, 0xC8A0E8}[i]));
        break;
    case Look::MagazineRack:
        c.Box(x0, y0, x1, y1, Hex(0x9A6A40), 2);
        // The rows have a fixed pitch of 11 pixels and end 34 below the top, whatever the height
        // of the area.
        for (int i = 0; i < 3; ++i) c.Box(x0 + 4, y0 + 4 + i * 11, x1 - 4, y0 + 12 + i * 11, Hex(i == 1 ? 0xE84A3A : 0xF4F0E8), 1, 1);
        break;
    case Look::RoundRug:
        c.FillEllipse(cx, cy, w / 2, h / 2, Hex(0x5A7AB0));
        c.FillEllipse(cx, cy, w / 2 - 8, h / 2 - 8, Hex(0xE8D8A8));
        // The inner rings take 20 and then 32 off the radii, so a rug needs to be more than 64
        // pixels across in both directions.
        c.FillEllipse(cx, cy, w / 2 - 20, h / 2 - 20, Hex(0xE87A5A));
        c.FillEllipse(cx, cy, w / 2 - 32, h / 2 - 32, Hex(0xE8D8A8));
        break;
    case Look::Workbench:
        c.Shadow(cx, y1, w / 2, 5);
        c.Box(x0, y0, x1, y1, Hex(0xB08050), 2);
        c.Box(x0 + 10, y0 + 6, x0 + 40, y0 + 16, Hex(0xC8343A), 2, 1);
        c.Line(x0 + 60, y0 + 10, x0 + 90, y0 + 14, 2.5f, Hex(0x8A8E96));
        c.Box(x1 - 40, y0 + 4, x1 - 10, y0 + 20, Hex(0x5A5A62), 2, 1);
        break;
    case Look::ToolRack:
        c.Box(x0, y0, x1, y1, Hex(0x8A8A8E), 2);
        for (float x = x0 + 8; x < x1 - 4; x += 14) c.Line(x, y0 + 3, x, y1 - 3, 2, Hex(x > cx ? 0xC8343A : 0x3A6AB0));
        break;
    case Look::Extinguisher:
        c.Ball(cx, cy, w / 2, h / 2, Hex(0xD8343A));
        break;
    }
}

// The lamps under the night's light sources, so that every pool of light has its lamp: a
// shade hanging from the ceiling seen from above, its bulb glowing through its open
// bottom, or a lantern on a wall bracket outside a door.
void Lamps(Canvas& c) {
    // The lamp's position is the centre of the shade or the lantern. Shades are built from the
    // largest disc to the smallest, over a shadow set slightly to the south-east.
    for (const Lamp& l : kLamps) {
        const float x = static_cast<float>(l.x), y = static_cast<float>(l.y);
        if (l.look == LampLook::Lantern) {
            c.FillRect(x - 1.5f, y - 11, x + 1.5f, y - 4, Hex(0x2A2A2E));
            c.Box(x - 6, y - 6, x + 6, y + 7, Hex(0x2A2A2E), 2, 1);
            c.FillRect(x - 4, y - 4, x + 4, y + 5, Hex(0xFFE9A0));
            continue;
        }
        c.FillEllipse(x + 2, y + 3, 13, 12, WithAlpha(Hex(0x000000), 50));
        c.FillEllipse(x, y, 13, 13, Hex(0x8A6A3A));
        c.FillEllipse(x, y, 11.5f, 11.5f, Hex(0xE8CC8A));
        c.FillEllipse(x, y, 8, 8, Hex(0xF6E2A8));
        c.FillEllipse(x, y, 4.5f, 4.5f, Hex(0xFFF8DC));
        c.FillEllipse(x - 4, y - 5, 2.5f, 1.5f, WithAlpha(Hex(0xFFFFFF), 160));
    }
}

}  // namespace

// Runs the passes in their one working order and returns the finished canvas. Fixtures are drawn
// in three groups, chosen by look, because some lie under the house, some on its floors and the
// others stand in front of its walls.
Canvas DrawWorld(const WalkCodes& built) {
    (void)built;
    Canvas c(kWorld, kWorld, 1);
    Grass(c);
    // Ground patches first, then the house on top of them, then the fixtures.
    for (const Area& a : kAreas)
        if (a.look == Look::Path || a.look == Look::Garden || a.look == Look::Pond) DrawFixture(c, a);
    // Floors cover the parts of paths and beds that run under a room, so a path may be laid out
    // right through a doorway's line without showing indoors.
    Floors(c);
    // Flat things go down before the walls, so that wall shadows and open door leaves fall over
    // them.
    for (const Area& a : kAreas)
        if (a.look == Look::RoundRug || a.look == Look::Rug || a.look == Look::ShowerTray || a.look == Look::Stairs) DrawFixture(c, a);
    // Windows and doors paint over finished wall cells; run earlier, they would be covered by
    // them.
    Walls(c);
    Windows(c);
    Doors(c);
    // This filter must exclude exactly the looks named in the two loops above. A look missing here
    // would be drawn twice, the second time over the walls; one excluded here but not listed above
    // would not appear.
    for (const Area& a : kAreas)
        if (a.look != Look::Path && a.look != Look::Garden && a.look != Look::Pond && a.look != Look::RoundRug &&
            a.look != Look::Rug && a.look != Look::ShowerTray && a.look != Look::Stairs)
            DrawFixture(c, a);
    // Lamps come last because they hang above whatever stands below them.
    Lamps(c);
    return c;
}

// Draws the state of a room before its work is done, on a canvas whose origin is the site's anchor
// and whose far corner is that of the area. With the anchor at (100, 200) and damage from (120,
// 230) to (180, 270), the canvas is 80 by 70 and the area starts at (20, 30). The anchor must lie
// left of and above the area's far corner.
Canvas DrawSiteOverlay(const Room& room) {
    const Site& s = room.site;
    // A whole-room site is inset by 8 pixels, one wall cell, and uses the main rectangle without
    // the wings.
    const Rect area = s.wholeRoom ? Rect{room.r.x0 + 8, room.r.y0 + 8, room.r.x1 - 8, room.r.y1 - 8} : s.damage;
    const int w = area.x1 - s.anchorX, h = area.y1 - s.anchorY;
    Canvas c(w, h, 1);
    const float x0 = area.x0 - s.anchorX, y0 = area.y0 - s.anchorY, x1 = w, y1 = h;
    if (s.wholeRoom) {
        // A bare concrete slab with the frame of the walls to come.
        c.Box(x0, y0, x1, y1, Hex(0xA8A49A), 2, 2);
        for (float x = x0 + 24; x < x1; x += 24) c.Line(x, y0 + 4, x, y1 - 4, 1, Hex(0x8A867C));
        for (float y = y0 + 24; y < y1; y += 24) c.Line(x0 + 4, y, x1 - 4, y, 1, Hex(0x8A867C));
        for (float x = x0 + 6; x < x1 - 6; x += 48) c.Box(x, y0 + 2, x + 8, y0 + 12, Hex(0xB08050), 1, 1);
        c.Box(x0 + 20, y1 - 40, x0 + 90, y1 - 28, Hex(0xC89A60), 2, 1);
        c.Box(x0 + 26, y1 - 52, x0 + 96, y1 - 40, Hex(0xB88A50), 2, 1);
        c.FillPolygon({x1 - 40, y1 - 10, x1 - 10, y1 - 10, x1 - 25, y1 - 34}, Hex(0xE8843A));
        c.FillRect(x1 - 32, y1 - 24, x1 - 18, y1 - 20, Hex(0xF4F4F4));
        return c;
    }
    // A damaged floor: torn boards, a hole, debris and a warning tape.
    c.Box(x0, y0, x1, y1, Hex(0x7A6450), 4, 2);
    for (float y = y0 + 6; y < y1 - 4; y += 14) {
        // The noise moves a board's left end by up to 15 pixels either way and its right end by
        // half as much, so the boards differ in length as well as position and look torn.
        const float shift = Noise(static_cast<int>(y), 1, 3) * 30;
        c.Box(x0 + 6 + shift, y, x1 - 20 + shift / 2, y + 10, Hex(0x9A7A58), 1, 1);
    }
    // The hole is painted over the boards, and the two cracks that follow lead from the upper
    // corners into it.
    c.FillEllipse((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 5, (y1 - y0) / 6, Hex(0x2E2620));
    c.Line(x0 + 10, y0 + 10, (x0 + x1) / 2, (y0 + y1) / 2, 2, Hex(0x3A2E24));
    c.Line(x1 - 12, y0 + 16, (x0 + x1) / 2 + 10, (y0 + y1) / 2, 2, Hex(0x3A2E24));
    for (int i = 0; i < 6; ++i) {
        // The damage must be more than 30 pixels wide and high, or the remainder has no valid
        // range. Taking off 30 keeps debris inside: the largest bx is x1 - 19, and a piece is 14
        // wide, so it ends 5 pixels short of the edge.
        const float bx = x0 + 12 + Hash(i, 3, 4) % static_cast<unsigned>(x1 - x0 - 30), by = y0 + 12 + Hash(i, 4, 4) % static_cast<unsigned>(y1 - y0 - 30);
        c.FillPolygon({bx, by, bx + 14, by + 4, bx + 6, by + 12}, Hex(0x8A8074));
    }
    // The tape comes last so that it lies over boards and debris; one yellow and one black piece
    // of 12 pixels make up a step.
    for (float x = x0; x < x1; x += 24) {
        c.FillPolygon({x, y0, x + 12, y0, x + 12, y0 + 8, x, y0 + 8}, Hex(0xF2D23A));
        c.FillPolygon({x + 12, y0, x + 24, y0, x + 24, y0 + 8, x + 12, y0 + 8}, Hex(0x2A2A2E));
    }
    return c;
}

// Water that has run out over the floor: a flat pool with a darker rim, ripples and a
// highlight, in a blue no floor of the house has, so it stands out on tiles and wood alike.
Canvas DrawPuddle(int cell) {
    Canvas c(64, 32, 2);
    const Rgba water = Hex(0x3A86D8), rim = Hex(0x1E5AA8);
    // The cells differ by a 3-pixel shift of the whole pool. Both fit the 64-pixel width: the rim
    // spans 1 to 59 in cell 0 and 4 to 62 otherwise.
    const float cx = cell == 0 ? 30 : 33, cy = 16;
    c.FillEllipse(cx, cy, 29, 13, WithAlpha(rim, 230));
    // The water is 2 pixels smaller than the rim and moved up and left by one, so the rim shows 1
    // pixel wide at the top left and 3 at the bottom right.
    c.FillEllipse(cx - 1, cy - 1, 27, 11, WithAlpha(water, 220));
    c.FillEllipse(cx + 14, cy + 5, 10, 6, WithAlpha(water, 220));  // a tongue running off
    c.FillEllipse(cx - 15, cy + 3, 9, 6, WithAlpha(water, 220));
    for (int i = 0; i < 3; ++i) c.Line(cx - 14 + i * 9, cy - 4 + i * 3, cx - 6 + i * 9, cy - 4 + i * 3, 1.2f, WithAlpha(Hex(0xA8D4F8), 200));
    c.FillEllipse(cx - 9, cy - 5, 5, 2, WithAlpha(Hex(0xFFFFFF), 200));
    return c;
}

// Draws a closed door at the picture's own size. Two image numbers give a panelled wooden door;
// whatever else is passed in becomes the shower curtain, so a new door image needs its own branch
// here.
Canvas DrawDoorPicture(const FixedPicture& p) {
    Canvas c(p.w, p.h, 2);
    const float w = p.w, h = p.h;
    if (p.image == 456 || p.image == 457) {
        c.Box(0, 0, w, h, Hex(0x8A5A32), 3, 2);
        c.Box(5, 5, w - 5, h / 2 - 3, Hex(0x9E6A3E), 2, 1);
        c.Box(5, h / 2 + 3, w - 5, h - 5, Hex(0x9E6A3E), 2, 1);
        c.Ball(w - 9, h / 2, 3, 3, Hex(0xD8B040), 0.8f);
        return c;
    }
    // A shower curtain drawn closed: folds and rings.
    c.Box(0, 4, w, h, Hex(0x8AC8E8), 2, 1.5f);
    for (float x = 4; x < w; x += 10) {
        c.FillRect(x, 8, x + 4, h - 2, Hex(0x6AAED8));
        c.Ball(x + 2, 5, 2.5f, 2.5f, Hex(0xC8CCD4), 0.6f);
    }
    // The rail is drawn after the rings so that it covers their tops.
    c.FillRect(0, 0, w, 3, Hex(0xA8ACB4));
    return c;
}

namespace {

// A screen of the office computers: dark while off, the desktop while on.
void ComputerScreen(Canvas& c, float x0, float y0, float x1, float y1, int frame, int frames) {
    c.FillRect(x0, y0, x1, y1, Hex(0x1E2630));
    if (frame >= 0) DrawDesktop(c, x0, y0, x1, y1, frame, frames);
    c.FillPolygon({x0 + 1, y0 + 1, x0 + (x1 - x0) * 0.45f, y0 + 1, x0 + 1, y1 - 2}, WithAlpha(Hex(0x8AB8E0), 70));
}

// The two office desks' computers: an old tube monitor on a beige case, or (upgraded) two
// flat screens side by side. `east` mirrors the layout for the other desk.
Canvas DrawComputer(bool twoScreens, bool east, int frame, int frames) {
    Canvas c(48, 48, 2);
    const Rgba beige = Hex(0xD8D0B8), black = Hex(0x2A2A2E);
    if (!twoScreens) {
        const float x0 = east ? 14 : 8;
        c.Shadow(x0 + 15, 44, 18, 3);
        c.Box(x0 + 2, 38, x0 + 28, 45, Shade(beige, -0.05f), 2, 1);  // keyboard
        for (float kx = x0 + 4; kx < x0 + 26; kx += 3) c.FillRect(kx, 40, kx + 2, 41.5f, Shade(beige, -0.3f));
        c.Box(x0, 10, x0 + 30, 37, beige, 4);
        // The screen sits 4 pixels in from the case's left side for both desks, 18 - 14 and 12 -
        // 8, but 3 pixels higher on the east one.
        const float sx = east ? 18 : 12, sy = east ? 19 : 22;
        c.Box(sx - 1.5f, sy - 1.5f, sx + 23.5f, sy + 14.5f, Shade(beige, -0.45f), 2, 1);
        ComputerScreen(c, sx, sy, sx + 22, sy + 13, frame, frames);
        // The power light follows the same sign test as the screen, so the two agree.
        c.Ball(x0 + 26, 34, 1.3f, 1.3f, frame >= 0 ? Hex(0x5AE05A) : Hex(0x4A6A4A), 0.5f);
        return c;
    }
    c.Shadow(24, 44, 22, 3);
    c.Box(8, 38, 40, 45, Hex(0x4A4A52), 2, 1);  // keyboard
    for (float kx = 10; kx < 38; kx += 3) c.FillRect(kx, 40, kx + 2, 41.5f, Hex(0x8A8A92));
    for (int i = 0; i < 2; ++i) {
        // The second screen goes to the left of the first on the east desk and to its right on the
        // other. East they cover 2 to 24 and 24 to 46 and just touch; west they cover 4 to 26 and
        // 25 to 47, where the second overlaps the first by a pixel. Both show the same frame.
        const float x0 = east ? 24 - i * 22 : 4 + i * 21, y0 = east ? 3 + i * 2 : 6 - i * 2;
        c.Box(x0 + 9, y0 + 20, x0 + 13, y0 + 30, Hex(0x5A5A62), 1, 1);
        c.Box(x0 + 4, y0 + 29, x0 + 18, y0 + 32, Hex(0x5A5A62), 1, 1);
        c.Box(x0, y0, x0 + 22, y0 + 20, black, 2, 1);
        ComputerScreen(c, x0 + 2, y0 + 2, x0 + 20, y0 + 18, frame, frames);
    }
    return c;
}

}  // namespace

// Chooses a picture by image number: four computers, the large fridge, and a generic appliance for
// other numbers. The frame arguments matter to the computers alone; the rest are still pictures.
Canvas DrawUpgrade(int image, int frame, int frames) {
    switch (image) {
    case 458: return DrawComputer(true, false, frame, frames);
    case 459: return DrawComputer(true, true, frame, frames);
    case 460: return DrawComputer(false, false, frame, frames);
    case 461: return DrawComputer(false, true, frame, frames);
    case 479: {
        // The bigger fridge: steel, two doors, over the plain one's place (drawn from
        // (1110, 1126); the plain fridge stands at 1128..1168 x 1128..1192).
        Canvas c(64, 72, 2);
        const Rgba steel = Hex(0xC8CCD4);
        c.Shadow(38, 66, 22, 4);
        // Relative to this picture's origin the plain fridge covers 18 to 58 by 2 to 66. The new
        // body, 16 to 60 by 1 to 67, overhangs it on all four sides, so nothing of the old one
        // shows.
        c.Box(16, 1, 60, 67, steel, 4);
        c.Line(38, 4, 38, 64, 1.5f, Shade(steel, -0.35f));
        c.Line(34, 22, 34, 40, 2.5f, Hex(0x8A8E96));
        c.Line(42, 22, 42, 40, 2.5f, Hex(0x8A8E96));
        c.Box(20, 8, 32, 18, Hex(0x2A3A4A), 2, 1);
        c.FillRect(22, 10, 30, 12, Hex(0x5AC8F0));
        return c;
    }
    default: break;
    }
    Canvas c(48, 48, 2);
    // Colour comes from a hash and shape from the remainder by 6, so consecutive numbers change
    // shape in turn without the colours following the same cycle. Image 462 gives the box
    // appliance and 463 the jug.
    const uint32_t h = Hash(image, 0, 17);
    // The divisor has to match the number of colours in the array.
    const Rgba body = Hex(std::array<unsigned, 6>{0xD8D8DC, 0x3A3A42, 0xE84A3A, 0x4A7AC8, 0xF2D23A, 0x4AA05A}[h % 6]);
    c.Shadow(24, 44, 18, 4);
    switch (image % 6) {
    case 0:  // a box appliance with a panel
        c.Box(8, 14, 40, 44, body, 4);
        c.Box(12, 18, 36, 28, Hex(0x2A3A4A), 2, 1);
        break;
    case 1:  // a jug on a base
        c.Box(12, 34, 36, 44, body, 3);
        c.FillPolygon({14, 10, 34, 10, 32, 34, 16, 34}, WithAlpha(Hex(0xC8E8F8), 200));
        c.Box(14, 6, 34, 12, body, 2, 1);
        break;
    case 2:  // a screen on a stand
        c.Box(20, 32, 28, 42, Hex(0x5A5A62), 1, 1);
        c.Box(14, 40, 34, 44, Hex(0x5A5A62), 2, 1);
        c.Box(4, 8, 44, 34, Hex(0x2A2A2E), 2);
        c.FillRect(7, 11, 41, 31, Hex(0x5AA0D8));
        break;
    case 3:  // a tool box
        c.Box(6, 22, 42, 44, body, 3);
        c.Line(16, 22, 18, 12, 2.5f, Hex(0x5A5A62));
        c.Line(32, 22, 30, 12, 2.5f, Hex(0x5A5A62));
        c.Line(18, 12, 30, 12, 2.5f, Hex(0x5A5A62));
        break;
    case 4:  // a machine on a column
        c.Box(20, 16, 28, 44, Hex(0x6A6A72), 2);
        c.Box(8, 6, 40, 20, body, 3);
        c.Ball(34, 30, 5, 5, Hex(0xD8343A));
        break;
    default:  // a round appliance
        c.Ball(24, 28, 16, 15, body);
        c.FillEllipse(24, 28, 8, 8, Hex(0x5A5A62));
        break;
    }
    return c;
}

}  // namespace house

namespace house {

// A light mask: only its alpha counts (the night veil is lifted where it is high). Round
// glows fall off smoothly; a beam cell is a cone from the centre toward its direction.
Canvas DrawLightMask(int size, int cell, int cells, bool beam) {
    Canvas c(size, size, 1);
    const float r = size / 2.0f, angle = 2.0f * 3.14159265f * cell / std::max(cells, 1);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Half a pixel is added to sample pixel centres, which keeps the mask symmetric.
            // Distance is scaled so that 1 is the middle of an edge; corners lie beyond it and
            // come out fully transparent.
            const float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
            const float d = std::sqrt(dx * dx + dy * dy);
            // A broad bright core that fades out well inside the cell's edge.
            float k = std::clamp((1.0f - d) * 1.5f, 0.0f, 1.0f);
            // Smoothstep eases both ends of the ramp. Light is full up to a third of the radius
            // and zero at the edge; at d = 0.6 the ramp gives 0.6 and this turns it into 0.648.
            k = k * k * (3 - 2 * k);
            // Near the centre the direction is meaningless and the division by d unstable, so
            // pixels within 0.12 keep the full glow.
            if (beam && d > 0.12f) {
                // This is the cosine of the angle between the pixel and the beam. The next step
                // gives full light from 0.95, about 18 degrees off the axis, and none below 0.75,
                // about 41 degrees.
                const float along = (dx * std::cos(angle) + dy * std::sin(angle)) / d;
                k *= std::clamp((along - 0.75f) / 0.2f, 0.0f, 1.0f);
                // Keeps a small halo around the source outside the cone as well, 0.4 strong at d =
                // 0.12 and gone at 0.2.
                k = std::max(k, std::clamp(1.0f - d / 0.2f, 0.0f, 1.0f));
            } else if (!beam && cells > 1) {
                // The factor runs from 0.8 to 1.0. Four cells give 1.0, 0.9, 0.8 and 0.9, which
                // loops smoothly; with three cells the cosine is 1 each time and the light stays
                // steady.
                k *= 0.9f + 0.1f * std::cos(angle * 3);  // a slight flicker from cell to cell
            }
            // k stays between 0 and 1 through the steps above, so the product fits the byte.
            c.BlendPixel(x, y, Rgba{255, 244, 214, static_cast<uint8_t>(k * 255)});
        }
    return c;
}

}  // namespace house
