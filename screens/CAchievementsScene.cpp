/*
 * Shows the achievements as one long list of fixed-height panels that the mouse drags. Mouse
 * events go to m_list, Update steps it once per call, and VisiblePanels turns its scroll position
 * into the panels that Draw paints inside a clip rectangle. Done and Escape meet in OnSystem,
 * which switches to mode 0. Horizontal places are shifted by m_offsetX, read once in the
 * constructor.
 */
#include "screens/CAchievementsScene.h"

#include "core/theAchievements.h"
#include "core/theGameState.h"
#include "core/theTipManager.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivEventHandler.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "screens/thePageParts.h"
#include "services/theImageTable.h"
#include "services/theSoundBank.h"
#include "services/theStringTable.h"

namespace {
constexpr int kMode = 10;
constexpr int kTip = eTTipStandAloneTrophiesScreen;
constexpr int kClickSound = eSound_ButtonSwitch;
constexpr int kTitleString = eString_Achievements;
constexpr int kDoneString = eSayDone;
constexpr int kBackground = eImage_awards_bg;
constexpr int kButtonPlate = eImage_main_no_comm;
constexpr int kDoneImage = eImage_btn_orange;
}  // namespace

CAchievementsScene::CAchievementsScene() {
    const theGameState* state = theGameState::Peek();
    m_offsetX = state ? state->GetScreenOffsetX() : 0;
    // The furthest scroll is the content less the window it shows through: 93 * 66 + 28 = 6166,
    // less 768 - 85 = 683, gives 5483.
    m_list.SetMaximum(kContentHeight - (kListBottom - kListTop));
    m_title = thePageParts::MakeLabel(this, m_offsetX + 512, 35, theStringTable::GetString(kTitleString),
                                      kivAlign_Centre, eFont::Regular24, kivColour_White);
    AddChild(m_title.get());
    m_done = thePageParts::MakeButton(this, kDoneId, kDoneImage, m_offsetX + 20, 727,
                                      theStringTable::GetString(kDoneString), eFont::Bold36, kivColour_White);
    AddChild(m_done.get());
}

CAchievementsScene::~CAchievementsScene() {
    // The scene was handed raw pointers, so the controls are taken off before the unique_ptr
    // members free them.
    RemoveChild(m_title.get());
    RemoveChild(m_done.get());
}

void CAchievementsScene::OnActivate(bool active) {
    if (active) m_list.Stop();
}

bool CAchievementsScene::OnMouse(int type, int /*x*/, int y) {
    if (type == kivMouse_LeftDown) m_list.Press(y);
    else if (type == kivMouse_Move) m_list.Move(y);
    else if (type == kivMouse_LeftUp) m_list.Release();
    return false;
}

bool CAchievementsScene::OnKey(int type, int code, int /*character*/) {
    if (type != kivKey_Pressed || code != kivKey_Esc) return false;
    return OnSystem(kivNotify_Clicked, kDoneId);
}

bool CAchievementsScene::OnSystem(int message, int parameter) {
    if (message != kivNotify_Clicked || parameter != kDoneId) return false;
    thePageParts::PlaySound(kClickSound);
    thePageParts::SwitchMode(0);
    return true;
}

void CAchievementsScene::Update() {
    theTipManager::Get().RequestTip(kTip, kMode, false);
    theTipManager::Get().ShowNextTip(kMode, this);
    m_list.Step();
}

std::vector<CAchievementsScene::Panel> CAchievementsScene::VisiblePanels() const {
    std::vector<Panel> panels;
    const int scroll = m_list.GetScroll();
    // The first panel starts above the list by the part already scrolled past. At scroll 100 the
    // id is 100 / 66 = 1 and top is 85 - 34 = 51; panels follow every 66 pixels up to id 11 at
    // 711, as the next would start at 777, below the list.
    int top = kListTop - scroll % kPanelHeight;
    for (int id = scroll / kPanelHeight; id < theAchievements::kCount && top < kListBottom; ++id, top += kPanelHeight)
        panels.push_back({id, top});
    return panels;
}

void CAchievementsScene::Draw() {
    thePageParts::ClearScreen();
    theImageTable* images = theImageTable::GetInstance();
    if (images) images->DrawImage(kBackground, m_offsetX, 0, 1.0f, 100);
    kivScreen* screen = kivScreen::GetInstance();
    const kivRect list{m_offsetX + 40, kListTop, m_offsetX + 984, kListBottom};
    if (screen) screen->SetClipRect(list.left, list.top, list.right, list.bottom);
    for (const Panel& p : VisiblePanels())
        theAchievements::Get().DrawPanel(m_offsetX + 40, p.top, p.achievement, false, 1.0f);
    if (screen) screen->ResetClipRect();
    // Drawn last and unclipped: the plate starts at 709, above the list's end at 768, and has to
    // cover the panels there.
    if (images) images->DrawImage(kButtonPlate, m_offsetX, 709, 1.0f, 100);
}
