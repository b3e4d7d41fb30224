// Draws the default house of a new family from the plan in HousePlan.h and KindShapes.h and
// writes it beside the game:
//
//   kiv_house_datagen <folder of the kinhaven2 executable>
//
// assets/: cmap.dat, one .fmap footprint per object kind, lsmap.dat, wpts.dat.
// images/: the sixteen world tiles MapX?Y?.jpg, the object pictures (Furniture/...), the
// upgrade pictures, the foundation and damage overlays, the closed doors and curtains, the
// animations of objects in use (screens, fish tank, fire, machines, washer, computers) and
// the pictures of the full fridge, bowls and rubbish bag.
//
// A plan that contradicts itself is refused with the reason and nothing is written. Every
// file is written into a scratch folder first and moved into place only once all of them
// are whole, so an interrupted run leaves the previous data set as it was.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "HouseArt.h"
#include "HouseMap.h"
#include "scripts/datagen/DataPermissions.h"
#include "scripts/datagen/art/ImageOwnership.h"
#include "services/theImageTable.h"
#include "world/CDayNightLight.h"
#include "world/CFloatingAnim.h"
#include "world/CObjectKindTable.h"
#include "world/CWaypointSet.h"

namespace fs = std::filesystem;
using namespace house;

namespace {

class Output {
public:
    explicit Output(const fs::path& root) : m_root(root), m_scratch(root / ".house-data.tmp") {}

    bool Begin() {
        std::error_code ec;
        fs::remove_all(m_scratch, ec);
        return fs::create_directories(m_scratch, ec) || fs::exists(m_scratch);
    }
    // A path in the scratch folder for a file that will live at root/relative.
    std::string Stage(const std::string& relative) {
        const fs::path p = m_scratch / relative;
        std::error_code ec;
        fs::create_directories(p.parent_path(), ec);
        m_files.push_back(relative);
        return p.string();
    }
    bool Bytes(const std::string& relative, const std::vector<uint8_t>& bytes) {
        std::ofstream out(Stage(relative), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        return static_cast<bool>(out) || Fail(relative);
    }
    bool Png(const std::string& relative, const std::vector<Rgba>& px, int w, int h) {
        return WritePng(Stage(relative), px, w, h) || Fail(relative);
    }
    bool Jpeg(const std::string& relative, const std::vector<Rgba>& px, int w, int h) {
        return WriteJpeg(Stage(relative), px, w, h, 88) || Fail(relative);
    }
    // Moves every staged file into place; each rename replaces one whole file.
    bool Commit() {
        for (const std::string& f : m_files) {
            std::error_code ec;
            fs::create_directories((m_root / f).parent_path(), ec);
            fs::rename(m_scratch / f, m_root / f, ec);
            if (ec) return Fail(f + ": " + ec.message());
            if (!datagen::ShareWithEveryone(m_root / f)) return Fail(f + ": its modes cannot be set");
        }
        std::error_code ec;
        fs::remove_all(m_scratch, ec);
        return true;
    }
    void Abandon() {
        std::error_code ec;
        fs::remove_all(m_scratch, ec);
    }

private:
    static bool Fail(const std::string& what) {
        std::fprintf(stderr, "house data: cannot write %s\n", what.c_str());
        return false;
    }
    fs::path m_root, m_scratch;
    std::vector<std::string> m_files;
};

std::string ImageFile(int image) {
    const theImageTableRow* row = theImageTable::FindRow(image);
    return row && row->file ? std::string("images/") + row->file : std::string();
}

std::string BaseName(const std::string& file) { return file.substr(file.find_last_of('/') + 1); }

// A picture of cells laid out as the image table cuts it: a strip of columns, or a grid of
// columns x rows, the cells taking a and b in turn.
bool WriteCells(Output& out, int image, const Canvas& a, const Canvas& b) {
    const theImageTableRow* row = theImageTable::FindRow(image);
    if (!row) return false;
    const int columns = std::max(row->columns, 1), rows = std::max(row->rows, 1);
    const int cw = a.Width(), ch = a.Height();
    const std::vector<Rgba> pa = a.Resolve(), pb = b.Resolve();
    const int w = cw * columns, h = ch * rows;
    std::vector<Rgba> px(static_cast<size_t>(w) * h);
    for (int cell = 0; cell < columns * rows; ++cell) {
        const std::vector<Rgba>& src = cell % 2 ? pb : pa;
        const int ox = cell % columns * cw, oy = cell / columns * ch;
        for (int y = 0; y < ch; ++y)
            std::copy_n(src.begin() + static_cast<ptrdiff_t>(y) * cw, cw, px.begin() + static_cast<ptrdiff_t>(oy + y) * w + ox);
    }
    return out.Png(ImageFile(image), px, w, h);
}

bool WritePicture(Output& out, int image, const Canvas& c) { return WriteCells(out, image, c, c); }

// A house object's picture: one cell per turn the image table cuts it into, in turn order
// (two cells: the front and its mirror image; four: then the back and its mirror image).
bool WriteTurns(Output& out, int image, const KindShape& k, const ShapeSize& s) {
    const theImageTableRow* row = theImageTable::FindRow(image);
    if (!row) return false;
    const int columns = std::max(row->columns, 1), rows = std::max(row->rows, 1);
    std::vector<std::vector<Rgba>> turns;
    int cw = 0, ch = 0;
    for (int turn = 0; turn < std::min(columns * rows, CObjectKindTable::kDirections); ++turn) {
        const Canvas c = DrawKindCell(k, s, turn);
        cw = c.Width();
        ch = c.Height();
        turns.push_back(c.Resolve());
    }
    const int w = cw * columns, h = ch * rows;
    std::vector<Rgba> px(static_cast<size_t>(w) * h);
    for (int cell = 0; cell < columns * rows; ++cell) {
        const std::vector<Rgba>& src = turns[static_cast<size_t>(cell) % turns.size()];
        const int ox = cell % columns * cw, oy = cell / columns * ch;
        for (int y = 0; y < ch; ++y)
            std::copy_n(src.begin() + static_cast<ptrdiff_t>(y) * cw, cw, px.begin() + static_cast<ptrdiff_t>(oy + y) * w + ox);
    }
    return out.Png(ImageFile(image), px, w, h);
}

bool WriteObjects(Output& out) {
    for (int kind = CObjectKindTable::kFirstKind; kind <= CObjectKindTable::kLastKind; ++kind) {
        if (CObjectKindTable::IsPetKind(kind)) continue;
        const KindShape* k = FindKindShape(kind);
        const ShapeSize* s = k ? FindShapeSize(k->shape) : nullptr;
        const int image = CObjectKindTable::Get(kind).image;
        const theImageTableRow* row = theImageTable::FindRow(image);
        if (!s || !row || !row->file) {
            std::fprintf(stderr, "house data: object kind %d has no shape or picture row\n", kind);
            return false;
        }
        const bool four = row->columns * std::max(row->rows, 1) == CObjectKindTable::kDirections;
        const Footprint fp = MakeFootprint(*k, *s);
        if (!out.Bytes("assets/" + BaseName(row->file) + ".fmap", EncodeFootprintFile(fp, four))) return false;
        if (!WriteTurns(out, image, *k, *s)) return false;
    }
    for (const LoosePicture& p : kLoosePictures) {
        const KindShape k{0, p.shape, p.main, p.accent, {0}, 0, 0};
        const ShapeSize* s = FindShapeSize(p.shape);
        if (!s || !WriteTurns(out, p.image, k, *s)) return false;
    }
    return true;
}

int CellCount(int image) {
    const theImageTableRow* row = theImageTable::FindRow(image);
    return row ? std::max(row->columns, 1) * std::max(row->rows, 1) : 0;
}

// Cells laid out as the image table cuts the row: its columns across, row under row. A
// file that two rows name is written once.
bool WriteGrid(Output& out, int image, const std::vector<Canvas>& cells, std::set<std::string>& written) {
    const theImageTableRow* row = theImageTable::FindRow(image);
    if (!row || !row->file || cells.empty() || static_cast<int>(cells.size()) != CellCount(image)) {
        std::fprintf(stderr, "house data: image %d does not take %zu cells\n", image, cells.size());
        return false;
    }
    if (!written.insert(row->file).second) return true;
    const int columns = std::max(row->columns, 1), rows = std::max(row->rows, 1);
    const int cw = cells[0].Width(), ch = cells[0].Height(), w = cw * columns, h = ch * rows;
    std::vector<Rgba> px(static_cast<size_t>(w) * h);
    for (size_t k = 0; k < cells.size(); ++k) {
        const std::vector<Rgba> src = cells[k].Resolve();
        const int ox = static_cast<int>(k) % columns * cw, oy = static_cast<int>(k) / columns * ch;
        for (int y = 0; y < ch; ++y)
            std::copy_n(src.begin() + static_cast<ptrdiff_t>(y) * cw, cw, px.begin() + static_cast<ptrdiff_t>(oy + y) * w + ox);
    }
    return out.Png(ImageFile(image), px, w, h);
}

// The desk computers' screens while a cabinet effect runs: animation image, the computer
// picture it lies on, and where it lies on that picture (the game places both at fixed
// spots of the den).
struct DeskScreen {
    int image, computer, dx, dy;
};
constexpr DeskScreen kDeskScreens[] = {{437, 460, 8, 22}, {440, 458, 5, 5}, {438, 461, 16, 18}, {439, 459, 1, 1}};

bool WriteObjectAnimations(Output& out) {
    std::set<std::string> written;
    for (int kind = CObjectKindTable::kFirstKind; kind <= CObjectKindTable::kLastKind; ++kind) {
        if (CObjectKindTable::IsPetKind(kind)) continue;
        const FurnitureKindRecord& record = CObjectKindTable::Get(kind);
        const KindShape* k = FindKindShape(kind);
        const ShapeSize* s = k ? FindShapeSize(k->shape) : nullptr;
        if (!s) continue;
        for (int d = 0; d < 2; ++d) {
            const int anim = record.useAnim[d];
            if (anim <= 0 || anim >= CFloatingAnim::kKindCount) continue;
            const int image = CFloatingAnim::kKinds[anim].imageId;
            const theImageTableRow* row = theImageTable::FindRow(image);
            if (!row || !row->file || !artgen::IsHouseRow(row->file)) continue;
            const int n = CellCount(image);
            std::vector<Canvas> cells;
            for (int f = 0; f < n; ++f) cells.push_back(DrawKindUseCell(*k, *s, d, f, n, record.useAnimX[d], record.useAnimY[d]));
            if (!WriteGrid(out, image, cells, written)) return false;
        }
    }
    for (const DeskScreen& desk : kDeskScreens) {
        const int n = CellCount(desk.image);
        const Canvas still = DrawUpgrade(desk.computer);
        std::vector<Canvas> cells;
        for (int f = 0; f < n; ++f) cells.push_back(ChangedPixels(still, DrawUpgrade(desk.computer, f, n), desk.dx, desk.dy));
        if (!WriteGrid(out, desk.image, cells, written)) return false;
    }
    std::vector<Canvas> fridge, meat;
    for (int cell = 0; cell < CellCount(223); ++cell) fridge.push_back(DrawFridgeState(cell));
    for (int f = 0; f < CellCount(435); ++f) meat.push_back(DrawBbqMeat(f, CellCount(435)));
    return WriteGrid(out, 223, fridge, written) && WriteGrid(out, 490, {DrawGarbageFull()}, written) &&
           WriteGrid(out, 435, meat, written) && WriteGrid(out, 436, meat, written);
}

bool WriteWorld(Output& out, const WalkCodes& base) {
    if (!out.Bytes("assets/cmap.dat", EncodeWalkMap(base))) return false;
    const Canvas world = DrawWorld(WithAllUpgrades(base));
    constexpr int kTile = 512;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const Canvas tile = world.Crop(i * kTile, j * kTile, kTile, kTile);
            char name[40];
            std::snprintf(name, sizeof name, "images/MapX%01dY%01d.jpg", i, j);
            if (!out.Jpeg(name, tile.Resolve(), kTile, kTile)) return false;
        }
    return true;
}

constexpr int kPuddles = 491;

bool WriteOverlays(Output& out) {
    for (const Room& room : kRooms)
        if (room.site.item != 0 && !WritePicture(out, room.site.overlay, DrawSiteOverlay(room))) return false;
    for (const FixedPicture& p : kDoorPictures)
        if (!WritePicture(out, p.image, DrawDoorPicture(p))) return false;
    if (!WriteCells(out, kPuddles, DrawPuddle(0), DrawPuddle(1))) return false;
    const int upgrades[] = {458, 459, 460, 461, 462, 463, 464, 465, 466, 467, 468, 469, 470, 471, 472, 473, 474,
                            475, 476, 477, 478, 479, 480, 481, 482, 483, 484, 485, 486, 487, 488, 489, 417, 443};
    for (int image : upgrades)
        if (!WritePicture(out, image, DrawUpgrade(image))) return false;
    return true;
}

// Light masks: image, size of a cell, cells, beam (directional) cells.
struct MaskRow {
    int image, size, cells;
    bool beam;
};
constexpr MaskRow kMasks[] = {
    {514, 100, 1, false}, {515, 150, 1, false}, {516, 180, 8, true},  {517, 200, 10, false}, {518, 250, 1, false},
    {519, 300, 10, true}, {520, 350, 1, false}, {521, 400, 1, false}, {522, 450, 1, false},  {523, 500, 1, false},
};

bool WriteLightMasks(Output& out) {
    for (const MaskRow& m : kMasks) {
        std::vector<Canvas> cells;
        for (int k = 0; k < m.cells; ++k) cells.push_back(DrawLightMask(m.size, k, m.cells, m.beam));
        int w = 0, h = 0;
        const std::vector<Rgba> px = Strip(cells, w, h);
        if (!out.Png(ImageFile(m.image), px, w, h)) return false;
    }
    return true;
}

static_assert(std::size(kLamps) < CDayNightLight::kSourceCount, "the light-source editor needs a free source");

bool WriteLightsAndWaypoints(Output& out) {
    std::array<LightMapRecord, CDayNightLight::kSourceCount> lights{};
    size_t n = 0;
    for (const Lamp& l : kLamps) lights[n++] = LightMapRecord{l.type, l.x, l.y, -1};
    const auto bytes = CDayNightLight::EncodeLightMap(lights);
    if (!out.Bytes("assets/lsmap.dat", std::vector<uint8_t>(bytes.begin(), bytes.end()))) return false;
    CWaypointSet waypoints;
    for (int i = 0; i < CWaypointSet::kCount; ++i) waypoints.Set(i, WorldPoint{kWaypoints[i][0], kWaypoints[i][1]});
    return waypoints.SaveToFile(out.Stage("assets/wpts.dat"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder of the game executable>\n", argv[0]);
        return 2;
    }
    std::string reason;
    if (!ValidatePlan(reason)) {
        std::fprintf(stderr, "house data: the plan is refused: %s\n", reason.c_str());
        return 1;
    }
    Output out{fs::path(argv[1])};
    if (!out.Begin()) {
        std::fprintf(stderr, "house data: cannot make a scratch folder in %s\n", argv[1]);
        return 1;
    }
    const WalkCodes base = BuildWalkMap();
    const bool ok = WriteWorld(out, base) && WriteObjects(out) && WriteObjectAnimations(out) && WriteOverlays(out) && WriteLightMasks(out) && WriteLightsAndWaypoints(out) &&
                    out.Bytes("house-data.stamp", {'o', 'k', '\n'});
    if (!ok) {
        out.Abandon();
        return 1;
    }
    return out.Commit() ? 0 : 1;
}
