// "offscreen": every control lies whole on the screen, and so does a dialog's frame (a
// tip's too), all its cells' opaque pixels, not only the controls it holds.
#include "tests/screens/LayoutRule.h"

namespace kivtest {
namespace {

struct OffScreenRule : LayoutRule {
    OffScreenRule() : LayoutRule("offscreen") {}

    void Done(const LayoutDrawing& d) override {
        if (Empty(d.screen)) return;
        for (const Control& c : d.controls) CheckWhole(c, d.screen);
        if (d.dialog && !Empty(d.dialogFrame) && !Inside(d.dialogFrame, d.screen))
            Find("the dialog's frame at " + Rect(d.dialogFrame) + " is not whole on the screen " + Rect(d.screen));
    }

private:
    void CheckWhole(const Control& c, const kivRect& screen) {
        if (!Inside(c.shows.bounds, screen))
            Find(c.what + ", showing in " + Rect(c.shows.bounds) + ", is not whole on the screen " + Rect(screen));
    }
};

}  // namespace

std::unique_ptr<LayoutRule> MakeOffScreenRule() { return std::make_unique<OffScreenRule>(); }

}  // namespace kivtest
