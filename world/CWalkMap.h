#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/GroundKinds.h"
#include "world/WorldPoint.h"

// One walk cell decoded from its packed 32-bit code.
struct WalkCell {
    bool blocked = false;
    int32_t kind = 0;     // ground kind 0..31 (2 open ground, 5 water)
    int32_t spot = 0;     // use-spot code 0..255, 0 = none
    int32_t zone = 0;     // drop zone 0..127, 0 = none
    int32_t trigger = 0;  // walk trigger 0..15; in a footprint cell: the placement match rule
};

// The walk mask of one direction of an object kind, in 8x8-pixel cells.
struct FurnitureFootprint {
    int32_t originX = 0;  // object position minus the footprint's top-left corner (pixels)
    int32_t originY = 0;
    int32_t width = 0;   // cells
    int32_t height = 0;  // cells
    std::vector<uint32_t> cells;  // width x height codes in row order; 0 = not part of it

    // Width and height are not negative and the cells match them.
    bool IsWellFormed() const;
};

// A footprint file read whole: the footprint at the offset held in byte 8 (direction 0)
// and the one at the offset held in byte 12 (direction 2, empty in the one-footprint form).
struct FootprintBlock {
    bool twoFootprints = false;
    FurnitureFootprint first;
    FurnitureFootprint second;
};

// The walk grid of the 2048 x 2048 house world: 256 x 256 cells of 8 x 8 pixels, one packed
// code per cell. Every mover and placer asks it where things may go.
class CWalkMap {
public:
    static constexpr int kSize = 256;
    static constexpr int kCellPixels = 8;
    static constexpr int kWorldPixels = 2048;
    static constexpr size_t kMapBytes = static_cast<size_t>(kSize) * kSize * 4;
    static constexpr uint32_t kMagicOneFootprint = 0x464D4150;  // "PAMF"
    static constexpr uint32_t kMagicTwoFootprints = 0x464D4151;  // "QAMF"

    CWalkMap();

    // cmap.dat: 65,536 little-endian codes in row order. A file too short to hold them is
    // refused whole and leaves the map as it was; a missing file too.
    bool LoadMap();
    bool LoadMapFromFile(const std::string& path);
    bool LoadMapFromMemory(const uint8_t* data, size_t size);

    // A footprint file in either form; null when missing, unrecognised or inconsistent.
    static std::unique_ptr<FootprintBlock> LoadFootprintFile(const std::string& path);
    static std::unique_ptr<FootprintBlock> LoadFootprintFromMemory(const uint8_t* data, size_t size);

    static uint32_t EncodeCell(bool blocked, int kind, int spot, int zone, int trigger);
    static uint32_t EncodeCell(const WalkCell& cell);
    static void DecodeCell(uint32_t code, WalkCell& out);

    // Cells outside 0..255 read as code 0 and cannot be written.
    uint32_t GetCode(int row, int column) const;
    void GetCell(int row, int column, WalkCell& out) const;
    bool SetCode(int row, int column, uint32_t code);
    bool SetCell(int row, int column, bool blocked, int kind, int spot, int zone, int trigger);

    static void PixelToCell(int x, int y, int& row, int& column);  // clamped to 0..255
    static void CellToPixel(int row, int column, WorldPoint& out);  // the cell's top-left pixel

    void GetCellAt(int x, int y, WalkCell& out) const;
    bool IsBlocked(int x, int y) const;
    int GetKindAt(int x, int y) const;
    int GetZoneAt(int x, int y) const;
    int GetTriggerAt(int x, int y) const;
    bool IsOpenGround(int x, int y) const;

    void ReplaceKind(int oldKind, int newKind, bool blocked, bool clearZone, int zoneFilter,
                     int spotToClear);

    // Writes the footprint's non-zero cells with its top-left cell at (y / 8, x / 8); with
    // keepCopy the covered cells come back in footprint layout for RestoreFootprint.
    std::unique_ptr<FurnitureFootprint> StampFootprint(const FurnitureFootprint& footprint, int x,
                                                       int y, bool keepCopy);
    void RestoreFootprint(const FurnitureFootprint& footprint, int x, int y,
                          const FurnitureFootprint* copy);

    // (x, y) is the object position; the footprint's corner is (x - originX, y - originY).
    bool CanPlaceFootprint(int x, int y, const FurnitureFootprint& footprint) const;
    static bool FootprintHasSpot(const FurnitureFootprint& footprint, int spot);
    // A random cell centre carrying the spot, relative to the footprint corner; (-1, -1) none.
    static void FindSpotInFootprint(WorldPoint& out, const FurnitureFootprint& footprint, int spot);

    // Rows 255..1 and columns 255..1 (every other column while commands run instantly).
    bool HasSpot(int spot) const;
    void FindRandomSpotCell(WorldPoint& out, int spot) const;
    // The same answers by walking the cells; kept as the reference the index is checked against.
    bool HasSpotByScan(int spot) const;
    void FindRandomSpotCellByScan(WorldPoint& out, int spot) const;

    void FindFreePointNear(WorldPoint& out, int x, int y, int w, int h, bool allowWater,
                           bool allowSpots, int kindFilter) const;
    // Walks from (x, y) until the ground is walkable (direction 4 up, 5 right, 6 down, 7 left,
    // else toward a fixed point); a walk that passes no walkable point falls back to a random
    // walkable cell, or (1024, 1024) when the map has none.
    void FindOpenPointNear(WorldPoint& out, int x, int y, int direction, bool allowWater) const;
    void FindRandomFreePoint(WorldPoint& out, int kind) const;

    // Changes whenever any cell of any map changes; caches built from a map compare it.
    uint64_t GetRevision() const { return m_revision; }

    // The game state's instant-run flag (commands run at once after loading or in catch-up).
    static void SetInstantRunQuery(bool (*query)());
    static bool HasInstantRunQuery();
    static bool IsInstantRun();

private:
    static constexpr int kAllColumns = 0;
    static constexpr int kOddColumns = 1;

    void Store(int row, int column, uint32_t code);
    void IndexCell(int row, int column, uint32_t code, int delta);
    void RebuildIndex();
    void Touch();

    template <class Pred>
    bool PickQualifyingCell(int firstRow, int lastRow, int firstColumn, int lastColumn, Pred pred,
                            int& row, int& column) const;
    bool IsWalkable(int x, int y, bool allowWater) const;
    void PickRandomCell(WorldPoint& out, bool anyKind, int kind, bool skipWater) const;

    uint32_t m_cells[kSize][kSize];
    // Unblocked cells per row (rows and columns 1..255) per spot code, over all columns and
    // over the odd columns that the instant-run scan visits.
    uint16_t m_rowSpotCount[2][kSize][kSize];
    uint32_t m_spotTotal[2][kSize];
    uint64_t m_revision = 0;
};

extern CWalkMap g_WalkMap;
