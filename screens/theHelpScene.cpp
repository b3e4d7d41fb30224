/*
 * Draws one tall picture twice, once clipped for the fixed header and once shifted up by the
 * scroll offset, with a tray over its foot. OnMouse turns a drag into offset and glide speed, and
 * Update spends that speed frame by frame. Both pass the offset through ClampOffset. The Done
 * button and F1 leave through ReturnToHouse.
 */
#include "screens/theHelpScene.h"

#include <algorithm>

#include "core/theGameState.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivEventHandler.h"
#include "engine/kivImage.h"
#include "engine/kivScreen.h"
#include "services/theImageTable.h"
#include "services/theSoundBank.h"
#include "services/theStringTable.h"

namespace {
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr eFont kButtonFont = eFont::Bold36;
constexpr int kDoneString = eSayDone;
constexpr int kButtonSound = eSound_ButtonSwitch;
constexpr int kHouseMode = 0;
constexpr float kGlideDecay = 0.95f;
constexpr float kSlowDrag = 3.0f;  // pointer moves below this leave no glide
constexpr float kGlideStop = 0.5f;
}  // namespace

theHelpScene::theHelpScene() {
    kivScreen* screen = GetScreen();
    const int width = screen ? screen->GetWidth() : kScreenWidth;
    const int height = screen ? screen->GetHeight() : kScreenHeight;
    const theGameState* state = theGameState::Peek();
    m_x0 = state ? state->GetScreenOffsetX() : 0;
    m_view = {m_x0, kHeaderRows, width - m_x0, height};
    theImageTable* images = theImageTable::GetInstance();
    m_picture = images ? images->GetImage(kHelpImage) : nullptr;
    m_maxOffset = m_picture ? m_picture->GetHeight() - height : 0;

    m_done = std::make_unique<kivButton>(kDoneId, images ? images->GetImageGrid(kButtonImage) : nullptr, m_x0 + 4, 733,
                                         this, false);
    m_done->SetLabel(theStringTable::GetString(kDoneString), kivColour_White, kivColour_White, kivColour_White,
                     theStringTable::Font(kButtonFont));
    AddChild(m_done.get());
}

theHelpScene::~theHelpScene() {
    // The button belongs to m_done and not to the child list, so it leaves the list before the
    // unique_ptr destroys it.
    RemoveChild(m_done.get());
    theImageTable* images = theImageTable::GetInstance();
    if (m_picture && images) images->ReleaseImage(kHelpImage, false);
}

// A picture shorter than the screen gives a negative maximum. It is raised to 0, because
// std::clamp needs an upper bound that is not below the lower one.
void theHelpScene::ClampOffset() { m_offset = std::clamp(m_offset, 0, std::max(m_maxOffset, 0)); }

bool theHelpScene::OnMouse(int type, int /*x*/, int y) {
    switch (type) {
        case kivMouse_LeftDown:
            if (m_maxOffset <= 0) break;
            m_velocity = 0.0f;
            m_dragging = true;
            m_lastY = y;
            break;
        case kivMouse_Move: {
            if (!m_dragging) break;
            // Positive when the pointer goes up: from y 300 to 290 adds 10 to the offset, and Draw
            // puts the picture 10 pixels higher.
            const int moved = m_lastY - y;
            m_velocity = static_cast<float>(moved);
            if (m_velocity > -kSlowDrag && m_velocity < kSlowDrag)
                m_velocity = 0.0f;
            else
                m_velocity = std::clamp(m_velocity, -kMaxGlide, kMaxGlide);
            m_offset += moved;
            ClampOffset();
            m_lastY = y;
            break;
        }
        case kivMouse_LeftUp: m_dragging = false; break;
        default: break;
    }
    return false;
}

void theHelpScene::Update() {
    if (m_velocity == 0.0f) return;
    // The cast drops the fraction: a speed of 10 moves 10 pixels, then decays to 9.5 and moves 9.
    m_offset += static_cast<int>(m_velocity);
    m_velocity *= kGlideDecay;
    if (m_velocity > -kGlideStop && m_velocity < kGlideStop) m_velocity = 0.0f;
    ClampOffset();
}

void theHelpScene::ReturnToHouse() {
    if (theGameState* state = theGameState::Peek()) state->SetGameMode(kHouseMode);
}

bool theHelpScene::OnKey(int type, int code, int /*character*/) {
    if (type == kivKey_Pressed && code == kivKey_F1) ReturnToHouse();
    return false;
}

bool theHelpScene::OnSystem(int message, int parameter) {
    if (message != kivNotify_Clicked || parameter != kDoneId) return false;
    if (theSoundBank* sounds = theSoundBank::GetInstance()) sounds->Play(kButtonSound);
    ReturnToHouse();
    return true;
}

void theHelpScene::OnActivate(bool active) {
    // A glide left over from the last visit would otherwise go on scrolling by itself.
    if (active) m_velocity = 0.0f;
}

void theHelpScene::Draw() {
    kivScreen* screen = GetScreen();
    theImageTable* images = theImageTable::GetInstance();
    if (!screen || !images) return;
    const int width = screen->GetWidth();
    const int height = screen->GetHeight();
    screen->SetClipRect(m_x0, 0, width - m_x0, height - 1);
    images->DrawImage(kHelpImage, m_x0, 0, 1.0f, 100);
    screen->SetClipRect(m_view.left, m_view.top, m_view.right, m_view.bottom);
    images->DrawImage(kHelpImage, m_x0, -m_offset, 1.0f, 100);
    screen->ResetClipRect();
    images->DrawImage(kTrayImage, m_x0, 723, 1.0f, 100);
}
