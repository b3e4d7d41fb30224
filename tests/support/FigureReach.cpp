#include "tests/support/FigureReach.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/kivImage.h"
#include "engine/kivScreen.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CVillagerManager.h"
#include "world/CCamera.h"

namespace kivtest {

namespace {

constexpr int kSlot = 0;
constexpr int kKidAge = 280;
// Feet outside the world: nobody swims there, and nothing is drawn at the recorded places.
constexpr int kFeet = -600;
// Where a cell is drawn to find its pixels, and the free rows round it.
constexpr int kAt = 200, kMargin = 8;

struct CellDraw {
    kivImageGrid* grid;
    int x, y, row, column, percent;
};
std::vector<CellDraw> g_draws;

void RecordDraw(kivImageGrid* grid, int x, int y, int row, int column, float, int percent, bool) {
    g_draws.push_back({grid, x, y, row, column, percent});
}

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Scans a region of a surface for pixels other than the ground colour, from each side
// inward, and gives the box round them relative to (ox, oy).
class Region {
public:
    Region(SDL_Surface* s, const SDL_Rect& r, uint32_t ground)
        : m_s(s), m_r(r), m_ground(ground), m_colour(s->format->Rmask | s->format->Gmask | s->format->Bmask) {}

    PixelRect Drawn(int ox, int oy) const {
        int top = 0, bottom = m_r.h - 1;
        while (top < m_r.h && !RowDrawn(top)) ++top;
        if (top == m_r.h) return PixelRect{};
        while (!RowDrawn(bottom)) --bottom;
        int left = 0, right = m_r.w - 1;
        while (!ColumnDrawn(left, top, bottom)) ++left;
        while (!ColumnDrawn(right, top, bottom)) --right;
        return PixelRect{m_r.x + left - ox, m_r.y + top - oy, m_r.x + right - ox, m_r.y + bottom - oy};
    }

private:
    bool Changed(int x, int y) const {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(m_s->pixels) + (m_r.y + y) * m_s->pitch);
        return (row[m_r.x + x] & m_colour) != m_ground;
    }
    bool RowDrawn(int y) const {
        for (int x = 0; x < m_r.w; ++x)
            if (Changed(x, y)) return true;
        return false;
    }
    bool ColumnDrawn(int x, int top, int bottom) const {
        for (int y = top; y <= bottom; ++y)
            if (Changed(x, y)) return true;
        return false;
    }

    SDL_Surface* m_s;
    SDL_Rect m_r;
    uint32_t m_ground, m_colour;
};

}  // namespace

void PixelRect::Add(const PixelRect& r) {
    if (r.Empty()) return;
    if (Empty()) {
        *this = r;
        return;
    }
    left = std::min(left, r.left);
    top = std::min(top, r.top);
    right = std::max(right, r.right);
    bottom = std::max(bottom, r.bottom);
}

Overhang Overhang::Of(const PixelRect& part, const PixelRect& box) {
    if (part.Empty()) return Least();
    return {box.left - part.left, box.top - part.top, part.right - box.right, part.bottom - box.bottom};
}

void Overhang::Widen(const Overhang& o) {
    left = std::max(left, o.left);
    top = std::max(top, o.top);
    right = std::max(right, o.right);
    bottom = std::max(bottom, o.bottom);
}

PixelRect DrawnFigure::Whole() const {
    PixelRect r = body;
    r.Add(head);
    return r;
}

int Overhang::Worst() const { return std::max({left, top, right, bottom}); }

const char* Overhang::WorstSide() const {
    const int w = Worst();
    return w == left ? "left" : w == top ? "top" : w == right ? "right" : "bottom";
}

FigureReach::FigureReach(const std::string& dataDir) : m_screen(kivScreen::GetInstance()) {
    m_savedPainter = g_DrawList.GetPainter();
    DrawListPainter painter;
    painter.gridCellAlphaScaled = RecordDraw;
    g_DrawList.SetPainter(painter);
    CAnimationLibrary::UseImageTable();
    // The link points as the game's load leaves them: the file's, then the built-in ones
    // over everything the game draws.
    const std::vector<uint8_t> points = ReadAll(dataDir + "/assets/animpts.dat");
    const bool pointsRead = g_animationLibrary.LoadAnimPointsFromMemory(points.data(), points.size());
    g_animationLibrary.ApplyBuiltInLinkPoints();
    g_VillagerManager.LoadImages();
    CVillager* v = g_VillagerManager.GetVillager(kSlot);
    v->Reset();
    v->inUse = 1;
    m_ready = m_screen && pointsRead;
}

FigureReach::~FigureReach() {
    g_VillagerManager.GetVillager(kSlot)->Reset();
    g_VillagerManager.ReleaseImages();
    g_animationLibrary.ApplyBuiltInLinkPoints();
    CAnimationLibrary::SetImageGridLookup(nullptr);
    g_DrawList.SetPainter(m_savedPainter);
    g_draws.clear();
}

std::vector<FigureCase> FigureReach::Cases(int pose) {
    constexpr int kAges[] = {0, 93, 186, kKidAge - 1, kKidAge, 900};
    std::vector<FigureCase> cases;
    for (int sex = 0; sex < 2; ++sex) {
        for (int age : kAges)
            for (int look = 0; look < kLooks; ++look)
                for (int head = 0; head < kHeads; ++head) cases.push_back({sex, age, pose, look, head});
        for (int age = 1; age < kKidAge - 1; ++age)
            if (std::find(std::begin(kAges), std::end(kAges), age) == std::end(kAges))
                cases.push_back({sex, age, pose, age / 7 % kLooks, age % kHeads});
    }
    return cases;
}

// The pixels a cell covers when the screen draws it at a point, relative to that point:
// those it changes on a ground of a colour no figure uses.
PixelRect FigureReach::Covered(kivImageGrid* grid, int row, int column, int percent) {
    const auto key = std::make_tuple(grid, row, column, percent);
    if (auto it = m_cells.find(key); it != m_cells.end()) return it->second;
    SDL_Surface* s = m_screen->GetSurface();
    SDL_Rect r{static_cast<Sint16>(kAt - kMargin), static_cast<Sint16>(kAt - kMargin),
               static_cast<Uint16>(grid->GetCellWidth() * percent / 100 + 2 * kMargin),
               static_cast<Uint16>(grid->GetCellHeight() * percent / 100 + 2 * kMargin)};
    const uint32_t ground = SDL_MapRGB(s->format, 255, 0, 255) & (s->format->Rmask | s->format->Gmask | s->format->Bmask);
    SDL_FillRect(s, &r, ground);
    m_screen->ResetClipRect();
    m_screen->DrawGridCellAlphaScaled(grid, kAt, kAt, row, column, 1.0f, percent, false);
    SDL_LockSurface(s);
    const PixelRect covered = Region(s, r, ground).Drawn(kAt, kAt);
    SDL_UnlockSurface(s);
    return m_cells[key] = covered;
}

// The villager in the case's looks and pose, its feet at a world point.
CVillager& FigureReach::Pose(const FigureCase& c, int feetX, int feetY) {
    CVillager& v = *g_VillagerManager.GetVillager(kSlot);
    v.identity.gender = c.sex;
    v.identity.age = c.age;
    v.identity.bodyLook = v.identity.headLook = c.look;
    v.bodyPose = c.pose < 32 ? c.pose % 8 : c.pose;
    v.facing = c.pose < 32 ? c.pose / 8 : std::max(CAnimationLibrary::GetPoseFacing(c.pose), 0);
    v.headDirection = c.head;
    v.verticalOffset = 0;
    v.SetFeetPos(feetX, feetY);
    g_DrawList.SetView(-g_Camera.GetX(), -g_Camera.GetY(), 1.0f);
    return v;
}

// The box the hit test holds a press against: the scaled sprite, raised for head room.
PixelRect FigureReach::Box(const CVillager& v) const {
    int32_t w = 0, h = 0;
    v.GetScaledSize(&w, &h);
    const int left = v.x - g_Camera.GetX(), top = v.y - g_Camera.GetY();
    return {left, top - (v.identity.age < kKidAge ? 18 : 14), left + w, top + h};
}

DrawnFigure FigureReach::Measure(const FigureCase& c) {
    CVillager& v = Pose(c, kFeet, kFeet);
    g_draws.clear();
    g_VillagerManager.DrawVillager(kSlot, 1.0f);
    // The body is drawn first, then the head.
    DrawnFigure f;
    for (size_t i = 0; i < g_draws.size() && i < 2; ++i) {
        const CellDraw& d = g_draws[i];
        const PixelRect cell = Covered(d.grid, d.row, d.column, d.percent);
        if (!cell.Empty()) (i == 0 ? f.body : f.head) = {cell.left + d.x, cell.top + d.y, cell.right + d.x, cell.bottom + d.y};
    }
    f.box = Box(v);
    return f;
}

DrawnFigure FigureReach::Draw(const FigureCase& c, int feetX, int feetY) {
    const DrawnFigure measured = Measure(c);
    CVillager& v = Pose(c, g_Camera.GetX() + feetX, g_Camera.GetY() + feetY);
    const DrawListPainter recording = g_DrawList.GetPainter();
    DrawListPainter painter;
    painter.gridCellAlphaScaled = [](kivImageGrid* grid, int x, int y, int row, int column, float alpha, int percent,
                                     bool centred) {
        kivScreen::GetInstance()->DrawGridCellAlphaScaled(grid, x, y, row, column, alpha, percent, centred);
    };
    painter.imageAlphaScaled = [](kivImage* image, int x, int y, float alpha, int percent, bool centred) {
        kivScreen::GetInstance()->DrawImageAlphaScaled(image, x, y, alpha, percent, centred);
    };
    g_DrawList.SetPainter(painter);
    m_screen->ResetClipRect();
    g_VillagerManager.DrawVillager(kSlot, 1.0f);
    g_DrawList.SetPainter(recording);
    // Where the measured figure lies, moved to where this one stands.
    const PixelRect box = Box(v);
    const int dx = box.left - measured.box.left, dy = box.top - measured.box.top;
    auto moved = [&](PixelRect r) { return r.Empty() ? r : PixelRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; };
    return DrawnFigure{moved(measured.body), moved(measured.head), box};
}

bool FigureReach::PressTakesIt(int x, int y) const {
    return g_VillagerManager.PickVillagerAtScreenPoint(x, y, false, false) == kSlot;
}

std::string Describe(const FigureCase& c) {
    const bool child = c.age < kKidAge;
    return std::string(c.sex ? (child ? "girl" : "woman") : (child ? "boy" : "man")) + " aged " + std::to_string(c.age) + ", look " + std::to_string(c.look) +
           ", head " + std::to_string(c.head);
}

}  // namespace kivtest
