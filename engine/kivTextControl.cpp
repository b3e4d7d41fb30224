/*
 * Shows one line of text and, when it is editable, lets the player type into it. kivTextControl is
 * what scenes hold; it owns a kivTextControlImpl, which receives the events and keeps the text,
 * rectangle and colours for both. Nothing is drawn until SetActive registers the control. The
 * rectangle is measured once at construction, relative to the parent, so hit tests and drawing
 * bring in the parent's origin. A click starts editing, keys then change the text, and Return,
 * Tab, a second click or another field's start ends it.
 */
#include "engine/kivTextControl.h"

#include <algorithm>

#include "engine/kivDrawCommand.h"
#include "engine/kivEventManager.h"
#include "engine/kivFont.h"
#include "engine/kivScene.h"
#include "engine/kivScreen.h"

using namespace kivControlUtil;

// With maximum 3, "abcde" is written as "abc", the zero goes to destination[3] and destination + 3
// comes back.
char* CopyStringBounded(char* destination, const char* source, int maximum) {
    if (!destination || maximum < 0) return nullptr;
    int n = 0;
    if (source)
        for (; n < maximum && source[n]; ++n) destination[n] = source[n];
    destination[n] = '\0';
    return destination + n;
}

// ---- kivTextControlImpl ---------------------------------------------------------------

kivTextControlImpl::kivTextControlImpl(kivTextControl* owner, kivScene* parent, int id, const char* text,
                                       kivFont* font, int alignment, bool editable, float scale)
    : m_id(id),
      m_parent(parent),
      m_editable(editable),
      m_font(font),
      m_alignment(alignment),
      m_scale(scale),
      m_owner(owner) {
    // SetText reads m_editable and m_maxLength, so it runs in the body, once the members are set.
    // The owner calls LayOut afterwards, because that measures the stored text.
    SetText(text);
}

// A label is registered too while its scene is active, so the entry must go whatever
// kind of control this is.
kivTextControlImpl::~kivTextControlImpl() { SetRegistered(false); }

// Turning off does nothing for a control that was never registered, so the destructor can call
// this at any time. Turning on calls Register even when already registered, which SetEditable
// relies on.
void kivTextControlImpl::SetRegistered(bool on) {
    if (on)
        kivEventManager::GetInstance()->Register(this, kivMask_Scene, false);
    else if (m_registered)
        kivEventManager::GetInstance()->Unregister(this, kivMask_Scene);
    m_registered = on;
}

// Null and "" both store an empty text; m_hasText keeps them apart, so GetTextPointer returns null
// only for the first. Clearing m_typed makes an overlong text show its start again. A field's
// limit grows with a longer text, so the text given is never above it.
void kivTextControlImpl::SetText(const char* text) {
    m_hasText = text != nullptr;
    m_typed = false;
    m_text = text ? text : "";
    if (m_editable) m_maxLength = std::max(m_maxLength, static_cast<int>(m_text.size()));
}

void kivTextControlImpl::LayOut(int x, int y) {
    const kivFont* font = FontOrDefault(m_font);
    // A label made empty for a text that comes later keeps its place: its empty
    // rectangle stands at the point it is aligned on.
    m_rect = {x, y, x, y};
    if (m_text.empty() || !font) return;
    const int width = font->GetTextWidth(m_text.c_str(), m_scale);
    const int height = font->GetTextHeight(m_text.c_str());
    int left = x;
    // With x 100 and width 51, a centred text starts at 100 - 25 = 75 and a right-aligned one at
    // 49. A field gets 2 more on the right, which keeps the caret of a left-aligned text inside
    // the rectangle.
    if (m_alignment == kivAlign_Centre) left = x - width / 2;
    if (m_alignment == kivAlign_Right) left = x - width;
    m_rect = {left, y, left + width + (m_editable ? 2 : 0), y + height};
}

void kivTextControlImpl::SetEditable(bool editable, int maximum) {
    // A maximum of 5000 becomes 1200, and a maximum of 10 with 30 characters already stored
    // becomes 30.
    m_maxLength = std::max(std::min(maximum, kMaxLength), static_cast<int>(m_text.size()));
    // OnKey tests m_editing and not m_editable, so editing must end here or a plain label would go
    // on taking keys.
    if (!editable) StopEditing();
    m_editable = editable;
    // Registered again for every event class: in front of the scene for the mouse and
    // keys, and for the broadcast by which another field that starts editing ends ours.
    if (editable && m_registered) SetRegistered(true);
}

// Goes out through the event manager with this control's id, by which OnSystem tells its own
// broadcast from another field's.
void kivTextControlImpl::Notify(int message) {
    kivEventManager::GetInstance()->SendSystemMessage(message, m_id);
}

void kivTextControlImpl::StartEditing() {
    if (!m_editable || m_editing) return;
    // Set before the broadcast, so handlers that run during it find the field already editing. A
    // second call returns above, which gives one broadcast per start.
    m_editing = true;
    m_blinkTime = kivControl::Now() + kBlinkMs;
    m_caretShown = true;
    Notify(kivNotify_EditStarted);
}

void kivTextControlImpl::StopEditing() {
    if (!m_editing) return;
    // Cleared before the parent is told, so a StopEditing call made from the parent's handler
    // returns at once.
    m_editing = false;
    m_caretShown = false;
    if (m_parent) m_parent->OnSystem(kivNotify_EditEnded, m_id);
}

void kivTextControlImpl::DropEditing() {
    m_editing = false;
    m_caretShown = false;
}

bool kivTextControlImpl::OnMouse(int type, int x, int y) {
    // A hidden control takes no clicks, whether it edits or not.
    if (!m_owner->IsVisible()) return false;
    // The mouse position includes the parent's origin while m_rect does not, so the origin is
    // taken off before the test.
    const kivPoint origin = ParentOrigin(m_parent);
    if (!Contains(m_rect, x - origin.x, y - origin.y)) {
        m_owner->StopHover();
        if (type == kivMouse_LeftUp) m_pressed = false;
        return false;
    }
    switch (type) {
        case kivMouse_Move:
            if (!m_editing) m_owner->StartHover(x, y);
            return false;
        case kivMouse_LeftDown:
            m_owner->StopHover();
            m_pressed = true;
            return m_editable;
        // The release toggles: a click on a field being edited ends the entry. On a label
        // StartEditing returns at once, and the click is not taken.
        case kivMouse_LeftUp:
            m_pressed = false;
            if (m_editing)
                StopEditing();
            else
                StartEditing();
            return m_editable;
        default:
            return false;
    }
}

bool kivTextControlImpl::OnKey(int type, int code, int character) {
    if (!m_editing || !m_owner->IsVisible()) return false;
    // A pressed key never changes the text; it only ends the entry or is swallowed. Typing and
    // backspace are handled in OnCharacter when the kivKey_Char event comes.
    if (type == kivKey_Pressed) {
        if (code == kivKey_Esc) return false;
        // Return and Tab finish the entry; every other special key is swallowed.
        if (code == kivKey_Return || code == kivKey_Tab) StopEditing();
        return true;
    }
    if (type == kivKey_Char) return OnCharacter(character);
    return false;
}

bool kivTextControlImpl::OnCharacter(int character) {
    // For example, -28 becomes 228, which passes the range test below and is stored as one byte.
    if (character < 0) character += 256;  // characters arrive as signed bytes
    // Backspace comes before the length test, so a full field can still be shortened. On an empty
    // text it is taken without a broadcast.
    if (character == 8) {
        if (!m_text.empty()) {
            m_text.pop_back();
            m_typed = true;
            Notify(kivNotify_TextChanged);
        }
        return true;
    }
    if (character == 13 || character == 9) {
        StopEditing();
        return true;
    }
    // A full field still takes the character, but nothing is stored or broadcast.
    if (static_cast<int>(m_text.size()) >= m_maxLength) return true;
    if (character < 32 || character > 255) return true;
    m_text.push_back(static_cast<char>(character));
    m_hasText = true;
    m_typed = true;
    Notify(kivNotify_TextChanged);
    return true;
}

bool kivTextControlImpl::OnSystem(int message, int parameter) {
    // StopEditing is used rather than DropEditing, so the parent hears that this entry ended. Two
    // fields with the same id would not stop each other.
    if (m_owner->IsVisible() && message == kivNotify_EditStarted && parameter != m_id) StopEditing();
    return false;
}

// Works for an empty rectangle too: with left and right both 100 and width 50, a centred text
// starts at 75 and a right-aligned one at 50, so a label filled in later still lines up on its
// point.
int kivTextControlImpl::TextX(const kivRect& r, int width) const {
    if (m_alignment == kivAlign_Centre) return r.left + (r.right - r.left - width) / 2;
    if (m_alignment == kivAlign_Right) return r.right - width;
    return r.left;
}

// A field never shortens its text to fit. What does not fit its rectangle is only not
// shown: a text as it was given shows its start, so that it reads from its first word; once
// the player types, the end shows, where the caret and the typing are.
std::string_view kivTextControlImpl::ShownPart(kivFont* font, const kivRect& r, int* width) const {
    // The copy is needed because the font measures zero-terminated strings. With 10 per character
    // and room 50, "abcdefgh" gives "defgh" (first = 3) once typed in, and "abcde" before that.
    std::string shown = m_text;
    size_t first = 0;
    const int room = r.right - r.left;
    if (m_typed) {
        while (first < m_text.size() && font->GetTextWidth(m_text.c_str() + first, m_scale) > room) ++first;
        shown.erase(0, first);
    } else {
        while (!shown.empty() && font->GetTextWidth(shown.c_str(), m_scale) > room) shown.pop_back();
    }
    *width = font->GetTextWidth(shown.c_str(), m_scale);
    // The view points into m_text itself, so Draw can work out the offset of the part; it holds
    // only until the text changes.
    return std::string_view(m_text).substr(first, shown.size());
}

void kivTextControlImpl::Draw() {
    kivScreen* screen = kivScreen::GetInstance();
    if (!m_registered || !m_owner->IsVisible() || !screen) return;
    const kivRect r = Offset(m_rect, ParentOrigin(m_parent));
    // The top byte of the colour is its alpha; at 0 no background is painted.
    if (m_backColour >> 24) screen->FillRectColour(ToDrawRect(r), m_backColour);
    kivFont* font = FontOrDefault(m_font);
    if (!font) return;
    const int caretHeight = static_cast<int>(static_cast<float>(LineHeight(font)) * m_scale);
    int width = font->GetTextWidth(m_text.c_str(), m_scale);
    int x = TextX(r, width);
    // The text says what it is drawn as: a field's, or a label centred on its rectangle.
    kivDrawTag tag;
    tag.box = ToDrawRect(r);
    if (!m_editable) {
        if (m_alignment == kivAlign_Centre) tag.role = kivDrawRole::Centred;
        if (m_text.empty()) return;
        kivDrawCommand text = screen->TextCommand(m_text.c_str(), x, r.top, m_textColour, font);
        text.tag = tag;
        screen->Submit(text);
        return;
    }
    tag.role = kivDrawRole::FieldText;
    tag.typed = m_typed;
    // A text that fits keeps its alignment. A longer one is cut by ShownPart and drawn from the
    // left edge, with the tag carrying the whole text and the offset of the part.
    if (m_text.empty() || width <= r.right - r.left) {
        DrawFieldText(screen, font, m_text.c_str(), x, r.top, width, caretHeight, tag);
        return;
    }
    const std::string_view part = ShownPart(font, r, &width);
    // A part cut at its end has no terminating zero of its own, so it is copied before being
    // passed as a C string.
    const std::string shown(part);
    tag.whole = m_text.c_str();
    tag.first = static_cast<int>(part.data() - m_text.data());
    tag.dropped = true;
    DrawFieldText(screen, font, shown.c_str(), r.left, r.top, width, caretHeight, tag);
}

void kivTextControlImpl::DrawFieldText(kivScreen* screen, kivFont* font, const char* shown, int x, int y, int width,
                                       int caretHeight, const kivDrawTag& tag) {
    kivDrawCommand text = screen->TextCommand(shown, x, y, m_textColour, font);
    text.tag = tag;
    screen->Submit(text);  // even empty: the field is seen
    if (!m_editing) return;
    if (m_caretShown) {
        kivDrawCommand caret = kivScreen::LineCommand(x + width, y, x + width, y + caretHeight, m_caretColour);
        caret.tag = tag;
        screen->Submit(caret);
    }
    const uint32_t now = kivControl::Now();
    // The signed difference keeps working when the clock wraps: with m_blinkTime 0xFFFFFFF0 and
    // now 0x10 it is 32, so the caret flips. After a long gap between draws it flips once, as the
    // next time counts from now.
    if (static_cast<int32_t>(now - m_blinkTime) > 0) {
        m_blinkTime = now + kBlinkMs;
        m_caretShown = !m_caretShown;
    }
}

// ---- kivTextControl -------------------------------------------------------------------

kivTextControl::kivTextControl(kivScene* parent, int x, int y, const char* text, int alignment, kivFont* font,
                               float scale)
    : kivHintControl(-1),
      m_impl(std::make_unique<kivTextControlImpl>(this, parent, 0, text, font, alignment, false, scale)) {
    m_impl->LayOut(x, y);
}

kivTextControl::kivTextControl(kivScene* parent, int id, int x, int y, const char* text, kivFont* font,
                               int alignment, bool editable, float scale)
    : kivHintControl(id),
      m_impl(std::make_unique<kivTextControlImpl>(this, parent, id, text, font, alignment, editable, scale)) {
    m_impl->LayOut(x, y);
}

kivTextControl::~kivTextControl() = default;

void kivTextControl::GetText(char* buffer, int size) const {
    if (!buffer || size < 1) return;
    CopyStringBounded(buffer, m_impl->m_text.c_str(), size - 1);
}

void kivTextControl::SetColours(uint32_t text, uint32_t background) {
    m_impl->m_textColour = text;
    // The caret is white until the first call here and follows the text colour from then on.
    m_impl->m_caretColour = text;
    m_impl->m_backColour = background;
}

void kivTextControl::SetPosition(int x, int y, bool useAlignment) {
    kivRect& r = m_impl->m_rect;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    int left = x;
    // With x 100 and width 51 this gives 100 + 25 - 51 = 74; for odd widths it rounds the other
    // way from LayOut.
    if (useAlignment && m_impl->m_alignment == kivAlign_Centre) left = x + width / 2 - width;
    if (useAlignment && m_impl->m_alignment == kivAlign_Right) left = x - width;
    r = {left, y, left + width, y + height};
}

void kivTextControl::GetRect(kivRect* out) {
    if (out) *out = Offset(m_impl->m_rect, ParentOrigin(m_impl->m_parent));
}

void kivTextControl::SetActive(bool active) {
    m_impl->SetRegistered(active);
    // An unregistered control gets no more mouse moves that could end the hover, so it is ended
    // here.
    if (!active) StopHover();
}

void kivTextControl::Draw() {
    if (IsVisible()) m_impl->Draw();
}
