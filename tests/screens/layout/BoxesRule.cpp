// "boxes": a text lies inside the field or the plate drawn for it. A field's text inside
// the field; a text on a plate (a picture smaller than a backdrop) inside the plate's
// opaque pixels; and where one colour lies under most of a text's ink, that ground is its
// plate, which leaves the ink room on every side.
#include "tests/screens/LayoutRule.h"

#include "engine/kivSurface.h"

namespace kivtest {
namespace {

struct BoxesRule : LayoutRule {
    BoxesRule() : LayoutRule("boxes") {}

    void Text(const TextNow& t, const LayoutDrawing&) override {
        const kivRect& ink = t.ink.bounds;
        if (t.control && t.control->field && !Inside(ink, t.control->box))
            Find(Quoted(t.text) + " at " + Rect(ink) + " leaves its field " + Rect(t.control->box));
        const bool label = t.control && !t.control->field;
        if (!t.control && t.plate && !Inside(ink, t.plate->bounds))
            Find(Quoted(t.text) + " at " + Rect(ink) + " leaves the plate " + t.plate->name + " " + Rect(t.plate->bounds));
        // A button's label is held to its face by the frames and the middle of the face.
        if (!label && t.ground.plain) CheckRoom(t);
    }

private:
    // No pixel off the plate within kRoomX, kRoomY of the ink.
    void CheckRoom(const TextNow& t) {
        const Ground& g = t.ground;
        const kivRect under = Meet(t.ink.bounds, g.area);
        int crowded = 0;
        kivPoint where{0, 0};
        for (int y = under.top; y < under.bottom; ++y)
            for (int x = under.left; x < under.right; ++x) {
                if (!t.ink.At(x, y)) continue;
                bool near = false;
                for (int ny = std::max(g.area.top, y - kRoomY); ny < std::min(g.area.bottom, y + kRoomY + 1) && !near; ++ny)
                    for (int nx = std::max(g.area.left, x - kRoomX); nx < std::min(g.area.right, x + kRoomX + 1); ++nx)
                        if (!Near(g.At(nx, ny), g.plate, kGroundTolerance)) {
                            near = true;
                            where = {nx, ny};
                            break;
                        }
                crowded += near;
            }
        if (crowded >= kOverlapPixels)
            Find(Quoted(t.text) + " at " + Rect(t.ink.bounds) + " leaves its plate " + Colour(g.plate) + ": " +
                 Colour(g.At(where.x, where.y)) + " at (" + std::to_string(where.x) + ", " + std::to_string(where.y) +
                 ") lies within " + std::to_string(kRoomX) + ", " + std::to_string(kRoomY) + " of its ink");
    }
};

}  // namespace

std::unique_ptr<LayoutRule> MakeBoxesRule() { return std::make_unique<BoxesRule>(); }

}  // namespace kivtest
