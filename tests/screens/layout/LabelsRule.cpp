// "labels": in a row of controls with labels, each control stands nearest its own label and
// the row keeps one pitch. A row is two or more buttons of one size side by side at one
// height, or copies of pictures of one size so (the radios a dialog draws itself); its
// labels are the texts on one line beside, above or below it, one for each control, within
// reach of the row, paired with the controls in order from the left. The labels keep one
// pitch too, by their starts, ends or middles.
#include "tests/screens/LayoutRule.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

#include "engine/kivSurface.h"

namespace kivtest {
namespace {

// A label stands this near its control at most, edge to edge.
constexpr int kReach = 40;
// Pitches that differ by this much or less are one (a centred label's half pixel, rounded).
constexpr int kPitchSlack = 1;

struct Item {
    std::string what;
    kivRect box;
};

// The clear space between two rectangles, along x and y added (0 where they meet).
int Apart(const kivRect& a, const kivRect& b) {
    const int dx = std::max({0, a.left - b.right, b.left - a.right});
    const int dy = std::max({0, a.top - b.bottom, b.top - a.bottom});
    return dx + dy;
}

bool OneLine(const kivRect& a, const kivRect& b) { return a.top < b.bottom && b.top < a.bottom; }

std::string Pitches(const std::vector<int>& at) {
    std::string s;
    for (size_t i = 1; i < at.size(); ++i) s += (s.empty() ? "" : ", ") + std::to_string(at[i] - at[i - 1]);
    return s;
}

// How far the pitches between `at` (in order) differ from each other at most.
int Spread(const std::vector<int>& at) {
    int least = 1 << 30, most = -(1 << 30);
    for (size_t i = 1; i < at.size(); ++i) {
        least = std::min(least, at[i] - at[i - 1]);
        most = std::max(most, at[i] - at[i - 1]);
    }
    return at.size() < 3 ? 0 : most - least;
}

struct LabelsRule : LayoutRule {
    LabelsRule() : LayoutRule("labels") {}

    void Begin() override { m_pictures.clear(); }

    void Picture(const PictureNow& p, const LayoutDrawing& d) override {
        if (p.control || p.draw.tinted || d.InList(p.clip) || Area(p.visible) * kPlateShare >= Area(d.screen)) return;
        m_pictures.push_back(Item{"the picture " + p.draw.surface->GetName() + " at " + Rect(p.draw.extent), p.draw.extent});
    }

    void Done(const LayoutDrawing& d) override {
        std::vector<Item> buttons;
        for (const Control& c : d.controls)
            if (c.button >= 0 && !c.inList) buttons.push_back(Item{c.what, c.box});
        for (const std::vector<Item>* items : {&buttons, &m_pictures})
            for (const std::vector<Item>& row : Rows(*items)) Judge(row, d);
    }

private:
    std::vector<Item> m_pictures;

    // Items of one size at one height, two or more, none over another, from the left.
    static std::vector<std::vector<Item>> Rows(const std::vector<Item>& items) {
        using Key = std::tuple<int, int, int>;  // top, width, height
        std::map<Key, std::vector<Item>> rows;
        for (const Item& i : items) {
            std::vector<Item>& row = rows[Key{i.box.top, i.box.right - i.box.left, i.box.bottom - i.box.top}];
            bool again = false;
            for (const Item& o : row) again = again || Same(o.box, i.box);
            if (!again) row.push_back(i);
        }
        std::vector<std::vector<Item>> found;
        for (auto& [key, row] : rows) {
            std::sort(row.begin(), row.end(), [](const Item& a, const Item& b) { return a.box.left < b.box.left; });
            bool apart = row.size() >= 2;
            for (size_t i = 1; i < row.size(); ++i) apart = apart && row[i - 1].box.right <= row[i].box.left;
            if (apart) found.push_back(row);
        }
        return found;
    }

    void Judge(const std::vector<Item>& row, const LayoutDrawing& d) {
        // The texts within reach of the row, by the line they are on.
        std::vector<std::vector<const OwnText*>> lines;
        for (const OwnText& t : d.ownTexts) {
            if (t.inControl || t.inList) continue;
            bool near = false;
            for (const Item& i : row) near = near || Apart(i.box, t.ink) <= kReach;
            if (!near) continue;
            std::vector<const OwnText*>* line = nullptr;
            for (auto& l : lines)
                if (OneLine(l.front()->ink, t.ink)) line = &l;
            if (line) line->push_back(&t);
            else lines.push_back({&t});
        }
        for (auto& line : lines) {
            if (line.size() != row.size()) continue;
            std::sort(line.begin(), line.end(), [](const OwnText* a, const OwnText* b) { return a->ink.left < b->ink.left; });
            Nearest(row, line);
            Pitch(row, line);
        }
    }

    void Nearest(const std::vector<Item>& row, const std::vector<const OwnText*>& labels) {
        for (size_t i = 0; i < row.size(); ++i) {
            const int own = Apart(row[i].box, labels[i]->ink);
            for (size_t j = 0; j < labels.size(); ++j) {
                const int other = Apart(row[i].box, labels[j]->ink);
                if (j != i && other < own)
                    Find(row[i].what + " stands " + std::to_string(other) + " px from " + Quoted(labels[j]->text) + " at " +
                         Rect(labels[j]->ink) + ", nearer than " + std::to_string(own) + " px from its own label " +
                         Quoted(labels[i]->text) + " at " + Rect(labels[i]->ink));
            }
        }
    }

    void Pitch(const std::vector<Item>& row, const std::vector<const OwnText*>& labels) {
        std::vector<int> lefts;
        for (const Item& i : row) lefts.push_back(i.box.left);
        std::string labelled;
        for (const OwnText* t : labels) labelled += (labelled.empty() ? "" : ", ") + Quoted(t->text);
        if (Spread(lefts) > kPitchSlack)
            Find("the row of " + row.front().what + " and the others labelled " + labelled + " stands at pitches " +
                 Pitches(lefts) + ", not one");
        // The labels by their starts, ends or middles (doubled), whichever they keep best.
        std::vector<int> at[3];
        for (const OwnText* t : labels) {
            at[0].push_back(2 * t->extent.left);
            at[1].push_back(2 * t->extent.right);
            at[2].push_back(t->extent.left + t->extent.right);
        }
        const int best = std::min({Spread(at[0]), Spread(at[1]), Spread(at[2])});
        if (best > 2 * kPitchSlack) {
            std::vector<int> starts;
            for (const OwnText* t : labels) starts.push_back(t->extent.left);
            Find("the labels " + labelled + " of the row of " + row.front().what + " stand at pitches " + Pitches(starts) +
                 ", not one");
        }
    }
};

}  // namespace

std::unique_ptr<LayoutRule> MakeLabelsRule() { return std::make_unique<LabelsRule>(); }

}  // namespace kivtest
