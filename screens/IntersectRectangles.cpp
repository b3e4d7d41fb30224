/*
 * Packs the four edges into one rectangle and forwards to kivrect::MeetOrTouch.
 */
#include "screens/IntersectRectangles.h"

#include "engine/kivRectMaths.h"

bool IntersectRectangles(const kivRect& rect, int left, int top, int right, int bottom, kivRect* out) {
    return kivrect::MeetOrTouch(rect, {left, top, right, bottom}, out);
}
