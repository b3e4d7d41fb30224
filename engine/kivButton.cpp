/*
 * Runs a push button from mouse event to drawn picture. The implementation object hit-tests each
 * mouse event, turns it into a state and a pressed flag, and reports clicks to the parent scene;
 * the control around it reads that state when drawing and picks the matching draw call. The
 * rectangle is kept relative to the parent scene, whose corner is added again for each hit test
 * and draw. A button must be registered before it draws anything.
 */
#include "engine/kivButton.h"

#include "engine/kivEventManager.h"
#include "engine/kivFont.h"
#include "engine/kivImage.h"
#include "engine/kivScene.h"
#include "engine/kivScreen.h"
#include "engine/kivSoundFx.h"

using namespace kivControlUtil;

// ---- kivButtonImpl --------------------------------------------------------------------

kivButtonImpl::kivButtonImpl(kivButton* owner, int id, kivImageGrid* image, int x, int y, kivScene* parent,
                             bool pixelHitTest)
    : m_parent(parent), m_image(image), m_id(id), m_position{x, y}, m_owner(owner), m_pixelHitTest(pixelHitTest) {
    // A button whose picture is missing becomes a text button: its label shows, and the
    // whole label takes clicks, instead of a stand-in picture of the wrong size.
    if (m_image && m_image->IsPlaceholder()) m_image = nullptr;
    // Runs after the placeholder is dropped, because the rectangle's size comes from the picture
    // or else from the label.
    MoveTo(x, y);
}

// Takes the handler off the event manager, so that no event is sent to a destroyed object.
kivButtonImpl::~kivButtonImpl() { SetRegistered(false); }

// Both directions also reset the state and the press, so a button that is switched off in
// mid-press comes back released.
void kivButtonImpl::SetRegistered(bool on) {
    if (on)
        kivEventManager::GetInstance()->Register(this, kivMask_Mouse, false);
    else if (m_registered)
        kivEventManager::GetInstance()->Unregister(this, kivMask_Mouse);
    m_registered = on;
    m_state = kivButton_Normal;
    m_pressed = false;
}

// Rebuilds the rectangle from scratch: the size of cell 0 for a picture, otherwise the label with
// a margin of 2 pixels. A label 40 wide in a font 12 high, placed at (100, 50), gives {98, 48,
// 142, 64}.
void kivButtonImpl::MoveTo(int x, int y) {
    m_position = {x, y};
    kivRect r = m_rect;
    if (m_image) {
        m_image->GetCellRect(0, &r);
        r = {0, 0, r.right - r.left, r.bottom - r.top};
    } else if (const kivFont* font = FontOrDefault(m_font)) {
        const int width = m_hasLabel ? font->GetTextWidth(m_label.c_str(), 1.0f) : 0;
        r = {-2, -2, width + 2, LineHeight(font) + 2};
    } else {
        // Without any font the rectangle keeps its place relative to the old position.
        return;
    }
    m_rect = Offset(r, m_position);
}

void kivButtonImpl::SetLabel(const char* text, kivFont* font) {
    m_hasLabel = text != nullptr;
    m_label = text ? text : "";
    m_font = font;
    // Without a picture the label decides the size, so the rectangle is measured again with the
    // new text and font.
    if (!m_image) MoveTo(m_position.x, m_position.y);
}

bool kivButtonImpl::HitTest(int x, int y) const {
    const kivPoint origin = ParentOrigin(m_parent);
    const int lx = x - origin.x;
    const int ly = y - origin.y;
    if (!Contains(m_rect, lx, ly)) return false;
    // The picture is asked in its own coordinates, so the rectangle's corner is taken off first.
    if (m_pixelHitTest && m_image && m_image->HasAlpha()) return m_image->IsOpaqueAt(lx - m_rect.left, ly - m_rect.top);
    return true;
}

bool kivButtonImpl::OnMouse(int type, int x, int y) {
    if (!m_owner->IsVisible()) return false;
    // Kept from before the event, so that the hover sound plays on entering from normal and not on
    // each move.
    const uint32_t entryState = m_state;
    if (!HitTest(x, y)) {
        OnOutside(type);
        return false;
    }
    bool result = false;
    bool askParent = false;
    switch (type) {
        case kivMouse_Move:
            m_owner->StartHover(x, y);
            break;
        case kivMouse_LeftDown:
            m_owner->StopHover();
            m_pressed = true;
            result = true;
            break;
        case kivMouse_LeftUp:
            // The press began elsewhere; the parent is asked only after the state below has been
            // updated.
            if (!m_pressed) {
                askParent = true;
                break;
            }
            m_pressed = false;
            if (!m_parent) break;
            if (m_clickSound) m_clickSound->Play(false);
            // State and sound are settled before the parent is told, and the return after it
            // touches no member.
            m_state = kivButton_Hover;
            // The scene may delete this button while it handles the click.
            m_parent->OnSystem(kivNotify_Clicked, m_id);
            return true;
        default:
            break;
    }
    // A move while pressed keeps the pressed look, since only a release clears the flag.
    m_state = m_pressed ? kivButton_Pressed : kivButton_Hover;
    if (m_hoverSound && entryState == kivButton_Normal && m_state == kivButton_Hover) m_hoverSound->Play(false);
    // Asked last: the scene may delete this button while it answers.
    if (askParent && m_parent) result = m_parent->OnSystem(kivNotify_ReleasedWithoutPress, m_id);
    return result;
}

// Leaving with the button held keeps the press: dragging off and back shows it pressed again, and
// a release there still counts as a click. Releasing outside cancels it.
void kivButtonImpl::OnOutside(int type) {
    m_owner->StopHover();
    m_state = kivButton_Normal;
    if (type == kivMouse_LeftUp) m_pressed = false;
}

void kivButtonImpl::DrawState(uint32_t state) {
    kivScreen* screen = kivScreen::GetInstance();
    if (!m_registered || !screen) return;
    const kivRect r = Offset(m_rect, ParentOrigin(m_parent));
    // Face and label say they are this button's, for the tools that judge the layout.
    kivDrawTag tag;
    tag.role = kivDrawRole::ButtonFace;
    tag.box = r;
    if (m_image) {
        // The state value doubles as the index of the grid cell.
        kivDrawCommand face = kivScreen::CellCommand(m_image, r.left, r.top, static_cast<int>(state));
        face.tag = tag;
        screen->Submit(face);
    }
    if (!m_hasLabel) return;
    kivFont* font = FontOrDefault(m_font);
    if (!font) return;
    // Centres the label: text 60 wide on a face 100 wide starts 20 pixels in.
    int x = r.left + (r.right - r.left - font->GetTextWidth(m_label.c_str(), 1.0f)) / 2;
    int y = r.top + (r.bottom - r.top - LineHeight(font)) / 2;
    // The label moves down and right with the pressed face.
    if (state == kivButton_Pressed) {
        x += 2;
        y += 2;
    }
    // A state beyond the three known ones falls back to the normal colour.
    const uint32_t colour = m_labelColours[state <= kivButton_Pressed ? state : 0];
    kivDrawCommand label = screen->TextCommand(m_label.c_str(), x + m_labelOffset.x, y + m_labelOffset.y, colour, font);
    label.tag = tag;
    label.tag.role = kivDrawRole::ButtonLabel;
    screen->Submit(label);
}

// ---- kivButton ------------------------------------------------------------------------

kivButton::kivButton(int id, kivImageGrid* image, int x, int y, kivScene* parent, bool pixelHitTest)
    : kivHintControl(id), m_impl(std::make_unique<kivButtonImpl>(this, id, image, x, y, parent, pixelHitTest)) {}

kivButton::~kivButton() = default;

void kivButton::SetLabelText(const char* text, kivFont* font) { m_impl->SetLabel(text, font); }

void kivButton::SetLabel(const char* text, uint32_t colourNormal, uint32_t colourHover, uint32_t colourPressed,
                         kivFont* font) {
    m_impl->m_labelColours[0] = colourNormal;
    m_impl->m_labelColours[1] = colourHover;
    m_impl->m_labelColours[2] = colourPressed;
    m_impl->SetLabel(text, font);
}

void kivButton::SetLabelOffset(int dx, int dy) { m_impl->m_labelOffset = {dx, dy}; }

void kivButton::SetSounds(kivSoundFx* click, kivSoundFx* hover) {
    m_impl->m_clickSound = click;
    m_impl->m_hoverSound = hover;
}

void kivButton::GetRect(kivRect* out) {
    if (out) *out = Offset(m_impl->m_rect, ParentOrigin(m_impl->m_parent));
}

// A text button's width includes its margins, so a label 40 wide answers 44.
int kivButton::GetWidth() {
    if (m_impl->m_image) return m_impl->m_image->GetCellWidth();
    return m_impl->m_rect.right - m_impl->m_rect.left;
}

int kivButton::GetHeight() {
    if (m_impl->m_image) return m_impl->m_image->GetCellHeight();
    return m_impl->m_rect.bottom - m_impl->m_rect.top;
}

void kivButton::SetActive(bool active) {
    m_impl->SetRegistered(active);
    // An unregistered button gets no further mouse events that could end the hover.
    if (!active) StopHover();
}

// Goes through the virtual per-state methods, so a derived button can replace the look of one
// state alone.
void kivButton::Draw() {
    if (!IsVisible()) return;
    switch (m_impl->m_state) {
        case kivButton_Hover: DrawHover(); break;
        case kivButton_Pressed: DrawPressed(); break;
        default: DrawNormal(); break;
    }
}
