#pragma once
#include "engine/kivEventHandler.h"

// The overlap of a rectangle with (left, top, right, bottom): false when they do not
// overlap (rectangles that only touch at an edge count as overlapping); else true with
// {max left, max top, min right, min bottom} in out.
bool IntersectRectangles(const kivRect& rect, int left, int top, int right, int bottom, kivRect* out);
