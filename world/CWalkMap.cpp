/*
 * Holds the walk grid of the world as one packed 32-bit code per cell, loaded from a map file and
 * changed by kind replacement and by stamping furniture footprints. Single-cell changes pass
 * through Store, which keeps the spot counts and the revision in step with the cells. Point
 * queries turn pixels into cells and decode them. The searches pick at random among the cells that
 * qualify, and the spot searches use the counts to avoid walking the whole grid.
 */
#include "world/CWalkMap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "engine/kivRectMaths.h"
#include "platform/DurableFile.h"
#include "platform/FileOpen.h"
#include "world/GroundKinds.h"

CWalkMap g_WalkMap;

namespace {

constexpr int kLast = CWalkMap::kSize - 1;
constexpr int kMaxFootprintSpots = 200;
constexpr int kMaxSpotCells = 1024;
// In an instant run only the first two matching cells of the scan can be picked.
constexpr int kMaxSpotCellsInstant = 2;
constexpr int kWalkStep = 2;
constexpr int kFixedX = 795;
constexpr int kFixedY = 1500;
// A walk to the world edge takes at most 1,024 steps and the walk toward the fixed point
// at most 630 before it only swings about that point; past this no new point is reached.
constexpr int kMaxWalkSteps = 4096;

// While this is null, IsInstantRun answers false and the spot searches use all columns.
bool (*g_instantRunQuery)() = nullptr;
// Shared by all maps, so two changes never get the same revision, even when they happen in
// different maps.
uint64_t g_revisionCounter = 0;

// Reads the lowest byte first, one byte at a time, so neither the machine's byte order nor an
// unaligned footprint offset matters. The bytes 1, 2, 0, 0 give 1 + 2 x 256 = 513.
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void WriteU32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

// A footprint of the whole map, twice, and its headers is far below this.
constexpr size_t kMaxFootprintBytes = size_t{16} << 20;

// False, with the reason, when the file cannot be opened or read, or holds more than
// limit bytes: a file longer than its format allows is not that file (a sparse one of
// gigabytes would otherwise load as its first bytes), and it is read no further.
bool ReadFileUpTo(const std::string& path, size_t limit, std::vector<uint8_t>& out, std::string* reason) {
    int error = 0;
    // Asking for one byte more than the limit is what reveals a file that is too long: a full read
    // then gives limit + 1 bytes and fails the size test below.
    if (platform::ReadFileStart(path, limit + 1, &out, &error) != platform::ReadOutcome::Read) {
        *reason = platform::FileErrorText(error);
        return false;
    }
    if (out.size() <= limit) return true;
    *reason = "it is longer than " + std::to_string(limit) + " bytes";
    out.clear();
    return false;
}

// Takes 64-bit values so that footprint positions can be tested before they are narrowed to int.
bool InMap(int64_t row, int64_t column) {
    return row >= 0 && row < CWalkMap::kSize && column >= 0 && column < CWalkMap::kSize;
}

// Layout of a code: bit 0 blocked, bits 1 to 3 the low part of the kind, 11 to 17 the low part of
// the spot, 18 to 24 the zone, 25 to 28 the trigger, 29 the top bit of the spot, 30 and 31 the top
// bits of the kind. These readers and EncodeCell must change together.
bool IsBlockedCode(uint32_t code) { return (code & 1u) != 0; }
int SpotOf(uint32_t code) { return static_cast<int>(((code >> 11) & 127u) | ((code >> 22) & 128u)); }
int KindOf(uint32_t code) { return static_cast<int>(((code >> 1) & 7u) | ((code >> 27) & 24u)); }

// Decodes one footprint (16-byte header, then the codes) at an offset of a file image,
// checking that it lies wholly inside the image.
bool DecodeFootprint(const std::vector<uint8_t>& bytes, uint32_t offset, FurnitureFootprint& out) {
    const uint64_t size = bytes.size();
    // The sum is made in 64 bits, since an offset near the 32-bit limit would wrap round and pass.
    if (uint64_t{offset} + 16 > size) return false;
    const uint8_t* p = bytes.data() + offset;
    int32_t width = static_cast<int32_t>(ReadU32(p + 8));
    int32_t height = static_cast<int32_t>(ReadU32(p + 12));
    if (width < 0 || height < 0) return false;
    uint64_t count = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    // Compares codes with the room left, before the vector is resized, so a header with huge sizes
    // cannot demand memory that the file does not back. A 3 x 2 footprint needs 24 bytes after its
    // header: 24 / 4 = 6 codes, just enough. The first size test keeps the subtraction from going
    // below zero.
    if (count > (size - offset - 16) / 4) return false;
    out.originX = static_cast<int32_t>(ReadU32(p));
    out.originY = static_cast<int32_t>(ReadU32(p + 4));
    out.width = width;
    out.height = height;
    out.cells.resize(count);
    for (uint64_t k = 0; k < count; ++k) out.cells[k] = ReadU32(p + 16 + 4 * k);
    return true;
}

// Map cell of footprint cell k for a footprint whose top-left pixel is (x, y).
void FootprintCell(const FurnitureFootprint& fp, int64_t x, int64_t y, size_t k, int64_t& row,
                   int64_t& column) {
    // In a footprint 3 cells wide, k = 4 lies one row down and one column right. The width must
    // not be 0; callers keep to this because a well-formed footprint of width 0 has no cells to
    // loop over.
    row = y / CWalkMap::kCellPixels + static_cast<int64_t>(k) / fp.width;
    column = x / CWalkMap::kCellPixels + static_cast<int64_t>(k) % fp.width;
}

int64_t ClampI64(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// The cell loops index by width and height, so the stored cells must match them exactly. The sign
// tests come first because a negative size would turn into a huge unsigned one.
bool FurnitureFootprint::IsWellFormed() const {
    return width >= 0 && height >= 0 &&
           cells.size() == static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
}

CWalkMap::CWalkMap() {
    std::memset(m_cells, 0, sizeof m_cells);
    // Needed even for an empty map: a zero code is an open cell with spot 0, and spot 0 is counted
    // like the others.
    RebuildIndex();
}

// ---- Loading -------------------------------------------------------------------------

bool CWalkMap::LoadMap() {
    kivGameState* state = kivGameState::GetInstance();
    if (!state) {
        kivLog::Write("Walk map: no game state to find cmap.dat");
        return false;
    }
    return LoadMapFromFile(state->GetAssetPath("cmap.dat"));
}

bool CWalkMap::LoadMapFromFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!ReadFileUpTo(path, kMapBytes, bytes, &reason)) {
        kivLog::Write("Walk map: %s could not be read (%s); the cells stay as they are", path.c_str(),
                      reason.c_str());
        return false;
    }
    // The read above already refused a file that is too long, so a failure here means one that is
    // too short.
    if (!LoadMapFromMemory(bytes.data(), bytes.size())) {
        kivLog::Write("Walk map: %s holds %zu bytes, not a whole map; ignored", path.c_str(),
                      bytes.size());
        return false;
    }
    return true;
}

bool CWalkMap::LoadMapFromMemory(const uint8_t* data, size_t size) {
    // A cut-off map would leave the lower rows of the last house in place, so only a
    // whole one is taken; bytes past the map are not read, as before.
    if (!data || size < kMapBytes) return false;
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column)
            m_cells[row][column] = ReadU32(data + 4 * (static_cast<size_t>(row) * kSize + column));
    // The loop writes the cells directly instead of through Store, so the counts must be rebuilt
    // and the revision raised here.
    RebuildIndex();
    Touch();
    return true;
}

std::unique_ptr<FootprintBlock> CWalkMap::LoadFootprintFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!ReadFileUpTo(path, kMaxFootprintBytes, bytes, &reason)) {
        kivLog::Write("Footprint file %s could not be read (%s); the object stamps nothing", path.c_str(),
                      reason.c_str());
        return nullptr;
    }
    std::unique_ptr<FootprintBlock> block = LoadFootprintFromMemory(bytes.data(), bytes.size());
    if (!block) kivLog::Write("Footprint file %s is not usable; ignored", path.c_str());
    return block;
}

std::unique_ptr<FootprintBlock> CWalkMap::LoadFootprintFromMemory(const uint8_t* data, size_t size) {
    if (!data || size < 16) return nullptr;
    const uint32_t magic = ReadU32(data);
    if (magic != kMagicOneFootprint && magic != kMagicTwoFootprints) return nullptr;
    // Works on a copy because the one-footprint form is edited before it is decoded, and the
    // caller's data is const.
    std::vector<uint8_t> bytes(data, data + size);
    const uint32_t firstOffset = ReadU32(data + 8);
    const uint32_t secondOffset = ReadU32(data + 12);
    const bool two = magic == kMagicTwoFootprints;
    if (!two) {
        // The one-footprint form has no direction-2 mask: the header there is emptied,
        // in the file image, so a direction 0 that shares it is emptied as well.
        if (uint64_t{secondOffset} + 16 > size) return nullptr;
        WriteU32(bytes.data() + secondOffset + 8, 0);
        WriteU32(bytes.data() + secondOffset + 12, 0);
    }
    auto block = std::make_unique<FootprintBlock>();
    block->twoFootprints = two;
    // Decoding has to follow the edit above. If either footprint fails, the whole block is
    // dropped, so a caller never gets half of one.
    if (!DecodeFootprint(bytes, firstOffset, block->first)) return nullptr;
    if (!DecodeFootprint(bytes, secondOffset, block->second)) return nullptr;
    return block;
}

// ---- Cells ---------------------------------------------------------------------------

uint32_t CWalkMap::EncodeCell(bool blocked, int kind, int spot, int zone, int trigger) {
    const uint32_t k = static_cast<uint32_t>(kind);
    const uint32_t s = static_cast<uint32_t>(spot);
    // Kind and spot are each split over two places. Kind 9 is 1 + 8: the 1 goes to bit 1 and the 8
    // to bit 30. Spot 130 is 2 + 128: the 2 goes to bit 12 and the 128 to bit 29. Values too large
    // for a field lose their upper bits, and bits 4 to 10 come out 0.
    return (blocked ? 1u : 0u) | (k & 7u) << 1 | (k & 24u) << 27 | (s & 127u) << 11 |
           (s & 128u) << 22 | (static_cast<uint32_t>(zone) & 127u) << 18 |
           (static_cast<uint32_t>(trigger) & 15u) << 25;
}

uint32_t CWalkMap::EncodeCell(const WalkCell& c) {
    return EncodeCell(c.blocked, c.kind, c.spot, c.zone, c.trigger);
}

void CWalkMap::DecodeCell(uint32_t code, WalkCell& out) {
    out.blocked = IsBlockedCode(code);
    out.kind = KindOf(code);
    out.spot = SpotOf(code);
    out.zone = static_cast<int32_t>((code >> 18) & 127u);
    out.trigger = static_cast<int32_t>((code >> 25) & 15u);
}

// A cell off the map reads as code 0, which decodes as open with no kind, spot, zone or trigger.
// The pixel queries differ: they clamp to the nearest edge cell first.
uint32_t CWalkMap::GetCode(int row, int column) const {
    return InMap(row, column) ? m_cells[row][column] : 0u;
}

void CWalkMap::GetCell(int row, int column, WalkCell& out) const { DecodeCell(GetCode(row, column), out); }

bool CWalkMap::SetCode(int row, int column, uint32_t code) {
    if (!InMap(row, column)) return false;
    Store(row, column, code);
    return true;
}

bool CWalkMap::SetCell(int row, int column, bool blocked, int kind, int spot, int zone, int trigger) {
    return SetCode(row, column, EncodeCell(blocked, kind, spot, zone, trigger));
}

// A point off the map is given the nearest edge cell, so the result can index the grid without
// another test.
void CWalkMap::PixelToCell(int x, int y, int& row, int& column) {
    row = std::clamp(y / kCellPixels, 0, kLast);
    column = std::clamp(x / kCellPixels, 0, kLast);
}

void CWalkMap::CellToPixel(int row, int column, WorldPoint& out) {
    out.x = column * kCellPixels;
    out.y = row * kCellPixels;
}

void CWalkMap::GetCellAt(int x, int y, WalkCell& out) const {
    int row, column;
    PixelToCell(x, y, row, column);
    GetCell(row, column, out);
}

bool CWalkMap::IsBlocked(int x, int y) const {
    WalkCell c;
    GetCellAt(x, y, c);
    return c.blocked;
}

int CWalkMap::GetKindAt(int x, int y) const {
    WalkCell c;
    GetCellAt(x, y, c);
    return c.kind;
}

int CWalkMap::GetZoneAt(int x, int y) const {
    WalkCell c;
    GetCellAt(x, y, c);
    return c.zone;
}

int CWalkMap::GetTriggerAt(int x, int y) const {
    WalkCell c;
    GetCellAt(x, y, c);
    return c.trigger;
}

// Stricter than IsWalkable: the cell must be grass and carry no spot as well as being open.
bool CWalkMap::IsOpenGround(int x, int y) const {
    WalkCell c;
    GetCellAt(x, y, c);
    return c.kind == Code(eGround::Grass) && !c.blocked && c.spot == 0;
}

// ---- Spot index ----------------------------------------------------------------------

void CWalkMap::Touch() { m_revision = ++g_revisionCounter; }

void CWalkMap::IndexCell(int row, int column, uint32_t code, int delta) {
    // The counts must cover the same cells as the spot scans, which stop at row 1 and column 1 and
    // pass over blocked cells. Counting more here would make FindRandomSpotCell look for cells it
    // never meets.
    if (row < 1 || column < 1 || IsBlockedCode(code)) return;
    const int spot = SpotOf(code);
    m_rowSpotCount[kAllColumns][row][spot] = static_cast<uint16_t>(m_rowSpotCount[kAllColumns][row][spot] + delta);
    // A delta of -1 becomes the largest unsigned value, and adding it wraps round to one less.
    m_spotTotal[kAllColumns][spot] += static_cast<uint32_t>(delta);
    // An instant run scans every second column from kLast down. The odd-column counts match that
    // scan as long as kLast is odd.
    if (column % 2 == 1) {
        m_rowSpotCount[kOddColumns][row][spot] = static_cast<uint16_t>(m_rowSpotCount[kOddColumns][row][spot] + delta);
        m_spotTotal[kOddColumns][spot] += static_cast<uint32_t>(delta);
    }
}

void CWalkMap::RebuildIndex() {
    std::memset(m_rowSpotCount, 0, sizeof m_rowSpotCount);
    std::memset(m_spotTotal, 0, sizeof m_spotTotal);
    for (int row = 1; row < kSize; ++row)
        for (int column = 1; column < kSize; ++column) IndexCell(row, column, m_cells[row][column], +1);
}

// The caller must have checked that the cell is in the map. The old code leaves the counts before
// the new one enters, and writing an equal code changes nothing, so the revision only moves when a
// cell really differs.
void CWalkMap::Store(int row, int column, uint32_t code) {
    const uint32_t old = m_cells[row][column];
    if (old == code) return;
    IndexCell(row, column, old, -1);
    IndexCell(row, column, code, +1);
    m_cells[row][column] = code;
    Touch();
}

void CWalkMap::SetInstantRunQuery(bool (*query)()) { g_instantRunQuery = query; }

bool CWalkMap::HasInstantRunQuery() { return g_instantRunQuery != nullptr; }

bool CWalkMap::IsInstantRun() { return g_instantRunQuery && g_instantRunQuery(); }

// ---- Rewriting -----------------------------------------------------------------------

void CWalkMap::ReplaceKind(int oldKind, int newKind, bool blocked, bool clearZone, int zoneFilter,
                           int spotToClear) {
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            WalkCell c;
            DecodeCell(m_cells[row][column], c);
            if (c.kind != oldKind) continue;
            c.blocked = blocked;
            c.kind = newKind;
            // Filter 0 clears the zone of each cell of the old kind. With filter 5, a cell in zone
            // 5 loses its zone and one in zone 6 keeps it.
            if (clearZone && (zoneFilter == 0 || c.zone == zoneFilter)) c.zone = 0;
            if (spotToClear != 0 && c.spot == spotToClear) c.spot = 0;
            Store(row, column, EncodeCell(c));
        }
    }
}

// Here (x, y) is the footprint's top-left pixel, while CanPlaceFootprint takes the point where its
// origin goes. A footprint with origin (16, 8) tested at (100, 80) is therefore stamped at (84,
// 72). The returned copy belongs to the caller and is needed to undo the stamp; without keepCopy
// the result is null.
std::unique_ptr<FurnitureFootprint> CWalkMap::StampFootprint(const FurnitureFootprint& fp, int x, int y,
                                                             bool keepCopy) {
    if (fp.width == 0 && fp.height == 0) return nullptr;
    if (!fp.IsWellFormed()) {
        kivLog::Write("Walk map: malformed footprint not stamped");
        return nullptr;
    }
    std::unique_ptr<FurnitureFootprint> copy;
    if (keepCopy) {
        copy = std::make_unique<FurnitureFootprint>(fp);
        std::fill(copy->cells.begin(), copy->cells.end(), 0u);  // cells off the map stay 0
    }
    for (size_t k = 0; k < fp.cells.size(); ++k) {
        int64_t row, column;
        FootprintCell(fp, x, y, k, row, column);
        if (!InMap(row, column)) continue;
        const uint32_t old = m_cells[row][column];
        // Saved before the merge, and also where the footprint has a zero code.
        if (copy) copy->cells[k] = old;
        // A zero code is a hole in the footprint: the map cell under it stays as it is.
        if (fp.cells[k] == 0) continue;
        // Blocking adds up, the footprint's kind and spot win where they are not 0, and the map's
        // zone wins where it is not 0. A cell of kind 1, spot 0, zone 5 under a code of kind 0,
        // spot 12, zone 7 becomes kind 1, spot 12, zone 5.
        WalkCell o, f;
        DecodeCell(old, o);
        DecodeCell(fp.cells[k], f);
        // The footprint's trigger field is its placement rule, never a walk trigger.
        WalkCell merged{o.blocked || f.blocked, f.kind != 0 ? f.kind : o.kind,
                        f.spot != 0 ? f.spot : o.spot, o.zone != 0 ? o.zone : f.zone, o.trigger};
        Store(static_cast<int>(row), static_cast<int>(column), EncodeCell(merged));
    }
    return copy;
}

// Needs the x and y of the stamp and the copy it returned. Whole codes are put back, so
// overlapping stamps must be undone in reverse order: if A was stamped first and B over it,
// restoring A first wipes B from the shared cells, and restoring B then brings A's codes back.
void CWalkMap::RestoreFootprint(const FurnitureFootprint& fp, int x, int y, const FurnitureFootprint* copy) {
    if (fp.width == 0 && fp.height == 0) return;
    if (!copy || !fp.IsWellFormed() || copy->cells.size() != fp.cells.size()) {
        kivLog::Write("Walk map: footprint restore without a matching copy ignored");
        return;
    }
    for (size_t k = 0; k < fp.cells.size(); ++k) {
        if (fp.cells[k] == 0) continue;
        int64_t row, column;
        FootprintCell(fp, x, y, k, row, column);
        if (InMap(row, column)) Store(static_cast<int>(row), static_cast<int>(column), copy->cells[k]);
    }
}

// ---- Footprint queries ---------------------------------------------------------------

bool CWalkMap::CanPlaceFootprint(int x, int y, const FurnitureFootprint& fp) const {
    if (!fp.IsWellFormed()) return false;
    const int64_t left = int64_t{x} - fp.originX;
    const int64_t top = int64_t{y} - fp.originY;
    for (size_t k = 0; k < fp.cells.size(); ++k) {
        if (fp.cells[k] == 0) continue;
        int64_t row, column;
        FootprintCell(fp, left, top, k, row, column);
        // Stricter than stamping, which merely skips cells off the map: here one solid cell
        // outside refuses the place.
        if (!InMap(row, column)) return false;
        WalkCell f, m;
        DecodeCell(fp.cells[k], f);
        DecodeCell(m_cells[row][column], m);
        // The trigger field of a footprint cell says what the map cell must match: 1 the blocked
        // flag, 2 the kind, 3 the spot, 4 both flag and kind. Other values ask for no match.
        switch (f.trigger) {
            case 1: if (f.blocked != m.blocked) return false; break;
            case 2: if (f.kind != m.kind) return false; break;
            case 3: if (f.spot != m.spot) return false; break;
            case 4: if (f.blocked != m.blocked || f.kind != m.kind) return false; break;
            default: break;
        }
        // Applies after the rule, so water is refused even where rule 2 or 4 asks for it.
        if (m.kind == Code(eGround::Water)) return false;
        // Stamping would overwrite the spot already there. Spot 12 on 12 passes, 12 on 15 does
        // not.
        if (f.spot != 0 && m.spot != 0 && f.spot != m.spot) return false;
    }
    return true;
}

bool CWalkMap::FootprintHasSpot(const FurnitureFootprint& fp, int spot) {
    if (fp.width < 1 || fp.height < 1 || !fp.IsWellFormed()) return false;
    return std::any_of(fp.cells.begin(), fp.cells.end(), [spot](uint32_t c) { return SpotOf(c) == spot; });
}

// Gives a pixel offset from the footprint's top-left corner, or (-1, -1) when the spot is missing,
// because (0, 0) would look like a place inside it. Only the first 200 matching cells can be
// picked.
void CWalkMap::FindSpotInFootprint(WorldPoint& out, const FurnitureFootprint& fp, int spot) {
    out = {-1, -1};
    if (fp.width < 1 || fp.height < 1 || !fp.IsWellFormed()) return;
    int found[kMaxFootprintSpots];
    int count = 0;
    for (size_t k = 0; k < fp.cells.size() && count < kMaxFootprintSpots; ++k)
        if (SpotOf(fp.cells[k]) == spot) found[count++] = static_cast<int>(k);
    if (count == 0) return;
    const int k = found[RandomInt(count)];
    // With a width of 5, k = 7 is column 2 of row 1.
    out = {(k % fp.width) * kCellPixels + 4, (k / fp.width) * kCellPixels + 4};
}

// ---- Spot searches -------------------------------------------------------------------

bool CWalkMap::HasSpot(int spot) const {
    // The spot indexes the count arrays, so it has to be in range before they are read.
    if (spot < 0 || spot >= kSize) return false;
    return m_spotTotal[IsInstantRun() ? kOddColumns : kAllColumns][spot] > 0;
}

// Gives the cell's top-left pixel, or (0, 0) when no open cell has the spot; in that case no
// random number is drawn.
void CWalkMap::FindRandomSpotCell(WorldPoint& out, int spot) const {
    out = {0, 0};
    if (spot < 0 || spot >= kSize) return;
    const bool instant = IsInstantRun();
    const int variant = instant ? kOddColumns : kAllColumns;
    const uint32_t total = m_spotTotal[variant][spot];
    if (total == 0) return;
    const int cap = instant ? kMaxSpotCellsInstant : kMaxSpotCells;
    // The scan keeps the first `cap` cells in its order; the pick is the t-th of them,
    // which the row counts find without walking the rows that do not hold it.
    int t = RandomInt(static_cast<int>(std::min<uint32_t>(total, static_cast<uint32_t>(cap))));
    const int step = instant ? 2 : 1;
    // Rows that end before the t-th match are skipped by their count. With t = 5 and 3 matches in
    // the last row, t drops to 2; if the next row has 4, its third match from the right is taken.
    for (int row = kLast; row >= 1; --row) {
        const int inRow = m_rowSpotCount[variant][row][spot];
        if (t >= inRow) {
            t -= inRow;
            continue;
        }
        for (int column = kLast; column >= 1; column -= step) {
            const uint32_t code = m_cells[row][column];
            if (IsBlockedCode(code) || SpotOf(code) != spot) continue;
            if (t-- == 0) {
                CellToPixel(row, column, out);
                return;
            }
        }
    }
}

bool CWalkMap::HasSpotByScan(int spot) const {
    const int step = IsInstantRun() ? 2 : 1;
    int found = 0;
    // Stops at the second match, as the answer only depends on there being one.
    for (int row = kLast; row >= 1 && found < 2; --row)
        for (int column = kLast; column >= 1 && found < 2; column -= step) {
            const uint32_t code = m_cells[row][column];
            if (!IsBlockedCode(code) && SpotOf(code) == spot) ++found;
        }
    return found > 0;
}

// Reaches the same cell as FindRandomSpotCell by walking the grid. Both draw once from the same
// number of candidates, in the same order, so an equal random state gives an equal result. A
// change to the order, the step or the caps must be made in both.
void CWalkMap::FindRandomSpotCellByScan(WorldPoint& out, int spot) const {
    out = {0, 0};
    const bool instant = IsInstantRun();
    const int step = instant ? 2 : 1;
    const int cap = instant ? kMaxSpotCellsInstant : kMaxSpotCells;
    int found[kMaxSpotCells][2];
    int count = 0;
    for (int row = kLast; row >= 1 && count < cap; --row)
        for (int column = kLast; column >= 1 && count < cap; column -= step) {
            const uint32_t code = m_cells[row][column];
            if (IsBlockedCode(code) || SpotOf(code) != spot) continue;
            found[count][0] = row;
            found[count][1] = column;
            ++count;
        }
    if (count == 0) return;
    const int pick = RandomInt(count);
    CellToPixel(found[pick][0], found[pick][1], out);
}

// ---- Free-point searches -------------------------------------------------------------

// Counts the qualifying cells of a range (rows outer, columns inner), draws one of them
// uniformly and gives its cell; false, without a draw, when none qualifies.
template <class Pred>
bool CWalkMap::PickQualifyingCell(int firstRow, int lastRow, int firstColumn, int lastColumn, Pred pred,
                                  int& row, int& column) const {
    // Two passes save storing the candidates: the first counts them, the second stops at the
    // chosen one. The predicate must therefore answer the same both times.
    int count = 0;
    int startRow = -1;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c)
            if (pred(m_cells[r][c])) {
                if (startRow < 0) startRow = r;
                ++count;
            }
    if (count == 0) return false;
    int t = RandomInt(count);
    // Starts at the first row that had a match. The countdown t only moves on qualifying cells,
    // because the predicate is tested before it.
    for (int r = startRow; r <= lastRow; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c)
            if (pred(m_cells[r][c]) && t-- == 0) {
                row = r;
                column = c;
                return true;
            }
    return false;
}

// Looks in the rectangle of w by h centred on (x, y) and gives (0, 0) when no cell there
// qualifies. A kindFilter of 0 accepts each kind that the water flag allows.
void CWalkMap::FindFreePointNear(WorldPoint& out, int x, int y, int w, int h, bool allowWater,
                                 bool allowSpots, int kindFilter) const {
    out = {0, 0};
    // Held in 64 bits, so a centre or size near the int limits cannot overflow.
    const int64_t left = int64_t{x} - w / 2, right = int64_t{x} + w / 2;
    const int64_t top = int64_t{y} - h / 2, bottom = int64_t{y} + h / 2;
    int64_t firstColumn = left / kCellPixels, lastColumn = right / kCellPixels;
    int64_t firstRow = top / kCellPixels, lastRow = bottom / kCellPixels;
    if (firstColumn >= kSize || firstRow >= kSize) return;
    firstColumn = std::max<int64_t>(firstColumn, 0);
    firstRow = std::max<int64_t>(firstRow, 0);
    lastColumn = std::min<int64_t>(lastColumn, kLast);
    lastRow = std::min<int64_t>(lastRow, kLast);
    auto qualifies = [&](uint32_t code) {
        const int kind = KindOf(code);
        return !IsBlockedCode(code) && (allowWater || kind != Code(eGround::Water)) &&
               (allowSpots || SpotOf(code) == 0) && (kindFilter == 0 || kind == kindFilter);
    };
    int row, column;
    if (!PickQualifyingCell(static_cast<int>(firstRow), static_cast<int>(lastRow), static_cast<int>(firstColumn),
                            static_cast<int>(lastColumn), qualifies, row, column))
        return;
    const int dx = RandomInt(kCellPixels);
    const int dy = RandomInt(kCellPixels);
    // Cells on the border can reach outside the rectangle, so the point is pulled back in. With x
    // 100 and w 20 it stays from 90 to 110.
    out.x = static_cast<int32_t>(ClampI64(column * kCellPixels + dx, left, right));
    out.y = static_cast<int32_t>(ClampI64(row * kCellPixels + dy, top, bottom));
}

bool CWalkMap::IsWalkable(int x, int y, bool allowWater) const {
    WalkCell c;
    GetCellAt(x, y, c);
    return !c.blocked && (allowWater || c.kind != Code(eGround::Water));
}

// Walks in steps of 2 pixels from the clamped start and gives the first walkable point, which may
// be the start itself. Directions 4, 5, 6 and 7 go up, right, down and left; other values head for
// the fixed point.
void CWalkMap::FindOpenPointNear(WorldPoint& out, int x, int y, int direction, bool allowWater) const {
    const int startX = std::clamp(x, 0, kWorldPixels - 1);
    const int startY = std::clamp(y, 0, kWorldPixels - 1);
    int px = startX, py = startY;
    for (int steps = 0; steps < kMaxWalkSteps; ++steps) {
        if (IsWalkable(px, py, allowWater)) {
            out = {px, py};
            return;
        }
        switch (direction) {
            case 4: py -= kWalkStep; break;
            case 5: px += kWalkStep; break;
            case 6: py += kWalkStep; break;
            case 7: px -= kWalkStep; break;
            default:
                // The axes move on their own, so the path runs diagonally until one of them
                // arrives. That one then swings about its goal, for example between x 794 and 796,
                // while the other catches up.
                px += px < kFixedX ? kWalkStep : -kWalkStep;
                py += py < kFixedY ? kWalkStep : -kWalkStep;
                break;
        }
        // A straight walk that leaves the map starts over toward the fixed point. From (10, 40) in
        // direction 7, x reaches -2 at the sixth step, and the walk goes on from (10, 40) with
        // direction 0.
        if (!kivrect::Holds({0, 0, kWorldPixels, kWorldPixels}, px, py)) {
            direction = 0;
            px = startX;
            py = startY;
        }
    }
    // Nothing walkable lies on the way (the ground about the fixed point is closed).
    PickRandomCell(out, true, 0, !allowWater);
}

// Kind 0 means any kind, water included.
void CWalkMap::FindRandomFreePoint(WorldPoint& out, int kind) const {
    PickRandomCell(out, kind == 0, kind, false);
}

void CWalkMap::PickRandomCell(WorldPoint& out, bool anyKind, int kind, bool skipWater) const {
    auto qualifies = [&](uint32_t code) {
        const int k = KindOf(code);
        return !IsBlockedCode(code) && (anyKind || k == kind) && !(skipWater && k == Code(eGround::Water));
    };
    int row, column;
    if (!PickQualifyingCell(0, kLast, 0, kLast, qualifies, row, column)) {
        // When no open cell has the wanted kind, any kind will do, but the water rule still holds.
        // The second call has anyKind set, so it cannot call itself again.
        if (!anyKind) return PickRandomCell(out, true, 0, skipWater);
        // Reached only when no cell qualifies at all; this point itself is not tested.
        out = {1024, 1024};
        return;
    }
    // The y offset is drawn before the x offset, the reverse of FindFreePointNear. Swapping them
    // would change which point a given random sequence leads to.
    const int dy = RandomInt(kCellPixels);
    const int dx = RandomInt(kCellPixels);
    out = {column * kCellPixels + dx, row * kCellPixels + dy};
}
