/*
 * Draws the family's generations as a scrolling list of rows, opens a card for the person pressed
 * and starts a new generation through the adoption scene. LayOutBoxes sets the box sizes and row
 * height, and LayOutKnob turns the number of generations into a scroll range on each activation.
 * Drawing and hit testing both work out their rows from m_scroll and PeopleOfRow, so what is seen
 * and what can be pressed agree. The scroll and the knob are two forms of one position: ScrollTo
 * moves the knob to match the list, and a knob drag sets the scroll from the knob.
 */
#include "screens/CFamilyTreeScene.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/theGameState.h"
#include "core/theTipManager.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivEventHandler.h"
#include "engine/kivImage.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "events/dialogs/CFamilyTreeInfoDlg.h"
#include "events/dialogs/theDialogParts.h"
#include "events/dialogs/theMessageBoxDlg.h"
#include "events/dialogs/theTipDialog.h"
#include "screens/CAdoptionScene.h"
#include "screens/FamilyTreePortraits.h"
#include "screens/thePageParts.h"
#include "services/theImageTable.h"
#include "services/theSoundBank.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CFamilyHistory.h"

namespace {

constexpr int kHouseMode = 0;
constexpr int kAdoptionMode = 6;
constexpr int kFamilyTreeMode = 8;
constexpr int kClickSound = eSound_ButtonSwitch;
constexpr int kFamilyTreeTip = eTTipStandAloneFamilyScreen;
constexpr int kNewGenerationTip = eTipStartNewGeneration;
constexpr int kArrowDown = 2;

// Pictures.
constexpr int kBodySheet = eImage_male_bodies00;
constexpr int kBackground = eImage_familytree_bg;
constexpr int kParentFrame = eImage_familytree_parentframe;
constexpr int kChildFrame = eImage_familytree_childframe;
constexpr int kKnobTop = eImage_familytree_scrollknob_top;
constexpr int kKnobMiddle = eImage_familytree_scrollknob_mid;
constexpr int kKnobBottom = eImage_familytree_scrollknob_btm;
constexpr int kTrack = eImage_familytree_slidertrack;
constexpr int kFooter = eImage_main_no_comm;

// Strings.
constexpr int kGameTitle = eString_Kinhaven;
constexpr int kFamilyTreeTitle = eString_FamilyHistory;
constexpr int kNewGenerationLabel = eString_NewGeneration;
constexpr int kDoneLabel = eSayDone;
constexpr int kNoFamilies = eString_NoFamiliesStartedYet;
constexpr int kTreeFull = eString_FamilyTreeFull;

constexpr eFont kNameFont = eFont::Bold24;
constexpr eFont kButtonFont = eFont::Bold36;
// Added once below all the rows when the scroll range is worked out.
constexpr int kContentPad = 28;
// The list's rows start 11 under the felt's top edge on the board.
constexpr int kListTop = 187;
constexpr int kKnobMinimum = 24;
// Limits the glide speed taken from one mouse move; the drag itself still follows the pointer by
// the full distance.
constexpr int kMaxFling = 120;
constexpr int kChildColumns = 4;
constexpr int kPortraitPose = 56;
constexpr int kPortraitHead = 13;
constexpr uint32_t kGoneTint = kivPackColour(128, 128, 128, 128);
constexpr uint32_t kConnectorEdge = kivPackColour(100, 100, 100, 255);

int Width(const kivRect& r) { return r.right - r.left; }
int Height(const kivRect& r) { return r.bottom - r.top; }

// A person's place in a row, which its frame stays inside: a parent's from its frame's
// corner to its name and down to where the second parent's frame starts; a child's from
// its frame's corner to the next child's and down to the next row of children, which its
// name stays inside too.
constexpr int kChildNameGap = 5;  // the child's name under its box
kivRect ParentPlace(const kivRect& box) {
    return {box.left + treeportrait::kParent.frameX, box.top + treeportrait::kParent.frameY, box.right + 4, box.bottom};
}
kivRect ChildPlace(const kivRect& box) {
    return {box.left + treeportrait::kChild.frameX, box.top + treeportrait::kChild.frameY, box.right + 28, box.bottom + 32};
}
// The widest text centred on x that stays inside a place.
int RoomCentredOn(const kivRect& place, int x) { return 2 * std::min(x - place.left, place.right - x); }

std::unique_ptr<kivButton> MakeButton(kivScene* parent, int id, int image, int label, int x, int y) {
    auto button = theDialogParts::MakeButton(parent, id, image, label, kButtonFont, kivColour_White);
    button->SetSounds(nullptr, nullptr);  // the scene plays the click itself
    button->MoveTo(x, y);
    return button;
}

void DrawPicture(int id, int x, int y) {
    if (theImageTable* images = theImageTable::GetInstance()) images->DrawImage(id, x, y, 1.0f, 100);
}

}  // namespace

// Binds the scene's three dialogs to the real ones. They are held as replaceable functions, and
// the scene tests each for being empty before it calls it.
CFamilyTreeDialogs CFamilyTreeDialogs::GameDialogs() {
    CFamilyTreeDialogs d;
    // The card gets the address of the entry itself and not a copy, so the entry must stay in
    // place until the card closes.
    d.showCard = [](kivScene* parent, CFamilyMemberEntry& entry) {
        CFamilyTreeInfoDlg card(&entry);
        return static_cast<int>(card.DoModal(parent, false));
    };
    // StartNewGeneration takes 0 as "Continue" and any other answer as a refusal.
    d.askFullTree = [](kivScene* parent) {
        return ShowMessageBoxStyled(parent, kTreeFull, 1, theStringTable::GetString(eString_Continue),
                                    theStringTable::GetString(eString_NotYet));
    };
    d.showNewGenerationTip = [](kivScene* parent, int x, int y) {
        theTipDialog tip(kNewGenerationTip, kArrowDown, x, y, false);
        tip.DoModal(parent, false);
    };
    return d;
}

// The order matters: m_x0 goes into both rectangles, and LayOutBoxes needs the width of m_list to
// place the children.
CFamilyTreeScene::CFamilyTreeScene() : m_dialogs(CFamilyTreeDialogs::GameDialogs()) {
    const theGameState* state = theGameState::Peek();
    m_x0 = state ? state->GetScreenOffsetX() : 0;
    m_list = {m_x0 + 93, kListTop, m_x0 + 960, 768};
    m_track = {m_x0 + 979, 212, m_x0 + 1000, 722};
    LayOutBoxes();
    m_title = std::make_unique<kivTextControl>(this, m_x0 + 499, 40, theStringTable::GetString(kGameTitle),
                                               kivAlign_Centre, nullptr, 1.0f);
    m_subtitle = std::make_unique<kivTextControl>(this, m_x0 + 499, 66, theStringTable::GetString(kFamilyTreeTitle),
                                                  kivAlign_Centre, nullptr, 1.0f);
    for (kivTextControl* t : {m_title.get(), m_subtitle.get()}) {
        t->SetColours(kivColour_White, 0);
        AddChild(t);
    }
    m_done = MakeButton(this, kDoneId, eImage_btn_orange, kDoneLabel, m_x0 + 4, 733);
    AddChild(m_done.get());
    // Made here but not yet a child of the scene; ShowNewGeneration puts it in and takes it out.
    m_newGeneration = MakeButton(this, kNewGenerationId, eImage_btn_blue, kNewGenerationLabel, m_x0 + 423, 119);
}

CFamilyTreeScene::~CFamilyTreeScene() {
    // Removes the button only if it is in the child list at the moment.
    ShowNewGeneration(false);
    RemoveChild(m_done.get());
    RemoveChild(m_title.get());
    RemoveChild(m_subtitle.get());
}

// Sizes everything from one cell of the body sheet, or from the default cell when the sheet is
// missing, a placeholder or without a size. A cell 100 wide and 200 high gives a parent box of 120
// by 150, a child box of 72 by 90 and rows 2 * 150 + 32 = 332 high.
void CFamilyTreeScene::LayOutBoxes() {
    kivRect cell = {0, 0, kDefaultCellWidth, kDefaultCellHeight};
    if (theImageTable* images = theImageTable::GetInstance()) {
        kivImageGrid* sheet = images->GetImageGrid(kBodySheet);
        if (sheet && !sheet->IsPlaceholder() && sheet->GetCellWidth() > 0 && sheet->GetCellHeight() > 0)
            sheet->GetCellRectAt(0, 0, &cell);
        // Pairs with GetImageGrid above, whether or not the sheet's cell was used.
        if (sheet) images->ReleaseImage(kBodySheet, false);
    }
    m_parentBox = {cell.left, cell.top, static_cast<int>(cell.right * 1.2), static_cast<int>(cell.bottom * 0.75)};
    m_childBox = {cell.left, cell.top, static_cast<int>(cell.right * 0.72), static_cast<int>(cell.bottom * 0.45)};
    m_parentBox = kivrect::Moved(m_parentBox, 0, 10);
    // Sets the four columns against the right side: 147 is three gaps of 42 plus 21 left free. In
    // a list 867 wide with boxes of 72, the first child starts at 867 - (288 + 147) = 432 and the
    // last ends at 846.
    m_childBox = kivrect::Moved(m_childBox, Width(m_list) - (kChildColumns * Width(m_childBox) + 147), 10);
    // The row height divides the scroll in several methods, so it must never be zero.
    m_rowHeight = std::max(1, 2 * Height(m_parentBox) + 32);
}

// Acts only on a change, so the button is never added twice or removed while it is absent.
void CFamilyTreeScene::ShowNewGeneration(bool shown) {
    if (shown == m_newGenerationShown) return;
    m_newGenerationShown = shown;
    if (shown) AddChild(m_newGeneration.get());
    else RemoveChild(m_newGeneration.get());
}

// =====================================================================================
// Activation and scrolling

void CFamilyTreeScene::OnActivate(bool active) {
    if (!active) {
        ShowNewGeneration(false);
        return;
    }
    m_velocity = 0.0f;
    m_moved = false;
    // Comes before LayOutKnob, which takes the scroll range from the number of generations.
    // LayOutKnob leaves the knob at the top of its track, which matches the scroll of 0 set below.
    g_FamilyHistory.RefreshCurrentGeneration();
    LayOutKnob();
    m_listDrag = m_knobDrag = false;
    m_scroll = 0;
    // A new generation is offered only while the history reports a parent gone; this is decided
    // once for each activation.
    ShowNewGeneration(g_FamilyHistory.IsParentGone());
}

// With rows of 332, three generations make 3 * 332 + 28 = 1024, and a list 581 high leaves 443 to
// scroll. The track is 510 high, so the knob is 510 - 443 = 67 high and moves one pixel for each
// pixel of list. Once the range reaches 486 the knob stays at its minimum of 24, and each of its
// pixels stands for more of the list.
void CFamilyTreeScene::LayOutKnob() {
    const int content = g_FamilyHistory.GetGenerationCount() * m_rowHeight + kContentPad;
    m_maxScroll = content - Height(m_list);
    m_knob = {m_track.left - 10, m_track.top, m_track.left + 31, m_track.top};
    // A list that fits has a range of zero or less. The other methods read that as no scrolling,
    // and the knob keeps a height of zero.
    if (m_maxScroll <= 0) return;
    const int trackHeight = Height(m_track);
    const int knobHeight = m_maxScroll < trackHeight - kKnobMinimum ? trackHeight - m_maxScroll : kKnobMinimum;
    m_knob.bottom = m_knob.top + knobHeight;
    m_knobTravelEnd = m_track.bottom - knobHeight;
}

// Places the knob in proportion to the scroll: with 486 of travel and a range of 972, a scroll of
// 500 puts it 250 below the track's top. The product is taken in 64 bits, and the early return
// keeps the division away from zero.
void CFamilyTreeScene::MoveKnobToScroll() {
    if (m_maxScroll <= 0) return;
    const int height = Height(m_knob);
    const int64_t travel = m_knobTravelEnd - m_track.top;
    m_knob.top = m_track.top + static_cast<int>(travel * m_scroll / m_maxScroll);
    m_knob.bottom = m_knob.top + height;
}

void CFamilyTreeScene::ScrollTo(int position) {
    // The range is negative for a short list, and clamp needs an upper bound no lower than 0.
    m_scroll = std::clamp(position, 0, std::max(0, m_maxScroll));
    MoveKnobToScroll();
}

// Runs once for each Update. The list moves by the whole part of the speed, which then loses a
// twentieth: 10 moves it 10, then 9.5 moves it 9, until the speed falls under a half and is set to
// zero. During a drag OnMouse moves the list, so this stands aside.
void CFamilyTreeScene::Glide() {
    if (m_velocity == 0.0f || m_listDrag) return;
    const int step = static_cast<int>(m_velocity);
    m_velocity *= 0.95f;
    if (m_velocity > -0.5f && m_velocity < 0.5f) m_velocity = 0.0f;
    ScrollTo(m_scroll + step);
}

// Returns false on every path, even when the press opened a card. A press first tries the people,
// then the knob, and otherwise takes hold of the list.
bool CFamilyTreeScene::OnMouse(int type, int x, int y) {
    switch (type) {
        case kivMouse_LeftDown:
            // HitTest opens the card itself, so a hit uses up the press and must not start a drag
            // as well.
            if (m_velocity == 0.0f && HitTest(x, y)) return false;
            m_velocity = 0.0f;  // a press on a moving list only stops it
            if (m_maxScroll <= 0) return false;
            // The two extra pixels match the height at which DrawScrollBar draws the knob.
            if (kivrect::Holds({m_knob.left, m_knob.top, m_knob.right, m_knob.bottom + 2}, x, y)) {
                m_knobDrag = true;
                // Keeps the pointer's distance from the knob's top, so the knob does not jump to
                // the pointer on the first move. With the top at 212, a press at 230 keeps 18.
                m_knobGrab = y - m_knob.top;
            } else {
                m_listDrag = true;
                m_lastY = y;
            }
            return false;
        case kivMouse_Move:
            if (m_listDrag) {
                // Moving the pointer up gives a positive delta and scrolls further down the list.
                const int delta = m_lastY - y;
                // A last move of under 3 pixels leaves no speed, so a list held nearly still
                // before the release stays where it is.
                m_velocity = std::abs(delta) < 3 ? 0.0f : static_cast<float>(std::clamp(delta, -kMaxFling, kMaxFling));
                ScrollTo(m_scroll + delta);
                m_lastY = y;
                m_moved = true;
            } else if (m_knobDrag && m_knobTravelEnd > m_track.top) {
                // The inverse of MoveKnobToScroll: with 486 of travel and a range of 972, a knob
                // 250 below the track's top gives a scroll of 500. The test above keeps the travel
                // from being zero in the division.
                const int height = Height(m_knob);
                m_knob.top = std::clamp(y - m_knobGrab, m_track.top, m_knobTravelEnd);
                m_knob.bottom = m_knob.top + height;
                const int64_t offset = m_knob.top - m_track.top;
                m_scroll = static_cast<int>(offset * m_maxScroll / (m_knobTravelEnd - m_track.top));
            }
            return false;
        case kivMouse_LeftUp:
            m_listDrag = m_knobDrag = false;  // the last move's velocity glides on
            return false;
        default:
            return false;
    }
}

void CFamilyTreeScene::Update() {
    // The notice is cleared once the tip has closed, or at once when there is no tip function, so
    // it is handled a single time. The tip is given a point on the top edge of the New Generation
    // button.
    if (g_FamilyHistory.IsNoticePending()) {
        if (m_dialogs.showNewGenerationTip) m_dialogs.showNewGenerationTip(this, m_x0 + 453, 119);
        g_FamilyHistory.ClearNotice();
    }
    theTipManager::Get().RequestTip(kFamilyTreeTip, kFamilyTreeMode, false);
    theTipManager::Get().ShowNextTip(kFamilyTreeMode, this);
    theStatusLine::Update();
    Glide();
}

// =====================================================================================
// Buttons and keys

bool CFamilyTreeScene::OnKey(int type, int code, int /*character*/) {
    if (type != kivKey_Pressed || code != kivKey_Esc) return false;
    // Goes through OnSystem so that Esc plays the same click and leaves in the same way as the
    // Done button.
    OnSystem(kivNotify_Clicked, kDoneId);
    return true;
}

// Each click notice counts as handled, even one with an id that does nothing here.
bool CFamilyTreeScene::OnSystem(int message, int parameter) {
    if (message != kivNotify_Clicked) return false;
    if (parameter == kDoneId) {
        if (theSoundBank* sounds = theSoundBank::GetInstance()) sounds->Play(kClickSound);
        if (theGameState* state = theGameState::Peek()) state->SetGameMode(kHouseMode);
    } else if (parameter == kNewGenerationId) {
        StartNewGeneration();
    }
    return true;
}

void CFamilyTreeScene::StartNewGeneration() {
    if (theSoundBank* sounds = theSoundBank::GetInstance()) sounds->Play(kClickSound);
    // Room is made before the adoption starts, and a refusal leaves both the history and the game
    // mode untouched.
    if (g_FamilyHistory.GetStoredGenerationCount() >= kFullTree) {
        // Only a clear "Continue" drops a generation; a box closed any other way is "Not Yet".
        const int answer = m_dialogs.askFullTree ? m_dialogs.askFullTree(this) : -1;
        if (answer != 0) return;
        g_FamilyHistory.DropOldestGeneration();
    }
    // Set before the mode changes, so the adoption scene already knows it is choosing an heir when
    // it opens.
    CAdoptionScene::Get()->SetAdoptionMode(CAdoptionScene::eAdopt_Heir);
    if (theGameState* state = theGameState::Peek()) state->SetGameMode(kAdoptionMode);
}

// =====================================================================================
// Rows and hit tests

int CFamilyTreeScene::PeopleOfRow(const CFamilyGeneration& g, int x, int y, Person* out) const {
    // Lists a row's people in drawing order, and out must have room for 2 + kChildren of them. The
    // first parent is entered without a check, the second only when valid. Each person has a
    // parent index or a child index, and the other one is -1.
    int n = 0;
    out[n++] = {kivrect::Moved(m_parentBox, x, y), 0, -1};
    if (g.parents[1].valid) out[n++] = {kivrect::Moved(m_parentBox, x, y + Height(m_parentBox) + 2), 1, -1};
    // A stored count outside the array's bounds must not lead the loop past children or out.
    const int children = std::clamp(g.childCount, 0, CFamilyGeneration::kChildren);
    for (int i = 0; i < children; ++i) {
        // Four children stand on the first line and the rest on the second, so there is room for
        // eight. With child boxes of 72 by 90, child 5 stands in column 1 of the second line, 114
        // to the right of child 0 and 130 below it.
        const int dx = (i % kChildColumns) * (Width(m_childBox) + 42);
        const int dy = i < kChildColumns ? 0 : Height(m_childBox) + 40;
        out[n++] = {kivrect::Moved(m_childBox, x + dx, y + dy), -1, i};
    }
    return n;
}

bool CFamilyTreeScene::HitTest(int x, int y) {
    const int count = g_FamilyHistory.GetGenerationCount();
    if (!kivrect::Holds(m_list, x, y) || count == 0) return false;
    // The same start as in Draw: with rows of 332, a scroll of 500 begins at generation 1, whose
    // top lies 168 above the list's.
    int top = m_list.top - m_scroll % m_rowHeight;
    for (int g = m_scroll / m_rowHeight; g < count && top < m_list.bottom; ++g, top += m_rowHeight)
        if (HitTestRow(g, x, y)) return true;
    return false;
}

// Works out the row's top from its distance to the first visible row, then opens the card of the
// first person whose box holds the point. The result is true for a hit even when no card function
// is set.
bool CFamilyTreeScene::HitTestRow(int generation, int x, int y) {
    const int first = m_scroll / m_rowHeight;
    const int top = m_list.top - m_scroll % m_rowHeight + (generation - first) * m_rowHeight;
    CFamilyGeneration* g = g_FamilyHistory.EditGeneration(generation);
    if (!g) return false;
    Person people[2 + CFamilyGeneration::kChildren];
    const int n = PeopleOfRow(*g, m_list.left, top, people);
    for (int i = 0; i < n; ++i) {
        // Only the part of a box inside the list can be pressed, so someone scrolled half out of
        // view answers on the visible half alone.
        if (!kivrect::Holds(kivrect::Meet(m_list, people[i].box), x, y)) continue;
        // A reference into the stored generation, which is why the row comes from EditGeneration
        // and not from GetGeneration.
        CFamilyMemberEntry& entry = people[i].parent >= 0 ? g->parents[people[i].parent] : g->children[people[i].child];
        if (m_dialogs.showCard) m_dialogs.showCard(this, entry);
        return true;
    }
    return false;
}

// =====================================================================================
// Drawing

void CFamilyTreeScene::Draw() {
    kivScreen* screen = GetScreen();
    if (!screen) return;
    DrawPicture(kBackground, m_x0, 0);
    const int count = g_FamilyHistory.GetGenerationCount();
    // An empty history ends here, with the message on the bare background and neither scroll bar
    // nor footer.
    if (count == 0) {
        screen->DrawTextCentred(theStringTable::GetString(kNoFamilies), (m_list.left + m_list.right) / 2,
                                (m_list.top + m_list.bottom) / 2 - 60, kivColour_White, nullptr);
        return;
    }
    int y = m_list.top - m_scroll % m_rowHeight;
    // Goes one row past the bottom of the list, because a row's connector is drawn in the space of
    // the row above and can be in view while the row itself is not.
    for (int g = m_scroll / m_rowHeight; g < count && y < m_list.bottom + m_rowHeight; ++g, y += m_rowHeight) {
        DrawRow(g, m_list.left, y);
        // Drawn after its row, so the line lies over the frames. Generation 0 has no row above it
        // to be joined to.
        if (g > 0) DrawConnector(g, m_list.left, y);
    }
    // The rows leave the clip set to the list, which would cut off the scroll bar at the right and
    // the footer.
    screen->ResetClipRect();
    DrawScrollBar();
    // Drawn last, so it covers the rows that run on below y 722.
    DrawPicture(kFooter, m_x0, 722);
}

// On true the clip stays set to the visible part for the caller to draw in. On false nothing would
// show, and the clip is left as it was.
bool CFamilyTreeScene::ClipToList(const kivRect& r) {
    kivScreen* screen = GetScreen();
    const kivRect visible = kivrect::Meet(m_list, r);
    if (!screen || kivrect::Empty(visible)) return false;
    screen->SetClipRect(visible.left, visible.top, visible.right, visible.bottom);
    return true;
}

void CFamilyTreeScene::DrawPersonFrame(int image, int x, int y, bool gone) {
    theImageTable* images = theImageTable::GetInstance();
    kivScreen* screen = GetScreen();
    if (!images || !screen) return;
    images->DrawImage(image, x, y, 1.0f, 100);
    // Someone gone gets the same frame drawn a second time over the first, with a grey tint.
    if (!gone) return;
    if (kivImage* picture = images->GetImage(image)) {
        screen->DrawImageTinted(picture, x, y, kGoneTint, 0.3f, 1.0f);
        images->ReleaseImage(image, false);
    }
}

void CFamilyTreeScene::DrawRow(int generation, int x, int y) {
    const CFamilyGeneration* g = g_FamilyHistory.GetGeneration(generation);
    kivScreen* screen = GetScreen();
    if (!g || !screen) return;
    kivFont* font = theStringTable::Font(kNameFont);
    Person people[2 + CFamilyGeneration::kChildren];
    const int n = PeopleOfRow(*g, x, y, people);
    for (int i = 0; i < n; ++i) {
        const kivRect& b = people[i].box;
        const bool parent = people[i].parent >= 0;
        const CFamilyMemberEntry& e = parent ? g->parents[people[i].parent] : g->children[people[i].child];
        // Set again for each person, since the portrait of the one before leaves the clip on its
        // last narrow strip.
        screen->SetClipRect(m_list.left, m_list.top, m_list.right, m_list.bottom);
        if (parent) {
            {
                // The inner braces end the life of held before the name and the portrait are
                // drawn, so that it covers the frame alone.
                const kivRect place = ParentPlace(b);
                const kivPicturesHeldIn held(screen, place);
                DrawPersonFrame(kParentFrame, place.left, place.top, e.slot == -1);
            }
            screen->DrawText(e.firstName, b.right + 4, b.top + 29, kivColour_White, font);
            DrawPortraitIn(b, treeportrait::kParent, e);
        } else {
            {
                const kivRect place = ChildPlace(b);
                const kivPicturesHeldIn held(screen, place);
                DrawPersonFrame(kChildFrame, place.left, place.top, e.slot == -1);
            }
            // The children stand close: a name longer than its place is cut to it.
            const int x = b.left + 32;
            const std::string name = thePageParts::FitToRoom(e.firstName, font, RoomCentredOn(ChildPlace(b), x));
            screen->DrawTextCentred(name.c_str(), x, b.bottom + kChildNameGap, kivColour_White, font);
            DrawPortraitIn(b, treeportrait::kChild, e);
        }
    }
    // Puts back the whole list as the clip after the last portrait's narrow one.
    screen->SetClipRect(m_list.left, m_list.top, m_list.right, m_list.bottom);
}

// Joins the first parent of this row to the child in the row above from whom that parent came,
// with a line down, across and down again.
void CFamilyTreeScene::DrawConnector(int generation, int x, int y) {
    const CFamilyGeneration* g = g_FamilyHistory.GetGeneration(generation);
    kivScreen* screen = GetScreen();
    if (!g || !screen) return;
    // The parent's index among the children of the row above; a value outside the array means no
    // line.
    const int k = g->parents[0].link;
    if (k < 0 || k >= CFamilyGeneration::kChildren) return;
    const int previousTop = y - m_rowHeight;
    // Repeats the child placing of PeopleOfRow, one row higher. The two must change together, or
    // the line will start away from its child.
    const kivRect child = kivrect::Moved(m_childBox, x + (k % kChildColumns) * (Width(m_childBox) + 42),
                                 previousTop + (k < kChildColumns ? 0 : Height(m_childBox) + 40));
    const kivRect parent = kivrect::Moved(m_parentBox, x, y);
    const int fromX = (child.left + child.right) / 2;
    const int fromY = child.bottom + 28;  // below the child's name
    const int toX = (parent.left + parent.right) / 2;
    // For rows of 332 and child boxes 90 high, a child on the second line gives a fromY of 258
    // below the previous row's top and a toY of 340. The bend is then at 332; the max keeps it
    // from rising above the start.
    const int toY = parent.top - 2;
    // The leg across runs over this row's child frames, which stand as high as the parent's
    // frame: high enough that its three rows keep two clear of them.
    const int bendY = std::max(fromY, toY - 8);
    screen->SetClipRect(m_list.left, m_list.top, m_list.right, m_list.bottom);
    // Each leg: a black centre line between two grey ones.
    auto leg = [&](int x0, int y0, int x1, int y1) {
        // The grey lines stand above and below a level leg, and to the left and right of an
        // upright one.
        const int dx = y0 == y1 ? 0 : 1;
        const int dy = y0 == y1 ? 1 : 0;
        screen->DrawLineColour(x0 - dx, y0 - dy, x1 - dx, y1 - dy, kConnectorEdge);
        screen->DrawLineColour(x0 + dx, y0 + dy, x1 + dx, y1 + dy, kConnectorEdge);
        screen->DrawLineColour(x0, y0, x1, y1, kivColour_Black);
    };
    leg(fromX, fromY, fromX, bendY);
    leg(fromX, bendY, toX, bendY);
    leg(toX, bendY, toX, toY);
}

void CFamilyTreeScene::DrawPortrait(int anchorX, int anchorY, int gender, int bodyLook, int headLook, float scale) {
    kivScreen* screen = GetScreen();
    if (!screen) return;
    // Only 1 picks the second set of pictures; any other gender is drawn as 0.
    const int sex = gender == 1 ? 1 : 0;
    const int percent = static_cast<int>(scale * 100);
    // The frames hold a portrait by its neck: the anchor sits low in the frame's window,
    // the face above it and the shoulders below. Standing the close-up on its feet there
    // would leave only its lower body in the window.
    LinkPoint neck, headNeck;
    kivImageGrid* body = nullptr;
    int32_t bodyColumn = 0;
    // Called for the sheet and its column only; the feet point is not wanted, so null is passed
    // for it.
    g_animationLibrary.GetBodyFeetPoint(nullptr, kPortraitPose, 0, sex, bodyLook, scale, &body, &bodyColumn);
    g_animationLibrary.GetBodyNeckPoint(&neck, kPortraitPose, 0, sex, bodyLook, scale);
    // Taking the neck point from the anchor puts the neck on the anchor: for an anchor of 200, 300
    // and a neck at 40, 30, the cell is drawn at 160, 270. The head below is placed by its own
    // neck point in the same way, so the two meet there, and it is drawn second to lie over the
    // body.
    if (body) screen->DrawGridCellScaled(body, anchorX - neck.x, anchorY - neck.y, bodyLook, bodyColumn, percent, false);
    kivImageGrid* head = nullptr;
    int32_t headColumn = 0;
    g_animationLibrary.GetHeadNeckPoint(&headNeck, kPortraitHead, sex, headLook, scale, &head, &headColumn);
    if (head)
        screen->DrawGridCellScaled(head, anchorX - headNeck.x, anchorY - headNeck.y, headLook, headColumn, percent,
                                   false);
}

// The portrait drawn once for each part of its window: the rectangle, then its curved rows.
void CFamilyTreeScene::DrawPortraitIn(const kivRect& b, const treeportrait::Window& w, const CFamilyMemberEntry& e) {
    // The clip is a plain rectangle, so a curved window has to be put together from strips. Each
    // call draws the whole portrait and lets one strip of it show; strips outside the list are
    // skipped. The last clip is still set on return.
    auto draw = [&](const kivRect& clip) {
        if (ClipToList(clip))
            DrawPortrait(b.left + w.anchorX, b.top + w.anchorY, e.gender, e.bodyLook, e.headLook, w.scale);
    };
    draw({b.left + w.left, b.top + w.top, b.left + w.right, b.top + w.bottom});
    // Works upward from the rectangle in strips one pixel high: k = 0 lies right above it, and
    // above[k] is cut from both sides. In a window 60 wide, a cut of 4 leaves a strip of 52.
    for (int k = 0; k < w.aboveRows; ++k)
        draw({b.left + w.left + w.above[k], b.top + w.top - 1 - k, b.left + w.right - w.above[k], b.top + w.top - k});
    // The same going down, starting at the first row under the rectangle.
    for (int k = 0; k < w.belowRows; ++k)
        draw({b.left + w.left + w.below[k], b.top + w.bottom + k, b.left + w.right - w.below[k], b.top + w.bottom + k + 1});
}

void CFamilyTreeScene::DrawScrollBar() {
    kivScreen* screen = GetScreen();
    theImageTable* images = theImageTable::GetInstance();
    if (m_maxScroll <= 0 || !screen || !images) return;
    DrawPicture(kTrack, m_track.left, m_track.top);
    // The knob is drawn two pixels taller than it is.
    const kivRect knob = {m_knob.left, m_knob.top, m_knob.right, m_knob.bottom + 2};
    // The middle picture is repeated in whole steps and may run past the knob's end; the clip cuts
    // off the rest.
    screen->SetClipRect(knob.left, knob.top, knob.right, knob.bottom);
    kivImage* middle = images->GetImage(kKnobMiddle);
    // The step must be above zero or the loop would not end. Without a usable picture it is the
    // knob's full height, which gives a single turn.
    const int step = middle && middle->GetHeight() > 0 ? middle->GetHeight() : Height(knob);
    for (int y = knob.top; y < knob.bottom; y += step) DrawPicture(kKnobMiddle, knob.left, y);
    if (middle) images->ReleaseImage(kKnobMiddle, false);
    // The end pieces come after the middle, so they cover it at both ends.
    DrawPicture(kKnobTop, knob.left, knob.top);
    kivImage* bottom = images->GetImage(kKnobBottom);
    // Placed by its bottom edge, which needs the picture's height; without the picture the height
    // counts as 0.
    DrawPicture(kKnobBottom, knob.left, knob.bottom - (bottom ? bottom->GetHeight() : 0));
    if (bottom) images->ReleaseImage(kKnobBottom, false);
    screen->ResetClipRect();
}
