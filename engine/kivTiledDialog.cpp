/*
 * Runs a dialog from fade-in to its end. CreateFrame sets the opacity step to 0, and each Update
 * raises it until the controls are woken at the full step. EndDialog only marks the fade-out,
 * which later Updates carry down to 0 before IsDone reports true. Draw paints the frame at the
 * current opacity and calls DrawContent only at the full step. Both Update and Draw first check
 * the game mode against the one stored at construction.
 */
#include "engine/kivTiledDialog.h"

#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "engine/kivScreen.h"
#include "engine/kivTiledBackground.h"

namespace {
int CurrentGameMode() {
    kivGameState* state = kivGameState::GetInstance();
    return state ? state->GetGameMode() : 0;
}
}  // namespace

kivTiledDialog::kivTiledDialog(bool fade) : m_gameMode(CurrentGameMode()), m_fade(fade) {}

kivTiledDialog::~kivTiledDialog() = default;

float kivTiledDialog::GetOpacity() const { return static_cast<float>(m_opacityStep) / kFadeSteps; }

void kivTiledDialog::CreateFrame(kivImageGrid* grid, int width, int height) {
    if (!grid) {
        kivLog::Write("Dialog: no frame image; the dialog stays empty");
        m_frame.reset();
        return;
    }
    m_frame = std::make_unique<kivTiledBackground>(grid, width, height);
    // Centres on the size the frame reports, which can exceed the asked one because tiles are
    // whole.
    CentreOnScreen(m_frame->GetWidth(), m_frame->GetHeight());
    RefreshFrameRect();
    if (!m_fade) return;
    m_fadingIn = true;
    m_fadingOut = false;
    m_opacityStep = 0;
}

void kivTiledDialog::EndDialog() {
    if (m_fade)
        m_fadingOut = true;
    else
        m_done = true;
}

void kivTiledDialog::MoveTo(int x, int y) {
    kivDialog::MoveTo(x, y);
    RefreshFrameRect();
}

void kivTiledDialog::RefreshFrameRect() { GetRect(&m_frameRect); }

void kivTiledDialog::SetFrameClip(const kivRect& clip) {
    m_clip = clip;
    m_clipOn = true;
}

void kivTiledDialog::OnActivate(bool active) {
    // The controls wake up when the fade-in is over.
    if (active && m_fade && m_fadingIn) SetChildrenActive(false);
}

bool kivTiledDialog::GameModeChanged() {
    if (CurrentGameMode() == m_gameMode) return false;
    // A mode change ends the dialog at once, without a fade-out.
    SetChildrenActive(false);
    m_done = true;
    return true;
}

void kivTiledDialog::Update() {
    if (GameModeChanged()) return;
    // Fade-in goes first, so an EndDialog during it takes effect only after the full step is
    // reached.
    if (m_fadingIn) {
        if (++m_opacityStep >= kFadeSteps) {
            m_opacityStep = kFadeSteps;
            SetChildrenActive(true);
            m_fadingIn = false;
        }
        return;
    }
    if (!m_fadingOut) return;
    // True only on the first fade-out step, so the controls are put to sleep once, before the
    // opacity drops.
    if (m_opacityStep == kFadeSteps) SetChildrenActive(false);
    if (--m_opacityStep <= 0) {
        m_opacityStep = 0;
        m_done = true;
    }
}

void kivTiledDialog::Draw() {
    if (GameModeChanged() || !m_frame) return;
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen) return;
    if (m_clipOn) screen->SetClipRect(m_clip.left, m_clip.top, m_clip.right, m_clip.bottom);
    const float alpha = IsPassThrough() ? GetOpacity() * 0.7f : GetOpacity();
    m_frame->Draw(m_frameRect.left, m_frameRect.top, alpha);
    // Reset before DrawContent, so the clip applies to the frame alone.
    if (m_clipOn) screen->ResetClipRect();
    if (m_opacityStep == kFadeSteps) DrawContent();
}
