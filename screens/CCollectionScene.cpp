#include "screens/CCollectionScene.h"

#include <algorithm>
#include <string>

#include "core/theGameState.h"
#include "core/theTipManager.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivDrawWatcher.h"
#include "engine/kivEventHandler.h"
#include "engine/kivImage.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "events/CCollectableItem.h"
#include "screens/thePageParts.h"
#include "services/theImageTable.h"
#include "services/theSoundBank.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"

namespace {

constexpr int kMode = 11;
constexpr int kTip = 2013;
constexpr int kClickSound = eSound_ButtonSwitch;
constexpr int kDoneString = eSayDone;
constexpr int kOfString = eCollectionsOf;
constexpr int kFirstTierString = 1735;  // one text per set and tier, bugs first
constexpr int kFirstKind = 79;
constexpr int kLeftStrip = 70;
constexpr int kRightStrip = 950;

// first kind, frame image x y, plate image x y, label string dx dy, count dx dy
constexpr CollectionSetLayout kSetRows[CCollectionScene::kSets] = {
    {79, 330, 104, 13, 331, 355, 566, 2469, 136, 32, 149, 34, 20},
    {91, 348, 80, 0, 349, 340, 95, 2468, 195, 12, 206, 12, 14},
    {103, 362, 86, 0, 363, 173, 607, 2467, 113, 12, 128, 12, 12},
};

// image x y, pin image x y (pin 0: none); row = kind - 79
constexpr CollectionPiece kPieceRows[CCollectionScene::kPieces] = {
    {336, 182, 119, 332, 197, 140},
    {337, 291, 119, 335, 312, 134},
    {338, 419, 125, 335, 435, 167},
    {339, 545, 119, 335, 543, 148},
    {340, 645, 124, 335, 648, 139},
    {341, 758, 135, 335, 752, 125},
    {342, 321, 304, 332, 357, 303},
    {343, 406, 289, 332, 471, 323},
    {344, 557, 284, 335, 618, 282},
    {345, 201, 418, 333, 253, 485},
    {346, 394, 413, 334, 487, 472},
    {347, 673, 440, 335, 689, 485},
    {350, 205, 216, 0, 0, 0},
    {351, 371, 197, 0, 0, 0},
    {352, 549, 205, 0, 0, 0},
    {353, 711, 195, 0, 0, 0},
    {354, 190, 357, 0, 0, 0},
    {355, 382, 368, 0, 0, 0},
    {356, 545, 370, 0, 0, 0},
    {357, 728, 370, 0, 0, 0},
    {358, 215, 545, 0, 0, 0},
    {359, 376, 531, 0, 0, 0},
    {360, 543, 539, 0, 0, 0},
    {361, 732, 545, 0, 0, 0},
    {364, 285, 203, 0, 0, 0},
    {365, 466, 222, 0, 0, 0},
    {366, 605, 230, 0, 0, 0},
    {367, 630, 345, 0, 0, 0},
    {368, 567, 386, 0, 0, 0},
    {369, 599, 406, 0, 0, 0},
    {370, 525, 412, 0, 0, 0},
    {371, 465, 425, 0, 0, 0},
    {372, 493, 447, 0, 0, 0},
    {373, 438, 361, 0, 0, 0},
    {374, 326, 324, 0, 0, 0},
    {375, 341, 279, 0, 0, 0},
};

// The size of a piece's picture; nothing to point at while it cannot be had.
bool PieceSize(int image, int* w, int* h) {
    theImageTable* images = theImageTable::GetInstance();
    kivImageGrid* grid = images ? images->GetImageGrid(image) : nullptr;
    if (!grid) return false;
    *w = grid->GetCellWidth();
    *h = grid->GetCellHeight();
    images->ReleaseImage(image, false);
    return true;
}

}  // namespace

const CollectionSetLayout& CCollectionScene::GetSetLayout(int set) { return kSetRows[std::clamp(set, 0, kSets - 1)]; }
const CollectionPiece& CCollectionScene::GetPiece(int row) { return kPieceRows[std::clamp(row, 0, kPieces - 1)]; }

CCollectionScene::CCollectionScene() {
    const theGameState* state = theGameState::Peek();
    m_offsetX = state ? state->GetScreenOffsetX() : 0;
    m_done = thePageParts::MakeButton(this, kDoneId, eImage_btn_orange, m_offsetX + 12, 737, theStringTable::GetString(kDoneString),
                                      3, kivColour_White);
    AddChild(m_done.get());
    // The two small labels are built but never shown: a bare "." in the album's corner
    // tells the player nothing.
    m_labels[0] = thePageParts::MakeLabel(this, 20, 20, ".", kivAlign_Centre, -1, kivColour_White);
    m_labels[1] = thePageParts::MakeLabel(this, 60, 20, ".", kivAlign_Centre, -1, kivColour_White);
}

CCollectionScene::~CCollectionScene() { RemoveChild(m_done.get()); }

void CCollectionScene::OnActivate(bool active) {
    if (!active) return;
    for (int set = 0; set < kSets; ++set)
        m_counts[set] = CCollectableItem::CountCollectedInSet(kSetRows[set].firstKind, true, true, true);
    theStatusLine::Clear();
}

void CCollectionScene::Update() {
    theStatusLine::Update();
    theTipManager::Get().RequestTip(kTip, kMode, false);
    theTipManager::Get().ShowNextTip(kMode, this);
}

int CCollectionScene::PieceAt(int x, int y) const {
    const int first = kSetRows[m_set].firstKind - kFirstKind;
    for (int row = first; row < first + 12; ++row) {
        const CollectionPiece& p = kPieceRows[row];
        int w = 0, h = 0;
        if (!PieceSize(p.image, &w, &h)) continue;
        const int left = m_offsetX + p.x;
        if (x >= left && x < left + w && y >= p.y && y < p.y + h) return row;
    }
    return -1;
}

bool CCollectionScene::OnMouse(int type, int x, int y) {
    if (type == kivMouse_Move) {
        const int row = PieceAt(x, y);
        if (row < 0) return false;
        const int kind = kFirstKind + row;
        const int tier = CCollectableItem::GetTier(kind);
        const int found = CCollectableItem::CountCollectedInSet(kind, tier == 1, tier == 2, tier == 3);
        const std::string text = std::to_string(found) + theStringTable::GetString(kFirstTierString + row / 4);
        theStatusLine::SetText(text.c_str());
        return false;
    }
    if (type != kivMouse_LeftDown) return false;
    if (x < m_offsetX + kLeftStrip) m_set = (m_set + kSets - 1) % kSets;
    else if (x > m_offsetX + kRightStrip) m_set = (m_set + 1) % kSets;
    else return false;
    return true;
}

bool CCollectionScene::OnKey(int type, int code, int /*character*/) {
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
        images->DrawImage(eImage_collection_all_arrowleft, m_offsetX + 23, 336, 1.0f, 100);
        images->DrawImage(eImage_collection_all_arrowright, m_offsetX + 958, 336, 1.0f, 100);
    }
    DrawSet();
    if (images) {
        images->DrawImage(eImage_collection_comm, m_offsetX + 252, 716, 1.0f, 100);
        images->DrawImage(eImage_collection_dash, m_offsetX, 720, 1.0f, 100);
    }
    if (kivScreen* screen = kivScreen::GetInstance())
        screen->DrawTextCentred(theStatusLine::GetTextFor(kMode), m_offsetX + 502, 745, kivColour_White, thePageParts::Font(1));
}

// The inside of the set's case, where its pieces lie.
kivRect CCollectionScene::Glass(const CollectionSetLayout& s) const {
    int w = 0, h = 0;
    if (theImageTable* images = theImageTable::GetInstance())
        if (kivImage* frame = images->GetImage(s.frameImage)) {
            w = frame->GetWidth();
            h = frame->GetHeight();
            images->ReleaseImage(s.frameImage, false);
        }
    const int left = m_offsetX + s.frameX;
    return {left + s.caseEdge, s.frameY + s.caseEdge, left + w - s.caseEdge, s.frameY + h - s.caseEdge};
}

void CCollectionScene::DrawSet() {
    const CollectionSetLayout& s = kSetRows[m_set];
    theImageTable* images = theImageTable::GetInstance();
    if (images) {
        images->DrawImage(s.frameImage, m_offsetX + s.frameX, s.frameY, 1.0f, 100);
        images->DrawImage(s.plateImage, m_offsetX + s.plateX, s.plateY, 1.0f, 100);
    }
    if (kivScreen* screen = kivScreen::GetInstance()) {
        kivFont* font = thePageParts::Font(-1);
        const int x = m_offsetX + s.plateX;
        screen->DrawTextRight(theStringTable::GetString(s.labelString), x + s.labelDx, s.plateY + s.labelDy,
                              kivColour_White, font);
        // The count reads "5 of 12"; the connecting word is a text of its own.
        const std::string count = std::to_string(m_counts[m_set]) + theStringTable::GetString(kOfString) + "12";
        screen->DrawText(count.c_str(), x + s.countDx, s.plateY + s.countDy, kivColour_White, font);
    }
    if (!images) return;
    const kivHeldIn glass(Glass(s), kivHold::Whole);
    const int first = s.firstKind - kFirstKind;
    for (int row = first; row < first + 12; ++row) {
        if (CCollectableItem::GetCollectedCount(kFirstKind + row) <= 0) continue;
        const CollectionPiece& p = kPieceRows[row];
        images->DrawImage(p.image, m_offsetX + p.x, p.y, 1.0f, 100);
        if (p.pinImage != 0) images->DrawImage(p.pinImage, m_offsetX + p.pinX, p.pinY, 1.0f, 100);
    }
}
