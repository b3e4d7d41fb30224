/*
 * Builds a grid of picture buttons from one table and turns a click on one into a change of game
 * mode. The constructor creates the controls and fetches the pictures, DrawContent paints tiles
 * and icons in the same grid, and OnSystem looks the clicked id up in the table. Settings is the
 * exception: it opens the options through theGameMenuLinks instead of leaving for another mode.
 * The controls belong to this dialog and are only lent to the base class as children.
 */
#include "events/dialogs/theGameMenuDialog.h"

#include "core/theGameState.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivImage.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "events/dialogs/theDialogParts.h"
#include "screens/CScrollingStoreScene.h"
#include "services/theImageTable.h"
#include "services/theSoundBank.h"
#include "services/theStringTable.h"
#include "villagers/CVillagerManager.h"
#include "villagers/HouseSelection.h"

namespace {
constexpr eFont kLabelFont = eFont::Bold32;
constexpr eFont kCloseFont = eFont::Bold36;
constexpr int kCloseImage = eImage_btn_closewindow;
constexpr int kButtonImage = eImage_MenuButton;
constexpr int kTileImage = eImage_MenuBtnBackground;
constexpr int kHouseMode = 0;
constexpr int kStoreMode = 15;
constexpr int kSettingsSound = eSound_Bongo5;
constexpr int kCloseSound = eSound_Bongo7;
constexpr int kNoMode = -1;

// button id, icon image, label string, game mode (-1 none), store category (-1 none),
// sound; page 0 in display order, left to right, top row first
struct Entry {
    int id;
    int icon;
    int label;
    int mode;
    int category;
    int sound;
};
// Row order is display order, not id order: kStore has id 3 but stands at index 6. A click
// therefore has to search by id, while the constructor and DrawContent go by index. The array
// length is kEntriesPerPage, so a new row needs that constant and the grid arithmetic changed too.
constexpr Entry kEntries[theGameMenuDialog::kEntriesPerPage] = {
    {theGameMenuDialog::kSettings, eImage_MenuBtnSettings1, eSayOptions, kNoMode, -1, kSettingsSound},
    {theGameMenuDialog::kGoals, eImage_MenuBtnTrophy1, eString_Trophy, 10, -1, eSound_Bongo4},
    {theGameMenuDialog::kFamily, eImage_MenuBtnFamily1, eString_Family, 8, -1, eSound_Bongo6},
    {theGameMenuDialog::kExit, eImage_MenuBtnCurrency1, eString_GoLanding, 1, -1, eSound_Bongo8},
    {theGameMenuDialog::kHelp, eImage_MenuBtnHelp1, eString_Help, 13, -1, eSound_Bongo4},
    {theGameMenuDialog::kUpgrades, eImage_MenuBtnSocial1, eString_Social, kStoreMode, 20, eSound_Bongo7},
    {theGameMenuDialog::kStore, eImage_MenuBtnStore1, eString_Shop, kStoreMode, CScrollingStoreScene::kMainChooser, eSound_Bongo8},
    {theGameMenuDialog::kCollections, eImage_MenuBtnCollection1, eString_Collection, 11, -1, eSound_Bongo5},
};

const Entry* FindEntry(int id) {
    for (const Entry& e : kEntries)
        if (e.id == id) return &e;
    return nullptr;
}

void PlaySound(int id) {
    if (theSoundBank* sounds = theSoundBank::GetInstance()) sounds->Play(id);
}

kivImageGrid* Grid(int id) {
    theImageTable* images = theImageTable::GetInstance();
    return images ? images->GetImageGrid(id) : nullptr;
}
}  // namespace

theGameMenuLinks& theGameMenuLinks::Get() {
    // Built on first use and kept until the program ends, so the code that fills a link and the
    // menu that reads it share one object.
    static theGameMenuLinks links;
    return links;
}

// Only page 0 exists: a later page would have no entries to show.
theGameMenuDialog::theGameMenuDialog(int page, int dialogStyle) : kivTiledDialog(true) {
    // Page 0 gives 0; page 1 would give 8, and any value other than 0 leaves the dialog with its
    // close button alone.
    m_firstEntry = page * kEntriesPerPage;
    theImageTable* images = theImageTable::GetInstance();
    CreateFrame(images ? images->GetDialogTileGrid(dialogStyle) : nullptr, kWidth, kHeight);

    m_close = std::make_unique<kivButton>(kClose, Grid(kCloseImage), 652, -8, this, false);
    m_close->SetLabel("", kivColour_White, kivColour_White, kivColour_White, theStringTable::Font(kCloseFont));
    AddChild(m_close.get());

    if (m_firstEntry != 0) return;
    for (int p = 0; p < kEntriesPerPage; ++p) {
        const Entry& e = kEntries[p];
        // The index splits into a column and a row of a grid four wide. For p 5, c is 1 and r is
        // 1, which puts the button at 200, 250 and the label's anchor at 270, 402.
        const int c = p % 4, r = p / 4;
        auto label = std::make_unique<kivTextControl>(this, 120 + 150 * c, 202 + 200 * r,
                                                      theStringTable::GetString(e.label), kivAlign_Centre,
                                                      theStringTable::Font(kLabelFont), 1.0f);
        label->SetColours(kivColour_White, 0);
        AddChild(label.get());
        m_labels.push_back(std::move(label));
        auto button = std::make_unique<kivButton>(e.id, Grid(kButtonImage), 50 + 150 * c, 50 + 200 * r, this, false);
        // The button's own label stays empty because its caption is the separate text control made
        // above.
        button->SetLabel("", kivColour_White, kivColour_White, kivColour_White, theStringTable::Font(kLabelFont));
        AddChild(button.get());
        m_buttons.push_back(std::move(button));
        if (images) m_icons[p] = images->GetImageStrip(e.icon);
    }
    if (images) m_tile = images->GetImage(kTileImage);
}

// The members are freed before the base destructor runs, so the controls are taken out of the
// child list first; otherwise it would still point at freed controls.
theGameMenuDialog::~theGameMenuDialog() {
    if (m_close) RemoveChild(m_close.get());
    for (auto& b : m_buttons) RemoveChild(b.get());
    for (auto& l : m_labels) RemoveChild(l.get());
}

kivButton* theGameMenuDialog::GetButton(int id) const {
    if (id == kClose) return m_close.get();
    for (const auto& b : m_buttons)
        if (b->GetId() == id) return b.get();
    return nullptr;
}

bool theGameMenuDialog::OnSystem(int message, int parameter) {
    if (message != kivNotify_Clicked || parameter < 0 || parameter > kClose) return false;
    if (parameter == kClose) {
        if (theGameState* state = theGameState::Peek()) state->SetGameMode(kHouseMode);
        EndDialog();
        PlaySound(kCloseSound);
        return true;
    }
    // Ids 8 to 15 pass the range test above but have no row in the table, so they end here as not
    // handled.
    const Entry* e = m_firstEntry == 0 ? FindEntry(parameter) : nullptr;
    if (!e) return false;
    if (parameter == kSettings) {
        EndDialog();
        // The menu's controls go now, as the first step of its fade would take them: the
        // settings hold that fade back while they are open, and the close button, which
        // stands out past the menu's frame, would show beside theirs.
        SetChildrenActive(false);
        PlaySound(e->sound);
        // An empty std::function throws when called, hence the test. The menu itself is the parent
        // of the options dialog.
        if (const auto& options = theGameMenuLinks::Get().showOptions) options(this);
        return true;
    }
    // The store and the upgrades share one mode and differ only in category, so the category is
    // set before the mode changes.
    if (e->category >= 0) CScrollingStoreScene::GetInstance()->SetCategory(e->category);
    CloseWithMode(e->mode, e->sound);
    return true;
}

// Expects a real mode: the one row with kNoMode is Settings, which returns from OnSystem before it
// gets here.
void theGameMenuDialog::CloseWithMode(int mode, int sound) {
    EndDialog();
    PlaySound(sound);
    HouseSelection::Leave(mode);
    m_result = 0;
}

// The icons are two-frame strips, which the image table's centred drawing leaves out:
// their first frame is centred here.
void theGameMenuDialog::DrawContent() {
    theImageTable* images = theImageTable::GetInstance();
    kivScreen* screen = kivScreen::GetInstance();
    if (!images || !screen || m_firstEntry != 0) return;
    kivRect rect;
    GetRect(&rect);
    const int bw = m_tile ? m_tile->GetWidth() : 0;
    const int bh = m_tile ? m_tile->GetHeight() : 0;
    for (int p = 0; p < kEntriesPerPage; ++p) {
        const int c = p % 4, r = p / 4;
        images->DrawImage(kTileImage, rect.left + 52 + 150 * c, rect.top + 50 + 200 * r, 1.0f, 100);
        // Icons are centred on the tile's size and then lowered by 8. With a tile 120 wide and 140
        // high, p 5 gives cx = left + 50 + 150 + 60 = left + 260 and cy = top + 50 + 200 + 70 + 8
        // = top + 328. Without a tile both halves are 0, and the icon centres near the cell's
        // corner.
        const int cx = rect.left + 50 + 150 * c + bw / 2;
        const int cy = rect.top + 50 + 200 * r + bh / 2 + 8;
        if (kivImageStrip* icon = m_icons[p])
            screen->DrawCell(icon, cx - icon->GetCellWidth() / 2, cy - icon->GetCellHeight() / 2, 0);
        else
            images->DrawImageCentred(kEntries[p].icon, cx, cy);
    }
}
