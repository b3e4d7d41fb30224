/*
 * Shows three display cases of twelve collectable pieces each, one case at a time. A piece is
 * known by its row in kPieceRows, which is its kind less 79, and m_set picks the twelve rows that
 * PieceAt searches and DrawSet paints. Moving the mouse over a piece puts a tier count on the
 * status line, and pressing near either side turns to the neighbouring case. The totals on the
 * plates are counted in OnActivate, while the pieces themselves are looked up on each draw.
 */
#include "screens/CCollectionScene.h"

#include <algorithm>
#include <string>

#include "core/theGameState.h"
#include "core/theTipManager.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivEventHandler.h"
#include "engine/kivImage.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"
#include "events/CCollectableItem.h"
#include "screens/thePageParts.h"
#include "services/theImageTable.h"
#include "services/theSoundBank.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"

namespace {

constexpr int kMode = 11;
constexpr int kTip = eTTipStandAloneCollectScreen;
constexpr int kClickSound = eSound_ButtonSwitch;
constexpr int kDoneString = eSayDone;
constexpr int kOfString = eCollectionsOf;
constexpr int kFirstTierString = eSayCommonInsects;  // one text per set and tier, bugs first
constexpr int kFirstKind = 79;
constexpr int kLeftStrip = 70;
constexpr int kRightStrip = 950;

// first kind, frame image x y, plate image x y, label string dx dy, count dx dy, case edge,
// case top
constexpr CollectionSetLayout kSetRows[CCollectionScene::kSets] = {
    {79, eImage_collection_insects_frame2, 104, 13, eImage_collection_insects_dialog, 355, 566,
     eCollectionsInsectsLabel, 136, 32, 149, 34, 20, 0},
    {91, eImage_collection_leaves_frame2, 80, 0, eImage_collection_leaves_dialog, 340, 95, eCollectionsLeafLabel, 195,
     12, 206, 12, 14, 13},
    {103, eImage_collection_fossils_emptyframe, 86, 0, eImage_collection_fossils_dialog, 173, 607,
     eCollectionsFossilLabel, 113, 12, 128, 12, 12, 13},
};

// image x y, pin image x y (pin 0: none); row = kind - 79
constexpr CollectionPiece kPieceRows[CCollectionScene::kPieces] = {
    {eImage_collection_insects_fly2, 182, 119, eImage_collection_insects_pin1, 197, 140},
    {eImage_collection_insects_pincherbug2, 291, 119, eImage_collection_insects_pin4, 312, 134},
    {eImage_collection_insects_scorpion2, 419, 125, eImage_collection_insects_pin4, 435, 167},
    {eImage_collection_insects_redbug2, 545, 119, eImage_collection_insects_pin4, 543, 148},
    {eImage_collection_insects_greybeetle2, 645, 124, eImage_collection_insects_pin4, 648, 139},
    {eImage_collection_insects_ladybug2, 758, 135, eImage_collection_insects_pin4, 752, 125},
    {eImage_collection_insects_butterfly2, 321, 304, eImage_collection_insects_pin1, 357, 303},
    {eImage_collection_insects_cricket2, 406, 289, eImage_collection_insects_pin1, 471, 323},
    {eImage_collection_insects_dragonfly2, 557, 284, eImage_collection_insects_pin4, 618, 282},
    {eImage_collection_insects_leafbug2, 201, 418, eImage_collection_insects_pin2, 253, 485},
    {eImage_collection_insects_spider2, 394, 413, eImage_collection_insects_pin3, 487, 472},
    {eImage_collection_insects_greenbug2, 673, 440, eImage_collection_insects_pin4, 689, 485},
    {eImage_collection_leaves_leaf6, 205, 216, 0, 0, 0},
    {eImage_collection_leaves_leaf1, 371, 197, 0, 0, 0},
    {eImage_collection_leaves_leaf7, 549, 205, 0, 0, 0},
    {eImage_collection_leaves_leaf8, 711, 195, 0, 0, 0},
    {eImage_collection_leaves_leaf10, 190, 357, 0, 0, 0},
    {eImage_collection_leaves_leaf5, 382, 368, 0, 0, 0},
    {eImage_collection_leaves_leaf11, 545, 370, 0, 0, 0},
    {eImage_collection_leaves_leaf2, 728, 370, 0, 0, 0},
    {eImage_collection_leaves_leaf4, 215, 545, 0, 0, 0},
    {eImage_collection_leaves_leaf12, 376, 531, 0, 0, 0},
    {eImage_collection_leaves_leaf3, 543, 539, 0, 0, 0},
    {eImage_collection_leaves_leaf9, 732, 545, 0, 0, 0},
    {eImage_fossil1, 285, 203, 0, 0, 0},
    {eImage_fossil2, 466, 222, 0, 0, 0},
    {eImage_fossil3, 605, 230, 0, 0, 0},
    {eImage_fossil4, 630, 345, 0, 0, 0},
    {eImage_fossil5, 567, 386, 0, 0, 0},
    {eImage_fossil6, 599, 406, 0, 0, 0},
    {eImage_fossil7, 525, 412, 0, 0, 0},
    {eImage_fossil8, 465, 425, 0, 0, 0},
    {eImage_fossil9, 493, 447, 0, 0, 0},
    {eImage_fossil10, 438, 361, 0, 0, 0},
    {eImage_fossil11, 326, 324, 0, 0, 0},
    {eImage_fossil12, 341, 279, 0, 0, 0},
};

// The size of a piece's picture; nothing to point at while it cannot be had.
bool PieceSize(int image, int* w, int* h) {
    theImageTable* images = theImageTable::GetInstance();
    kivImageGrid* grid = images ? images->GetImageGrid(image) : nullptr;
    // The outputs are left untouched here, so a caller may use them only after a true result;
    // PieceAt skips the piece instead.
    if (!grid) return false;
    *w = grid->GetCellWidth();
    *h = grid->GetCellHeight();
    // Gives back the picture fetched above, once its cell size has been copied out and the grid is
    // no longer needed.
    images->ReleaseImage(image, false);
    return true;
}

// The inside of a set's case, where its pieces lie: its frame less the case's edge.
kivRect Glass(const CollectionSetLayout& s, int offsetX) {
    int w = 0, h = 0;
    theImageTable* images = theImageTable::GetInstance();
    if (kivImage* frame = images ? images->GetImage(s.frameImage) : nullptr) {
        w = frame->GetWidth();
        h = frame->GetHeight();
        images->ReleaseImage(s.frameImage, false);
    }
    const int left = offsetX + s.frameX;
    // The edge comes off all four sides, and caseTop moves only the top further down. For the
    // leaves, with a frame at 80, 0, an edge of 14 and a caseTop of 13, the inside starts at 94,
    // 27 when offsetX is 0.
    return {left + s.caseEdge, s.frameY + s.caseTop + s.caseEdge, left + w - s.caseEdge, s.frameY + h - s.caseEdge};
}

}  // namespace

// An index out of range gives the nearest set, so -1 yields the first and 3 the last; GetPiece
// treats its rows the same way.
const CollectionSetLayout& CCollectionScene::GetSetLayout(int set) { return kSetRows[std::clamp(set, 0, kSets - 1)]; }
const CollectionPiece& CCollectionScene::GetPiece(int row) { return kPieceRows[std::clamp(row, 0, kPieces - 1)]; }

CCollectionScene::CCollectionScene() {
    const theGameState* state = theGameState::Peek();
    m_offsetX = state ? state->GetScreenOffsetX() : 0;
    m_done = thePageParts::MakeButton(this, kDoneId, eImage_btn_orange, m_offsetX + 12, 737,
                                      theStringTable::GetString(kDoneString), eFont::Bold36, kivColour_White);
    AddChild(m_done.get());
}

CCollectionScene::~CCollectionScene() { RemoveChild(m_done.get()); }

void CCollectionScene::OnActivate(bool active) {
    if (!active) return;
    // Counts all three tiers of each set and keeps the totals for as long as the scene is open.
    // m_set is not touched, so the case last looked at comes up again.
    for (int set = 0; set < kSets; ++set)
        m_counts[set] = CCollectableItem::CountCollectedInSet(kSetRows[set].firstKind, true, true, true);
    // Drops text set earlier, so that the line stays empty until the mouse finds a piece.
    theStatusLine::Clear();
}

void CCollectionScene::Update() {
    theStatusLine::Update();
    theTipManager::Get().RequestTip(kTip, kMode, false);
    theTipManager::Get().ShowNextTip(kMode, this);
}

int CCollectionScene::PieceAt(int x, int y) const {
    // Turns the set into its first row: the leaves start at kind 91, so their rows are 12 to 23.
    const int first = kSetRows[m_set].firstKind - kFirstKind;
    for (int row = first; row < first + 12; ++row) {
        const CollectionPiece& p = kPieceRows[row];
        int w = 0, h = 0;
        if (!PieceSize(p.image, &w, &h)) continue;
        const int left = m_offsetX + p.x;
        // Tests the picture's whole rectangle, and the first row that holds the point wins where
        // pictures overlap. Whether the piece has been collected is not asked, so its empty place
        // answers too.
        if (kivrect::Holds({left, p.y, left + w, p.y + h}, x, y)) return row;
    }
    return -1;
}

bool CCollectionScene::OnMouse(int type, int x, int y) {
    if (type == kivMouse_Move) {
        const int row = PieceAt(x, y);
        // Between pieces the status line keeps what it last said.
        if (row < 0) return false;
        const int kind = kFirstKind + row;
        const int tier = CCollectableItem::GetTier(kind);
        // The three flags choose which tiers to count; exactly one is set for a tier from 1 to 3,
        // so the number covers the pieces of this piece's tier and not the whole set.
        const int found = CCollectableItem::CountCollectedInSet(kind, tier == 1, tier == 2, tier == 3);
        // There is one text for every four rows, so this relies on the pieces standing in tier
        // order, four to a tier. Row 13 gives 13 / 4 = 3, the fourth text, which is the first tier
        // of the leaves.
        const std::string text = std::to_string(found) + theStringTable::GetString(kFirstTierString + row / 4);
        theStatusLine::SetText(text.c_str());
        return false;
    }
    if (type != kivMouse_LeftDown) return false;
    // Adding kSets - 1 steps back one without going below zero: from set 0 it gives 2 % 3 = 2, the
    // last case. Only x counts, so the strips work over their full height and not just on the
    // arrows.
    if (x < m_offsetX + kLeftStrip) m_set = (m_set + kSets - 1) % kSets;
    else if (x > m_offsetX + kRightStrip) m_set = (m_set + 1) % kSets;
    else return false;
    return true;
}

bool CCollectionScene::OnKey(int type, int code, int /*character*/) {
    // Escape and F1 both close the screen by way of the Done click, so the sound and the change of
    // mode stay in one place.
    if (type != kivKey_Pressed || (code != kivKey_Esc && code != kivKey_F1)) return false;
    return OnSystem(kivNotify_Clicked, kDoneId);
}

bool CCollectionScene::OnSystem(int message, int parameter) {
    if (message != kivNotify_Clicked || parameter != kDoneId) return false;
    thePageParts::PlaySound(kClickSound);
    thePageParts::SwitchMode(0);
    return true;
}

void CCollectionScene::Draw() {
    thePageParts::ClearScreen();
    theImageTable* images = theImageTable::GetInstance();
    if (images) {
        images->DrawImage(eImage_collection_bg, m_offsetX, 0, 1.0f, 100);
        images->DrawImage(eImage_collection_all_arrowleft, m_offsetX + kLeftArrowX, kArrowY, 1.0f, 100);
        images->DrawImage(eImage_collection_all_arrowright, m_offsetX + kRightArrowX, kArrowY, 1.0f, 100);
    }
    // Comes between the background and the bottom panels, so that the panels lie over whatever
    // reaches down to them.
    DrawSet();
    if (images) {
        images->DrawImage(eImage_collection_comm, m_offsetX + 252, 716, 1.0f, 100);
        images->DrawImage(eImage_collection_dash, m_offsetX, 720, 1.0f, 100);
    }
    if (kivScreen* screen = kivScreen::GetInstance())
        screen->DrawTextCentred(theStatusLine::GetTextFor(kMode), m_offsetX + 502, 745, kivColour_White,
                                theStringTable::Font(eFont::Bold24));
}

void CCollectionScene::DrawSet() {
    const CollectionSetLayout& s = kSetRows[m_set];
    theImageTable* images = theImageTable::GetInstance();
    if (images) {
        images->DrawImage(s.frameImage, m_offsetX + s.frameX, s.frameY, 1.0f, 100);
        images->DrawImage(s.plateImage, m_offsetX + s.plateX, s.plateY, 1.0f, 100);
    }
    if (kivScreen* screen = kivScreen::GetInstance()) {
        kivFont* font = theStringTable::Font(eFont::Regular24);
        const int x = m_offsetX + s.plateX;
        screen->DrawTextRight(theStringTable::GetString(s.labelString), x + s.labelDx, s.plateY + s.labelDy,
                              kivColour_White, font);
        // The count reads "5 of 12"; the connecting word is a text of its own.
        const std::string count = std::to_string(m_counts[m_set]) + theStringTable::GetString(kOfString) + "12";
        screen->DrawText(count.c_str(), x + s.countDx, s.plateY + s.countDy, kivColour_White, font);
    }
    if (!images) return;
    // Lives to the end of the function and so covers the pieces and their pins. The frame and
    // plate are drawn before it, as they reach outside the glass.
    const kivPicturesHeldIn glass(kivScreen::GetInstance(), Glass(s, m_offsetX));
    const int first = s.firstKind - kFirstKind;
    for (int row = first; row < first + 12; ++row) {
        // Asked afresh on every draw; a kind with none collected leaves its place in the case
        // empty.
        if (CCollectableItem::GetCollectedCount(kFirstKind + row) <= 0) continue;
        const CollectionPiece& p = kPieceRows[row];
        images->DrawImage(p.image, m_offsetX + p.x, p.y, 1.0f, 100);
        // The pin goes on after its piece, so that it shows on top of it.
        if (p.pinImage != 0) images->DrawImage(p.pinImage, m_offsetX + p.pinX, p.pinY, 1.0f, 100);
    }
}
