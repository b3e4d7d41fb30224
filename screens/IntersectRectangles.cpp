#include "screens/IntersectRectangles.h"

#include <algorithm>

bool IntersectRectangles(const kivRect& rect, int left, int top, int right, int bottom, kivRect* out) {
    if (rect.left > right || left > rect.right || rect.top > bottom || top > rect.bottom) return false;
    if (out)
        *out = {std::max(rect.left, left), std::max(rect.top, top), std::min(rect.right, right),
                std::min(rect.bottom, bottom)};
    return true;
}
