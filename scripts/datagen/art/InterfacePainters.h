#pragma once
#include "ArtCanvas.h"
#include "InterfaceCensus.h"

// The painters behind the census rows, by family: pages and their plates (PageArt.cpp),
// icons and item pictures (IconArt.cpp), the collection (CollectionArt.cpp). Each paints
// the whole picture of its row into a canvas of the row's size times its frames.
namespace artgen {

// True when the row's painter is one of the pages' (and it was painted).
bool PaintPagePicture(Canvas& c, const CensusRow& row, int frames);
bool PaintCollectionPicture(Canvas& c, const CensusRow& row);

// One icon of the given kind in the box.
void PaintIcon(Canvas& c, float x, float y, float w, float h, int kind);
// The tool tray's and the store's consumables: item k at cells 2k - 2 and 2k - 1.
void PaintItemIcons(Canvas& c, int cellW, int cellH, int columns, int rows);
// The store's upgrades: upgrade n at cell n - 225.
void PaintHomeIcons(Canvas& c, int cellW, int cellH, int columns, int rows);

}  // namespace artgen
