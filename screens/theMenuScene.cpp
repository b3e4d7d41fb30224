/*
 * Runs the title screen: its buttons, the current player's name, the version and notice lines, and
 * butterflies that follow a held pointer. Clicks reach OnSystem by button id and lead to Play or
 * ManageGames, and Play switches the game state to the house or the story. The identity stamp in
 * the statistics decides between continuing and beginning, the current slot whether a name is
 * still needed. Whether the name and the Manage Games button are on screen is not stored
 * separately: the code asks FindChild. Each frame Update steers the butterflies, Draw paints the
 * picture, and DrawOverlay adds the effects.
 */
#include "screens/theMenuScene.h"

#include <cstdio>
#include <string>

#include "core/theGameState.h"
#include "core/theLogos.h"
#include "core/theStatistics.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivImage.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "events/dialogs/theChangePlayerDlg.h"
#include "events/dialogs/theCreateNickNameDlg.h"
#include "events/dialogs/theMessageBoxDlg.h"
#include "screens/CStoryPlayer.h"
#include "services/CDrawList.h"
#include "services/theImageTable.h"
#include "services/theMusicPlayer.h"
#include "services/theSoundBank.h"
#include "services/theStringTable.h"
#include "world/CFloatingAnim.h"
#include "world/theMenuButterflies.h"

namespace {

constexpr int kHouseMode = 0;
constexpr int kStoryMode = 9;
constexpr int kSwitchSound = eSound_ButtonSwitch;    // eSound_ButtonSwitch
constexpr int kKeypressSound = eSound_ButtonKeypress;  // eSound_ButtonKeypress
constexpr int kBackgroundImage = eImage_kh2_boxshot;
constexpr int kPlayString = eSayPlay;
constexpr int kContinueString = eString_ContinueGame;
constexpr int kConfirmRestartString = eSayConfirmRestart;
constexpr int kCurrentPlayerString = eSayCurrentPlayer;
constexpr int kRightAligned = 2;
constexpr uint32_t kNameColour = kivPackColour(5, 76, 128, 255);
// Behind the picture, so that no earlier screen and no butterfly trail stays.
constexpr uint32_t kClearColour = kivPackColour(24, 92, 140, 255);
constexpr const char* kNotice = "Kinhaven 2. Made by its own small team.";

// id, image, x, y (x0 added), label string (0: a literal), font
struct ButtonRow {
    int id, image, x, y, label;
    eFont font;
};
// The constructor picks these rows by index and RefreshPlayLabel takes its font from row 0, so the
// order matters.
constexpr ButtonRow kButtons[] = {
    {theMenuScene::kPlay, eImage_btn_orange_big, 384, 373, kPlayString, eFont::Bold36},
    {theMenuScene::kStartOver, eImage_btn_greenlong, 436, 416, eSayStartOver, eFont::Bold32},
    {theMenuScene::kQuit, eImage_btn_orange, 436, 507, eSayQuit, eFont::Bold32},
    {theMenuScene::kManageGames, eImage_btn_blue, 326, 249, 0, eFont::Bold24},
};

kivFont* CurrentFont() { return theStringTable::Font(eFont::Regular24); }

// Returns a bare pointer whose ownership the constructor settles. Without an image table the
// button is made with a null image grid.
kivButton* MakeButton(kivScene* scene, const ButtonRow& row, int x0) {
    theImageTable* images = theImageTable::GetInstance();
    auto* button = new kivButton(row.id, images ? images->GetImageGrid(row.image) : nullptr, x0 + row.x, row.y,
                                 scene, false);
    const char* label = row.label ? theStringTable::GetString(row.label) : "Manage Games";
    button->SetLabel(label, kivColour_White, kivColour_White, kivColour_White, theStringTable::Font(row.font));
    return button;
}

uint32_t IdentityStamp() { return theStatistics::Get().GetWord(theStatistics::eStat_IdentityStamp); }

}  // namespace

// Built on the first call and shared from then on. Update calls its serveNews hook if one has been
// set.
theMenuSceneLinks& theMenuSceneLinks::Get() {
    static theMenuSceneLinks links;
    return links;
}

std::string theMenuScene::VersionText() {
    // The distributor's name is text for the format, never a format of its own.
    std::string distributor = GetIniString("Distributor", "KIV", "kiv.ini");
    // Cut before formatting, so a long name from the ini file cannot crowd the line; snprintf
    // bounds the result to the buffer as well.
    if (distributor.size() > static_cast<size_t>(kDistributorLength)) distributor.resize(kDistributorLength);
    char version[64];
    std::snprintf(version, sizeof version, "Version 1.1.1, %s", distributor.c_str());
    return version;
}

// The idle deadline and the x offset are read through m_state, so m_state must be declared before
// them in the class. The deadline starts at the present second: unless the pointer is pressed
// first, the butterflies are told to leave as soon as the clock moves on.
theMenuScene::theMenuScene()
    : m_state(theGameState::GetInstance()),
      m_idleDeadline(m_state->GetElapsedSeconds()),
      m_x0(m_state->GetScreenOffsetX()) {
    // Sounds go through a replaceable function, and PlaySound copes with an empty one.
    m_playSound = [](int id) {
        if (theSoundBank* sounds = theSoundBank::GetInstance()) sounds->Play(id);
    };
    m_play = MakeButton(this, kButtons[0], m_x0);
    AddChild(m_play);
    // Needs m_play, so it cannot move above the line that makes that button.
    RefreshPlayLabel();
    m_startOver = MakeButton(this, kButtons[1], m_x0);
    AddChild(m_startOver);
    m_quit = MakeButton(this, kButtons[2], m_x0);
    AddChild(m_quit);
    // This button and the name below are held by smart pointers because RefreshPlayerName takes
    // them off the scene and puts them back. The other controls belong to the child list.
    m_manageGames.reset(MakeButton(this, kButtons[3], m_x0));
    kivScreen* screen = kivScreen::GetInstance();
    const int screenWidth = screen ? screen->GetWidth() : m_state->GetWidth();
    // Replaces the position from the table with a centred one: on a screen 1024 wide a button of
    // 190 lands at x 417.
    m_manageGames->MoveTo((screenWidth - m_manageGames->GetWidth()) / 2, 460);
    AddChild(m_manageGames.get());

    m_version = new kivTextControl(this, 5, 748, VersionText().c_str(), kivAlign_Left, CurrentFont(), 1.0f);
    m_version->SetColours(kivColour_White, 0);
    AddChild(m_version);
    m_notice = new kivTextControl(this, m_x0 + 1014, 748, kNotice, kRightAligned, CurrentFont(), 1.0f);
    m_notice->SetColours(kivColour_White, 0);
    AddChild(m_notice);

    // Made here but not added to the scene; RefreshPlayerName adds it once there is a current
    // slot.
    m_playerName = std::make_unique<kivTextControl>(this, kPlayerName, m_x0 + 512, 307,
                                                    theStringTable::GetString(kCurrentPlayerString), nullptr,
                                                    kivAlign_Centre, false, 1.0f);
    m_playerName->SetColours(kNameColour, 0);
    if (theImageTable* images = theImageTable::GetInstance()) m_background = images->GetImage(kBackgroundImage);
    if (ImageFileExists(kNameBannerFile)) m_nameBanner = std::make_unique<kivImage>(kNameBannerFile);
}

theMenuScene::~theMenuScene() {
    // The two controls held by smart pointers must leave the child list before DeleteChildren, or
    // they would be deleted twice.
    RemoveChild(m_playerName.get());
    RemoveChild(m_manageGames.get());
    DeleteChildren();
    if (m_background)
        if (theImageTable* images = theImageTable::GetInstance()) images->ReleaseImage(kBackgroundImage, false);
}

kivButton* theMenuScene::GetButton(int id) const {
    switch (id) {
    case kPlay: return m_play;
    case kStartOver: return m_startOver;
    case kQuit: return m_quit;
    case kManageGames: return m_manageGames.get();
    default: return nullptr;
    }
}

uint32_t theMenuScene::Now() const { return m_state->GetElapsedSeconds(); }

bool theMenuScene::HasCurrentSlot() const { return m_state->currentSlot != 0; }

void theMenuScene::PlaySound(int id) {
    if (m_playSound) m_playSound(id);
}

// =====================================================================================
// Players and the Play label

const char* theMenuScene::GetPlayLabel() const {
    // A stamp other than 0 means there is a family to go on with, the same test Play uses to enter
    // the house.
    return theStringTable::GetString(IdentityStamp() != 0 ? kContinueString : kPlayString);
}

void theMenuScene::RefreshPlayLabel() {
    m_play->SetLabel(GetPlayLabel(), kivColour_White, kivColour_White, kivColour_White, theStringTable::Font(kButtons[0].font));
}

// With a slot, the name and the Manage Games button are added if absent. Without one, both go, but
// only if the name was showing: on a first start the button added by the constructor therefore
// stays, which is the case CoverManageGames deals with.
void theMenuScene::RefreshPlayerName() {
    kivControl* shown = FindChild(kPlayerName);
    if (HasCurrentSlot()) {
        m_playerName->SetText(m_state->familyName);
        if (!shown) AddChild(m_playerName.get());
        if (!FindChild(kManageGames)) AddChild(m_manageGames.get());
    } else if (shown) {
        RemoveChild(m_manageGames.get());
        RemoveChild(m_playerName.get());
    }
    RefreshPlayLabel();
}

// Clears effects left by the previous screen, since DrawOverlay draws from the same shared list.
void theMenuScene::OnActivate(bool active) {
    if (!active) return;
    g_floatingAnims.Clear();
    theMenuButterflies::GetInstance().Reset();
    RefreshPlayerName();
}

// =====================================================================================
// Input

namespace {
// left, top, right, bottom (x0 added to left and right), state (-1 unchanged), sound
// only with a current slot
constexpr struct {
    int left, top, right, bottom, state;
    bool soundNeedsSlot;
} kHoverAreas[] = {
    {384, 373, 574, 403, theMenuScene::kHoverPlay, false},
    {436, 507, 626, 537, theMenuScene::kHoverQuit, false},
    {326, 249, 516, 279, theMenuScene::kHoverPlayer, true},
    {562, 435, 682, 555, -1, false},
};
// An index into kHoverAreas, which has to follow if the rows are reordered.
constexpr int kPlayerArea = 2;

bool InArea(int index, int x0, int x, int y) {
    const auto& a = kHoverAreas[index];
    return kivrect::Holds(kivrect::WithFarEdges({a.left + x0, a.top, a.right + x0, a.bottom}), x, y);
}
}  // namespace

// The first area that holds the pointer wins. The sound marks a change of state, so moving about
// inside one area is heard once; the new state is stored even when a missing slot keeps it silent.
void theMenuScene::UpdateHover(int x, int y) {
    for (int i = 0; i < static_cast<int>(std::size(kHoverAreas)); ++i) {
        if (!InArea(i, m_x0, x, y)) continue;
        const auto& area = kHoverAreas[i];
        // The row with state -1 ends the search without touching m_hover. Going from Play to it
        // and back makes no second sound, while crossing empty space resets the state and does.
        if (area.state < 0 || area.state == m_hover) return;
        m_hover = area.state;
        if (!area.soundNeedsSlot || HasCurrentSlot()) PlaySound(kSwitchSound);
        return;
    }
    m_hover = kHoverNone;
}

// Sets the target and pushes the idle deadline kIdleSeconds ahead, which also arms it again after
// Update has set it to 0.
void theMenuScene::FollowPointer(int x, int y) {
    m_targetX = x;
    m_targetY = y;
    theMenuButterflies::GetInstance().SetMode(theMenuButterflies::kFollow);
    m_idleDeadline = Now() + kIdleSeconds;
}

bool theMenuScene::OnMouse(int type, int x, int y) {
    switch (type) {
    case kivMouse_Move:
        // The butterflies follow a drag only; a move without the button held changes just the
        // hover state.
        if (m_held) FollowPointer(x, y);
        UpdateHover(x, y);
        return false;
    case kivMouse_LeftDown:
        m_held = true;
        FollowPointer(x, y);
        // The name area acts on the press itself, whereas the buttons act through the click
        // message in OnSystem.
        if (InArea(kPlayerArea, m_x0, x, y)) return ManageGames();
        return false;
    case kivMouse_LeftUp:
        m_held = false;
        return false;
    default:
        return false;
    }
}

// Play and ManageGames return true when the menu stays and false once the game mode has been
// switched.
bool theMenuScene::OnSystem(int message, int parameter) {
    if (message != kivNotify_Clicked) return false;
    switch (parameter) {
    case kQuit:
        if (kivScreen* screen = kivScreen::GetInstance()) screen->RequestQuit();
        return false;
    case kPlay: return Play(false);
    case kStartOver: return Play(true);
    case kManageGames: return ManageGames();
    default: return false;
    }
}

// Starting over asks first, and any result but 0 leaves everything as it was. After that both ways
// share the same path: a stamp leads to the house, no stamp to a name if there is no slot yet, and
// then to the story.
bool theMenuScene::Play(bool startOver) {
    PlaySound(kKeypressSound);
    if (startOver) {
        PlaySound(kKeypressSound);
        auto box = theMessageBoxDlg::CreateWithId(kConfirmRestartString, 0, true);
        box->DoModal(this, false);
        if (box->GetResultValue() != 0) return true;
        m_state->RestartFamily();
        RefreshPlayLabel();
    }
    // Read after a possible restart, so it reflects the family as RestartFamily left it.
    if (IdentityStamp() != 0) {
        m_state->SetGameMode(kHouseMode);
        return false;
    }
    if (!HasCurrentSlot()) {
        theCreateNickNameDlg nickname(0);
        CoverManageGames(&nickname);
        nickname.DoModal(this, false);
        // A dialog that ended without a name (Cancel, or the window closing) stays here.
        if (nickname.GetResultValue() != 0 || !HasCurrentSlot()) return true;
    }
    // The story is chosen before the mode switch so that it is in place when the story screen
    // takes over.
    g_StoryPlayer.SetStory(0);
    m_state->SetGameMode(kStoryMode);
    return false;
}

// The name dialog, centred, ends a few rows above the foot of the Manage Games button
// behind it, which would show as a stray strip under the dialog: it is let down by those
// rows so that it hides the button whole.
void theMenuScene::CoverManageGames(kivDialog* dialog) {
    if (!dialog || !FindChild(kManageGames)) return;
    kivRect box, button;
    dialog->GetRect(&box);
    m_manageGames->GetRect(&button);
    // True only when the button lies within the dialog's width, starts inside it and sticks out
    // below. With the dialog's foot at 485 and the button's at 490, the dialog moves down by 5.
    const bool underTheFoot = button.left >= box.left && button.right <= box.right && button.top >= box.top &&
                              button.top < box.bottom && button.bottom > box.bottom;
    if (underTheFoot) dialog->MoveTo(box.left, box.top + (button.bottom - box.bottom));
}

bool theMenuScene::ManageGames() {
    PlaySound(kKeypressSound);
    bool changed = false;
    {
        // The inner block destroys this dialog before Play can open another one or switch the
        // mode.
        theChangePlayerDlg players(0);
        players.DoModal(this, false);
        changed = players.HasFamilyChanged();
    }
    // A changed family is treated as a click on Play, so it goes straight on to the house or the
    // story. Otherwise only the name and label are refreshed.
    if (changed) return OnSystem(kivNotify_Clicked, kPlay);
    RefreshPlayerName();
    return true;
}

// =====================================================================================
// Frames

void theMenuScene::Update() {
    theMenuButterflies& butterflies = theMenuButterflies::GetInstance();
    // A deadline of 0 means disarmed. Setting it to 0 after it passes sends the leave order once,
    // not on each frame.
    if (m_idleDeadline != 0 && m_idleDeadline < Now()) {
        butterflies.SetMode(theMenuButterflies::kLeave);
        m_idleDeadline = 0;
    } else {
        butterflies.Update(m_targetX, m_targetY);
    }
    theMusicPlayer::GetInstance()->PlayNext(true);
    // The first screen that waits for the player tells what went wrong with the saves.
    if (ShowWaitingNotice(this)) return;
    // Reached only when no notice was shown, so the two cannot appear in the same frame.
    if (const auto& news = theMenuSceneLinks::Get().serveNews) news(this);
}

void theMenuScene::Draw() {
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen) return;
    screen->FillRectColour({0, 0, screen->GetWidth(), screen->GetHeight()}, kClearColour);
    if (m_background && !m_background->IsPlaceholder())
        screen->DrawImage(m_background, (screen->GetWidth() - m_background->GetWidth()) / 2, 0);
    // The banner belongs to the name and is drawn only while that control is on the scene.
    if (m_nameBanner && FindChild(kPlayerName))
        screen->DrawImage(m_nameBanner.get(), PictureLeft() + kNameBanner.left, kNameBanner.top);
    if (theLogos::HasMenuLogo()) theLogos::DrawMenuLogo();
}

// Where the title picture's left edge stands: centred when it is drawn, else the layout's.
int theMenuScene::PictureLeft() const {
    // A picture 1024 wide on a screen 1366 wide starts at 171. The banner and its butterfly cover
    // both use this value, so they stay together.
    kivScreen* screen = kivScreen::GetInstance();
    const bool pictured = m_background && !m_background->IsPlaceholder() && screen;
    return pictured ? (screen->GetWidth() - m_background->GetWidth()) / 2 : m_x0;
}

std::vector<kivRect> theMenuScene::GetButterflyCover() const {
    // Collects the rectangles of what is on screen now, so a removed name or button leaves no
    // empty hole in the butterflies' area.
    std::vector<kivControl*> shown = {m_play, m_startOver, m_quit, m_version, m_notice};
    if (FindChild(kManageGames)) shown.push_back(m_manageGames.get());
    if (FindChild(kPlayerName)) shown.push_back(m_playerName.get());
    std::vector<kivRect> cover;
    for (kivControl* control : shown)
        if (control) control->GetRect(&cover.emplace_back());
    if (m_nameBanner && FindChild(kPlayerName)) {
        const int left = PictureLeft();
        cover.push_back({left + kNameBanner.left, kNameBanner.top, left + kNameBanner.right, kNameBanner.bottom});
    }
    return cover;
}

void theMenuScene::DrawOverlay() {
    // Resets the view to plain screen coordinates, since the draw list is shared with other
    // screens.
    g_DrawList.SetView(0, 0, 1.0f);
    // Three steps per drawn frame, so effects here run through their frames at three times the
    // pace of a single update.
    for (int i = 0; i < 3; ++i) g_floatingAnims.Update();
    g_floatingAnims.QueueDraw();
    theMenuButterflies::GetInstance().Draw(GetButterflyCover());
    // Must come last: QueueDraw only queues, and the queue is put on screen here.
    g_DrawList.DrawAll();
}
