#pragma once
#include <cstdint>

#include "ArtCanvas.h"

// The interface's look, shared by the pages, plates and icons: the house view's warm
// wood and cream, dark plates under white words, light plates under the game's blue and
// brown ink, flat shapes with a dark outline and a soft light from the upper left.
namespace artgen {

constexpr Rgba kWhite{255, 255, 255}, kCream{250, 243, 225}, kPaper{252, 247, 232}, kInkBlue{5, 76, 128},
    kNight{24, 92, 140}, kSlate{38, 54, 76}, kDeepSlate{28, 40, 58}, kWood{150, 104, 66}, kDarkWood{96, 64, 42},
    kGold{236, 186, 64}, kLeafGreen{84, 160, 72}, kRoofRed{190, 76, 58}, kSkyBlue{150, 205, 245};

constexpr float kPi = 3.14159265f;

// A plate: a soft shadow, a one-pixel rim and a flat face (flat, so that words on it
// read the same from end to end).
void Plate(Canvas& c, float x, float y, float w, float h, float radius, Rgba face, Rgba rim, float shadow = 3.0f);
// A recessed well: a darker inner edge at the top and left.
void Well(Canvas& c, float x, float y, float w, float h, float radius, Rgba face);
// A frame of `border` pixels round a window, with its own bevel.
void Frame(Canvas& c, float x, float y, float w, float h, float border, float radius, Rgba wood);

// Scenery pieces of the pages.
void Sky(Canvas& c, int top, int bottom, Rgba high, Rgba low);
void Hill(Canvas& c, float baseY, float amplitude, float wavelength, float phase, Rgba colour, int bottom);
void Cloud(Canvas& c, float cx, float cy, float size, uint8_t alpha = 235);
void Tree(Canvas& c, float x, float groundY, float size, Rgba leaves);
// A front view of a house, its ground line at y.
void Cottage(Canvas& c, float cx, float groundY, float scale, Rgba walls, Rgba roof, bool broken, bool litWindows);
// A little villager seen from the front, feet at (x, y).
void Figure(Canvas& c, float x, float y, float scale, Rgba shirt, Rgba legs, Rgba hair, bool skirt);
void Heart(Canvas& c, float cx, float cy, float size, Rgba colour, float outline = 1.2f);
void Star(Canvas& c, float cx, float cy, float size, Rgba colour, float outline = 1.2f);
void Sparkle4(Canvas& c, float cx, float cy, float size, Rgba colour);

// Relative luminance and the contrast of two colours, as a reader's eye takes them.
float Luminance(Rgba c);
float Contrast(Rgba a, Rgba b);

// The colour of `hue` darkened or lightened to the given relative luminance. Ground that
// carries both white and black words reads best at 0.179, where both stand out 4.58 : 1.
Rgba AtLuminance(Rgba hue, float luminance);
constexpr float kBothInks = 0.179f;

}  // namespace artgen
