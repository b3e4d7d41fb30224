/*
 * Shows a text box near the pointer once it has stayed over a control's rectangle for a set delay.
 * A mouse event, or a control calling StartHover itself, fixes the time at which the box is due;
 * DrawHint must then be called again and again, as it alone compares that time with the clock and
 * paints. StopHover ends the cycle, and the next hover waits the full delay again. Each hint
 * copies the shared defaults when it is built, so a changed default delay reaches only later
 * hints.
 */
#include "engine/kivHintControl.h"

#include "engine/kivEventManager.h"
#include "engine/kivFont.h"
#include "engine/kivScene.h"
#include "engine/kivScreen.h"
#include "engine/kivTiledBackground.h"

using namespace kivControlUtil;

namespace {

// Copied into every new hint; only the delay can be changed by the game.
struct HintDefaults {
    uint32_t delay = 500;
    kivPoint offset = {34, 30};
    kivBackground* painter = nullptr;
    kivFont* font = nullptr;
    uint32_t textColour = kivPackColour(0, 0, 0, 255);
    uint32_t borderColour = kivPackColour(0, 0, 0, 102);
    uint32_t fillColour = kivPackColour(255, 255, 255, 153);
};
HintDefaults g_defaults;

// A negative amount shrinks the rectangle; DrawPlainBox uses that to step inwards.
kivRect Grow(const kivRect& r, int by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

}  // namespace

// ---- kivHintControlImpl -------------------------------------------------------------

kivHintControlImpl::kivHintControlImpl(const kivRect& rect, kivScene* parent)
    : m_rect(rect),
      m_parent(parent),
      m_painter(g_defaults.painter),
      m_delay(g_defaults.delay),
      m_offset(g_defaults.offset),
      m_font(g_defaults.font),
      m_textColour(g_defaults.textColour),
      m_borderColour(g_defaults.borderColour),
      m_fillColour(g_defaults.fillColour) {}

// The event manager was handed a raw pointer to this object, so the registration has to end before
// the object does.
kivHintControlImpl::~kivHintControlImpl() { SetRegistered(false); }

// Unregister is called only after an earlier registration, so switching off twice, or destroying a
// hint that was never registered, doesn't reach the manager.
void kivHintControlImpl::SetRegistered(bool on) {
    if (on)
        kivEventManager::GetInstance()->Register(this, kivMask_Mouse, false);
    else if (m_registered)
        kivEventManager::GetInstance()->Unregister(this, kivMask_Mouse);
    m_registered = on;
}

bool kivHintControlImpl::OnMouse(int /*type*/, int x, int y) {
    const kivPoint origin = ParentOrigin(m_parent);
    // The hint's place is a screen position, so the hover starts from the event's
    // screen point even though the test is made in the scene's coordinates.
    if (Contains(m_rect, x - origin.x, y - origin.y) && !IsLeftButtonDown())
        StartHover(x, y);
    else
        StopHover();
    return false;
}

// Measures the text once, here, so the draw methods can rely on m_hintBox. Text of 100 by 16
// pixels gives {-2, -2, 102, 18}; no text gives {-2, -2, 2, 2}. A null painter selects the plain
// box.
void kivHintControlImpl::SetHintText(const char* text, kivFont* font, uint32_t colour, kivBackground* painter) {
    m_font = font;
    m_textColour = ColoursEqual(colour, kivColour_Default) ? g_defaults.textColour : colour;
    m_painter = painter;
    m_hasText = text && *text;
    m_text = m_hasText ? text : "";
    const kivFont* measure = FontOrDefault(font);
    const int width = measure && m_hasText ? measure->GetTextWidth(m_text.c_str(), 1.0f) : 0;
    const int height = measure && m_hasText ? measure->GetTextHeight(m_text.c_str()) : 0;
    m_hintBox = {-2, -2, width + 2, height + 2};
}

void kivHintControlImpl::StartHover(int x, int y) {
    // Further mouse moves inside the rectangle end here; otherwise each one would push the show
    // time back and a moving pointer would never get its hint.
    if (m_hovering) return;
    m_hovering = true;
    m_showTime = kivControl::Now() + m_delay;
    m_position = {x + m_offset.x, y + m_offset.y};
}

// Moves the box without resizing it, so sizes worked out earlier still hold. On a screen 800 wide,
// a box from 760 to 860 moves left by 60, to 700 to 800.
void kivHintControlImpl::KeepRectOnScreen(const kivScreen* screen, kivRect* r) {
    if (!screen || !r) return;
    auto shift = [r](int dx, int dy) { *r = Offset(*r, {dx, dy}); };
    if (r->left < 0) shift(-r->left, 0);
    if (r->right > screen->GetWidth()) shift(screen->GetWidth() - r->right, 0);
    if (r->top < 0) shift(0, -r->top);
    if (r->bottom > screen->GetHeight()) shift(0, screen->GetHeight() - r->bottom);
}

// The signed difference keeps the wait right when the 32-bit clock wraps: with a show time of 100
// and a clock at 0xFFFFFFF0 it is -116, so the hint still waits.
void kivHintControlImpl::DrawHint() {
    kivScreen* screen = kivScreen::GetInstance();
    if (!m_enabled || !m_hasText || !m_hovering || !screen) return;
    // Until the hint shows, it keeps up with the pointer; then it stays put.
    if (static_cast<int32_t>(kivControl::Now() - m_showTime) < 0) {
        kivPoint mouse;
        GetMousePosition(&mouse);
        m_position = {mouse.x + m_offset.x, mouse.y + m_offset.y};
        return;
    }
    kivFont* font = FontOrDefault(m_font);
    if (m_painter)
        DrawPaintedBox(screen, font);
    else
        DrawPlainBox(screen, font);
}

// The box grows by 8, then shrinks by 2 and by 6, which ends at the text's own box. For 100 by 16
// text at (200, 100) the border starts at (190, 90), the fill at (192, 92) and the text at (198,
// 98).
void kivHintControlImpl::DrawPlainBox(kivScreen* screen, kivFont* font) {
    kivRect box = Grow(Offset(m_hintBox, m_position), 8);
    // Done before the insets, so that fill and text move along with the border.
    KeepRectOnScreen(screen, &box);
    screen->FillRectColour(box, m_borderColour);
    box = Grow(box, -2);
    screen->FillRectColour(box, m_fillColour);
    box = Grow(box, -6);
    if (font) screen->DrawText(m_text.c_str(), box.left, box.top, m_textColour, font);
}

void kivHintControlImpl::DrawPaintedBox(kivScreen* screen, kivFont* font) {
    const int textWidth = m_hintBox.right - m_hintBox.left;
    const int textHeight = m_hintBox.bottom - m_hintBox.top;
    // Set on every draw, because several hints can share one painter. The painter may report a
    // larger size than it was given, so the box is built from its answer and the text is centred
    // in it.
    m_painter->SetSize(textWidth, textHeight);
    kivRect box = {m_position.x, m_position.y, m_position.x + m_painter->GetWidth(),
                   m_position.y + m_painter->GetHeight()};
    KeepRectOnScreen(screen, &box);
    m_painter->Draw(box.left, box.top, 1.0f);
    const int dx = (box.right - box.left - textWidth) / 2;
    const int dy = (box.bottom - box.top - textHeight) / 2;
    if (font) screen->DrawText(m_text.c_str(), box.left + dx, box.top + dy, m_textColour, font);
}

// ---- kivHintControl -----------------------------------------------------------------

void kivHintControl::SetDefaultHintDelay(uint32_t ms) { g_defaults.delay = ms; }
uint32_t kivHintControl::GetDefaultHintDelay() { return g_defaults.delay; }

kivHintControl::kivHintControl(int id)
    : kivControl(id), m_hint(std::make_unique<kivHintControlImpl>(kivRect{0, 0, 0, 0}, nullptr)) {}

// A null font or painter replaces the copied default here, while SetHint keeps the current one.
kivHintControl::kivHintControl(int id, const kivRect& rect, kivScene* parent, const char* hintText,
                               uint32_t textColour, kivFont* font, kivBackground* painter)
    : kivControl(id), m_hint(std::make_unique<kivHintControlImpl>(rect, parent)) {
    m_hint->SetHintText(hintText, font, textColour, painter);
    m_hint->SetEnabled(true);
}

kivHintControl::~kivHintControl() = default;

void kivHintControl::SetHint(const char* text, uint32_t textColour, kivFont* font, kivBackground* painter) {
    if (ColoursEqual(textColour, kivColour_Default)) textColour = m_hint->GetTextColour();
    if (!font) font = m_hint->GetFont();
    if (!painter) painter = m_hint->GetPainter();
    m_hint->SetHintText(text, font, textColour, painter);
    m_hint->SetEnabled(true);
}

// Takes scene coordinates and keeps the size: {10, 10, 60, 30} moved to (100, 40) becomes {100,
// 40, 150, 60}. GetRect adds the scene's origin.
void kivHintControl::MoveTo(int x, int y) {
    kivRect& r = m_hint->Rect();
    r = {x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
}

void kivHintControl::GetRect(kivRect* out) {
    if (out) *out = Offset(m_hint->Rect(), ParentOrigin(m_hint->GetParent()));
}

int kivHintControl::GetWidth() { return m_hint->Rect().right - m_hint->Rect().left; }
int kivHintControl::GetHeight() { return m_hint->Rect().bottom - m_hint->Rect().top; }

void kivHintControl::SetActive(bool active) { m_hint->SetRegistered(active); }
