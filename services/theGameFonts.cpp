/*
 * Each font constructor hands the inherited Load its own name and glyph table, with a final zero.
 */
#include "services/theGameFonts.h"

#include "services/theGameFontGlyphs.h"

Segoe24::Segoe24() { Load("Segoe24", kGlyphsSegoe24, 0); }
Segoe24Bold::Segoe24Bold() { Load("Segoe24Bold", kGlyphsSegoe24Bold, 0); }
Segoe32Bold::Segoe32Bold() { Load("Segoe32Bold", kGlyphsSegoe32Bold, 0); }
Segoe36Bold::Segoe36Bold() { Load("Segoe36Bold", kGlyphsSegoe36Bold, 0); }
