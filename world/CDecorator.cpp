/*
 * Lets the player arrange furniture: objects stored in a strip along the top of the screen are
 * picked up, carried, put down, rotated, stored again or sold. The list of objects and the shared
 * state in decor belong to the manager m, and held and hovered there are list positions, so code
 * that moves an object in the list must set them again. A pick-up lifts the object's footprint
 * from the walk map, each move tests the new spot, and ReleaseHeldObject acts in two stages: the
 * first release leaves the object selected with its two rotate buttons, the next one stamps the
 * footprint and calls the villagers. Drawing also drives the animations, because the strip's
 * slide, the pulse and the fall of a sold object advance with each draw call.
 */
#include "world/CDecorator.h"

#include <algorithm>
#include <cmath>

#include "core/theAchievements.h"
#include "core/theBankAccount.h"
#include "core/theTipManager.h"
#include "engine/kivImage.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"
#include "services/CDrawList.h"
#include "services/theImageTable.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "world/CCamera.h"
#include "world/CWalkMap.h"

CDecorator g_Decorator(g_furnitureManager);

namespace {

// The strip rests 112 pixels above the screen and moves 6 pixels per draw. Opening takes 19 draws:
// after 18 it stands at -4, and the 19th gives 2, which is set to 0.
constexpr int kStripHidden = -112;
constexpr int kSlideSpeed = 6;
constexpr int kFirstPlaceableKind = 429;
constexpr int kLastPlaceableKind = 621;
constexpr int kButtonLeftImage = eImage_fbtn_left;
constexpr int kButtonRightImage = eImage_fbtn_right;
constexpr int kTileImage = eImage_StorageCube;
constexpr int kTabImage = eImage_decorModeTab;
constexpr int kDecorateString = eString_Decorate;
constexpr int kSoldString = eString_SoldSomeFurniture;
constexpr int kSellString = eString_SellFor;
constexpr int kStripClipBottom = 600;
constexpr uint32_t kRed = 0xFF0000FFu;    // packed r, g, b, a from the lowest byte up
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// An image id without a row in the table is refused before the table is asked for it. Callers must
// be ready for null, both for an unknown id and for a missing table.
kivImageGrid* Grid(int image) {
    if (!theImageTable::FindRow(image)) return nullptr;
    theImageTable* table = theImageTable::GetInstance();
    return table ? table->GetImageGrid(image) : nullptr;
}

// Takes world coordinates, since its caller passes the position of an object and not that of the
// mouse.
bool InSellArea(int x, int y) {
    constexpr kivRect kSell{CDecorator::kSellLeft, CDecorator::kSellTop, CDecorator::kSellEdge, CDecorator::kSellEdge};
    return kivrect::Holds(kivrect::WithFarEdges(kSell), x, y);
}

// Subtracting the result moves a coordinate to a cell edge towards zero. With cells of 8 pixels,
// 203 gives 3 and becomes 200, while -13 gives -5 and becomes -8.
int Mod8(int v) { return v % CWalkMap::kCellPixels; }  // the remainder keeps the operand's sign

}  // namespace

// The links are built on first use, so they can be asked for during static initialisation too. A
// link may be unset, which is why the callers test each one before calling it.
CDecoratorLinks& CDecoratorLinks::Get() {
    static CDecoratorLinks links;
    return links;
}

// A sold object leaves the list; it was lifted when picked up, but a stamp is never left
// behind in the walk map.
bool CFurnitureManager::RemoveLastObject() {
    if (m_count <= 0) return false;
    // The lift needs the object's record and its index, so it comes before the record is cleared
    // and the count drops.
    LiftFootprint(m_count - 1, false);
    m_objects[m_count - 1] = FurniturePlacedObject{};
    --m_count;
    return true;
}

// Width and height are set to 0 first and the result is false unless both end up positive. Several
// callers ignore the result and then work with the object's corner as if the picture had no size.
bool CDecorator::CellSize(int kind, int* w, int* h, int* cells) const {
    int n = 0;
    *w = *h = 0;
    const int image = CFurnitureManager::GetKind(kind).image;
    const auto& link = CFurnitureLinks::Get().imageCells;
    bool ok = false;
    // A link that is set replaces the image table altogether: when it reports failure, the table
    // is not tried as a second source.
    if (link) {
        ok = link(image, &n, w, h);
    } else if (kivImageGrid* g = Grid(image)) {
        n = g->GetCellCount();
        *w = g->GetCellWidth();
        *h = g->GetCellHeight();
        ok = true;
    }
    if (cells) *cells = n;
    return ok && *w > 0 && *h > 0;
}

// ---- Finding, selecting, rotating ---------------------------------------------------------

int CDecorator::ObjectAt(int wx, int wy) const {
    // Takes world coordinates and returns the first hit in list order. Stored objects and objects
    // without a known size cannot be hit.
    for (int i = 0; i < m.GetObjectCount(); ++i) {
        const FurniturePlacedObject& o = m.Object(i);
        if (!o.IsPlaced()) continue;
        int w, h;
        if (!CellSize(o.kind, &w, &h)) continue;
        int dx, dy;
        m.GetDrawPosition(i, &dx, &dy);
        if (!kivrect::Holds({dx, dy, dx + w, dy + h}, wx, wy)) continue;
        // The pixel test lets clicks pass through the empty parts of a picture to an object later
        // in the list. When sizes come from the imageCells link there is no picture to test, and
        // the rectangle alone decides.
        kivImageGrid* g = CFurnitureLinks::Get().imageCells ? nullptr : Grid(CFurnitureManager::GetKind(o.kind).image);
        if (g && !g->HitTestCell(o.direction, wx - dx, wy - dy)) continue;
        return i;
    }
    return -1;
}

// Besides answering, this sets overSellArea, which ReleaseHeldObject later reads to choose between
// selling and placing. It tests the held object, so held must be valid before the call.
bool CDecorator::CanPlaceHeldObjectAt(int x, int y) {
    FurnitureDecorState& d = m.decor;
    if (!HeldValid()) return false;
    d.overSellArea = 0;
    const FurniturePlacedObject& o = m.Object(d.held);
    if (o.kind < kFirstPlaceableKind || o.kind > kLastPlaceableKind) return false;
    int w = 0, h = 0;
    CellSize(o.kind, &w, &h);
    // The middle of the picture decides: an object of 100 by 60 is over the sell area when the
    // point 50 right of and 30 below its corner is. A pet there is refused, so it cannot be sold.
    if (InSellArea(x + w / 2, y + h / 2)) {
        if (CFurnitureManager::IsPetKind(o.kind)) return false;
        d.overSellArea = 1;
        return true;
    }
    // A kind without a footprint blocks no cells and may stand at any position.
    const FurnitureFootprint* fp = m.GetFootprint(o.kind, o.direction);
    if (!fp) return true;
    // The cells tested are the cells the stamp will cover: the stamp is taken from the
    // object's own position, so the test is too.
    return g_WalkMap.CanPlaceFootprint(x, y, *fp);
}

bool CDecorator::HoverObjectAt(int x, int y, int pet) {
    FurnitureDecorState& d = m.decor;
    if (!d.decorMode) {
        d.selected = 0;
        return false;
    }
    const CDecoratorLinks& l = CDecoratorLinks::Get();
    // A pet index of 0 or more turns a live pet back into its furniture object, so that it can be
    // carried like the others. Otherwise the object under the screen point x, y is looked up.
    if (pet >= 0) {
        d.hovered = -1;
        int kind = 0, px = 0, py = 0;
        if (l.petFacts && l.petFacts(pet, &kind, &px, &py)) {
            for (int i = 0; i < m.GetObjectCount(); ++i) {
                FurniturePlacedObject& o = m.Object(i);
                if (o.kind != kind || o.users[0] != pet) continue;
                d.hovered = i;
                // The object takes over the place where the pet is now. With users[0] back at -1,
                // DrawnInWorld lets the object be drawn again and ReleaseHeldObject adds a new pet
                // when it is put down.
                o.x = px;
                o.y = py;
                o.users[0] = -1;
                if (l.releasePet) l.releasePet(pet);
                break;
            }
        }
    } else {
        d.hovered = ObjectAt(x + g_Camera.GetX(), y + g_Camera.GetY());
    }
    if (d.hovered < 0) {
        // The status line is cleared only when a selection ends, so hovering over empty floor does
        // not wipe other messages.
        if (d.selected) theStatusLine::Clear();
        d.selected = 0;
    } else {
        UpdateHoverButtons();
    }
    return d.selected != 0;
}

void CDecorator::UpdateHoverButtons() {
    FurnitureDecorState& d = m.decor;
    // The pulse restarts only for a new selection; later calls for the same one let it run on.
    if (!d.selected) d.pulseAngle = 0.0f;
    if (!HoveredValid()) return;
    const FurniturePlacedObject& o = m.Object(d.hovered);
    int w = 0, h = 0;
    CellSize(o.kind, &w, &h);
    // Two buttons of 47 by 64 meet at the middle of the picture, two thirds of the way down. An
    // object of 90 by 60 at 100, 200 gives cx 145 and cy 240, so buttonA spans 98 to 145 and
    // buttonB 145 to 192.
    const int cx = o.x + w / 2, cy = o.y + h * 2 / 3;
    d.buttonA = {cx - 47, cy, cx, cy + 64};
    d.buttonB = {cx, cy, cx + 47, cy + 64};
    d.selected = 1;
}

bool CDecorator::Rotate(bool up) {
    FurnitureDecorState& d = m.decor;
    // Picking the object up lifts its footprint, so its own cells do not block the test of the new
    // direction. The caller must have checked hovered, because the object is used below without
    // another check. The footprint stays lifted until a later release stamps it.
    PickUpHoveredObject();
    FurniturePlacedObject& o = m.Object(d.hovered);
    int w, h, cells = 0;
    CellSize(o.kind, &w, &h, &cells);
    // At least one cell is assumed, so an unknown picture keeps direction 0. With 4 cells, turning
    // up from 3 gives 0 and turning down from 0 gives 3.
    if (cells < 1) cells = 1;
    if (up)
        o.direction = o.direction + 1 >= cells ? 0 : o.direction + 1;
    else
        o.direction = o.direction - 1 < 0 ? cells - 1 : o.direction - 1;
    d.placementValid = CanPlaceHeldObjectAt(o.x, o.y) ? 1 : 0;
    // Held is cleared after the placement test, which needs it.
    d.held = -1;
    // The object turned in place and stays selected; nothing is being carried.
    d.holding = 0;
    return true;
}

// ---- Picking up, moving, placing --------------------------------------------------------

void CDecorator::PickUpHoveredObject() {
    FurnitureDecorState& d = m.decor;
    if (!HoveredValid()) return;
    d.holding = 1;
    FurniturePlacedObject& o = m.Object(d.hovered);
    // Stored objects have no footprint to lift and no users to send away, and a pet's users[0]
    // names the live pet, so both kinds skip this part.
    if (o.IsPlaced() && !CFurnitureManager::IsPetKind(o.kind)) {
        const CDecoratorLinks& l = CDecoratorLinks::Get();
        const auto& facts = CFurnitureLinks::Get().userFacts;
        for (int s = 0; s < FurniturePlacedObject::kUserSlots; ++s) {
            FurnitureUserFacts f;
            if (o.users[s] < 0 || !facts || !facts(o.users[s], &f)) continue;
            // A user's queue is cleared only if its current activity began at the time noted in
            // the slot's token. A user who has since started something else keeps that activity
            // and merely loses the slot.
            if (f.activityStarts == o.tokens[s] && l.clearVillagerQueue) l.clearVillagerQueue(o.users[s]);
            o.users[s] = -1;
        }
        m.LiftFootprint(d.hovered, true);
        m.SetInUse(o.serial, false, 1);
    }
    d.held = d.hovered;
    // ReleaseHeldObject puts the object back here when no free place is found.
    d.preMoveX = o.x;
    d.preMoveY = o.y;
    d.placementValid = 1;
}

void CDecorator::MoveHeldObject(int dx, int dy) {
    FurnitureDecorState& d = m.decor;
    if (!d.holding || !HeldValid()) return;
    FurniturePlacedObject& o = m.Object(d.held);
    o.x += dx;
    o.y += dy;
    // Testing after each move keeps both the tint and overSellArea in step with the position
    // shown.
    d.placementValid = CanPlaceHeldObjectAt(o.x, o.y) ? 1 : 0;
}

void CDecorator::Sell() {
    FurnitureDecorState& d = m.decor;
    const FurniturePlacedObject& o = m.Object(d.held);
    // Kind, direction and position are copied before the object leaves the list, because o refers
    // to the list entry. DrawObject then lets this copy fall out of the world.
    d.sold.kind = o.kind;
    d.sold.direction = o.direction;
    d.sold.x = o.x;
    d.sold.y = std::max(o.y, static_cast<int32_t>(kSellTop));
    theBankAccount::Get().AddMoney(static_cast<float>(SellCredit(o.kind)), false);
    // Index -1 moves the object to the end of the list, the one place from which RemoveLastObject
    // can take it.
    m.MoveObjectToIndex(d.held, -1);
    m.RemoveLastObject();
    d.held = d.hovered = -1;
    d.holding = d.selected = 0;
    m.RefreshStrip(false);
}

// Tries the object's own cell and then cells in a growing square spiral, and leaves the object on
// the first free one. From cell 10, 10 the order is 11,10, then 11,11, then 10,11 and 9,11, then
// 9,10 and 9,9. On failure the object stays at the last cell tried, so the caller must restore it.
// The index must be the held object, since that is what the test looks at.
bool CDecorator::FindPlaceBySpiral(int index) {
    FurniturePlacedObject& o = m.Object(index);
    int col = o.x / CWalkMap::kCellPixels, row = o.y / CWalkMap::kCellPixels;
    int tried = 0;
    auto test = [&](int c, int r) {
        // Cells outside the grid do not count towards kMaxSpiralCells, so a start near an edge
        // still gets its full number of tries.
        if (c < 0 || c >= CWalkMap::kSize || r < 0 || r >= CWalkMap::kSize) return false;
        ++tried;
        o.x = c * CWalkMap::kCellPixels;
        o.y = r * CWalkMap::kCellPixels;
        return CanPlaceHeldObjectAt(o.x, o.y);
    };
    if (test(col, row)) return true;
    static constexpr int kDx[4] = {1, 0, -1, 0};  // right, down, left, up
    static constexpr int kDy[4] = {0, 1, 0, -1};
    // Legs grow 1, 1, 2, 2, 3, 3, ...; a leg longer than twice the grid has left it for good.
    for (int leg = 1, dir = 0; leg <= 4 * CWalkMap::kSize && tried < kMaxSpiralCells; ++dir) {
        for (int step = 0; step < leg && tried < kMaxSpiralCells; ++step) {
            col += kDx[dir % 4];
            row += kDy[dir % 4];
            if (test(col, row)) return true;
        }
        // The leg grows after each second turn, which gives the lengths 1, 1, 2, 2, 3, 3.
        if (dir % 2 == 1) ++leg;
    }
    return false;
}

void CDecorator::GlideCameraToObject(int index) {
    const FurniturePlacedObject& o = m.Object(index);
    int w = 0, h = 0;
    CellSize(o.kind, &w, &h);
    const int cx = o.x + w / 2, cy = o.y + h / 2;
    const int left = g_Camera.GetX() + g_ViewRect.left, right = g_Camera.GetX() + g_ViewRect.right;
    const int top = g_Camera.GetY() + g_ViewRect.top, bottom = g_Camera.GetY() + g_ViewRect.bottom;
    // The view stays still when the middle of the object is already in sight.
    if (kivrect::Holds(kivrect::WithFarEdges({left, top, right, bottom}), cx, cy)) return;
    WorldPoint oldCentre;
    g_Camera.GetCenter(oldCentre);
    // The camera is centred on the object just to read the origin this gives. It is then put back
    // on its old centre and stopped, so that MoveTo starts from the old view and the picture does
    // not jump.
    g_Camera.CenterOn(cx, cy, false);
    const int tx = g_Camera.GetX(), ty = g_Camera.GetY();
    g_Camera.CenterOn(oldCentre.x, oldCentre.y, false);
    g_Camera.ClampToWorld();
    g_Camera.Stop();
    g_Camera.MoveTo(tx, ty);
}

void CDecorator::ReleaseHeldObject() {
    FurnitureDecorState& d = m.decor;
    // The sale comes first, as a sold object needs neither a valid spot nor a stamp.
    if (d.overSellArea && HeldValid()) {
        Sell();
        return;
    }
    if (!((d.holding && HeldValid()) || (d.selected && HoveredValid()))) return;
    // On the second release held is -1 again, and the selected object takes its place for the
    // steps below, which work on held.
    if (d.held < 0) d.held = d.hovered;
    if (!HeldValid()) return;
    // The object goes to the end of the list, and both indices follow it there.
    m.MoveObjectToIndex(d.held, -1);
    d.held = d.hovered = m.GetObjectCount() - 1;
    FurniturePlacedObject& o = m.Object(d.held);
    // This must be read before kPlaced is set, since an object not yet placed is how one fresh
    // from the strip is recognised.
    if (!o.IsPlaced()) o.flags |= FurniturePlacedObject::kFirstPlacement;
    o.flags |= FurniturePlacedObject::kPlaced;
    const bool pet = CFurnitureManager::IsPetKind(o.kind);
    // The object keeps the new pet's index in users[0] and is no longer drawn itself. Without a
    // link it stays at -1 and the object is drawn instead.
    if (pet && o.users[0] == -1) {
        const auto& add = CDecoratorLinks::Get().addPet;
        o.users[0] = add ? add(o.kind, o.x, o.y) : -1;
    }
    if (!pet && !d.placementValid) {
        // An invalid spot is repaired here: the nearest free cell along the spiral, or else the
        // position before the move. The result is aligned to whole cells and the camera shows
        // where the object went.
        if (!FindPlaceBySpiral(d.held)) {
            o.x = d.preMoveX;
            o.y = d.preMoveY;
        }
        o.x -= Mod8(o.x);
        o.y -= Mod8(o.y);
        GlideCameraToObject(d.held);
        d.placementValid = 1;
    }
    // With nothing being carried this is the second release, which settles the object. The
    // achievement and the villagers' visit both depend on kFirstPlacement, so the flag is cleared
    // after them and a later move of the same object does not count as new.
    if (!d.holding) {
        m.StampFootprint(d.held);
        d.selected = 0;
        const bool first = (o.flags & FurniturePlacedObject::kFirstPlacement) != 0;
        if (first) AwardPlacementAchievement(o.kind);
        NotifyVillagersOfNewObject(d.held);
        o.flags &= ~FurniturePlacedObject::kFirstPlacement;
    } else if (!pet) {
        // After the first release the object stays selected with its buttons and is not yet
        // stamped. A pet has no such stage, so its selection ends at once.
        UpdateHoverButtons();
    } else {
        d.selected = 0;
    }
    d.holding = 0;
    d.held = -1;
    m.RefreshStrip(false);
}

// ---- Mouse --------------------------------------------------------------------------------

bool CDecorator::OnMouseDown(int x, int y) {
    FurnitureDecorState& d = m.decor;
    const int tabLeft = d.screenOffsetX + d.stripLeft;
    if (kivrect::Holds(kivrect::WithFarEdges({tabLeft + 285, d.stripY + 110, tabLeft + 580, d.stripY + 142}), x, y)) {
        // While the strip is sliding out, decorMode is still set, but a press on the tab opens the
        // strip again.
        SetDecorMode(!d.decorMode || d.slideSpeed < 0);
        return true;
    }
    if (!d.decorMode) {
        const int index = ObjectAt(x + g_Camera.GetX(), y + g_Camera.GetY());
        if (index < 0) return false;
        // A villager standing in front of the object has precedence: false is returned and the
        // object is not toggled.
        const auto& pick = CDecoratorLinks::Get().villagerAtScreenPoint;
        if (pick && pick(x, y) >= 0) return false;
        return m.ToggleByClick(index);
    }
    if (d.selected && HoveredValid()) {
        const FurniturePlacedObject& o = m.Object(d.hovered);
        if (CFurnitureManager::IsPetKind(o.kind)) return false;
        const int wx = x + g_Camera.GetX(), wy = y + g_Camera.GetY();
        auto inside = [&](const FurnitureDecorState::Rect& r) {
            return kivrect::Holds(kivrect::WithFarEdges({r.x0, r.y0, r.x1, r.y1}), wx, wy);
        };
        if (inside(d.buttonA)) return Rotate(true);
        if (inside(d.buttonB)) return Rotate(false);
        // A press beside the buttons settles the selected object, and the same press may then go
        // on to pick up something from the strip.
        ReleaseHeldObject();
    }
    d.selected = 0;
    d.hovered = StripItemObjectIndex(StripSlotAt(x, y, true));
    if (d.hovered < 0) {
        // A press on the strip that hits no item starts dragging the strip itself.
        if (kivrect::Holds(kivrect::WithFarEdges({d.stripLeft, d.stripY, d.stripRight, d.stripY + kTile}), x, y)) {
            d.stripDrag = 1;
            d.lastDragX = x;
            return true;
        }
        return false;
    }
    d.velocity = 0.0f;
    d.stripDrag = 0;
    PickUpHoveredObject();
    // This has to follow the pick-up, which sets the flag to 1. The spot under the strip is
    // untested, so the object counts as badly placed until a move has tested a position.
    d.placementValid = 0;
    return true;
}

bool CDecorator::ReturnHeldObjectToStrip(int, int) {
    FurnitureDecorState& d = m.decor;
    d.stripDrag = 0;
    if (!d.decorMode || !HeldValid() || !IsHeldObjectOverStrip()) return false;
    const FurniturePlacedObject& o = m.Object(d.held);
    const int slot = StripSlotAt(o.x - g_Camera.GetX(), o.y - g_Camera.GetY(), false);
    if (slot < 0) return false;
    // The object returns in front of the item lying in that slot. Past the last item the target is
    // -1, which puts it at the end. The target is found before kPlaced is cleared, because the
    // object would then count as a stored item itself and could shift the slots.
    const int target = StripItemObjectIndex(slot);
    m.Object(d.held).flags &= ~FurniturePlacedObject::kPlaced;
    m.MoveObjectToIndex(d.held, target);
    m.RefreshStrip(false);
    d.holding = d.selected = 0;
    d.held = -1;
    return true;
}

bool CDecorator::IsHeldObjectOverStrip() const {
    const FurnitureDecorState& d = m.decor;
    if (!d.decorMode || !HeldValid()) return false;
    const FurniturePlacedObject& o = m.Object(d.held);
    // The top left corner of the picture decides, in screen coordinates, not the mouse position.
    const int sx = o.x - g_Camera.GetX(), sy = o.y - g_Camera.GetY();
    return sx > d.stripLeft && sx < d.stripRight && sy < kOverStripY;
}

// ---- Strip --------------------------------------------------------------------------------

int CDecorator::StripSlotAt(int x, int y, bool strict) const {
    const FurnitureDecorState& d = m.decor;
    // The upper limit of -1000 also accepts an object dragged above the top of the screen.
    if (!kivrect::Holds(kivrect::WithFarEdges({d.stripLeft, -1000, d.stripRight, kOverStripY}), x, y)) return -1;
    const int tile = (x - d.stripLeft + d.scroll) / kTile;
    if (!strict) return tile;
    // The strict test accepts just the inner part of a tile, 15 to 91 across and 10 to 96 down.
    // With scroll at kTile + 20, tile 1 starts 20 pixels left of the strip; a point 30 pixels into
    // the strip gives t = -20 and passes, as the range runs from -5 to 71.
    const int mod = d.scroll % kTile;
    const int t = ((x - d.stripLeft + mod) / kTile) * kTile - mod;
    if (x < d.stripLeft + t + 15 || x > d.stripLeft + t + 91) return -1;
    if (y < d.stripY + 10 || y > d.stripY + 96) return -1;
    return tile;
}

int CDecorator::StripItemObjectIndex(int k) const {
    if (k < 0) return -1;
    // Stored objects are counted in list order, so the list order is also the strip's order. If
    // objects 0 and 2 are placed and 1 and 3 stored, k = 1 gives 3. An item being carried from the
    // strip still counts and keeps its tile.
    for (int i = 0; i < m.GetObjectCount(); ++i)
        if (!m.Object(i).IsPlaced() && k-- == 0) return i;
    return -1;
}

bool CDecorator::DragStrip(int x, int) {
    FurnitureDecorState& d = m.decor;
    if (!d.decorMode || !d.stripDrag) return false;
    float v = static_cast<float>(d.lastDragX - x);
    // Small and large steps affect only the speed, not the distance. A step of 2 pixels scrolls by
    // 2 but leaves no speed, and one of 200 scrolls by up to 200 but leaves a speed of 120.
    v = v >= -3.0f && v < 3.0f ? 0.0f : std::clamp(v, -120.0f, 120.0f);
    d.velocity = v;
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires.
    d.scroll = std::clamp(d.scroll + (d.lastDragX - x), 0, std::max(d.maxScroll, 0));
    d.lastDragX = x;
    return true;
}

void CDecorator::SetDecorMode(bool on) {
    FurnitureDecorState& d = m.decor;
    if (on && !d.decorMode) {
        d.decorMode = 1;
        d.stripY = kStripHidden;
        d.slideSpeed = kSlideSpeed;
    } else if (on && d.slideSpeed < 0) {
        d.slideSpeed = kSlideSpeed;  // pressed again while sliding out
    } else if (!on && d.decorMode) {
        // Switching off merely starts the slide; decorMode stays set until DrawDecorStrip has
        // moved the strip out of sight.
        d.slideSpeed = -kSlideSpeed;
    }
}

void CDecorator::ResetDecorMode() {
    FurnitureDecorState& d = m.decor;
    // Ends the mode at once, without the slide.
    d.decorMode = 0;
    d.stripY = kStripHidden;
    d.slideSpeed = 0;
}

void CDecorator::UpdateDecorStrip() {
    FurnitureDecorState& d = m.decor;
    if (!d.stripDrag && d.velocity != 0.0f) {
        // After a drag the strip coasts on, losing 5 percent of its speed per call. The cast drops
        // fractions, so a speed below 1 no longer moves the strip before it is set to 0.
        d.scroll += static_cast<int32_t>(d.velocity);
        d.velocity *= 0.95f;
        if (d.velocity >= -0.5f && d.velocity < 0.5f) d.velocity = 0.0f;
        if (d.scroll < 0) d.scroll = 0;
        if (!d.snapping && d.scroll > d.maxScroll) d.scroll = d.maxScroll;
        // While snapping is set, scroll may lie beyond maxScroll. It rolls back until it reaches
        // snapTarget and is then set to maxScroll exactly.
        if (d.snapping && d.scroll <= d.snapTarget) {
            d.scroll = d.maxScroll;
            d.snapping = 0;
            d.velocity = 0.0f;
        }
    }
    // An object still selected when the mode has ended is released here; otherwise its footprint
    // would stay lifted and villagers could walk through it.
    if (!d.decorMode && d.selected && HoveredValid()) ReleaseHeldObject();
    m.UpdateSwitchOffs();
}

// ---- Commit effects ------------------------------------------------------------------------

void CDecorator::AwardPlacementAchievement(int kind) {
    int achievement = -1;
    if (kind >= 429 && kind <= 432) achievement = 42;
    else if (kind == 484 || kind == 485) achievement = 39;
    else if (kind == 500 || kind == 519) achievement = 41;
    else if (kind == 501 || kind == 514) achievement = 36;
    else if (kind == 523) achievement = 40;
    else if (kind >= 537 && kind <= 540) achievement = 38;
    // Kinds outside the groups above leave -1 and earn nothing, while kind 485, for example, adds
    // 1 to achievement 39.
    if (achievement >= 0) theAchievements::Get().AddProgress(achievement, 1);
}

void CDecorator::NotifyVillagersOfNewObject(int index) {
    if (!m.IsValidIndex(index)) return;
    const FurniturePlacedObject& o = m.Object(index);
    // Callers must leave kFirstPlacement set until this returns, as both the tip and the choice of
    // villagers depend on it.
    const bool first = (o.flags & FurniturePlacedObject::kFirstPlacement) != 0;
    if (first && o.kind == 450) theTipManager::Get().RequestTip(eTTipInfo26, 0, false);
    const CDecoratorLinks& l = CDecoratorLinks::Get();
    if (!l.canComeToLook || !l.comeToLook) return;
    int w = 0, h = 0;
    CellSize(o.kind, &w, &h);
    // The visitors' area starts at the middle of the picture, two thirds down, and is shifted by
    // the object's size according to its direction. For an object of 100 by 60 at 400, 300,
    // direction 0 gives a corner at 450, 340, and direction 3 one at 350, 280 with facing 1.
    int left = o.x + w / 2, top = o.y + h * 2 / 3;
    int facing = 3;
    switch (o.direction) {
        case 1: left -= w, facing = 0; break;
        case 2: top -= h, facing = 2; break;
        case 3: left -= w, top -= h, facing = 1; break;
        default: break;
    }
    // The area is at least 80 pixels each way, so small objects still leave room for visitors.
    const int right = left + std::max(w, 80), bottom = top + std::max(h, 80);
    for (int v = 0; v < 30; ++v) {
        if (!l.canComeToLook(v, first)) continue;
        // The queue is emptied first, so the visit does not wait behind older tasks.
        if (l.clearVillagerQueue) l.clearVillagerQueue(v);
        l.comeToLook(v, left, top, right, bottom, facing);
    }
}

// ---- Drawing --------------------------------------------------------------------------------

// Whether any of the object's picture (and the tinted copies drawn 4 pixels to either side
// of it) can reach the screen. Without a screen the game's 1024 x 768 is taken.
bool CDecorator::IsInSight(int index) const {
    int w, h;
    // An object of unknown size counts as visible, so it is not left out by mistake.
    if (!CellSize(m.Object(index).kind, &w, &h)) return true;
    const kivScreen* screen = kivScreen::GetInstance();
    const int screenWidth = screen ? screen->GetWidth() : 1024;
    const int screenHeight = screen ? screen->GetHeight() : 768;
    int x, y;
    m.GetDrawPosition(index, &x, &y);
    // The margin is in screen pixels, so it covers the shifted copies up to a zoom of 2.
    constexpr int kMargin = 8;
    const float zoom = g_DrawList.GetZoom();
    const int left = g_DrawList.ToScreenX(x), top = g_DrawList.ToScreenY(y);
    const int right = left + static_cast<int>(static_cast<float>(w) * zoom);
    const int bottom = top + static_cast<int>(static_cast<float>(h) * zoom);
    return right + kMargin > 0 && bottom + kMargin > 0 && left - kMargin < screenWidth && top - kMargin < screenHeight;
}

// Whether the object belongs in the world's drawing: a live pet draws itself, and a held
// object over the storage strip is drawn in the strip.
bool CDecorator::DrawnInWorld(int index) const {
    const FurnitureDecorState& d = m.decor;
    const FurniturePlacedObject& o = m.Object(index);
    if (CFurnitureManager::IsPetKind(o.kind) && o.users[0] != -1) return false;
    const int sy = o.y - g_Camera.GetY();
    const bool heldHere = d.decorMode && index == d.held;
    // A placed object is left out only while it is held at the strip's height, and a stored one is
    // drawn only while it is held below that height.
    return o.IsPlaced() ? !(heldHere && sy <= kOverStripY) : (heldHere && sy > kOverStripY);
}

int CDecorator::PlacedPiece() const {
    const FurnitureDecorState& d = m.decor;
    // The held object comes before the selected one. Pets give -1, so they stay in the normal
    // drawing order.
    const int index = HeldValid() ? d.held : (d.selected && HoveredValid() ? d.hovered : -1);
    if (index < 0 || CFurnitureManager::IsPetKind(m.Object(index).kind)) return -1;
    return index;
}

void CDecorator::QueueDraw() {
    const FurnitureDecorState& d = m.decor;
    // With m_overNight set, this piece is left off the list and DrawOverNight draws it instead.
    // Both use the same tests, so the piece is not drawn twice.
    const int overNight = m_overNight ? PlacedPiece() : -1;
    for (int i = 0; i < m.GetObjectCount(); ++i) {
        if (i == overNight || !DrawnInWorld(i)) continue;
        const FurniturePlacedObject& o = m.Object(i);
        // Out of sight nothing is drawn; the held and the hovered object also place their
        // buttons and labels, so they always go on the list.
        const bool marked = i == d.held || (d.selected && i == d.hovered);
        if (!marked && !IsInSight(i)) continue;
        // The selected object is raised to layer 6; others keep the layer of their kind. Passing
        // o.y lets the list order objects by their position down the world.
        const int layer = (d.selected && i == d.hovered && i != d.held) ? 6 : CFurnitureManager::GetKind(o.kind).layer;
        g_DrawList.Add(CDrawList::kKindFurniture, i, layer, o.y);
    }
    // Index -1 stands for the sold object, which is no longer in the list; DrawObject knows it by
    // that value.
    if (d.sold.kind >= 0) g_DrawList.Add(CDrawList::kKindFurniture, -1, 5, d.sold.y);
}

void CDecorator::DrawOverNight() {
    const int index = m_overNight ? PlacedPiece() : -1;
    if (index >= 0 && DrawnInWorld(index)) DrawObject(index);
}

void CDecorator::DrawObject(int index) {
    FurnitureDecorState& d = m.decor;
    if (index == -1) {
        if (d.sold.kind < 0) return;
        if (kivImageGrid* g = Grid(CFurnitureManager::GetKind(d.sold.kind).image))
            g_DrawList.DrawGridCell(g, d.sold.x, d.sold.y, d.sold.direction, 1.0f);
        // The sold object moves 8 pixels right and down per draw and ends once it is below the
        // world. Until then the message about the sale is set again each time.
        d.sold.x += 8;
        d.sold.y += 8;
        if (d.sold.y > CWalkMap::kWorldPixels) d.sold.kind = -1;
        else theStatusLine::SetFromStringId(kSoldString, -1);
        return;
    }
    if (!m.IsValidIndex(index)) return;
    const FurniturePlacedObject& o = m.Object(index);
    kivImageGrid* g = Grid(CFurnitureManager::GetKind(o.kind).image);
    if (!g) return;
    int x, y;
    m.GetDrawPosition(index, &x, &y);
    const bool pet = CFurnitureManager::IsPetKind(o.kind);
    const bool isHeld = index == d.held, isSelected = d.selected && index == d.hovered;
    if (pet && (isHeld || isSelected)) {
        g_DrawList.DrawGridCell(g, x, y, CFurnitureManager::GetPetPortraitCell(o.kind, isHeld), 1.0f);
        return;
    }
    if (isHeld || (isSelected && !d.placementValid)) {
        // Green means that a release here would be accepted, and red that it would not. A selected
        // object that is not held gets the tint only when its spot is invalid.
        const uint32_t tint = isHeld && d.placementValid ? kGreen : kRed;
        g_DrawList.DrawTintedGridCell(g, x - 4, y - 4, o.direction, tint, 0.6f, 1.0f);
        g_DrawList.DrawTintedGridCell(g, x + 4, y + 4, o.direction, tint, 0.6f, 1.0f);
    }
    g_DrawList.DrawGridCell(g, x, y, o.direction, 1.0f);
    if (isHeld && d.overSellArea) DrawSellLabel(o.kind, x, y);
    if (isSelected && !isHeld) {
        // The sine runs from -1 to 1, so its cosine runs from 1 down to about 0.54 and alpha from
        // 0.4 to about 0.22. At 5 degrees per draw the glow repeats after 36 draws.
        const float alpha = 0.4f * std::cos(std::sin(d.pulseAngle * 3.14159f / 180.0f));
        d.pulseAngle += 5.0f;
        g_DrawList.DrawTintedGridCell(g, x, y, o.direction, kWhite, alpha, 1.0f);
        if (theImageTable* table = theImageTable::GetInstance()) {
            if (kivImage* a = table->GetImage(kButtonLeftImage)) g_DrawList.DrawImage(a, d.buttonA.x0, d.buttonA.y0, 1.0f);
            if (kivImage* b = table->GetImage(kButtonRightImage)) g_DrawList.DrawImage(b, d.buttonB.x0, d.buttonB.y0, 1.0f);
        }
    }
}

// "Sell for " with the credit and a coin, centred over the top of the held picture.
void CDecorator::DrawSellLabel(int kind, int x, int y) const {
    int w = 0, h = 0;
    if (!CellSize(kind, &w, &h)) return;
    const int flags = 2 | theBankAccount::kDrawCoin | theBankAccount::kDrawValue | theBankAccount::kDrawCentred;
    // The amount comes from the same SellCredit call that Sell pays out, so label and payment
    // agree.
    theBankAccount::Get().DrawAmount(g_DrawList.ToScreenX(x + w / 2), g_DrawList.ToScreenY(y), flags, kGreen, nullptr,
                                     theStringTable::GetString(kSellString), static_cast<float>(SellCredit(kind)));
}

void CDecorator::DrawStripObject(int index, int x, int y, bool inStrip) {
    FurniturePlacedObject& o = m.Object(index);
    int w = 0, h = 0;
    if (!CellSize(o.kind, &w, &h)) return;
    kivImageGrid* g = Grid(CFurnitureManager::GetKind(o.kind).image);
    kivScreen* screen = kivScreen::GetInstance();
    // A picture larger than a tile is shrunk until its longer side is 80 percent of the tile: a
    // side of twice kTile gives a scale of 0.4.
    const float stripScale = std::max(w, h) <= kTile ? 1.0f : kTile * 0.8f / static_cast<float>(std::max(w, h));
    const int cell = CFurnitureManager::IsPetKind(o.kind) ? CFurnitureManager::GetPetPortraitCell(o.kind, false)
                                                          : o.direction;
    if (index != m.decor.held) {
        const int dx = x + 53 - static_cast<int>(static_cast<float>(w) * stripScale / 2.0f);
        const int dy = y + 53 - static_cast<int>(static_cast<float>(h) * stripScale / 2.0f);
        if (screen && g) screen->DrawCellZoomed(g, dx, dy, cell, 1.0f, stripScale, false);
        // A pick-up from the strip starts where the picture lies.
        o.x = dx + g_Camera.GetX();
        o.y = dy + g_Camera.GetY();
        // Aligning to whole cells here means that an object taken from the strip starts on the
        // walk map's grid.
        o.x -= Mod8(o.x);
        o.y -= Mod8(o.y);
        return;
    }
    float scale = 1.0f;
    // A held picture grows as it leaves the strip, from stripScale at y 53 to full size at y 86.
    // With a stripScale of 0.4, y 64 is a third of the way and gives 0.6.
    if (inStrip && y < kOverStripY)
        scale = y - 53 >= 0 ? 1.0f - (1.0f - static_cast<float>(y - 53) / 33.0f) * (1.0f - stripScale) : stripScale;
    if (screen && g) screen->DrawCellZoomed(g, x, y, cell, 1.0f, scale, false);
}

void CDecorator::DrawDecorStrip() {
    FurnitureDecorState& d = m.decor;
    kivScreen* screen = kivScreen::GetInstance();
    theImageTable* table = theImageTable::GetInstance();
    if (d.decorMode) {
        d.stripY += d.slideSpeed;
        if (d.slideSpeed > 0 && d.stripY >= 1) {
            d.slideSpeed = 0;
            d.stripY = 0;
        }
    }
    // The tab is drawn even when the mode is off, because a press on it is what opens the strip.
    const int tabLeft = d.screenOffsetX + d.stripLeft;
    if (screen && table)
        if (kivImage* tab = table->GetImage(kTabImage)) screen->DrawImage(tab, tabLeft, d.stripY + 90);
    (void)kDecorateString;  // the tab's label is drawn by the play screen, in its font
    if (!d.decorMode) return;
    if (d.slideSpeed < 0) {
        d.velocity = 0.0f;
        // Once the strip is above its resting place the mode really ends. SetDecorMode puts stripY
        // back to that place at the next opening.
        if (d.stripY < kStripHidden) {
            d.slideSpeed = 0;
            d.decorMode = 0;
        }
        return;
    }
    if (!screen) return;
    kivImage* tile = table ? table->GetImage(kTileImage) : nullptr;
    // The clip cuts off the partly scrolled tiles at both ends. It reaches far below the tiles so
    // that a carried object is not cut, and it must be reset before other drawing follows.
    screen->SetClipRect(d.stripLeft, 0, d.stripRight, kStripClipBottom);
    // With scroll at 2 * kTile + 30, drawing starts with item 2, placed 30 pixels left of the
    // strip's edge.
    int k = d.scroll / kTile;
    for (int x = d.stripLeft - d.scroll % kTile; x < d.stripRight; x += kTile, ++k) {
        if (tile) screen->DrawImage(tile, x, d.stripY);
        const int index = StripItemObjectIndex(k);
        if (index >= 0 && index != d.held) DrawStripObject(index, x, d.stripY, true);
    }
    // The held object comes after the tiles so that it lies on top of them.
    if (HeldValid()) {
        const FurniturePlacedObject& o = m.Object(d.held);
        const int sx = o.x - g_Camera.GetX(), sy = o.y - g_Camera.GetY();
        if (sy < kOverStripY)
            DrawStripObject(d.held, sx, sy, true);
        else if (sy - 20 < kTile)
            DrawStripObject(d.held, sx - 20, sy - 20, false);
    }
    screen->ResetClipRect();
}
