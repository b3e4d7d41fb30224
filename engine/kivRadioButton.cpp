/*
 * Turns mouse events into hover, press and check states, and draws the image cell that matches
 * them, with an optional label beside it. The event manager calls the inner object, which holds
 * all the button's state; the outer class creates it and passes calls on to it. The stored
 * rectangle is relative to the parent scene, whose origin is added at each use. A click needs a
 * press and a release inside that rectangle, and changes the group before the scene hears of it.
 */
#include "engine/kivRadioButton.h"

#include <algorithm>
#include <vector>

#include "engine/kivEventManager.h"
#include "engine/kivFont.h"
#include "engine/kivImage.h"
#include "engine/kivScene.h"
#include "engine/kivScreen.h"
#include "engine/kivSoundFx.h"

using namespace kivControlUtil;

// ---- kivRadioButtonImpl ---------------------------------------------------------------

kivRadioButtonImpl::kivRadioButtonImpl(kivRadioButton* owner, int id, kivImageGrid* image, int x, int y,
                                       kivScene* parent)
    : m_parent(parent), m_image(image), m_owner(owner), m_id(id), m_position{x, y} {
    // Six columns give three cells per half: 0 to 2 unchecked, 3 to 5 checked. A single column
    // still counts as one, so the clamp in Draw never yields a negative cell.
    if (image) m_imagesPerHalf = std::max(image->GetColumns() / 2, 1);
    MoveTo(x, y);
}

// The event manager was given a raw pointer to this object, so it must be withdrawn before the
// object goes.
kivRadioButtonImpl::~kivRadioButtonImpl() { SetRegistered(false); }

void kivRadioButtonImpl::SetRegistered(bool on) {
    if (on)
        kivEventManager::GetInstance()->Register(this, kivMask_Mouse, false);
    else if (m_registered)
        kivEventManager::GetInstance()->Unregister(this, kivMask_Mouse);
    m_registered = on;
    // Cleared on every call, so a press begun before the change cannot end as a click after it.
    m_state = 0;
    m_pressed = false;
}

void kivRadioButtonImpl::MoveTo(int x, int y) {
    m_position = {x, y};
    kivRect cell = {0, 0, 0, 0};
    if (m_image) {
        m_image->GetCellRect(0, &cell);
        // Only the cell's size is kept; its place inside the grid image must not shift the button.
        cell = {0, 0, cell.right - cell.left, cell.bottom - cell.top};
    }
    m_rect = Offset(cell, m_position);
}

bool kivRadioButtonImpl::OnMouse(int type, int x, int y) {
    // Kept from before the event, because the hover sound depends on the change of state.
    const uint32_t entryState = m_state;
    const kivPoint origin = ParentOrigin(m_parent);
    if (!Contains(m_rect, x - origin.x, y - origin.y)) {
        m_owner->StopHover();
        m_state = 0;
        // Dragging out with the button held keeps the press, so coming back and releasing inside
        // still clicks. Only a release outside drops it.
        if (type == kivMouse_LeftUp) m_pressed = false;
        return false;
    }
    bool result = false;
    bool clicked = false;
    if (type == kivMouse_Move) {
        m_owner->StartHover(x, y);
    } else if (type == kivMouse_LeftDown) {
        m_owner->StopHover();
        m_pressed = true;
        result = true;
    } else if (type == kivMouse_LeftUp) {
        // Copied first, since Click clears m_pressed.
        clicked = m_pressed;
        if (clicked) Click();
        result = true;
    }
    m_state = m_pressed ? 2 : 1;
    // Sounds on entering only: 0 to 1 plays, while 2 to 1 after a click does not.
    if (m_hoverSound && entryState == 0 && m_state == 1) m_hoverSound->Play(false);
    // Told last: the scene may delete this button while it handles the click.
    if (clicked && m_parent) m_parent->OnSystem(kivNotify_Clicked, m_id);
    return result;
}

void kivRadioButtonImpl::Click() {
    m_pressed = false;
    // A grouped button stays checked when clicked again; an ungrouped one toggles.
    m_checked = m_groupNext ? true : !m_checked;
    UncheckGroup();
    if (m_parent && m_clickSound) m_clickSound->Play(false);
}

void kivRadioButtonImpl::UncheckGroup() {
    // The ring is followed until it comes back here; a ring that closes elsewhere (or a
    // chain through this button twice) is cut where it repeats instead of looping.
    std::vector<const kivRadioButton*> seen;
    // In a ring A, B, C, a click on B unchecks C and then A, and stops at B, which keeps its
    // check. A chain that ends in null unchecks only the buttons after this one.
    for (kivRadioButton* b = m_groupNext; b && b != m_owner; b = b->GetGroupNext()) {
        if (std::find(seen.begin(), seen.end(), b) != seen.end()) break;
        seen.push_back(b);
        b->SetChecked(false);
    }
}

void kivRadioButtonImpl::Draw() {
    kivScreen* screen = kivScreen::GetInstance();
    if (!m_registered || !screen) return;
    const kivRect r = Offset(m_rect, ParentOrigin(m_parent));
    if (m_image) {
        // With two cells per half, the pressed state 2 falls back to cell 1, or to cell 3 when
        // checked.
        int cell = static_cast<int>(m_state) < m_imagesPerHalf ? static_cast<int>(m_state) : m_imagesPerHalf - 1;
        if (m_checked) cell += m_imagesPerHalf;
        screen->DrawCell(m_image, r.left, r.top, cell);
    }
    kivFont* font = FontOrDefault(m_font);
    if (!m_hasLabel || !font) return;
    const int y = r.top + (r.bottom - r.top - LineHeight(font)) / 2;
    screen->DrawText(m_label.c_str(), r.right + 4, y, m_labelColour, font);
}

// ---- kivRadioButton -------------------------------------------------------------------

kivRadioButton::kivRadioButton(int id, kivImageGrid* image, int x, int y, kivScene* parent, const char* label,
                               uint32_t labelColour, kivFont* font)
    : kivHintControl(id), m_impl(std::make_unique<kivRadioButtonImpl>(this, id, image, x, y, parent)) {
    // Kept apart from the text, because an empty label still counts as a label and widens
    // GetWidth, while null does not.
    m_impl->m_hasLabel = label != nullptr;
    m_impl->m_label = label ? label : "";
    m_impl->m_labelColour = labelColour;
    m_impl->m_font = font;
}

kivRadioButton::~kivRadioButton() = default;

void kivRadioButton::SetSounds(kivSoundFx* click, kivSoundFx* hover) {
    m_impl->m_clickSound = click;
    m_impl->m_hoverSound = hover;
}

// Covers the image cell only, as the mouse test does; the label lies outside it.
void kivRadioButton::GetRect(kivRect* out) {
    if (out) *out = Offset(m_impl->m_rect, ParentOrigin(m_impl->m_parent));
}

int kivRadioButton::GetWidth() {
    const int cell = m_impl->m_image ? m_impl->m_image->GetCellWidth() : 0;
    const kivFont* font = FontOrDefault(m_impl->m_font);
    if (!m_impl->m_hasLabel || !font) return cell;
    // A cell 20 wide with text 50 wide gives 20 + 50 + 10 = 80.
    return cell + font->GetTextWidth(m_impl->m_label.c_str(), 1.0f) + cell / 2;
}

int kivRadioButton::GetHeight() { return m_impl->m_image ? m_impl->m_image->GetCellHeight() : 0; }

void kivRadioButton::SetActive(bool active) {
    m_impl->SetRegistered(active);
    // An unregistered button gets no mouse event that could end the hover, so it is ended here.
    if (!active) StopHover();
}
