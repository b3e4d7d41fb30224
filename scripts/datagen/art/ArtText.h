#pragma once
#include <string>

#include "ArtCanvas.h"

// Words on the generated pictures, in the game's own bitmap fonts (the font images and
// glyph tables of data/images). Fonts are numbered as the game numbers them: 0 Segoe24,
// 1 Segoe24Bold, 2 Segoe32Bold, 3 Segoe36Bold.
namespace artgen {

// Loads the four font images from the folder; false when any is missing (pictures then
// go without their words).
bool LoadGameFonts(const std::string& fontDir);

int TextWidth(int font, const std::string& text);
int LineHeight(int font);

// Draws text with its top-left corner at (x, y); `shadow` adds a soft dark copy one pixel
// down and right.
void DrawText(Canvas& c, int font, const std::string& text, float x, float y, Rgba colour, bool shadow = false);
void DrawTextCentred(Canvas& c, int font, const std::string& text, float cx, float y, Rgba colour,
                     bool shadow = false);

// Text enlarged `scale` times, with smooth edges: the glyph coverage is sampled between
// its pixels, so large titles keep clean outlines. `outline` pixels of `rim` go round
// every letter first.
void DrawBigText(Canvas& c, int font, const std::string& text, float cx, float y, float scale, Rgba colour,
                 Rgba rim, float outline);
float BigTextWidth(int font, const std::string& text, float scale);

}  // namespace artgen
