/*
 * Paints the pet sprite sheet and writes it as pet_grid.png, with one row per animal look and one
 * column per facing or pose. WritePetSheet walks the grid, turning the row into a PetLook and the
 * column into a PetPose, then hands both to the draw routine for that species. The routines share
 * no state beyond the canvas and build each animal from simple shapes in painter's order, so later
 * calls cover earlier ones. Positions are whole-sheet pixels with y growing downward, measured
 * from the feet point that the animation table gives for the cell.
 */
#include "PetArt.h"

#include <cmath>

#include "ArtCanvas.h"
#include "villagers/CPetAnimTable.h"

namespace artgen {

namespace {

constexpr float kPi = 3.14159265f;

enum Species { kCat, kDog, kTurtle, kLizard, kHamster, kSpider };

struct PetLook {
    Species species;
    Rgba fur, belly, accent;
    float length, girth;  // body length and half thickness in pixels
};

// Maps a sheet row to an animal: 0 to 4 are cats, 5 to 9 dogs, 10 turtle, 11 lizard, 12 hamster,
// and anything from 13 up is the spider. The row is used directly as an array index, so it must
// not be negative.
PetLook LookOfRow(int row) {
    static constexpr Rgba kCats[5][3] = {{{236, 150, 60}, {250, 220, 180}, {190, 100, 40}},
                                         {{140, 140, 150}, {220, 220, 225}, {100, 100, 110}},
                                         {{50, 45, 50}, {90, 85, 90}, {30, 30, 30}},
                                         {{245, 245, 240}, {255, 255, 255}, {230, 200, 190}},
                                         {{235, 220, 190}, {250, 240, 220}, {90, 60, 50}}};
    static constexpr Rgba kDogs[5][3] = {{{150, 100, 60}, {220, 190, 150}, {90, 60, 40}},
                                         {{225, 180, 90}, {245, 225, 170}, {180, 130, 60}},
                                         {{40, 40, 45}, {240, 240, 240}, {20, 20, 20}},
                                         {{150, 150, 160}, {210, 210, 215}, {90, 90, 100}},
                                         {{240, 235, 225}, {250, 250, 250}, {160, 90, 40}}};
    if (row < 5) return {kCat, kCats[row][0], kCats[row][1], kCats[row][2], 20, 6.5f};
    // Odd rows get a longer dog. Row 7 takes the third dog palette and a length of 24 + 3 = 27,
    // while row 6 stays at 24.
    if (row < 10) return {kDog, kDogs[row - 5][0], kDogs[row - 5][1], kDogs[row - 5][2], 24 + (row % 2) * 3.0f, 7.5f};
    if (row == 10) return {kTurtle, {90, 150, 70}, {200, 190, 120}, {120, 90, 50}, 18, 8};
    if (row == 11) return {kLizard, {110, 180, 80}, {200, 220, 140}, {60, 120, 50}, 18, 3.5f};
    if (row == 12) return {kHamster, {220, 170, 110}, {250, 235, 210}, {150, 100, 60}, 9, 7};
    return {kSpider, {80, 60, 50}, {150, 90, 60}, {200, 120, 60}, 8, 6};
}

// Ground direction of a facing block (NE, E, SE, S, SW, W, NW, N) on the screen.
Vec FacingDir(int block) {
    // Block 0 starts at -45 degrees and each block turns 45 degrees clockwise on screen, so block
    // 2 gives +45 degrees, or about (0.71, 0.35).
    const float a = (-45.0f + 45.0f * block) * kPi / 180.0f;
    // Halving y flattens the ground circle for the tilted view. The result is therefore not a unit
    // vector: east has length 1 but north only 0.5, and offsets scaled by it shorten to match.
    return {std::cos(a), std::sin(a) * 0.5f};
}

// Phase varies only in walking columns and frame only in kind 4; elsewhere each stays 0. That lets
// the draw routines add both into one formula without checking which applies.
struct PetPose {
    Vec dir{1, 0};
    float phase = 0;    // walk phase in radians
    bool walking = true;
    int kind = 0;       // 0 walk, 1 sit, 2 alert, 3 lie, 4 special
    int frame = 0;
};

// Splits the column number into a pose. The first 64 columns are eight facings of eight walk
// frames, so column 19 is facing 2 (SE), frame 3, with a phase of 3/4 pi.
PetPose PoseOfColumn(int col) {
    PetPose p;
    if (col < 64) {
        p.dir = FacingDir(col / 8);
        p.phase = 2.0f * kPi * (col % 8) / 8.0f;
        return p;
    }
    p.walking = false;
    p.dir = FacingDir(2);  // sitting and lying poses face the viewer (SE)
    if (col == 64 || col == 65) p.kind = 1;
    else if (col == 66) p.kind = 2;
    else if (col == 67) p.kind = 3;
    else {
        p.kind = 4;
        p.frame = (col - 68) % 4;
        // Columns 68 to 71 face NE and later ones NW, four frames each before the frame number
        // wraps. Column 73 is frame 1 facing NW.
        p.dir = col < 72 ? FacingDir(0) : FacingDir(6);
    }
    return p;
}

void DrawEyes(Canvas& c, Vec head, Vec d, float r, bool toward) {
    if (!toward) return;
    const Vec side{-d.y * 2.0f, d.x * 0.5f};
    for (int e = -1; e <= 1; e += 2) {
        Vec eye = head + d * (r * 0.45f) + Vec{e * r * 0.38f, -r * 0.15f} + side * 0.2f;
        // Only due east and due west pass 0.9, since the diagonals reach about 0.71. Facing east
        // skips the left eye and facing west the right one.
        if (std::fabs(d.x) > 0.9f && e == (d.x > 0 ? -1 : 1)) continue;  // the far eye hides in profile
        c.Ellipse(eye, r * 0.17f + 0.4f, r * 0.2f + 0.4f, Rgba{25, 25, 25}, 0.0f, false);
        c.Ellipse(eye + Vec{-0.3f, -0.4f}, 0.45f, 0.45f, Rgba{255, 255, 255}, 0.0f, false);
    }
}

// Draws cats and dogs from one skeleton: front and back body points along the facing, with head,
// legs and tail hung from them. The species only changes head size, ears, snout and tail.
void DrawFourLegged(Canvas& c, Vec feet, const PetLook& l, const PetPose& p) {
    const Vec d = p.dir;
    // The small margin keeps side views on the viewer-facing branch, because the computed sine for
    // due west can land a hair below zero.
    const bool away = d.y < -0.05f;
    // Foreshortens the body as it turns from profile. A 20 pixel cat has a half length of 10
    // facing east but 5.5 facing north, before the direction vector shortens it further.
    const float half = l.length * 0.5f * (0.55f + 0.45f * std::fabs(d.x));
    float lift = p.kind == 1 ? 4.0f : 0.0f;
    // Leaves 6 pixels between the underside of the body and the feet for the legs.
    Vec centre = feet + Vec{0, -l.girth - 6.0f};
    if (p.kind == 3) centre = feet + Vec{0, -l.girth};  // lying: the body rests on the ground
    const Vec front = centre + d * half + Vec{0, -lift};
    const Vec back = centre - d * half + Vec{0, lift};
    const float hr = l.species == kDog ? 6.5f : 6.0f;
    // The lift counts twice here because front already contains it, so sitting raises the head by
    // 8 pixels while the chest rises 4 and the rump drops 4.
    Vec head = front + d * 4.0f + Vec{0, -5.0f - lift};
    if (p.kind == 4) head = head + Vec{0, (p.frame % 2) ? -3.0f : 1.0f};
    auto legs = [&](bool far) {
        if (p.kind == 3) return;
        for (int i = 0; i < 2; ++i) {
            const Vec base = (i == 0 ? front : back) + Vec{far ? 2.0f : -2.0f, 3.0f};
            // Adding pi for the front pair and again for the far side makes diagonal legs move
            // together: near front with far back, and far front with near back.
            float swing = p.walking ? std::sin(p.phase + (i == 0) * kPi + far * kPi) * 4.0f : 0.0f;
            if (p.kind == 4 && i == 0) swing = (p.frame % 2 ? 4.0f : -2.0f);
            Vec foot = Vec{base.x, feet.y - (far ? 1.5f : 0.0f)} + d * swing;
            // Sitting folds the hind feet up against the lowered rump instead of stretching them
            // to the ground line.
            if (p.kind == 1 && i == 1) foot = back + Vec{far ? 3.0f : -3.0f, 4.0f};
            // The cosine is positive exactly while the sine swing is increasing, so a foot rises
            // up to 2 pixels on its way forward and stays down as it pushes back.
            if (p.walking) foot.y -= std::max(0.0f, std::cos(p.phase + (i == 0) * kPi + far * kPi)) * 2.0f;
            c.Capsule(base, foot, 2.1f, far ? Shade(l.fur, 0.8f) : l.fur);
            c.Ellipse(foot + Vec{0, 0.5f}, 2.2f, 1.4f, far ? Shade(l.belly, 0.85f) : l.belly, 0.8f);
        }
    };
    auto tail = [&] {
        const Vec root = back - d * 1.5f;
        if (l.species == kCat) {
            const float wag = p.walking ? std::sin(p.phase) * 2.0f : 0.0f;
            const Vec mid = root - d * 6.0f + Vec{wag, -6.0f};
            c.Capsule(root, mid, 2.0f, l.fur);
            c.Capsule(mid, mid + Vec{-d.x * 2.0f + wag, -7.0f}, 1.9f, l.accent);
        } else {
            // Wags twice per walk cycle. In kind 4 the phase is 0, so the frame number alone moves
            // the tail.
            const float wag = std::sin(p.phase * 2.0f + p.frame) * 3.0f;
            c.Capsule(root, root - d * 5.0f + Vec{wag, -6.0f}, 2.1f, l.fur);
        }
    };
    auto bodyAndHead = [&] {
        c.Capsule(back, front, l.girth, l.fur);
        if (!away) c.Capsule(back + Vec{0, l.girth * 0.45f}, front + Vec{0, l.girth * 0.45f}, l.girth * 0.45f, l.belly, 0.0f);
        if (l.species == kCat) {  // pointed ears
            // Ears go down before the head so that the head ellipse covers their bases. The dog's
            // ears are drawn after it, to hang over the sides.
            for (int e = -1; e <= 1; e += 2)
                c.Polygon({head + Vec{e * 5.5f, -2.0f}, head + Vec{e * 1.5f, -4.5f}, head + Vec{e * 5.0f, -9.5f}}, l.fur, 1.0f);
        }
        c.Ellipse(head, hr, hr * 0.9f, l.fur);
        if (l.species == kDog) {  // snout and floppy ears
            if (!away) c.Ellipse(head + d * 4.0f + Vec{0, 2.0f}, 3.6f, 2.8f, l.belly);
            if (!away) c.Ellipse(head + d * 6.5f + Vec{0, 1.0f}, 1.4f, 1.1f, Rgba{30, 25, 25}, 0.0f, false);
            for (int e = -1; e <= 1; e += 2) c.Ellipse(head + Vec{e * 5.5f, 0.5f}, 2.4f, 4.5f, l.accent);
        } else if (!away) {
            c.Ellipse(head + d * 2.5f + Vec{0, 2.5f}, 1.0f, 0.8f, Rgba{230, 120, 130}, 0.0f, false);
        }
        DrawEyes(c, head, d, hr, !away);
        if (l.species == kCat && p.kind == 4 && !away)
            for (int w = -1; w <= 1; w += 2) c.Line(head + Vec{w * 2.0f, 2.5f}, head + Vec{w * 8.0f, 2.0f}, 0.5f, kOutline);
    };
    // Far legs go first and near legs last, so the body hides the tops of the far pair. Between
    // them the tail is painted over the body when the animal faces away and under it otherwise.
    legs(true);
    if (away) {
        bodyAndHead();
        tail();
    } else {
        tail();
        bodyAndHead();
    }
    legs(false);
}

void DrawTurtle(Canvas& c, Vec feet, const PetLook& l, const PetPose& p) {
    const Vec d = p.dir;
    const Vec centre = feet + Vec{0, -6};
    const float step = p.walking ? std::sin(p.phase) * 2.0f : 0.0f;
    // In the lying pose the turtle withdraws: legs and head are skipped and just the shell is
    // drawn.
    const bool tucked = p.kind == 3;
    for (int i = 0; i < 4 && !tucked; ++i) {
        // Index parity picks left or right and i < 2 picks the front pair. The i % 3 test gives
        // legs 0 and 3, a diagonal pair, the opposite step to legs 1 and 2.
        Vec leg = centre + Vec{(i % 2 ? 7.0f : -7.0f), 3.0f} + d * ((i < 2 ? 4.0f : -4.0f) + (i % 3 ? step : -step));
        c.Ellipse(leg, 2.6f, 2.0f, l.belly);
    }
    Vec head = centre + d * 11.0f + Vec{0, -1.0f};
    // Heading up the screen, the head is painted before the shell so the shell overlaps it; the
    // block after the shell handles facing the viewer, where head and eyes go on top.
    if (d.y < 0 && !tucked) c.Ellipse(head, 3.2f, 2.8f, l.belly);
    c.Ellipse(centre + Vec{0, -2}, 10.5f, 7.0f, l.fur);
    for (int i = -1; i <= 1; ++i) c.Ellipse(centre + Vec{i * 4.5f, -3.0f - (i == 0)}, 2.4f, 2.0f, l.accent, 0.6f, false);
    if (d.y >= 0 && !tucked) {
        c.Ellipse(head, 3.2f, 2.8f, l.belly);
        DrawEyes(c, head, d, 3.2f, true);
    }
}

void DrawLizard(Canvas& c, Vec feet, const PetLook& l, const PetPose& p) {
    const Vec d = p.dir;
    const Vec centre = feet + Vec{0, -4};
    const float wig = p.walking ? std::sin(p.phase) * 2.0f : 0.0f;
    const Vec side{-d.y, d.x};
    const Vec front = centre + d * 7.0f, back = centre - d * 7.0f;
    // The tail tip swings across the body's direction with the walk phase, while its root stays
    // fixed to the hind end.
    c.Capsule(back, back - d * 14.0f + side * wig * 2.0f, 1.6f, l.accent);
    for (int i = 0; i < 4; ++i) {
        Vec base = (i < 2 ? front : back);
        // Both legs on one side share a swing and the other side gets the opposite, in step with
        // the tail.
        Vec foot = base + Vec{(i % 2 ? 5.0f : -5.0f), 3.0f} + d * (i % 2 ? wig : -wig);
        c.Capsule(base, foot, 1.2f, l.fur);
    }
    c.Capsule(back, front, l.girth, l.fur);
    Vec head = front + d * 4.0f + Vec{0, -1};
    c.Ellipse(head, 3.6f, 2.8f, l.fur);
    DrawEyes(c, head, d, 3.2f, d.y > -0.2f);
}

void DrawHamster(Canvas& c, Vec feet, const PetLook& l, const PetPose& p) {
    const Vec d = p.dir;
    // The absolute sine gives two hops per walk cycle, each peaking at 1.5 pixels. In kind 4 the
    // hamster instead bobs up 2 pixels on odd frames.
    const float hop = p.walking ? std::fabs(std::sin(p.phase)) * 1.5f : (p.kind == 4 ? (p.frame % 2) * 2.0f : 0.0f);
    const Vec centre = feet + Vec{0, -7.0f - hop};
    const bool away = d.y < -0.05f;
    for (int e = -1; e <= 1; e += 2) c.Ellipse(centre + Vec{e * 4.5f, -6.0f} + d * 2.0f, 2.2f, 2.2f, l.accent);
    c.Ellipse(centre, 9.0f, 7.0f, l.fur);
    if (!away) {
        c.Ellipse(centre + d * 3.0f + Vec{0, 2.0f}, 5.0f, 4.0f, l.belly, 0.0f);
        DrawEyes(c, centre + d * 2.0f + Vec{0, -1}, d, 5.0f, true);
        c.Ellipse(centre + d * 6.5f + Vec{0, 0.5f}, 0.9f, 0.8f, Rgba{220, 110, 120}, 0.0f, false);
    }
    // The paws follow only 0.3 of the hop, so at the 1.5 pixel peak they rise 0.45 and the body
    // appears to stretch away from them.
    for (int i = -1; i <= 1; i += 2) c.Ellipse(feet + Vec{i * 4.0f, -0.5f - hop * 0.3f}, 1.8f, 1.1f, l.belly, 0.7f);
}

// Needs the column as well as the pose, because the wall-climbing columns replace the pose's
// diagonal facing with straight up (68 to 71) or straight down (72 onward).
void DrawSpider(Canvas& c, Vec feet, const PetLook& l, const PetPose& p, int col) {
    Vec d = p.dir;
    Vec centre = feet + Vec{0, -6};
    bool climbing = col >= 68;
    if (climbing) d = Vec{0, -1};  // on the wall it faces up or down
    if (col >= 72) d = Vec{0, 1};
    for (int i = 0; i < 8; ++i) {
        const float side = i < 4 ? -1.0f : 1.0f;
        const float along = (i % 4) - 1.5f;
        // The condition covers walking or climbing together. Each leg is offset by 1.7 radians so
        // they ripple rather than move as one; climbing has phase 0, so the frame number drives
        // the ripple there.
        const float wave = p.walking || climbing ? std::sin(p.phase + i * 1.7f + p.frame) * 1.5f : 0.0f;
        Vec base = centre + Vec{side * 2.5f, along * 1.2f};
        Vec knee = base + Vec{side * 6.0f, -3.0f + along * 2.0f + wave};
        Vec foot = knee + Vec{side * 3.0f, 6.0f + along * 1.5f};
        c.Capsule(base, knee, 1.0f, l.fur, 0.6f);
        c.Capsule(knee, foot, 0.9f, l.fur, 0.6f);
    }
    c.Ellipse(centre - d * 4.0f, 6.0f, 5.0f, l.fur);
    c.Ellipse(centre - d * 4.0f + Vec{0, -1}, 2.5f, 2.0f, l.accent, 0.0f, false);
    c.Ellipse(centre + d * 3.0f, 3.6f, 3.2f, l.belly);
    DrawEyes(c, centre + d * 3.0f, d, 3.0f, d.y >= 0);
}

}  // namespace

bool WritePetSheet(const std::string& imagesDir) {
    const int cols = CPetAnimTable::kColumns, rows = CPetAnimTable::kRows;
    Canvas sheet(cols * kPetCellW, rows * kPetCellH);
    // The feet of every cell sit on the anchor point the game places on the pet's feet.
    auto* table = new CPetAnimTable();
    // Must run before the lookups below, which read the anchor points it sets up for this cell
    // size.
    table->ApplyDefaultPoints(kPetCellW, kPetCellH);
    for (int row = 0; row < rows; ++row) {
        const PetLook look = LookOfRow(row);
        for (int col = 0; col < cols; ++col) {
            const int x0 = col * kPetCellW, y0 = row * kPetCellH;
            const CPetPoint a = table->GetSecondPoint(col, 0, row, 1.0f, nullptr, nullptr);
            // The anchor is relative to its cell, so the cell origin is added to get sheet
            // coordinates.
            const Vec feet{float(x0 + a.x), float(y0 + a.y)};
            const PetPose pose = PoseOfColumn(col);
            // The clip has to move with each cell, because the draw routines work in sheet
            // coordinates and a long tail or leg could otherwise spill into a neighbour.
            sheet.Clip(x0, y0, kPetCellW, kPetCellH);
            switch (look.species) {
                case kCat:
                case kDog: DrawFourLegged(sheet, feet, look, pose); break;
                case kTurtle: DrawTurtle(sheet, feet, look, pose); break;
                case kLizard: DrawLizard(sheet, feet, look, pose); break;
                case kHamster: DrawHamster(sheet, feet, look, pose); break;
                case kSpider: DrawSpider(sheet, feet, look, pose, col); break;
            }
        }
    }
    delete table;
    // The clip still covers just the last cell here, so it is lifted before the whole sheet is
    // written out.
    sheet.ResetClip();
    return WritePng(imagesDir + "/pet_grid.png", sheet, kPetCellH);
}

}  // namespace artgen
