#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "services/CDrawList.h"

class CVillager;
class kivScreen;

namespace kivtest {

// One figure a villager can show: sex (0 man, 1 woman), age in age units, body pose
// (0..55; a walk pose 0..31 is its facing's column), look (the row of its body and of its
// head) and head direction (0..11).
struct FigureCase {
    int sex, age, pose, look, head;
};

// Screen pixels, edges included; empty when left > right.
struct PixelRect {
    int left = 1, top = 1, right = 0, bottom = 0;
    bool Empty() const { return left > right || top > bottom; }
    void Add(const PixelRect& r);
};

// How far a part reaches past a box on each side, in pixels (0 or less: inside).
struct Overhang {
    int left = 0, top = 0, right = 0, bottom = 0;
    static Overhang Of(const PixelRect& part, const PixelRect& box);
    static Overhang Least() { return {-1000, -1000, -1000, -1000}; }
    int Worst() const;
    const char* WorstSide() const;
    void Widen(const Overhang& o);  // each side the further out of the two
};

// A figure as drawn: the pixels of its body and of its head, and its pick box.
struct DrawnFigure {
    PixelRect body, head, box;
    PixelRect Whole() const;
};

// Draws villager figures as the game draws them (the villager manager's drawing, the
// generated sheets and link points of a data folder, the screen's scaled blits) and
// finds where their opaque pixels lie against the box a press on the villager is tested
// against. Needs a screen and an image table reading from the data folder; uses household
// slot 0 and the draw list's painter while it lives.
class FigureReach {
public:
    explicit FigureReach(const std::string& dataDir);
    ~FigureReach();
    FigureReach(const FigureReach&) = delete;
    FigureReach& operator=(const FigureReach&) = delete;

    bool Ready() const { return m_ready; }
    DrawnFigure Measure(const FigureCase& c);
    // Draws the figure on the screen, its shadow included, with its feet at a screen
    // point, and gives where it was drawn.
    DrawnFigure Draw(const FigureCase& c, int feetX, int feetY);
    // True when a press at the screen point takes the measured villager.
    bool PressTakesIt(int x, int y) const;

    // The figures measured in a pose, both sexes: every look with every head direction
    // at the ages of a newborn, two children between, the oldest child, a grown-up and
    // an elder; and every other child's age (its scale and placement round differently)
    // with a look and a head that change along the ages.
    static std::vector<FigureCase> Cases(int pose);
    static constexpr int kPoses = 56, kLooks = 50, kHeads = 12;

private:
    CVillager& Pose(const FigureCase& c, int feetX, int feetY);
    PixelRect Box(const CVillager& v) const;
    PixelRect Covered(kivImageGrid* grid, int row, int column, int percent);

    kivScreen* m_screen = nullptr;
    DrawListPainter m_savedPainter;
    bool m_ready = false;
    std::map<std::tuple<kivImageGrid*, int, int, int>, PixelRect> m_cells;  // relative to the draw point
};

// "woman aged 140, look 12, head 3"
std::string Describe(const FigureCase& c);

}  // namespace kivtest
