/*
 * Keeps the ordered list of a family's house objects and the marks their footprints leave on the
 * walk map. Each stamp remembers the cells it covered, which may include those of earlier objects,
 * so stamps come off from the end of the list and go on from the front. Footprints are loaded per
 * kind and must be there before an object can be stamped. Resetting or loading a family switches
 * objects off first, then clears the walk map, then replaces the list. Loading and saving run
 * through one shared transfer routine, so both directions use the same layout and the same checks.
 */
#include "world/CFurnitureManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/theGameState.h"
#include "core/theSubsystemLinks.h"
#include "core/theWalkMapUpgrades.h"
#include "engine/kivGameState.h"
#include "engine/kivImage.h"
#include "engine/kivLog.h"
#include "engine/kivRecordStream.h"
#include "engine/kivScreen.h"
#include "services/theImageTable.h"
#include "world/CItemCatalog.h"

CFurnitureManager g_furnitureManager;

namespace {

constexpr int kStripTile = 106;
constexpr int kStripLeft = 72;
constexpr int kNarrowTiles = 9;
constexpr int kWideTiles = 10;
constexpr int kStripHidden = -112;
constexpr float kSnapSpeed = 10.0f;

int KindIndex(int kind) { return kind - CObjectKindTable::kFirstKind; }

// The picture of an image id as cells. The reference goes back at once, for a strip row
// as for a grid row (no row frees its pictures on release, so the picture stays loaded).
kivImageGrid* PictureGrid(int image) {
    if (!theImageTable::FindRow(image)) return nullptr;
    theImageTable* table = theImageTable::GetInstance();
    kivImageGrid* grid = table->GetImageGrid(image);
    if (grid) table->ReleaseImage(image, false);
    return grid;
}

// Cell count and cell size of an image, through the link or the image table.
bool ImageCells(int image, int* cells, int* width, int* height) {
    *cells = 0;
    *width = 0;
    *height = 0;
    // A link that is set answers alone: when it returns false, the image table is not tried
    // afterwards.
    const auto& link = CFurnitureLinks::Get().imageCells;
    if (link) return link(image, cells, width, height);
    kivImageGrid* grid = PictureGrid(image);
    if (!grid) return false;
    *cells = grid->GetCellCount();
    *width = grid->GetCellWidth();
    *height = grid->GetCellHeight();
    return true;
}

bool InPositionRange(int32_t v) {
    // The upper bound is excluded, which is why KeepLoadable clamps to kMaxPosition - 1.
    return v >= CFurnitureManager::kMinPosition && v < CFurnitureManager::kMaxPosition;
}

// The portrait cells of a pet kind lie in its own row of the pet sheet.
bool IsPetCell(int kind, int32_t cell) {
    // The first pet kind owns the cells from 0 to kPetSheetColumns - 1, the next kind the same
    // number after them.
    const int32_t first = (kind - CObjectKindTable::kFirstPetKind) * CFurnitureManager::kPetSheetColumns;
    return cell >= first && cell < first + CFurnitureManager::kPetSheetColumns;
}

}  // namespace

// The 16 words of a record as the block holds them; word 7 (the stamp) is written as 0.
struct CFurnitureManager::SavedObject {
    int32_t kind = 0;
    uint32_t serial = 0;
    int32_t animHandle = -1;
    uint32_t flags = 0;
    int32_t direction = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t stampWord = 0;
    int32_t users[FurniturePlacedObject::kUserSlots] = {-1, -1, -1, -1};
    uint32_t tokens[FurniturePlacedObject::kUserSlots] = {};
};

struct CFurnitureManager::SavedBlock {
    uint32_t count = 0;
    SavedObject objects[kMaxObjects];
};

static_assert(CFurnitureManager::kRecordSize == 16 * 4);
// The count takes 4 bytes and 512 records of 64 bytes take 32768, which gives 32772. A change to
// the record's fields changes the stored format.
static_assert(CFurnitureManager::kBlockSize == 32772);

CFurnitureLinks& CFurnitureLinks::Get() {
    // Built on first use, so code that runs during static initialisation can already set links
    // here.
    static CFurnitureLinks links;
    return links;
}

CFurnitureManager::CFurnitureManager() = default;
CFurnitureManager::~CFurnitureManager() = default;

// ---- Start-up ------------------------------------------------------------------------

void CFurnitureManager::ConnectToGame() {
    theGameState::FamilyPartHooks hooks;
    hooks.reset = [] { g_furnitureManager.Reset(); };
    hooks.check = [](std::span<const uint8_t> b) { return CFurnitureManager::CheckBlock(b); };
    // The result of the load is dropped here. A block that is refused leaves the present list
    // untouched, because decoding finishes before anything is applied.
    hooks.load = [](std::span<const uint8_t> b) { g_furnitureManager.LoadFromGameState(b); };
    hooks.save = [](std::span<uint8_t> b) { g_furnitureManager.SaveToGameState(b); };
    theGameState::SetPartHooks(eFamilyPart_HouseObjects, std::move(hooks));
    theSubsystemLinks::Get().addStoredHouseObject = [](int kind) { g_furnitureManager.AddObject(kind); };

    CItemCatalogLinks& catalog = CItemCatalogLinks::Get();
    catalog.kindPrice = [](int kind) { return GetKindPrice(kind); };
    catalog.kindShortDesc = [](int kind) { return GetKindShortDesc(kind); };
    catalog.kindLongDesc = [](int kind) { return GetKindLongDesc(kind); };
    catalog.kindUnlockGeneration = [](int kind) { return GetKindUnlockGeneration(kind); };
    catalog.isKindLocked = [](int kind) { return IsKindLocked(kind); };
    catalog.hasObjectOfKind = [](int kind) { return g_furnitureManager.HasObjectOfKind(kind); };
    catalog.drawKindInRect = [](int kind, int left, int top, int right, int bottom) {
        // The cell 0 passed here counts for furniture only; for a pet kind DrawKindInRect replaces
        // it with the portrait cell.
        g_furnitureManager.DrawKindInRect(kind, left, top, right, bottom, 0);
    };
}

// ---- Kinds ---------------------------------------------------------------------------

// The family history answers through this part's link, or else through the one the item
// catalogue was given.
bool CFurnitureManager::IsKindLocked(int kind) {
    const auto& own = CFurnitureLinks::Get().generationCount;
    const auto& catalogue = CItemCatalogLinks::Get().generationCount;
    // With neither link set the family counts as having 0 generations, so a kind with unlock
    // generation 1 is locked and one with 0 is open.
    const int generations = own ? own() : catalogue ? catalogue() : 0;
    return GetKindUnlockGeneration(kind) > generations;
}

int CFurnitureManager::GetPetPortraitCell(int kind, bool held) {
    // The cell is counted across the whole sheet: the second pet kind's held portrait is
    // kPetSheetColumns + 56.
    return (kind - CObjectKindTable::kFirstPetKind) * kPetSheetColumns + (held ? 56 : 64);
}

// ---- Footprints of kinds ---------------------------------------------------------------

std::string CFurnitureManager::FootprintFileName(int kind) {
    const theImageTableRow* row = theImageTable::FindRow(GetKind(kind).image);
    if (!row || !row->file) return {};
    // Only the folder is cut off and the picture's own extension stays: a row file "art/sofa.png"
    // gives "sofa.png.fmap". An empty result tells LoadFootprints that there is nothing to load.
    std::string file = row->file;
    const size_t slash = file.find_last_of("/\\");
    if (slash != std::string::npos) file.erase(0, slash + 1);
    return file + ".fmap";
}

// Builds the left-right mirrored footprint for a picture that is flipped. The rectangle is moved
// by the footprint's origin, and the space left to the right of the picture becomes the mirror's
// left origin. For a map 100 pixels wide and a picture from 0 to 80 with originX 5, right becomes
// 85 and the mirrored originX is 15. An empty or malformed footprint gives null, so the direction
// that wanted it has none.
std::unique_ptr<FurnitureFootprint> CFurnitureManager::MirrorFootprint(kivRect& rect,
                                                                     const FurnitureFootprint& fp) {
    if (fp.width == 0 || !fp.IsWellFormed()) return nullptr;
    rect.left += fp.originX;
    rect.right += fp.originX;
    rect.top += fp.originY;
    rect.bottom += fp.originY;
    auto mirror = std::make_unique<FurnitureFootprint>(fp);
    mirror->originX = fp.width * CWalkMap::kCellPixels - rect.right;
    for (int row = 0; row < fp.height; ++row) {
        // Cells are stored row by row, so each row is reversed within itself; the order of the
        // rows and originY stay as copied.
        auto first = mirror->cells.begin() + static_cast<ptrdiff_t>(row) * fp.width;
        std::reverse(first, first + fp.width);
    }
    return mirror;
}

void CFurnitureManager::LoadFootprints(int kind, bool reload) {
    if (!CObjectKindTable::IsKind(kind) || IsPetKind(kind)) return;
    KindFootprints& k = m_kinds[KindIndex(kind)];
    // Every direction goes with the block: none may point into a freed one.
    if (reload) k = KindFootprints{};
    // A kind is read from disk once and later calls end here. After a failed read block stays
    // null, so the next call tries again.
    if (k.block) return;
    kivGameState* state = kivGameState::GetInstance();
    const std::string name = FootprintFileName(kind);
    if (!state || name.empty()) return;
    std::unique_ptr<FootprintBlock> block = CWalkMap::LoadFootprintFile(state->GetAssetPath(name));
    if (!block) return;
    k.block = std::move(block);
    // Directions 0 and 2 point into the block itself and 1 and 3 to the mirrors, so block and
    // mirrors must live as long as these pointers are handed out.
    k.direction[0] = &k.block->first;
    int cells = 0, width = 0, height = 0;
    ImageCells(GetKind(kind).image, &cells, &width, &height);
    kivRect rect{0, 0, width, height};
    k.mirror1 = MirrorFootprint(rect, k.block->first);
    k.direction[1] = k.mirror1.get();
    // A picture without one cell per direction gets only directions 0 and 1. The other two stay
    // null, and GetFootprint then returns null for them.
    if (cells != CObjectKindTable::kDirections) return;
    k.direction[2] = &k.block->second;
    k.mirror3 = MirrorFootprint(rect, k.block->second);
    k.direction[3] = k.mirror3.get();
}

bool CFurnitureManager::HasFootprints(int kind) const {
    return CObjectKindTable::IsKind(kind) && !IsPetKind(kind) && m_kinds[KindIndex(kind)].block != nullptr;
}

const FurnitureFootprint* CFurnitureManager::GetFootprint(int kind, int direction) const {
    if (!HasFootprints(kind)) return nullptr;
    // A direction outside the table is read as direction 0. Pets never get this far, since their
    // direction field holds a portrait cell and HasFootprints is false for them.
    if (direction < 0 || direction >= CObjectKindTable::kDirections) direction = 0;
    return m_kinds[KindIndex(kind)].direction[direction];
}

const FurnitureFootprint* CFurnitureManager::ObjectFootprint(const FurniturePlacedObject& o) const {
    return GetFootprint(o.kind, o.direction);
}

// ---- The object list -------------------------------------------------------------------

bool CFurnitureManager::AddObject(int kind) {
    if (!CObjectKindTable::IsKind(kind)) {
        kivLog::Write("House objects: %d is not an object kind; not added", kind);
        return false;
    }
    // When the list is full the call fails before a serial is used or a footprint loaded.
    if (m_count >= kMaxObjects) return false;
    LoadFootprints(kind, false);
    FurniturePlacedObject& o = m_objects[m_count];
    o = FurniturePlacedObject{};
    o.kind = kind;
    o.serial = m_nextSerial++;
    if (m_nextSerial == 0) m_nextSerial = 1;  // serial 0 names no object
    // For a pet the direction field is its cell in the pet sheet, not a facing, and loading checks
    // it as such.
    o.direction = IsPetKind(kind) ? GetPetPortraitCell(kind, false) : 0;
    ++m_count;
    RefreshStrip(true);
    return true;
}

void CFurnitureManager::StampFootprint(int index) {
    if (!IsValidIndex(index)) return;
    FurniturePlacedObject& o = m_objects[index];
    // A second stamp would bury the first one's saved cells for good.
    if (!o.IsPlaced() || o.stamp) return;
    const FurnitureFootprint* fp = ObjectFootprint(o);
    if (!fp) return;
    // The subtraction is done in 64 bits because a position near the end of the int32 range minus
    // an origin could overflow; a corner that does not fit in 32 bits is not stamped.
    const int64_t left = int64_t{o.x} - fp->originX;
    const int64_t top = int64_t{o.y} - fp->originY;
    if (left < INT32_MIN || left > INT32_MAX || top < INT32_MIN || top > INT32_MAX) return;
    auto stamp = std::make_unique<FurnitureStamp>();
    stamp->under = g_WalkMap.StampFootprint(*fp, static_cast<int>(left), static_cast<int>(top), true);
    if (!stamp->under) return;  // an empty footprint stamps nothing
    // The stamp keeps its own copy of the footprint and corner. Lifting therefore restores exactly
    // the cells that were covered, even if the object has since been moved or turned or its kind's
    // footprints reloaded.
    stamp->footprint = *fp;
    stamp->left = static_cast<int32_t>(left);
    stamp->top = static_cast<int32_t>(top);
    o.stamp = std::move(stamp);
}

// Lifts the stamps from the end of the list down to first and reports which objects had one, entry
// 0 standing for index first. The backward order matters: if B was stamped over A, B's saved cells
// contain A's marks, so B must be restored before A.
std::vector<bool> CFurnitureManager::LiftFrom(int first) {
    // A first equal to m_count, as when the last object is lifted, gives an empty vector.
    std::vector<bool> wasStamped(static_cast<size_t>(std::max(m_count - first, 0)), false);
    for (int i = m_count - 1; i >= first; --i) {
        wasStamped[static_cast<size_t>(i - first)] = m_objects[i].stamp != nullptr;
        LiftFootprint(i, false);
    }
    return wasStamped;
}

// Stamps again what LiftFrom took off; objects that were not stamped stay so (a held or
// still-selected object is stamped only when its placement is committed).
void CFurnitureManager::RestackFrom(int first, const std::vector<bool>& wasStamped) {
    for (int i = first; i < m_count; ++i)
        if (static_cast<size_t>(i - first) < wasStamped.size() && wasStamped[static_cast<size_t>(i - first)])
            StampFootprint(i);
}

// Takes one object's stamp off the walk map. With restack, the later stamps come off first and go
// back on afterwards: in a list of five, lifting index 2 lifts 4 and 3, then 2, and stamps 3 and 4
// again. Without restack the caller must already have lifted everything stamped later, as LiftFrom
// does by going backwards.
void CFurnitureManager::LiftFootprint(int index, bool restack) {
    if (!IsValidIndex(index)) return;
    std::vector<bool> later;
    if (restack) later = LiftFrom(index + 1);
    FurniturePlacedObject& o = m_objects[index];
    if (o.stamp) {
        const FurnitureStamp& s = *o.stamp;
        g_WalkMap.RestoreFootprint(s.footprint, s.left, s.top, s.under.get());
        // An empty stamp marks the object as not on the map, which lets StampFootprint take it
        // again.
        o.stamp.reset();
    }
    if (restack) RestackFrom(index + 1, later);
}

void CFurnitureManager::LiftAllFootprints() {
    for (int i = m_count - 1; i >= 0; --i) LiftFootprint(i, false);
}

void CFurnitureManager::MoveObjectToIndex(int from, int to) {
    // A target of -1 means the end of the list.
    if (to == -1) to = m_count - 1;
    if (!IsValidIndex(from) || !IsValidIndex(to) || from == to) return;
    // The stamps of the moved stretch come off and go back on in the new order, so
    // that the walk map stays the stack of the list's footprints.
    const int first = std::min(from, to);
    std::vector<bool> stamped = LiftFrom(first);
    auto objects = m_objects + first;
    auto flags = stamped.begin();
    const int f = from - first, t = to - first;
    if (f < t) {
        // Moving index 1 to 3 turns A B C D E into A C D B E. The stamped flags are rotated the
        // same way, so that each flag still belongs to its object when RestackFrom reads them by
        // position.
        std::rotate(objects + f, objects + f + 1, objects + t + 1);
        std::rotate(flags + f, flags + f + 1, flags + t + 1);
    } else {
        // The opposite direction: moving index 3 to 1 turns A B C D E into A D B C E.
        std::rotate(objects + t, objects + f, objects + f + 1);
        std::rotate(flags + t, flags + f, flags + f + 1);
    }
    RestackFrom(first, stamped);
}

bool CFurnitureManager::HasObjectOfKind(int kind) const {
    for (int i = 0; i < m_count; ++i)
        if (m_objects[i].kind == kind && m_objects[i].IsPlaced()) return true;
    return false;
}

int CFurnitureManager::CountPlacedObjects() const {
    int n = 0;
    for (int i = 0; i < m_count; ++i) n += m_objects[i].IsPlaced() ? 1 : 0;
    return n;
}

int CFurnitureManager::FindObjectBySerial(uint32_t serial) const {
    // Serial 0 stands for no object, so it is refused before the search.
    if (serial == 0) return -1;
    for (int i = 0; i < m_count; ++i)
        if (m_objects[i].serial == serial) return i;
    return -1;
}

bool CFurnitureManager::IsInUse(uint32_t serial) const {
    const int index = FindObjectBySerial(serial);
    // A serial whose object has left the list counts as not in use.
    return index >= 0 && m_objects[index].IsOn();
}

void CFurnitureManager::GetDrawPosition(int index, int* x, int* y) const {
    *x = 0;
    *y = 0;
    if (!IsValidIndex(index)) return;
    const FurniturePlacedObject& o = m_objects[index];
    const FurnitureFootprint* fp = ObjectFootprint(o);
    *x = o.x;
    *y = o.y;
    // Without a footprint, as for pets, the stored position is used unchanged. Otherwise it moves
    // left and up by what the origin lacks to the next whole cell; an origin on an exact cell
    // multiple moves it by one full cell.
    if (!fp) return;
    *x = o.x - (CWalkMap::kCellPixels - fp->originX % CWalkMap::kCellPixels);
    *y = o.y - (CWalkMap::kCellPixels - fp->originY % CWalkMap::kCellPixels);
}

void CFurnitureManager::DrawKindInRect(int kind, int left, int top, int right, int bottom, int cell) const {
    kivScreen* screen = kivScreen::GetInstance();
    kivImageGrid* grid = screen ? PictureGrid(GetKind(kind).image) : nullptr;
    if (!screen || !grid || grid->GetCellWidth() <= 0 || grid->GetCellHeight() <= 0) return;
    const int w = grid->GetCellWidth();
    const int h = grid->GetCellHeight();
    float scale = 1.0f;
    // Pets are drawn at their own size with the portrait cell. Other kinds take the smaller of the
    // two ratios, so that the tighter side decides: a 200 by 100 cell in a 100 by 100 rectangle
    // gives 0.5 to FitScale.
    if (IsPetKind(kind))
        cell = GetPetPortraitCell(kind, false);
    else
        scale = FitScale(std::min(static_cast<float>(right - left) / static_cast<float>(w),
                                  static_cast<float>(bottom - top) / static_cast<float>(h)));
    // A zoomed picture stays centred on where it stands at its own size: it stands with
    // its centre on the rectangle's.
    screen->DrawCellZoomed(grid, (left + right - w) / 2, (top + bottom - h) / 2, cell, 1.0f, scale, true);
}

// ---- Strip ---------------------------------------------------------------------------

void CFurnitureManager::RefreshStrip(bool scrollToEnd) {
    // Recomputes the strip's width and scroll limit, and must run after any change in the number
    // of unplaced objects. A snap in progress is cancelled first, since its target may no longer
    // be valid.
    FurnitureDecorState& d = decor;
    d.snapping = 0;
    d.velocity = 0.0f;
    int unplaced = 0;
    for (int i = 0; i < m_count; ++i) unplaced += m_objects[i].IsPlaced() ? 0 : 1;
    // One tile more than the unplaced objects is counted. With 12 of them the width is 13 * 106 =
    // 1378; with 9 visible tiles (954) maxScroll is 424.
    d.contentWidth = (unplaced + 1) * kStripTile;
    d.maxScroll = std::max(d.contentWidth - d.visibleTiles * kStripTile, 0);
    // A scroll position past the new end slides back even if the caller did not ask for scrolling;
    // only the forward slide depends on scrollToEnd.
    if (d.scroll > d.maxScroll) {
        d.snapTarget = d.maxScroll;
        d.snapping = 1;
        d.velocity = -kSnapSpeed;
    } else if (scrollToEnd && d.scroll < d.maxScroll) {
        d.snapTarget = d.maxScroll;
        d.snapping = 1;
        d.velocity = kSnapSpeed;
    }
}

// ---- Walk map ------------------------------------------------------------------------

// The walk map goes back to cmap.dat without any object: neither the stamps nor the room
// upgrades of a family that is being replaced may outlive it. A loaded family's upgrades
// (the catalogue is in by then) are rewritten again before its objects are stamped.
// Without a readable cmap.dat the footprints are lifted one by one instead.
void CFurnitureManager::ClearWalkMapOfObjects(bool withUpgrades) {
    if (!g_WalkMap.LoadMap()) {
        LiftAllFootprints();
        return;
    }
    // The reloaded map contains none of the footprints, so the stamps are dropped and not
    // restored; writing their saved cells back would put old contents into the fresh map.
    for (int i = 0; i < m_count; ++i) DropStamp(i);
    const auto& rewrite = theSubsystemLinks::Get().replaceWalkMapKind;
    if (!withUpgrades || !rewrite) return;
    theWalkMapUpgrades::Apply(theSubsystemLinks::IsOwned, [&rewrite](const theWalkMapUpgrades::Rewrite& r) {
        rewrite(r.oldKind, r.newKind, r.blocked, r.clearZone, r.zoneFilter, r.spot);
    });
}

// ---- The family record's block ---------------------------------------------------------

void CFurnitureManager::Reset() {
    // Objects go off the way the player would switch them off: their loops, lights and
    // sounds end with them.
    SwitchEverythingOff();
    // The upgrades are left out, because a reset leaves no loaded family whose upgrades should
    // show.
    ClearWalkMapOfObjects(false);
    for (int i = 0; i < m_count; ++i) m_objects[i] = FurniturePlacedObject{};
    m_count = 0;
    m_nextSerial = 1;
    FurnitureDecorState& d = decor;
    d.scroll = 0;
    d.velocity = 0.0f;
    d.stripDrag = 0;
    d.hovered = -1;
    d.held = -1;
    d.holding = 0;
    d.selected = 0;
    d.placementValid = 0;
    d.decorMode = 0;
    d.stripY = kStripHidden;
    d.screenOffsetX = 0;
    d.stripLeft = kStripLeft;
    d.visibleTiles = kNarrowTiles;
    d.stripRight = kStripLeft + kNarrowTiles * kStripTile;
    theGameState* state = theGameState::Peek();
    // The narrow layout set above ends at 72 + 9 * 106 = 1026. A wider screen gets a tenth tile
    // and would end at 1132, but never beyond the screen's width.
    if (state && state->GetWidth() > theGameState::kWidth) {
        d.screenOffsetX = state->GetScreenOffsetX();
        d.visibleTiles = kWideTiles;
        d.stripRight = std::min(kStripLeft + kWideTiles * kStripTile, state->GetWidth());
    }
    m_switchOffs.Reset();
}

// Reads or writes the block, depending on the stream. The order of the calls is the stored layout,
// so a field moved here no longer matches existing saves. The checks run in both directions, which
// means that saving can fail on a value that loading would refuse.
void CFurnitureManager::TransferBlock(kivRecordStream& s, SavedBlock& b) {
    s.U32(b.count);
    s.Check(b.count <= static_cast<uint32_t>(kMaxObjects), "more house objects than the list holds");
    // The check above only marks the stream as failed, so the count is also capped here to keep
    // the loop inside the objects array.
    const int n = static_cast<int>(std::min<uint32_t>(b.count, kMaxObjects));
    for (int i = 0; i < n && s.Ok(); ++i) {
        SavedObject& o = b.objects[i];
        s.I32(o.kind);
        s.U32(o.serial);
        s.I32(o.animHandle);
        s.U32(o.flags);
        s.I32(o.direction);
        s.I32(o.x);
        s.I32(o.y);
        s.U32(o.stampWord);
        for (int32_t& u : o.users) s.I32(u);
        for (uint32_t& t : o.tokens) s.U32(t);
        s.Check(CObjectKindTable::IsKind(o.kind), "house object of no kind");
        s.Check((o.flags & ~FurniturePlacedObject::kKnownFlags) == 0, "unknown house-object flags");
        s.Check(InPositionRange(o.x) && InPositionRange(o.y), "house object far off the world");
        // The direction field has two meanings, so each has its own range check, and only pets
        // have their first user checked as a pet index.
        if (IsPetKind(o.kind)) {
            s.Check(IsPetCell(o.kind, o.direction), "pet object with a foreign portrait cell");
            s.Check(o.users[0] >= -1 && o.users[0] < kMaxPets, "pet object with a bad pet index");
        } else {
            s.Check(o.direction >= 0 && o.direction < CObjectKindTable::kDirections, "house object direction");
        }
    }
    // Unused records are still part of the block, which keeps its size fixed: with 3 objects, 509
    // * 64 = 32576 bytes follow.
    s.Padding(static_cast<size_t>(kMaxObjects - n) * kRecordSize);
}

// On failure out may be partly filled, so callers decode into a temporary block and use it only
// when this returns true.
bool CFurnitureManager::DecodeBlock(std::span<const uint8_t> block, SavedBlock& out) {
    if (block.size() != kBlockSize) return false;
    kivRecordStream s = kivRecordStream::Reader(block.data(), block.size());
    TransferBlock(s, out);
    if (!s.Ok()) kivLog::Write("House objects not loaded: %s", s.Error());
    return s.Ok();
}

bool CFurnitureManager::CheckBlock(std::span<const uint8_t> block) {
    // The decoded block is over 32 KB, so it goes on the heap rather than the stack.
    auto saved = std::make_unique<SavedBlock>();
    return DecodeBlock(block, *saved);
}

bool CFurnitureManager::LoadFromGameState(std::span<const uint8_t> block) {
    auto saved = std::make_unique<SavedBlock>();
    if (!DecodeBlock(block, *saved)) return false;
    ApplyBlock(*saved);
    return true;
}

// Replaces the whole list with a block that DecodeBlock has accepted; the count is used here
// without another check.
void CFurnitureManager::ApplyBlock(const SavedBlock& saved) {
    SwitchEverythingOff();
    ClearWalkMapOfObjects(true);
    for (int i = 0; i < m_count; ++i) m_objects[i] = FurniturePlacedObject{};
    // Pending switch-offs and the decorating indexes name objects of the old list.
    m_switchOffs.Reset();
    decor.hovered = -1;
    decor.held = -1;
    decor.holding = 0;
    decor.selected = 0;
    // A piece of the old house still sliding off after its sale is not the new house's.
    decor.sold.kind = -1;
    m_count = static_cast<int>(saved.count);
    for (int i = 0; i < m_count; ++i) {
        const SavedObject& s = saved.objects[i];
        FurniturePlacedObject& o = m_objects[i];
        o.kind = s.kind;
        // The saved serials are not taken over. Objects are numbered from 1 in list order, so
        // three loaded objects get 1, 2 and 3 and the next one added gets 4.
        o.serial = static_cast<uint32_t>(i + 1);
        // Nothing is running right after a load, so the in-use flag is cleared. The saved
        // animation handle is ignored for the same reason.
        o.flags = s.flags & ~FurniturePlacedObject::kInUse;
        o.direction = s.direction;
        o.x = s.x;
        o.y = s.y;
        // Only a pet's first user, its pet index, outlives the save; the other user slots start at
        // their defaults.
        if (IsPetKind(o.kind)) o.users[0] = s.users[0];
        for (int k = 0; k < FurniturePlacedObject::kUserSlots; ++k) o.tokens[k] = s.tokens[k];
        // The footprint must be loaded before stamping, and stamping in list order rebuilds the
        // same stack that LiftFrom later takes apart.
        LoadFootprints(o.kind, false);
        StampFootprint(i);
    }
    m_nextSerial = static_cast<uint32_t>(m_count + 1);
    RefreshStrip(false);
}

// What the list holds is saved so that loading accepts it: a stray value is brought to
// the nearest one a load takes rather than losing the whole family on the next start.
void CFurnitureManager::KeepLoadable(SavedObject& o) {
    o.x = std::clamp(o.x, kMinPosition, kMaxPosition - 1);
    o.y = std::clamp(o.y, kMinPosition, kMaxPosition - 1);
    o.flags &= FurniturePlacedObject::kKnownFlags;
    if (!IsPetKind(o.kind)) {
        if (o.direction < 0 || o.direction >= CObjectKindTable::kDirections) o.direction = 0;
        return;
    }
    // A pet whose cell belongs to another kind's row goes back to its own portrait in the not-held
    // pose.
    if (!IsPetCell(o.kind, o.direction)) o.direction = GetPetPortraitCell(o.kind, false);
    if (o.users[0] < -1 || o.users[0] >= kMaxPets) o.users[0] = -1;
}

bool CFurnitureManager::SaveToGameState(std::span<uint8_t> block) const {
    if (block.size() != kBlockSize) return false;
    // Values are corrected in this copy, so saving leaves the live objects as they are.
    auto saved = std::make_unique<SavedBlock>();
    saved->count = static_cast<uint32_t>(m_count);
    for (int i = 0; i < m_count; ++i) {
        const FurniturePlacedObject& o = m_objects[i];
        SavedObject& s = saved->objects[i];
        s = {o.kind, o.serial, o.animHandle, o.flags, o.direction, o.x, o.y, 0, {}, {}};
        for (int k = 0; k < FurniturePlacedObject::kUserSlots; ++k) {
            s.users[k] = o.users[k];
            s.tokens[k] = o.tokens[k];
        }
        KeepLoadable(s);
    }
    kivRecordStream s = kivRecordStream::Writer(block.data(), block.size());
    TransferBlock(s, *saved);
    // KeepLoadable does not correct the kind, so a record of no valid kind would make the save
    // fail here; AddObject and DecodeBlock both refuse such kinds.
    return s.Ok();
}
