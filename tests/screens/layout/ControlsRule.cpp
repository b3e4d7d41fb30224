// "controls": a control (a button where its face shows, a field) lies over no text but its
// own label or text and over no other control; judged once the screen's own drawing is done.
#include "tests/screens/LayoutRule.h"

namespace kivtest {
namespace {

struct ControlsRule : LayoutRule {
    ControlsRule() : LayoutRule("controls") {}

    void Done(const LayoutDrawing& d) override {
        for (size_t i = 0; i < d.controls.size(); ++i) {
            const Control& c = d.controls[i];
            for (const Ink& ink : d.ownInks) {
                if (ink.control == static_cast<int>(i)) continue;
                const kivRect meet = Meet(c.shows.bounds, ink.shown.bounds);
                if (c.shows.Shared(ink.shown, meet) >= kOverlapPixels)
                    Find(c.what + " covers " + Quoted(ink.text) + " in " + Rect(meet));
            }
            for (size_t j = i + 1; j < d.controls.size(); ++j) {
                const Control& o = d.controls[j];
                if (o.what == c.what && o.shows.bounds.left == c.shows.bounds.left &&
                    o.shows.bounds.top == c.shows.bounds.top)
                    continue;
                const kivRect meet = Meet(c.shows.bounds, o.shows.bounds);
                if (c.shows.Shared(o.shows, meet) >= kOverlapPixels)
                    Find(o.what + " covers " + c.what + " in " + Rect(meet));
            }
        }
    }
};

}  // namespace

std::unique_ptr<LayoutRule> MakeControlsRule() { return std::make_unique<ControlsRule>(); }

}  // namespace kivtest
