#pragma once
#include "Canvas.h"
#include "HouseMap.h"

namespace house {

// One picture cell of a kind, turned: 0 its front seen a little from one side, 1 the mirror
// image of that, 2 its back, 3 the mirror image of its back. The object stands with its
// floor base one cell above the cell's bottom, over the footprint's body.
Canvas DrawKindCell(const KindShape& k, const ShapeSize& s, int turn);
// One cell of the animation the game lays over an object in use, at (offsetX, offsetY) from
// its picture: only the pixels that differ from the still picture, so that the cell sits
// exactly over the part that moves.
Canvas DrawKindUseCell(const KindShape& k, const ShapeSize& s, int turn, int frame, int frames, int offsetX, int offsetY);
// The pixels of `moving` that differ from `still`, seen from (offsetX, offsetY) of the pictures.
Canvas ChangedPixels(const Canvas& still, const Canvas& moving, int offsetX, int offsetY);
// What a screen shows while it is on: a television programme, a computer's desktop.
void DrawProgramme(Canvas& c, float x0, float y0, float x1, float y1, int frame, int frames);
void DrawDesktop(Canvas& c, float x0, float y0, float x1, float y1, int frame, int frames);
// The open fridge (three fillings of the plain fridge, then of the big one), the full bag
// of kitchen rubbish and the meat on the barbecue.
Canvas DrawFridgeState(int cell);
Canvas DrawGarbageFull();
Canvas DrawBbqMeat(int frame, int frames);

// The whole 2048 x 2048 house as the world tiles show it, every room built.
Canvas DrawWorld(const WalkCodes& built);

// A foundation or damage picture for a site, as big as the site seen from its anchor.
Canvas DrawSiteOverlay(const Room& room);
Canvas DrawDoorPicture(const FixedPicture& p);
// A small appliance or tool picture of the kitchen, office and workshop upgrades.
// Computers (the office upgrades) show their desktop at `frame`, or are off at -1.
Canvas DrawUpgrade(int image, int frame = -1, int frames = 1);
// A puddle of water on the floor, where a leak or a blocked toilet spreads it: cell 0 the
// bathroom sinks' puddle, cell 1 the others'.
Canvas DrawPuddle(int cell);
// One cell of a light mask of the night lamps.
Canvas DrawLightMask(int size, int cell, int cells, bool beam);

}  // namespace house
