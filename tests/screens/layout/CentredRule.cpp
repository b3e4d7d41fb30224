// "centred": what is meant to stand in a middle stands there. A centred text on its box,
// or, centred on a line only, on the plate drawn for it under it; a button's label in the
// middle of its face; a dialog's title (its topmost centred text, alone on its line) in the
// middle of the dialog's frame as drawn; and the words on a plate drawn for them alone (two
// or more, or one centred) in the plate's middle.
#include "tests/screens/LayoutRule.h"

#include <cstdio>
#include <cstdlib>

namespace kivtest {
namespace {

// How far the middle of a text's ink may lie from the middle of its box: a glyph's ink
// and its advance differ by a pixel or two at either end.
constexpr int kCentreSlack = 3;
// A plate made for a text leaves it no more than this much room either side in all.
constexpr int kPlateMargins = 64;

bool OffMiddle(int inkMiddleX2, int boxMiddleX2) { return std::abs(inkMiddleX2 - boxMiddleX2) > 2 * kCentreSlack; }

struct CentredRule : LayoutRule {
    CentredRule() : LayoutRule("centred") {}

    void Text(const TextNow& t, const LayoutDrawing&) override {
        if (t.control && !t.control->field) LabelOnFace(t);
        if (t.draw.tag.role == kivDrawRole::Centred && !t.control) OnItsBox(t);
    }

    void Done(const LayoutDrawing& d) override {
        Title(d);
        PlatesWords(d);
    }

private:
    void OnItsBox(const TextNow& t) {
        const kivRect& ink = t.ink.bounds;
        kivRect box = t.draw.tag.box;
        if (box.right - box.left <= 1) {
            // Centred on a line only: the plate under it is its box when the plate is made
            // for it (as wide as the text and its margins, not a panel it is one column of).
            const int inkWidth = ink.right - ink.left;
            const int plateWidth = t.plate ? t.plate->bounds.right - t.plate->bounds.left : 0;
            if (!t.plate || plateWidth < inkWidth || plateWidth > 2 * inkWidth + kPlateMargins) return;
            box = t.plate->bounds;
        }
        if (!OffMiddle(MiddleX2(ink), MiddleX2(box))) return;
        char where[128];
        std::snprintf(where, sizeof where, " is centred at x %.1f, its box %s at x %.1f", MiddleX2(ink) / 2.0,
                      Rect(box).c_str(), MiddleX2(box) / 2.0);
        Find(Quoted(t.text) + where);
    }

    void LabelOnFace(const TextNow& t) {
        const Control& button = *t.control;
        const kivRect& ink = t.ink.bounds;
        if (!button.faced || Empty(button.face)) return;
        if (!OffMiddle(MiddleX2(ink), MiddleX2(button.face)) && !OffMiddle(MiddleY2(ink), MiddleY2(button.face))) return;
        char where[160];
        std::snprintf(where, sizeof where, " is centred at (%.1f, %.1f), its button's face %s at (%.1f, %.1f)",
                      MiddleX2(ink) / 2.0, MiddleY2(ink) / 2.0, Rect(button.face).c_str(), MiddleX2(button.face) / 2.0,
                      MiddleY2(button.face) / 2.0);
        Find("the label " + Quoted(t.text) + where);
    }

    void Title(const LayoutDrawing& d) {
        if (!d.dialog || Empty(d.dialogFrame)) return;
        const OwnText* title = nullptr;
        for (const OwnText& t : d.ownTexts)
            if (t.centred && !t.inControl && (!title || t.ink.top < title->ink.top)) title = &t;
        if (!title || SharesALine(d, *title) || !OffMiddle(MiddleX2(title->ink), MiddleX2(d.dialogFrame))) return;
        char where[160];
        std::snprintf(where, sizeof where, " is centred at x %.1f, the dialog's frame %s at x %.1f",
                      MiddleX2(title->ink) / 2.0, Rect(d.dialogFrame).c_str(), MiddleX2(d.dialogFrame) / 2.0);
        Find("the title " + Quoted(title->text) + where);
    }

    static bool SharesALine(const LayoutDrawing& d, const OwnText& t) {
        for (const OwnText& o : d.ownTexts)
            if (&o != &t && o.ink.top < t.ink.bottom && t.ink.top < o.ink.bottom) return true;
        return false;
    }

    void PlatesWords(const LayoutDrawing& d) {
        for (const Plate& p : d.plates) {
            if (p.tile || !p.bare) continue;
            std::vector<const OwnText*> words;
            bool centred = false;
            kivRect all{0, 0, 0, 0};
            for (const OwnText& t : d.ownTexts) {
                if (t.inControl || d.PlateUnder(t.ink) != &p) continue;
                words.push_back(&t);
                centred = centred || t.centred;
                all = Join(all, t.ink);
            }
            if (words.empty() || (words.size() < 2 && !centred)) continue;
            const int pw = p.bounds.right - p.bounds.left, ph = p.bounds.bottom - p.bounds.top;
            if (pw > 2 * (all.right - all.left) + kPlateMargins || ph > 2 * (all.bottom - all.top) + kPlateMargins) continue;
            if (!OffMiddle(MiddleX2(all), MiddleX2(p.bounds)) && !OffMiddle(MiddleY2(all), MiddleY2(p.bounds))) continue;
            std::string list;
            for (const OwnText* t : words) list += (list.empty() ? "" : ", ") + Quoted(t->text);
            char where[256];
            std::snprintf(where, sizeof where, " are centred at (%.1f, %.1f), their plate %s %s at (%.1f, %.1f)",
                          MiddleX2(all) / 2.0, MiddleY2(all) / 2.0, p.name.c_str(), Rect(p.bounds).c_str(),
                          MiddleX2(p.bounds) / 2.0, MiddleY2(p.bounds) / 2.0);
            Find("the words " + list + where);
        }
    }
};

}  // namespace

std::unique_ptr<LayoutRule> MakeCentredRule() { return std::make_unique<CentredRule>(); }

}  // namespace kivtest
