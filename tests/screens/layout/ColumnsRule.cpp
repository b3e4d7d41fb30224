// "columns": values a screen lays out as one column start at one x. A column is what is
// drawn: two or more texts of one role (one font, one colour, in a list or not, centred or
// not, none a button's label) in rows one under another, set from one x (their pens'
// start) or ending at one x (starting apart); centred texts, centred on one x. Texts of that role in rows of
// their own beside the column, within its run, that miss its line by a few pixels and share
// no line with any of it are out of line: one text, or a smaller column (the two are told
// once, the smaller as off the larger). A text alone, or texts taking turns with the
// column's rows, are out of line farther off: only a block of rows can be an indent.
#include "tests/screens/LayoutRule.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>

namespace kivtest {
namespace {

// Texts this far or nearer to a column's line and not on it are meant to be on it; farther
// off they stand in a column of their own (an indent, a second column).
constexpr int kOutOfLine = 10;
// A lone text, or texts between the column's own rows, make no indent: this near, they are
// one of its values set off its line.
constexpr int kLoneOutOfLine = 24;
// Centring on a line leaves a text half a pixel either side of it.
constexpr int kCentreSlackX2 = 1;

enum Anchor { kStart, kEnd, kMiddle, kAnchors };
const char* const kAnchorName[kAnchors] = {"start at", "end at", "are centred on"};

// Where a text's line is, doubled so that a middle stays whole.
int At(const OwnText& t, int anchor) {
    switch (anchor) {
        case kStart: return 2 * t.extent.left;
        case kEnd: return 2 * t.extent.right;
        default: return t.extent.left + t.extent.right;
    }
}

// Texts of one role are set from their starts or ends, or centred: the middles of texts set
// from a side meet by chance.
bool SetFrom(int other, int anchor) { return (other == kMiddle) == (anchor == kMiddle); }

int Slack(int anchor) { return anchor == kMiddle ? kCentreSlackX2 : 0; }

bool OnOneLine(const OwnText& a, const OwnText& b, int anchor) {
    return std::abs(At(a, anchor) - At(b, anchor)) <= Slack(anchor);
}

// One under the other: no row of pixels in common.
bool Stacked(const OwnText& a, const OwnText& b) { return a.ink.bottom <= b.ink.top || b.ink.bottom <= a.ink.top; }

std::string X(int atX2) { return atX2 % 2 ? std::to_string(atX2 / 2) + ".5" : std::to_string(atX2 / 2); }

using Line = std::vector<const OwnText*>;

std::string Texts(const Line& line) {
    std::string all;
    for (const OwnText* t : line) all += (all.empty() ? "" : ", ") + Quoted(t->text);
    return all;
}

struct ColumnsRule : LayoutRule {
    ColumnsRule() : LayoutRule("columns") {}

    void Done(const LayoutDrawing& d) override {
        using Role = std::tuple<const kivFont*, uint32_t, bool, bool>;
        std::map<Role, Line> roles;
        for (const OwnText& t : d.ownTexts) {
            const bool label = t.control >= 0 && !d.controls[static_cast<size_t>(t.control)].field;
            if (!label && !Empty(t.extent)) roles[Role{t.font, t.colour, t.inList, t.centred}].push_back(&t);
        }
        for (const auto& [role, texts] : roles) Judge(texts, std::get<3>(role));
    }

private:
    struct Miss {
        int off;     // doubled
        int anchor;
        const Line* column;
    };

    void Judge(const Line& texts, bool centred) {
        std::vector<Line> lines[kAnchors];
        for (int anchor = 0; anchor < kAnchors; ++anchor) {
            if ((anchor == kMiddle) != centred) continue;
            for (const OwnText* t : texts) {
                Line* line = nullptr;
                for (Line& l : lines[anchor])
                    if (OnOneLine(*l.front(), *t, anchor)) line = &l;
                if (line) line->push_back(t);
                else lines[anchor].push_back({t});
            }
        }
        // Each line of texts the column nearest it that it misses, told once for its texts.
        std::map<std::set<const OwnText*>, std::pair<const Line*, Miss>> misses;
        for (int anchor = 0; anchor < kAnchors; ++anchor)
            for (const Line& line : lines[anchor])
                for (const Line& column : lines[anchor]) {
                    if (&line == &column || !Misses(line, column, anchor)) continue;
                    const Miss miss{std::abs(At(*line.front(), anchor) - At(*column.front(), anchor)), anchor, &column};
                    const std::set<const OwnText*> key(line.begin(), line.end());
                    const auto found = misses.find(key);
                    if (found == misses.end() || miss.off < found->second.second.off) misses[key] = {&line, miss};
                }
        for (const auto& [key, found] : misses) {
            const auto& [line, miss] = found;
            std::string where;
            for (const OwnText* t : *line) where += (where.empty() ? "" : ", ") + Rect(t->ink);
            Find(Texts(*line) + " at " + where + " " + kAnchorName[miss.anchor] + " x " + X(At(*line->front(), miss.anchor)) +
                 ", " + X(miss.off) + " px off the column of " + Texts(*miss.column) + " at x " +
                 X(At(*miss.column->front(), miss.anchor)));
        }
    }

    // Texts that end at one x are set so only when they start apart: copies of one text
    // end together wherever they are set from.
    static bool Aligned(const Line& column, int anchor) {
        if (anchor != kEnd) return true;
        for (const OwnText* t : column)
            if (!OnOneLine(*t, *column.front(), kStart)) return true;
        return false;
    }

    // One text, or texts with a row of the column between two of them; but not a text left
    // of a column and above or below all of it: the head or foot of an indent.
    static bool Lone(const Line& line, const Line& column, int anchor) {
        int top = line.front()->ink.top, bottom = top;
        for (const OwnText* t : line) {
            top = std::min(top, t->ink.top);
            bottom = std::max(bottom, t->ink.top);
        }
        int first = column.front()->ink.top, last = first;
        for (const OwnText* t : column) {
            first = std::min(first, t->ink.top);
            last = std::max(last, t->ink.top);
            if (t->ink.top > top && t->ink.top < bottom) return true;
        }
        if (line.size() > 1) return false;
        return (top > first && top < last) || anchor != kStart || At(*line.front(), anchor) > At(*column.front(), anchor);
    }

    // Whether `line` is out of line with `column`: the column is two or more texts, larger
    // than the line (or as large and nearer the left), all in rows of their own, the line
    // near it and within its run, and no text of one on any line its role is set from with a
    // text of the other.
    static bool Misses(const Line& line, const Line& column, int anchor) {
        if (column.size() < 2 || line.size() > column.size() || !Aligned(column, anchor)) return false;
        const int off = std::abs(At(*line.front(), anchor) - At(*column.front(), anchor));
        if (off <= Slack(anchor) || off > 2 * (Lone(line, column, anchor) ? kLoneOutOfLine : kOutOfLine)) return false;
        if (line.size() == column.size() && At(*line.front(), anchor) < At(*column.front(), anchor)) return false;
        Line all = column;
        all.insert(all.end(), line.begin(), line.end());
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
                if (!Stacked(*all[i], *all[j])) return false;
        for (const OwnText* a : line)
            for (const OwnText* b : column)
                for (int other = 0; other < kAnchors; ++other)
                    if (other != anchor && SetFrom(other, anchor) && OnOneLine(*a, *b, other)) return false;
        // The run: from the column's top to its foot, and as far past either as the widest
        // space between its rows.
        std::vector<int> tops;
        for (const OwnText* t : column) tops.push_back(t->ink.top);
        std::sort(tops.begin(), tops.end());
        int gap = 0, bottom = 0;
        for (size_t i = 1; i < tops.size(); ++i) gap = std::max(gap, tops[i] - tops[i - 1]);
        for (const OwnText* t : column) bottom = std::max(bottom, t->ink.bottom);
        for (const OwnText* t : line)
            if (t->ink.bottom >= tops.front() - gap && t->ink.top <= bottom + gap) return true;
        return false;
    }
};

}  // namespace

std::unique_ptr<LayoutRule> MakeColumnsRule() { return std::make_unique<ColumnsRule>(); }

}  // namespace kivtest
