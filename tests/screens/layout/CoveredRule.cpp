// "covered": a text of the screen's own that a picture or fill drawn after it hides, in part
// or whole: a name whose start lies under the portrait drawn beside it. A text is judged by
// its glyphs' pixels within its clip; a picture hides where it is opaque, a fill where it is
// at least half opaque. A text drawn over another is the over rule's, a line through one the
// lines rule's. What is drawn beneath a dialog is not the dialog's own and is not judged, so
// a dialog's box over its scene hides nothing. A row of a list runs out of sight under what
// stands over the list from outside it (its frame, a panel): that is the rows rule's at a
// list's end; what the list's own rows draw over each other is judged here.
#include "tests/screens/LayoutRule.h"

namespace kivtest {
namespace {

struct CoveredRule : LayoutRule {
    CoveredRule() : LayoutRule("covered") {}

    void Done(const LayoutDrawing& d) override {
        for (const OwnText& t : d.ownTexts) {
            if (t.hidden.empty()) continue;
            const kivRect shown = Meet(t.mask.bounds, t.clip);
            const int all = t.mask.Shared(Mask::Solid(shown), shown);
            for (const Hiding& h : t.hidden) {
                if (h.pixels < kOverlapPixels || (t.inList && !h.inList)) continue;
                Find(Quoted(t.text) + " at " + Rect(t.ink) + " is hidden in " + Rect(h.where) + " by " + h.what +
                     ", drawn after it: " + std::to_string(h.pixels) + " of its " + std::to_string(all) + " pixels");
            }
        }
    }
};

}  // namespace

std::unique_ptr<LayoutRule> MakeCoveredRule() { return std::make_unique<CoveredRule>(); }

}  // namespace kivtest
