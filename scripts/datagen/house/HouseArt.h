#pragma once
#include "Canvas.h"
#include "HouseMap.h"

namespace house {

// One picture cell of a kind (the mirror image for direction 1): the object drawn with its floor base one cell
// above the cell's bottom, over the footprint's body.
Canvas DrawKindCell(const KindShape& k, const ShapeSize& s, bool mirror);

// The whole 2048 x 2048 house as the world tiles show it, every room built.
Canvas DrawWorld(const WalkCodes& built);

// A foundation or damage picture for a site, as big as the site seen from its anchor.
Canvas DrawSiteOverlay(const Room& room);
Canvas DrawDoorPicture(const FixedPicture& p);
// A small appliance or tool picture of the kitchen, office and workshop upgrades.
Canvas DrawUpgrade(int image);
// One cell of a light mask of the night lamps.
Canvas DrawLightMask(int size, int cell, int cells, bool beam);

}  // namespace house
