// The two views of the animation tool: link-point alignment and sequence editing. Their
// layout, mouse editing and drawing.
#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/kivControl.h"
#include "engine/kivDropDown.h"
#include "engine/kivEventHandler.h"
#include "engine/kivImage.h"
#include "engine/kivRandom.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"
#include "services/theImageTable.h"
#include "tools/theAlignVillagerScene.h"
#include "villagers/CAnimationLibrary.h"

namespace {
constexpr int kScreenWidth = 1024;
constexpr int kDetailPose = 56;
// The fallback sizes stand in when the library returns no grid, so LayOut still produces usable
// boxes. They are unscaled pixels, as the cell sizes of a grid are.
constexpr int kFallbackCellWidth = 54;
constexpr int kFallbackCellHeight = 96;
constexpr int kFallbackHeadColumns = 24;
constexpr int kFallbackHeadCell = 40;
constexpr int kMaxCellWidth = 54;
// Boxes are stored with their bottom on the ground line where the feet stand. This is the extra
// depth below that line, which Deeper adds for filling and for hit tests.
constexpr int kBoxDepth = 20;
constexpr int kStripRow = 8;
constexpr int kAcceptedWalkingHead = 7;  // the walking animations never show it
constexpr uint32_t kBlack = kivColour_Black;
constexpr uint32_t kWhite = kivColour_White;
constexpr uint32_t kRed = kivPackColour(255, 0, 0, 255);
constexpr uint32_t kGreen = kivPackColour(0, 255, 0, 255);
constexpr uint32_t kGuide = kivPackColour(0, 0, 0, 150);
constexpr kivRect kAlignTab = {0, 0, 170, 24};
constexpr kivRect kEditTab = {170, 0, 340, 24};

kivRect Deeper(const kivRect& r) { return {r.left, r.top, r.right, r.bottom + kBoxDepth}; }
// Adding a half before the cut rounds to the nearest pixel for the non-negative sizes passed here.
// A cell width of 27 at scale 1.5 is 40.5, which becomes 41.
int Scaled(int value, float s) { return static_cast<int>(static_cast<float>(value) * s + 0.5f); }

// Indexed directly by pose number, so the order is fixed by the other code: four walking groups of
// eight come first, as ShownPose expects, the second palette starts at entry 32, the seated poses
// at 47, and Detail is entry 56, equal to kDetailPose.
const char* const kPoseNames[kAnimBodyPoses] = {
    "WalkNE1", "WalkNE2", "WalkNE3", "WalkNE4", "WalkNE5", "WalkNE6", "WalkNE7", "WalkNE8",
    "WalkSE1", "WalkSE2", "WalkSE3", "WalkSE4", "WalkSE5", "WalkSE6", "WalkSE7", "WalkSE8",
    "WalkSW1", "WalkSW2", "WalkSW3", "WalkSW4", "WalkSW5", "WalkSW6", "WalkSW7", "WalkSW8",
    "WalkNW1", "WalkNW2", "WalkNW3", "WalkNW4", "WalkNW5", "WalkNW6", "WalkNW7", "WalkNW8",
    "Bend1", "Bend2", "Bend3", "Bend4", "Work1", "Work2", "Work3", "Work4",
    "PointNE", "PointSE", "PointSW", "PointNW", "Wave1", "Wave2", "Watch", "SitNE", "Sit", "SitNW",
    "InChairArmUpNE", "InChairNE", "InChairArmUpNW", "InChairNW", "Lie", "LieSW", "Detail",
};
// Head directions from -3 on.
const char* const kHeadNames[18] = {
    "RandomUpward", "Random", "None", "Northeast", "Southeast", "Southwest", "Northwest", "SouthSoutheast",
    "South", "SouthSouthwest", "UpNE1", "UpNE2", "UpNW1", "UpNW2", "Down", "Detail1", "Detail2", "Detail3",
};
// Facings from -2 on.
const char* const kDirectionNames[10] = {"Random", "None", "Northeast", "Southeast", "Southwest",
                                         "Northwest", "North", "East", "South", "West"};

// The range is tested before the subtraction is used as an index, so an unlisted value prints as a
// question mark. With first = -3, head 0 reads entry 3, Northeast, while -4 is out of range.
const char* Named(const char* const* names, int count, int first, int value) {
    return value >= first && value < first + count ? names[value - first] : "?";
}

// A walking pose is stored for one direction and shown for the frame's facing.
int ShownPose(int pose, int facing) { return pose >= 0 && pose < 8 ? pose + 8 * std::max(0, facing) : pose; }
}  // namespace

// Any value other than the second or head palette gives the first palette's box, so the function
// has a box to return a reference to even for kNoPalette.
const kivRect& theAlignVillagerScene::GetPaletteBox(int palette) const {
    return palette == kPalette2 ? m_palette2.box : palette == kHeadPalette ? m_headPalette.box : m_palette1.box;
}

// The library hands out grid and column as by-products of a link point query, so the point itself
// is thrown away. The grid starts as null and callers test for that before using it.
kivImageGrid* theAlignVillagerScene::BodyGrid(int pose, int sheet, int* column) const {
    kivImageGrid* grid = nullptr;
    LinkPoint ignored;
    Library().GetBodyFeetPoint(&ignored, pose, sheet, m_sex, m_bodySet, 1.0f, &grid, column);
    return grid;
}

kivImageGrid* theAlignVillagerScene::HeadGrid(int head, int* column) const {
    kivImageGrid* grid = nullptr;
    LinkPoint ignored;
    Library().GetHeadNeckPoint(&ignored, head, m_sex, m_headSet, 1.0f, &grid, column);
    return grid;
}

// Returns a reference into the library, so writing through it edits the stored link point for the
// current sex and body set. In a body sheet first is the neck and second the feet; in a head sheet
// the neck is second. Body sheets are addressed as sex times two, so sex 1 uses sheets[2].
LinkPoint& theAlignVillagerScene::BodyNeck(int pose) {
    return Library().GetPoseLinkPoints(pose).sheets[m_sex * 2].first[m_bodySet];
}
LinkPoint& theAlignVillagerScene::BodyFeet(int pose) {
    return Library().GetPoseLinkPoints(pose).sheets[m_sex * 2].second[m_bodySet];
}
LinkPoint& theAlignVillagerScene::HeadNeck(int head) { return Library().GetHeadSheet(m_sex, head).second[m_headSet]; }

// --- layout -----------------------------------------------------------------------------

void theAlignVillagerScene::LayOut() {
    const CAnimation* a = Library().GetAnimation(m_current);
    m_frameCount = a ? a->frameCount : 0;
    m_displayScale = a && std::string(a->name) == "Detail" ? 1.0f : 2.0f;
    // The count is tested first because it is above 0 only when the animation exists, which keeps
    // a null record from being read.
    const bool detail = m_frameCount > 0 && a->frames[0].pose == kDetailPose;
    m_headPreviewScale = detail ? 2.0f : 3.0f;
    m_figureScale = detail ? 1.0f : 2.0f;

    int column = 0;
    kivImageGrid* walking = BodyGrid(0, 0, &column);
    m_cellWidth = std::min(kMaxCellWidth, walking ? walking->GetCellWidth() : kFallbackCellWidth);
    m_cellHeight = walking ? walking->GetCellHeight() : kFallbackCellHeight;
    kivImageGrid* heads = HeadGrid(0, &column);
    m_headCellWidth = heads ? heads->GetCellWidth() : kFallbackHeadCell;
    m_headCellHeight = heads ? heads->GetCellHeight() : kFallbackHeadCell;
    const int headColumns = heads ? heads->GetColumns() : kFallbackHeadColumns;
    kivImageGrid* actions = BodyGrid(32, 0, &column);
    kivImageGrid* seated = BodyGrid(47, 0, &column);
    // The fallback counts match the pose table: 32 walking poses, then 15 from pose 32 to 46 and
    // 10 from 47 to 56. The second palette joins the last two grids into one run of items.
    m_palette1.items = walking ? walking->GetColumns() : 32;
    m_palette2.items = (actions ? actions->GetColumns() : 15) + (seated ? seated->GetColumns() : 10);

    const int w = Scaled(m_cellWidth, m_displayScale);
    const int h = Scaled(m_cellHeight, m_displayScale);
    // The box is anchored at its bottom, y 240, so the ground line stays put when the scale
    // changes. With a 54 by 96 cell at scale 2 the box runs from (11,48) to (119,240).
    m_mainBox = {11, 240 - h, 11 + w, 240};
    m_headBox = {m_mainBox.right + 10, m_mainBox.top, m_mainBox.right + 10 + w * 3 / 2, m_mainBox.top + h * 3 / 4};
    // A negative x means the guide has not been placed yet. Later layouts leave it alone, so a
    // position the user dragged it to survives a refresh. The 5 is half of the 11 pixel handle,
    // which centres the handle on its line.
    if (m_hGuide.x < 0) m_hGuide = {m_mainBox.left - 11, (m_mainBox.top + m_mainBox.bottom) / 2 - 5};
    if (m_vGuide.x < 0) m_vGuide = {(m_mainBox.left + m_mainBox.right) / 2 - 5, m_mainBox.top - 11};

    // One column less than fits is used, which leaves room for the animated preview at the end of
    // the row. At w = 108 that is 1013 / 110 = 9, less 1, giving 8 slots; the outer max keeps at
    // least one.
    m_visibleSlots = std::max(1, (kScreenWidth - 11) / (w + 2) - 1);
    // Editing shows one empty slot after the last frame as the place to drop a new one. Five
    // frames give six slots; a full list of kAnimMaxFrames has no empty slot.
    m_editSlots = std::min(m_frameCount + 1, kAnimMaxFrames);
    const int slots = m_mode == kEdit ? m_editSlots : m_frameCount;
    m_shownSlots = std::min({m_visibleSlots, slots, kAnimMaxFrames});
    const int stripTop = m_mainBox.top + h + 30;
    // Boxes are computed for the whole array, not just the shown slots, eight to a row. With w =
    // 108 and h = 192 the first row starts at y 270, slot 9 is row 1, column 1, and its box starts
    // at (121,512).
    for (int i = 0; i < kAnimMaxFrames; ++i) {
        const int row = i / kStripRow;
        const int col = i % kStripRow;
        const int top = stripTop + row * (h + kBoxDepth + 30);
        m_slotBox[i] = {11 + col * (w + 2), top, 11 + col * (w + 2) + w, top + h};
    }
    // The preview follows the last shown slot of the first row, even when a second row exists.
    // With three slots shown it follows slot 2; with none shown the index is held at 0, so the
    // preview sits after the unused first box.
    const kivRect& last = m_slotBox[std::max(0, std::min(m_shownSlots, kStripRow) - 1)];
    m_animBox = {last.right + 4, last.top, last.right + 4 + w, last.bottom};

    // Palette cells are drawn at their natural size, unlike the slots, so this box uses the
    // unscaled cell width and height. OnEditMouse divides by the same sizes to find the cell under
    // the pointer, and the two must stay in step.
    m_palette1.box = {m_mainBox.left, m_mainBox.top + 10, m_mainBox.left + kPaletteCells * m_cellWidth,
                      m_mainBox.top + 10 + m_cellHeight};
    m_palette2.box = m_palette1.box;
    m_palette2.box.top += m_cellHeight + 10;
    m_palette2.box.bottom += m_cellHeight + 10;
    const int headRows = (headColumns / 2 + 3) / kHeadPaletteColumns;
    m_headPalette.box = {m_palette1.box.right + 40, m_palette1.box.top,
                         m_palette1.box.right + 40 + kHeadPaletteColumns * m_headCellWidth,
                         m_palette1.box.top + headRows * m_headCellHeight};
    m_headPalette.items = kHeadDirections;
}

// Fills the pose, head and facing tables that drawing and hit testing read. Random choices are
// settled here once, so a figure in the strip stays the same from one draw to the next until the
// tables are built again.
void theAlignVillagerScene::BuildFrameTables() {
    const CAnimation* a = Library().GetAnimation(m_current);
    if (!a) return;
    if (m_current < kFirstEditable) {
        // A walk shows each head that suits its direction in turn.
        const int facing = m_current;
        int head = 0;
        for (int f = 0; f < m_frameCount; ++f) {
            // The head carries over from the previous frame, so the frames run through the allowed
            // heads instead of repeating the first. The tries counter ends the search after one
            // full round if no head fits; head is then back at its starting value and is used as
            // it is.
            for (int tries = 0; tries < kCopiedHeadDirections; ++tries, head = (head + 1) % kCopiedHeadDirections)
                if (head != kAcceptedWalkingHead && CAnimationLibrary::IsHeadAllowedForFacing(head, facing)) break;
            m_framePose[f] = a->frames[f].pose;
            m_frameHead[f] = head;
            m_frameFacing[f] = facing;
            head = (head + 1) % kCopiedHeadDirections;
        }
        m_player.SetSpeed(0.6f);
        return;
    }
    for (int f = 0; f < m_frameCount; ++f) {
        int pose = a->frames[f].pose;
        int facing = a->frames[f].facing;
        int head = a->frames[f].head;
        // The steps below depend on their order. A kept pose has nothing before it to keep here,
        // so it becomes 0. A random pose also fixes facing to 1, and a negative facing is replaced
        // before the head is chosen, because ChooseHeadDirection takes the facing. Stored pose 3
        // with facing -1 ends as pose 11.
        if (pose == kAnimKeep) pose = 0;
        if (pose == kAnimRandom) {
            pose = RandomInt(8);
            facing = 1;
        }
        if (facing < 0) facing = 1;
        // The detail pose overrides whatever head the frame stores, and must do so before the
        // negative test so that no random head is chosen for it.
        if (pose == kDetailPose) head = 13;
        if (head < 0) head = CAnimationLibrary::ChooseHeadDirection(head, facing);
        m_framePose[f] = std::clamp(ShownPose(pose, facing), 0, kAnimBodyPoses - 1);
        m_frameHead[f] = std::clamp(head, 0, kHeadDirections - 1);
        m_frameFacing[f] = facing;
    }
}

// --- selection and mouse ------------------------------------------------------------------

void theAlignVillagerScene::ClearSelection() {
    m_selectedFrame = -1;
    m_headSelected = m_bodySelected = m_headPreviewSelected = false;
    m_draggingHead = m_draggingBody = m_draggingHeadPreview = false;
    m_draggingHGuide = m_draggingVGuide = false;
    m_dragPalette = kNoPalette;
    m_dragItem = -1;
    m_dropValid = false;
}

// In the align view the drop-down sees the event first, so a click on its open list does not reach
// figures beneath it. Its state is read before the call because a release that turns open into
// closed is what triggers CloseDropDown. A move it takes while closed is still passed on, so a
// guide or figure drag across it keeps going.
bool theAlignVillagerScene::OnMouse(int type, int x, int y) {
    if (m_mode == kAlign && m_dropDown) {
        const bool wasOpen = m_dropDown->IsOpen();
        const bool taken = m_dropDown->OnMouse(type, x, y);
        if (taken && type == kivMouse_LeftUp && wasOpen && !m_dropDown->IsOpen()) CloseDropDown();
        if (taken && (type != kivMouse_Move || wasOpen)) return true;
    }
    if (type == kivMouse_LeftDown) {
        // The flags are cleared before the press is tested against anything, so a press on empty
        // space deselects. m_selectedFrame keeps its value, which has no effect on drawing while
        // all flags are off.
        m_headSelected = m_bodySelected = m_headPreviewSelected = false;
        m_press = m_pointer = {x, y};
        if (OnTabPress(x, y)) return true;
    }
    return m_mode == kAlign ? OnAlignMouse(type, x, y) : OnEditMouse(type, x, y);
}

bool theAlignVillagerScene::OnTabPress(int x, int y) {
    if (kivrect::Holds(kAlignTab, x, y)) {
        SetMode(kAlign);
        return true;
    }
    if (kivrect::Holds(kEditTab, x, y)) {
        SetMode(kEdit);
        return true;
    }
    return false;
}

// Exactly one of head and body becomes selected and dragged. The press point is kept because the
// movement is measured from it on release. Frame -1 stands for the main preview and makes the edit
// apply to all frames.
void theAlignVillagerScene::GrabFramePart(int frame, bool head, int x, int y) {
    m_press = m_pointer = {x, y};
    m_selectedFrame = frame;
    m_headSelected = m_draggingHead = head;
    m_bodySelected = m_draggingBody = !head;
}

// A press on the opaque head (first) or body of a shown figure selects it.
bool theAlignVillagerScene::PressFigure(int x, int y, bool withMainPreview) {
    const int s = static_cast<int>(m_figureScale);
    const int last = std::min(m_firstShownFrame + m_visibleSlots, m_frameCount);
    for (int f = m_firstShownFrame; f <= (withMainPreview ? last : last - 1); ++f) {
        const bool main = f == last;
        const int frame = main ? 0 : f;
        if (frame >= m_frameCount) break;
        const kivRect& box = main ? m_mainBox : m_slotBox[f - m_firstShownFrame];
        if (!kivrect::Holds(Deeper(box), x, y)) continue;
        const int pose = m_framePose[frame];
        const int ax = (box.left + box.right) / 2;
        const int ay = box.bottom;
        LinkPoint feet, neck, headNeck;
        int bodyColumn = 0, headColumn = 0;
        kivImageGrid* body = nullptr;
        kivImageGrid* headGrid = nullptr;
        Library().GetBodyFeetPoint(&feet, pose, 0, m_sex, m_bodySet, m_figureScale, &body, &bodyColumn);
        Library().GetBodyNeckPoint(&neck, pose, 0, m_sex, m_bodySet, m_figureScale);
        Library().GetHeadNeckPoint(&headNeck, m_frameHead[frame], m_sex, m_headSet, m_figureScale, &headGrid,
                                   &headColumn);
        // The figure hangs from the ground line: the feet point lands on the box's bottom centre,
        // then the head's neck point lands on the body's. With centre (65,240), feet (54,180),
        // neck (54,60) and head neck (40,70), the body starts at (11,60) and the head at (25,50).
        // DrawFigure uses the same chain, and the two must agree or clicks miss the picture.
        const int bodyX = ax - feet.x, bodyY = ay - feet.y;
        const int headX = bodyX + neck.x - headNeck.x, headY = bodyY + neck.y - headNeck.y;
        // Turns a screen position into a pixel of the unscaled cell by dividing by the figure
        // scale, then asks the grid whether it is opaque. The bounds test comes first because the
        // neighbouring cells of the sheet hold other pictures.
        const auto opaque = [&](kivImageGrid* g, int column, int row, int left, int top) {
            if (!g) return false;
            kivRect cell;
            g->GetCellRectAt(column, row, &cell);
            const int lx = (x - left) / s, ly = (y - top) / s;
            if (!kivrect::Holds(cell, int64_t{cell.left} + lx, int64_t{cell.top} + ly)) return false;
            return g->IsOpaqueAt(cell.left + lx, cell.top + ly);
        };
        // The head is tried first because it is drawn over the body. Hidden heads cannot be
        // grabbed.
        if (!m_hideHeads && opaque(headGrid, headColumn, m_headSet, headX, headY)) {
            GrabFramePart(main ? -1 : f, true, x, y);
            return true;
        }
        if (opaque(body, bodyColumn, m_bodySet, bodyX, bodyY)) {
            GrabFramePart(main ? -1 : f, false, x, y);
            return true;
        }
    }
    return false;
}

// Guides follow the pointer as it moves, but link points change only on release; until then
// DrawAlignView shows the shift. A grabbed guide or head preview returns true, while a press that
// reaches the figures returns false whether or not one was hit.
bool theAlignVillagerScene::OnAlignMouse(int type, int x, int y) {
    if (type == kivMouse_LeftDown) {
        const kivRect hHandle = {m_hGuide.x, m_hGuide.y, m_hGuide.x + 11, m_hGuide.y + 11};
        const kivRect vHandle = {m_vGuide.x, m_vGuide.y, m_vGuide.x + 11, m_vGuide.y + 11};
        // The guide handles are tested before the head box and the figures, so a handle lying over
        // one of them can still be picked up. The assignment is also the return value.
        if (kivrect::Holds(hHandle, x, y)) return m_draggingHGuide = true;
        if (kivrect::Holds(vHandle, x, y)) return m_draggingVGuide = true;
        if (kivrect::Holds(m_headBox, x, y)) return m_draggingHeadPreview = m_headPreviewSelected = true;
        PressFigure(x, y, true);
        return false;
    }
    if (type == kivMouse_Move) {
        const int dx = x - m_pointer.x, dy = y - m_pointer.y;
        m_pointer = {x, y};
        // The limits are 5 pixels outside the box edges because the position is the handle's
        // corner. For a box from 48 to 240 the corner may go from 43 to 235, which keeps the line
        // itself between 48 and 240.
        if (m_draggingHGuide)
            m_hGuide.y = std::clamp(m_hGuide.y + dy, m_mainBox.top - 5, m_mainBox.bottom - 5);
        if (m_draggingVGuide)
            m_vGuide.x = std::clamp(m_vGuide.x + dx, m_mainBox.left - 5, m_mainBox.right - 5);
        return false;
    }
    if (type == kivMouse_LeftUp) {
        m_draggingHGuide = m_draggingVGuide = false;
        if (m_draggingHeadPreview) {
            // Link points are stored in unscaled pixels, so the screen distance is divided by the
            // preview scale and the remainder is dropped. At scale 3 a drag of 10 pixels moves the
            // point by 3, and one of 2 pixels by nothing.
            const int divisor = static_cast<int>(m_headPreviewScale);
            LinkPoint& p = HeadNeck(m_headPreview);
            p.x += (x - m_press.x) / divisor;
            p.y += (y - m_press.y) / divisor;
            m_draggingHeadPreview = false;
        }
        EndFrameDrag(x, y);
    }
    return false;
}

// Applies a finished head or body drag. The whole distance from the press is divided once, so
// small moves do not lose their fractions one by one: 5 pixels at scale 2 gives 2. A click without
// movement adds zero and only selects.
void theAlignVillagerScene::EndFrameDrag(int x, int y) {
    if (!m_draggingHead && !m_draggingBody) return;
    const int s = static_cast<int>(m_figureScale);
    MoveFramePoints(m_draggingHead, (x - m_press.x) / s, (y - m_press.y) / s);
    m_draggingHead = m_draggingBody = false;
}

// Every frame of the selection, each pose once: an animation that repeats a pose moves
// its points only once.
void theAlignVillagerScene::MoveFramePoints(bool neck, int dx, int dy) {
    const int first = m_selectedFrame < 0 ? 0 : m_selectedFrame;
    const int end = m_selectedFrame < 0 ? m_frameCount : std::min(m_selectedFrame + 1, m_frameCount);
    std::set<int> done;
    for (int f = first; f < end; ++f) {
        if (!done.insert(m_framePose[f]).second) continue;
        LinkPoint& p = neck ? BodyNeck(m_framePose[f]) : BodyFeet(m_framePose[f]);
        p.x += dx;
        p.y += dy;
    }
}

// Distances are in stored pixels and are not divided by a scale, so a step of 1 moves a figure
// shown at scale 2 by two screen pixels. The head preview edits the head's own neck point, while a
// selected head in a frame edits the neck point of the body it sits on.
void theAlignVillagerScene::Nudge(int dx, int dy) {
    if (m_headPreviewSelected) {
        LinkPoint& p = HeadNeck(m_headPreview);
        p.x += dx;
        p.y += dy;
    }
    // The feet point is where the body hangs from, so the body moves the other way.
    if (m_headSelected)
        MoveFramePoints(true, dx, dy);
    else if (m_bodySelected)
        MoveFramePoints(false, -dx, -dy);
}

// Spreads the points of the current sex and sets over both head and body rows of all sexes,
// overwriting what those rows held. Bodies are limited to the poses of this animation, but heads
// are copied for all directions below kCopiedHeadDirections, whether the animation shows them or
// not.
void theAlignVillagerScene::CopyLinkPointsToAllLooks() {
    const CAnimation* a = Library().GetAnimation(m_current);
    if (!a) return;
    for (int f = 0; f < m_frameCount; ++f) {
        PoseLinkPoints& pose = Library().GetPoseLinkPoints(m_framePose[f]);
        for (int sex = 0; sex < kAnimSexes; ++sex) {
            AnimLinkSheet& sheet = pose.sheets[sex * 2];
            // The source row is itself among the rows written when sex equals m_sex; it receives
            // its own value, so later rounds still read the right points.
            const LinkPoint neck = pose.sheets[m_sex * 2].first[m_bodySet];
            const LinkPoint feet = pose.sheets[m_sex * 2].second[m_bodySet];
            for (int look = 0; look < kAnimLookRows; ++look) {
                sheet.first[look] = neck;
                sheet.second[look] = feet;
            }
        }
    }
    for (int head = 0; head < kCopiedHeadDirections; ++head) {
        const AnimLinkSheet& from = Library().GetHeadSheet(m_sex, head);
        const LinkPoint first = from.first[m_headSet];
        const LinkPoint second = from.second[m_headSet];
        for (int sex = 0; sex < kAnimSexes; ++sex) {
            AnimLinkSheet& sheet = Library().GetHeadSheet(sex, head);
            for (int look = 0; look < kAnimLookRows; ++look) {
                sheet.first[look] = first;
                sheet.second[look] = second;
            }
        }
    }
}

// --- edit view --------------------------------------------------------------------------

bool theAlignVillagerScene::OnEditMouse(int type, int x, int y) {
    if (type == kivMouse_LeftDown) {
        const struct {
            PaletteLayout* palette;
            int kind;
            int page;
        } palettes[] = {{&m_palette1, kPalette1, m_palette1Page}, {&m_palette2, kPalette2, m_palette2Page}};
        for (const auto& p : palettes) {
            if (!kivrect::Holds(p.palette->box, x, y)) continue;
            // The page is the index of the first item shown. With the box at 11, cells of 54 and
            // page 4, a press at x 130 is cell 2 and so item 6. The max avoids a division by zero,
            // and a cell past the last item starts no drag.
            const int item = (x - p.palette->box.left) / std::max(1, m_cellWidth) + p.page;
            if (item < p.palette->items) {
                m_dragPalette = p.kind;
                m_dragItem = item;
            }
            return false;
        }
        if (kivrect::Holds(m_headPalette.box, x, y)) {
            const int column = (x - m_headPalette.box.left) / std::max(1, m_headCellWidth);
            const int row = (y - m_headPalette.box.top) / std::max(1, m_headCellHeight);
            const int item = column + row * kHeadPaletteColumns;
            // Only heads below kCopiedHeadDirections can be picked up, which is a separate limit
            // from the kHeadDirections used to draw the palette.
            if (item < kCopiedHeadDirections) {
                m_dragPalette = kHeadPalette;
                m_dragItem = item;
            }
            return false;
        }
        // PressFigure can start a head or body drag here too, so a release in this view also moves
        // link points through EndFrameDrag. The main preview is left out because this view does
        // not draw it.
        PressFigure(x, y, false);
        return false;
    }
    if (type == kivMouse_Move) {
        m_pointer = {x, y};
        if (m_dragPalette != kNoPalette) FindDropTarget(x, y);
        return false;
    }
    if (type == kivMouse_LeftUp) {
        // The drop uses the target found by the last move, so it must happen before the drag state
        // is reset below. A press and release without a move in between has no target and places
        // nothing.
        if (m_dragPalette != kNoPalette && m_dropValid) DropPaletteItem();
        EndFrameDrag(x, y);
        m_dragPalette = kNoPalette;
        m_dragItem = -1;
        m_dropValid = false;
    }
    return false;
}

// Zones at each slot's left edge insert before it; the rest of a slot replaces it.
void theAlignVillagerScene::FindDropTarget(int x, int y) {
    m_dropValid = false;
    const int w = m_slotBox[0].right - m_slotBox[0].left;
    const int q = w / 4;
    for (int i = 0; i < m_shownSlots; ++i) {
        const kivRect& slot = m_slotBox[i];
        const int zoneLeft = m_slotBox[0].left - q / 2 + (i % kStripRow) * w;
        const bool inRows = y >= slot.top && y < slot.bottom;
        if (inRows && x >= zoneLeft && x < zoneLeft + q) {
            m_dropValid = true;
            m_dropSlot = i;
            m_dropInsert = true;
        } else if (kivrect::Holds(slot, x, y)) {
            m_dropValid = true;
            m_dropSlot = i;
            m_dropInsert = false;
        }
    }
}

void theAlignVillagerScene::DropPaletteItem() {
    // Slots count from the scroll position, so slot 3 with the strip scrolled by 2 is frame 5. For
    // pose and head, -1 tells PlaceFrame that the dragged item does not supply that part. Items of
    // the second palette begin at pose 32.
    const int position = m_firstShownFrame + m_dropSlot;
    const int pose = m_dragPalette == kPalette1 ? m_dragItem : m_dragPalette == kPalette2 ? m_dragItem + 32 : -1;
    const int head = m_dragPalette == kHeadPalette ? m_dragItem : -1;
    PlaceFrame(head, pose, position, m_dropInsert);
}

// Inserts, replaces or appends, depending on the position. A position at or past the end appends
// right after the last frame, whatever insert says. A negative pose or head means not given: an
// existing frame keeps its own, and an appended one gets pose 0 or a random head.
void theAlignVillagerScene::PlaceFrame(int head, int pose, int position, bool insert) {
    CAnimation* a = Library().GetAnimation(m_current);
    // A frame list holds 16 frames; no slot lies beyond them.
    if (!a || position < 0 || position >= kAnimMaxFrames) return;
    if (insert && position < a->frameCount) {
        const int last = std::min(a->frameCount, kAnimMaxFrames - 1);
        // Copying runs from the end downwards so that no frame is overwritten before it is moved.
        // With 5 frames and position 2, frames 4, 3 and 2 go to 5, 4 and 3. In a full list the
        // last frame drops out and the count stays. The old frame remains at the position, so the
        // inserted one inherits its facing and whichever part was not given.
        for (int f = last; f > position; --f) a->frames[f] = a->frames[f - 1];
        if (a->frameCount < kAnimMaxFrames) ++a->frameCount;
    } else if (position >= a->frameCount) {
        if (a->frameCount >= kAnimMaxFrames) return;
        // The first frame gives the animation a speed, the counterpart of DeleteFrame setting it
        // to 0 when the last frame goes.
        if (a->frameCount == 0) a->speed = kFirstFrameSpeed;
        const int storedPose = pose < 0 ? 0 : pose;
        const int facing = pose < 0 ? CAnimationLibrary::GetHeadFacing(head) : CAnimationLibrary::GetPoseFacing(pose);
        a->AddFrame(storedPose, head < 0 ? kAnimRandom : head, facing);
        RefreshKeepingScroll();
        return;
    }
    if (pose >= 0) a->frames[position].pose = pose;
    if (head >= 0) a->frames[position].head = head;
    RefreshKeepingScroll();
}

void theAlignVillagerScene::DeleteFrame(int frame) {
    CAnimation* a = Library().GetAnimation(m_current);
    // A selection left over from a record that has since lost the frame deletes nothing.
    if (!a || frame < 0 || frame >= a->frameCount) return;
    // The count is lowered first, so the loop's f + 1 reaches just the old last frame. Deleting
    // frame 1 of 4 moves 2 to 1 and 3 to 2, then blanks entry 3, which would otherwise keep a
    // duplicate.
    --a->frameCount;
    if (a->frameCount == 0) a->speed = 0.0f;
    for (int f = frame; f < a->frameCount; ++f) a->frames[f] = a->frames[f + 1];
    a->frames[a->frameCount] = AnimFrame{};
    // After the shift the same index names a different frame, so keeping the selection would let a
    // second delete or nudge hit the wrong one.
    ClearSelection();
    RefreshKeepingScroll();
    // Needs the slot count for the shortened list, hence its place after the refresh. With 8
    // visible slots, scroll 3 and 10 edit slots left, 11 exceeds 10 and the scroll steps back to
    // 2, so no blank space opens at the end.
    if (m_firstShownFrame > 0 && m_firstShownFrame + m_visibleSlots > m_editSlots) --m_firstShownFrame;
}

// --- drawing ------------------------------------------------------------------------------

float theAlignVillagerScene::PulseAlpha(bool selected) const {
    const unsigned c = m_frameCounter % 10;
    return selected && c < 6 ? static_cast<float>(c) / 10.0f + 0.5f : 1.0f;
}

void theAlignVillagerScene::DrawText(const char* text, int x, int y, uint32_t colour) {
    if (kivScreen* screen = GetScreen()) screen->DrawText(text, x, y, colour, m_font);
}

// Paints the background, the tabs and the current panel. The fill covers the whole screen, so it
// has to come first; the figures and palettes are added by DrawOverlay.
void theAlignVillagerScene::Draw() {
    kivScreen* screen = GetScreen();
    if (!screen) return;
    screen->FillRect({0, 0, kScreenWidth, 768}, 0.7f, 0.7f, 0.7f, 1.0f);
    screen->FillRectColour(m_mode == kAlign ? kAlignTab : kEditTab, kWhite);
    (m_mode == kAlign ? static_cast<kivScene&>(m_alignPanel) : m_editPanel).Render();
    DrawText("Align Animations", kAlignTab.left + 4, 4, kBlack);
    DrawText("Edit Animations", kEditTab.left + 4, 4, kBlack);
    screen->DrawLineColour(0, kAlignTab.bottom, kScreenWidth, kAlignTab.bottom, kBlack);
    screen->DrawLineColour(kAlignTab.right, 0, kAlignTab.right, kAlignTab.bottom, kBlack);
    screen->DrawLineColour(kEditTab.right, 0, kEditTab.right, kEditTab.bottom, kBlack);
}

void theAlignVillagerScene::DrawOverlay() {
    if (m_mode == kAlign) {
        DrawAlignView();
        if (m_dropDown) {
            // Drawn after the align view so that an open list lies over the figures. The current
            // item is then written into the closed box, unless there is none.
            m_dropDown->Draw(m_dropDownAt.x, m_dropDownAt.y, 200, kWhite, m_font);
            const char* item = m_dropDown->GetItem(m_dropDown->GetSelection());
            if (kivScreen* screen = GetScreen(); screen && item)
                screen->DrawText(item, m_dropDown->GetBox().left + 2, m_dropDown->GetBox().top + 1, kWhite, m_font);
        }
    } else {
        DrawEditView();
    }
}

// Draws the white card and, when asked, the ground line with a tick at its centre, the spot where
// the feet point is placed. The screen is not tested here, nor in DrawFigure or DrawSlotLabel; the
// two view functions return early without one.
void theAlignVillagerScene::DrawBox(const kivRect& box, bool groundLine) {
    kivScreen* screen = GetScreen();
    screen->FillRectColour(Deeper(box), kWhite);
    if (!groundLine) return;
    screen->DrawLineColour(box.left, box.bottom, box.right, box.bottom, kBlack);
    const int cx = (box.left + box.right) / 2;
    screen->DrawLineColour(cx, box.bottom - 10, cx, box.bottom + 10, kBlack);
}

// Paints in layers: the second body sheet if the pose has one, the main body, the head, then a
// green cross at the neck joint. The shifts are screen pixels for a drag in progress and do not
// touch the stored points. Without a head the cross is left out too.
void theAlignVillagerScene::DrawFigure(const kivRect& box, int pose, int head, float scale, bool withHead,
                                       kivPoint headShift, kivPoint bodyShift, float headAlpha, float bodyAlpha) {
    kivScreen* screen = GetScreen();
    const int percent = static_cast<int>(scale * 100.0f);
    const int ax = (box.left + box.right) / 2 + bodyShift.x;
    const int ay = box.bottom + bodyShift.y;
    const PoseLinkPoints& points = Library().GetPoseLinkPoints(std::clamp(pose, 0, kAnimBodyPoses - 1));
    if (points.sheetCount > 1) {
        int column = 0;
        LinkPoint feet;
        kivImageGrid* second = nullptr;
        Library().GetBodyFeetPoint(&feet, pose, 1, m_sex, m_bodySet, scale, &second, &column);
        if (second)
            screen->DrawGridCellAlphaScaled(second, ax - feet.x, ay - feet.y, m_bodySet, column, bodyAlpha, percent,
                                            false);
    }
    int column = 0;
    LinkPoint feet, neck;
    kivImageGrid* body = nullptr;
    Library().GetBodyFeetPoint(&feet, pose, 0, m_sex, m_bodySet, scale, &body, &column);
    Library().GetBodyNeckPoint(&neck, pose, 0, m_sex, m_bodySet, scale);
    const int bx = ax - feet.x, by = ay - feet.y;
    if (body) screen->DrawGridCellAlphaScaled(body, bx, by, m_bodySet, column, bodyAlpha, percent, false);
    if (!withHead) return;
    LinkPoint headNeck;
    kivImageGrid* heads = nullptr;
    Library().GetHeadNeckPoint(&headNeck, head, m_sex, m_headSet, scale, &heads, &column);
    // The body position already contains bodyShift, so it is taken off again to keep the head
    // still while the body is dragged. With centre 65, feet 54, neck 54 and a shift of -6, the
    // body moves from 11 to 5 and the joint stays at 65.
    const int nx = bx + neck.x + headShift.x - bodyShift.x, ny = by + neck.y + headShift.y - bodyShift.y;
    if (heads)
        screen->DrawGridCellAlphaScaled(heads, nx - headNeck.x, ny - headNeck.y, m_headSet, column, headAlpha,
                                        percent, false);
    screen->FillRectColour({nx - 10, ny - 1, nx + 10, ny + 2}, kGreen);
    screen->FillRectColour({nx - 1, ny - 10, nx + 2, ny + 10}, kGreen);
}

void theAlignVillagerScene::DrawSlotLabel(int slot, int total) {
    char text[32];  // "<int> of <int>" at the longest ints: 11 + 4 + 11 + 1
    const int frame = m_firstShownFrame + slot + 1;
    // The total is added only to the last shown slot, and only when more follow: with 8 of 12
    // slots shown from the start, the last one reads 8 of 12 and the others just their number.
    if (slot == m_shownSlots - 1 && m_shownSlots < total)
        std::snprintf(text, sizeof text, "%d of %d", frame, total);
    else
        std::snprintf(text, sizeof text, "%d", frame);
    const kivRect& box = m_slotBox[slot];
    GetScreen()->DrawTextCentred(text, (box.left + box.right) / 2, box.bottom + kBoxDepth + 4, kBlack, m_font);
}

void theAlignVillagerScene::DrawAnimatedPreview(float scale) {
    DrawBox(m_animBox, true);
    // The player's pose is still in stored form, so it needs the facing applied, unlike
    // m_framePose, which BuildFrameTables fills with the final pose. This preview shows the head
    // even while heads are hidden in the align view.
    const int pose = ShownPose(m_playerPose, m_playerFacing);
    DrawFigure(m_animBox, std::clamp(pose, 0, kAnimBodyPoses - 1), std::clamp(m_playerHead, 0, kHeadDirections - 1),
               scale, true, {0, 0}, {0, 0}, 1.0f, 1.0f);
}

void theAlignVillagerScene::DrawAlignView() {
    kivScreen* screen = GetScreen();
    if (!screen) return;
    screen->FillRectColour(m_headBox, kWhite);
    int column = 0;
    LinkPoint neck;
    kivImageGrid* heads = nullptr;
    Library().GetHeadNeckPoint(&neck, m_headPreview, m_sex, m_headSet, m_headPreviewScale, &heads, &column);
    if (heads)
        screen->DrawGridCellAlphaScaled(heads, m_headBox.left, m_headBox.top, m_headSet, column,
                                        PulseAlpha(m_headPreviewSelected), static_cast<int>(m_headPreviewScale * 100),
                                        false);
    const int nx = m_headBox.left + neck.x, ny = m_headBox.top + neck.y;
    screen->FillRectColour({nx - 20, ny - 1, nx + 20, ny + 2}, kGreen);
    screen->FillRectColour({nx - 1, ny - 20, nx + 2, ny + 20}, kGreen);
    // The head preview does not need frames, but the rest does: with none, the frame tables hold
    // nothing for this animation.
    if (m_frameCount == 0) return;

    const kivPoint moved = {m_pointer.x - m_press.x, m_pointer.y - m_press.y};
    // Gives the shift of an unfinished drag for one frame, or for all of them when the selection
    // is -1. The body's shift is negated to match what the release will store: adding to the feet
    // point moves the body the opposite way.
    const auto shifts = [&](int frame, kivPoint* head, kivPoint* body) {
        *head = *body = {0, 0};
        if (m_selectedFrame != -1 && m_selectedFrame != frame) return;
        if (m_draggingHead) *head = moved;
        if (m_draggingBody) *body = {-moved.x, -moved.y};
    };
    const auto alphaOf = [&](int frame, bool head) {
        const bool mine = m_selectedFrame == -1 || m_selectedFrame == frame;
        return PulseAlpha(mine && (head ? m_headSelected : m_bodySelected));
    };
    DrawBox(m_mainBox, true);
    kivPoint headShift, bodyShift;
    shifts(-1, &headShift, &bodyShift);
    if (m_selectedFrame != -1) headShift = bodyShift = {0, 0};
    DrawFigure(m_mainBox, m_framePose[0], m_frameHead[0], m_figureScale, !m_hideHeads, headShift, bodyShift,
               m_selectedFrame == -1 ? PulseAlpha(m_headSelected) : 1.0f,
               m_selectedFrame == -1 ? PulseAlpha(m_bodySelected) : 1.0f);
    // The guide is turned into an offset from the main box so that it can be repeated at the same
    // height in the other boxes, which makes poses comparable. A handle at y 139 with the box top
    // at 48 gives 96, so a slot starting at 270 gets its line at 366.
    const int hy = m_hGuide.y + 5 - m_mainBox.top;
    const int vx = m_vGuide.x + 5 - m_mainBox.left;
    screen->FillRectColour({m_hGuide.x, m_hGuide.y, m_hGuide.x + 11, m_hGuide.y + 11}, kBlack);
    screen->FillRectColour({m_vGuide.x, m_vGuide.y, m_vGuide.x + 11, m_vGuide.y + 11}, kBlack);
    // Slot -1 is the main box, which has been drawn already and only needs its guide lines. The
    // lines come after the figure so that they show on top of it.
    for (int slot = -1; slot < m_shownSlots; ++slot) {
        const kivRect& box = slot < 0 ? m_mainBox : m_slotBox[slot];
        if (slot >= 0) {
            const int frame = m_firstShownFrame + slot;
            DrawBox(box, true);
            shifts(frame, &headShift, &bodyShift);
            DrawFigure(box, m_framePose[frame], m_frameHead[frame], m_figureScale, !m_hideHeads, headShift, bodyShift,
                       alphaOf(frame, true), alphaOf(frame, false));
            DrawSlotLabel(slot, m_frameCount);
        }
        screen->DrawLineColour(box.left, box.top + hy, box.right, box.top + hy, kGuide);
        screen->DrawLineColour(box.left + vx, box.top, box.left + vx, box.bottom + kBoxDepth, kGuide);
    }
    DrawAnimatedPreview(m_figureScale);
    DrawText("C - Copy to all sets   H - show/hide heads", 11, 533, kBlack);
    const int shown = m_selectedFrame - m_firstShownFrame;
    if (m_selectedFrame >= 0 && shown < m_shownSlots && (m_headSelected || m_bodySelected)) {
        // These are the stored, unscaled coordinates, so during a drag the text keeps the old
        // values until the release applies the move.
        const LinkPoint feet = BodyFeet(m_framePose[m_selectedFrame]);
        char text[128];
        std::snprintf(text, sizeof text, "Feet link point for anim frame eAnimFrame_%s = (%d,%d)",
                      Named(kPoseNames, kAnimBodyPoses, 0, m_framePose[m_selectedFrame]), feet.x, feet.y);
        DrawText(text, 311, 570, kBlack);
    }
}

void theAlignVillagerScene::DrawPaletteItem(int x, int y) {
    kivScreen* screen = GetScreen();
    // Over the palettes the dragged item has their natural size, and from y 271 down it doubles to
    // the usual size of the frame strip. It hangs from the pointer by its feet or neck point, and
    // those are fetched at the same scale so that the grip does not jump.
    const float scale = y < 271 ? 1.0f : 2.0f;
    const int percent = static_cast<int>(scale * 100);
    int column = 0;
    LinkPoint at;
    kivImageGrid* grid = nullptr;
    if (m_dragPalette == kHeadPalette)
        Library().GetHeadNeckPoint(&at, m_dragItem, m_sex, m_headSet, scale, &grid, &column);
    else
        Library().GetBodyFeetPoint(&at, m_dragPalette == kPalette1 ? m_dragItem : m_dragItem + 32, 0, m_sex,
                                   m_bodySet, scale, &grid, &column);
    if (grid)
        screen->DrawGridCellAlphaScaled(grid, x - at.x, y - at.y, m_dragPalette == kHeadPalette ? m_headSet : m_bodySet,
                                        column, 1.0f, percent, false);
}

void theAlignVillagerScene::DrawEditView() {
    kivScreen* screen = GetScreen();
    if (!screen) return;
    const PaletteLayout* palettes[2] = {&m_palette1, &m_palette2};
    const int pages[2] = {m_palette1Page, m_palette2Page};
    for (int p = 0; p < 2; ++p) {
        screen->FillRectColour(palettes[p]->box, kWhite);
        for (int i = 0; i < kPaletteCells && pages[p] + i < palettes[p]->items; ++i) {
            int column = 0;
            kivImageGrid* grid = BodyGrid(p == 0 ? pages[p] + i : pages[p] + i + 32, 0, &column);
            if (grid) screen->DrawGridCell(grid, palettes[p]->box.left + i * m_cellWidth, palettes[p]->box.top,
                                           m_bodySet, column);
        }
    }
    screen->FillRectColour(m_headPalette.box, kWhite);
    for (int head = 0; head < kHeadDirections; ++head) {
        int column = 0;
        kivImageGrid* grid = HeadGrid(head, &column);
        if (grid)
            screen->DrawGridCell(grid, m_headPalette.box.left + head % kHeadPaletteColumns * m_headCellWidth,
                                 m_headPalette.box.top + head / kHeadPaletteColumns * m_headCellHeight, m_headSet,
                                 column);
    }
    for (int slot = 0; slot < m_shownSlots; ++slot) {
        const kivRect& box = m_slotBox[slot];
        const int frame = m_firstShownFrame + slot;
        // The empty slot at the end gets a plain card without a ground line. Its label is drawn as
        // well, and the loop then skips it because the frame tables have no entry for it.
        DrawBox(box, frame < m_frameCount);
        const bool selected = frame == m_selectedFrame && (m_headSelected || m_bodySelected);
        // Marks the slot that a drop would replace as well as the selected frame. The second
        // outline, one pixel further in, makes the border two pixels thick.
        if ((m_dropValid && !m_dropInsert && m_dropSlot == slot) || selected) {
            const kivRect outer = Deeper(box);
            screen->DrawRectOutline(outer, kRed);
            screen->DrawRectOutline({outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1}, kRed);
        }
        // An insert is marked at the slot's left edge, with an arrow centred under it and a red
        // line beside it. The line is drawn even if the image table or the picture is missing.
        if (m_dropValid && m_dropInsert && m_dropSlot == slot) {
            if (kivImage* glow = theImageTable::GetInstance() ? theImageTable::GetInstance()->GetImage(eImage_arrowglow)
                                                              : nullptr) {
                const kivRect part = {9, 10, glow->GetWidth() - 10, glow->GetHeight() - 30};
                screen->DrawImageRect(glow, box.left - (part.right - part.left) / 2, box.bottom + kBoxDepth, part,
                                      1.0f);
            }
            screen->DrawLineColour(box.left - 1, box.top, box.left - 1, box.bottom + kBoxDepth, kRed);
        }
        DrawSlotLabel(slot, m_editSlots);
        if (frame >= m_frameCount) continue;
        if (selected) {
            int32_t pose = 0, head = 0, facing = 0;
            // The directions come from the library because the frame tables have negative heads
            // and facings replaced by concrete ones. That is why the name lists start at -2 and
            // -3.
            Library().ApplyFrame(m_current, frame, frame == 0, false, &pose, &head, &facing);
            char text[160];
            std::snprintf(text, sizeof text, "Anim Direction: eDirection_%s  Head Direction: eHeadDirection_%s",
                          Named(kDirectionNames, 10, -2, facing), Named(kHeadNames, 18, -3, head));
            DrawText(text, 11, 507, kBlack);
            DrawText("D - Delete Frame", 11, 533, kBlack);
        }
        DrawFigure(box, m_framePose[frame], m_frameHead[frame], m_figureScale, true, {0, 0}, {0, 0},
                   PulseAlpha(selected && m_headSelected), PulseAlpha(selected && m_bodySelected));
    }
    if (m_frameCount > 0) DrawAnimatedPreview(2.0f);
    // Drawn last so that the dragged item stays above the slots and the preview.
    if (m_dragPalette != kNoPalette) DrawPaletteItem(m_pointer.x, m_pointer.y);
}
