#pragma once
#include <vector>

#include "engine/kivSurface.h"

// The pictures the house can draw: what its services took when they were set up, the
// HUD, the lamps' light shapes, the world tiles, the pictures of every object the
// household owns, and of the villager and pet sheets only the rows of the looks and pet
// kinds in the house. They are decoded before the house is shown and kept while a family
// lives there, so that no frame of play waits for them; everything else comes and goes
// with its use (kivPictureCache).
//
// Game thread only.

// Decodes the house's pictures now: what is pending is finished, what has no pixels is
// decoded here. Entering the house does this, so that its first frames find them all.
void PreloadHousePictures();

// Keeps the house's pictures while there is a family to show: what has no pixels yet
// (a family just loaded, a baby or a visitor just arrived, an object just bought) is
// decoded on the loader thread, and every one is stamped so that the cache keeps it.
// Does nothing while the household is empty.
void KeepHousePictures();

// The image ids the house's services take when they are set up (recorded while they
// were); they belong to the house's pictures from then on.
void SetHouseServicePictures(std::vector<int> ids);
