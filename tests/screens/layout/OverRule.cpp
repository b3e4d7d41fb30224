// "over": a text drawn over another, where both have ink and the earlier text's ink there
// has not been covered since by an opaque picture or fill. A text of the scene under a
// dialog counts when the dialog's text is drawn over it.
#include "tests/screens/LayoutRule.h"

namespace kivtest {
namespace {

struct OverRule : LayoutRule {
    OverRule() : LayoutRule("over") {}

    void Text(const TextNow& t, const LayoutDrawing& d) override {
        for (const Ink& a : d.inks) {
            const kivRect meet = Meet(a.shown.bounds, t.shown);
            if (Empty(meet)) continue;
            const Mask all = Mask::Solid(meet);
            if (a.shown.Shared(all, meet) >= kOverlapPixels && t.ink.Shared(all, meet) >= kOverlapPixels)
                Find(Quoted(t.text) + " is drawn over " + Quoted(a.text) + " in " + Rect(meet));
        }
    }
};

}  // namespace

std::unique_ptr<LayoutRule> MakeOverRule() { return std::make_unique<OverRule>(); }

}  // namespace kivtest
