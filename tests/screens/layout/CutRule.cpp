// "cut": a text cut short of its string. A field too narrow for its text, which shows only
// its end (noted from the frames that reach the screen on), or ink the clip cuts. Under a clip
// smaller than the screen, rows of a list run out of sight at its top and bottom; at its
// sides, and at the screen's own edges, a text is cut short.
#include "tests/screens/LayoutRule.h"

namespace kivtest {
namespace {

struct CutRule : LayoutRule {
    CutRule() : LayoutRule("cut") {}

    void Field(const kivDrawTag& tag, const std::string& shown, const LayoutDrawing&) override {
        if (tag.dropped && tag.whole) Find("a field shows " + Quoted(shown) + " of " + Quoted(tag.whole));
    }

    void Text(const TextNow& t, const LayoutDrawing& d) override {
        const kivRect& ink = t.ink.bounds;
        const kivRect& clip = t.clip;
        if (Inside(ink, clip)) return;
        const bool list = d.InList(clip);
        const bool sides = ink.left < clip.left || ink.right > clip.right;
        const bool ends = !list && (ink.top < clip.top || ink.bottom > clip.bottom);
        if (sides || ends) Find(Quoted(t.text) + " at " + Rect(ink) + " is cut by the clip " + Rect(clip));
    }
};

}  // namespace

std::unique_ptr<LayoutRule> MakeCutRule() { return std::make_unique<CutRule>(); }

}  // namespace kivtest
