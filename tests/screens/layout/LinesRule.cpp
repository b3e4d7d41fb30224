// "lines": no line runs through a text. Every line and outline the screen draws is heard,
// before the text it crosses or after it; and a line that is part of a picture or a fill
// is seen on the plate under the text, read before the text goes down: rows (or columns)
// off the plate's colour across most of the ink, thin, with the plate on both sides.
#include "tests/screens/LayoutRule.h"

namespace kivtest {
namespace {

// A line's pixels within a text's ink before it runs through it.
constexpr int kThroughPixels = kOverlapPixels;
// A line in the ground: a run off the plate across this share of the ink, no thicker than
// this, with the plate on either side.
constexpr int kLinePercent = 60;
constexpr int kLineThickness = 3;
// Across less than this, a text is too small to tell a line through it from its plate.
constexpr int kLeastSpan = 8;

struct LinesRule : LayoutRule {
    LinesRule() : LayoutRule("lines") {}

    void Text(const TextNow& t, const LayoutDrawing& d) override {
        bool crossed = false;
        for (const Line& line : d.lines) crossed = Crosses(line, t.text, t.ink.bounds) || crossed;
        // A line heard is told once, as a line; one of a picture is read off the ground.
        if (!crossed && t.ground.plain) {
            GroundLines(t, true);
            GroundLines(t, false);
        }
    }

    void LineDrawn(const Line& line, const LayoutDrawing& d) override {
        for (const OwnText& t : d.ownTexts) Crosses(line, t.text, t.ink);
    }

private:
    bool Crosses(const Line& line, const std::string& text, const kivRect& ink) {
        if (line.field) return false;  // a field's caret stands after its text
        const kivRect meet = Meet(line.pixels.bounds, ink);
        if (Empty(meet) || line.pixels.Shared(Mask::Solid(meet), meet) < kThroughPixels) return false;
        Find(line.what + " runs through " + Quoted(text) + " in " + Rect(meet));
        return true;
    }

    void GroundLines(const TextNow& t, bool rows) {
        const Ground& g = t.ground;
        const kivRect under = Meet(t.ink.bounds, g.area);
        const auto off = [&](int x, int y) { return !Near(g.At(x, y), g.plate, kGroundTolerance); };
        const int from = rows ? g.area.top : g.area.left, to = rows ? g.area.bottom : g.area.right;
        const int acrossFrom = rows ? under.left : under.top, acrossTo = rows ? under.right : under.bottom;
        const int span = acrossTo - acrossFrom;
        if (span < kLeastSpan) return;
        std::vector<uint8_t> full(static_cast<size_t>(to - from), 0);
        for (int i = from; i < to; ++i) {
            int run = 0, longest = 0;
            for (int j = acrossFrom; j < acrossTo; ++j) {
                run = (rows ? off(j, i) : off(i, j)) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            full[static_cast<size_t>(i - from)] = longest * 100 >= kLinePercent * span;
        }
        for (int i = from; i < to;) {
            if (!full[static_cast<size_t>(i - from)]) {
                ++i;
                continue;
            }
            int end = i;
            while (end < to && full[static_cast<size_t>(end - from)]) ++end;
            if (i > from && end < to && end - i <= kLineThickness) {
                const Rgb line = rows ? g.At(acrossFrom + span / 2, i) : g.At(i, acrossFrom + span / 2);
                Find("a line " + Colour(line) + " of what lies under " + Quoted(t.text) + " runs through it at " +
                     (rows ? "y " : "x ") + std::to_string(i));
            }
            i = end;
        }
    }
};

}  // namespace

std::unique_ptr<LayoutRule> MakeLinesRule() { return std::make_unique<LinesRule>(); }

}  // namespace kivtest
