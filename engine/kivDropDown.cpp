/*
 * Runs a list that opens from a one-line box, scrolls, and lets the mouse pick an entry. Draw lays
 * out the rectangles when m_dirty is set or the position has changed, and DrawRows finds the row
 * under the mouse. OnMouse works with the rectangles and the m_hover left by the last Draw, so a
 * Draw has to come first. Each layout sets the offset from the selection; after that the offset
 * and the thumb are kept in step. The rectangles include their right and bottom edges.
 */
#include "engine/kivDropDown.h"

#include <algorithm>
#include <cstring>

#include "engine/kivControl.h"
#include "engine/kivEventManager.h"
#include "engine/kivFont.h"
#include "engine/kivScreen.h"

using namespace kivControlUtil;

namespace {
kivRect Grow(const kivRect& r, int by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }
int Height(const kivRect& r) { return r.bottom - r.top + 1; }
// a * b / c without overflow; c must be positive.
int MulDiv(int a, int b, int c) { return static_cast<int>(static_cast<int64_t>(a) * b / c); }
}  // namespace

kivDropDown::kivDropDown(const char* const* texts, int count) {
    count = std::max(count, 0);
    if (!texts) {
        m_owned.reserve(static_cast<size_t>(count));
        for (int i = 1; i <= count; ++i) m_owned.push_back(std::to_string(i));
        // The strings are all made before a pointer is taken, since a vector that grows moves its
        // strings and could leave earlier pointers dangling.
        for (const std::string& s : m_owned) m_items.push_back(s.c_str());
    } else {
        // Just the pointers are kept, so the caller's strings must outlive this object.
        m_items.assign(texts, texts + count);
    }
    size_t longest = 0;
    for (int i = 0; i < count; ++i) {
        const size_t n = std::strlen(GetItem(i));
        // Length in bytes stands for width here, so that LayOut has to measure one entry only.
        // Among equals the first stays.
        if (n > longest) {
            longest = n;
            m_longest = i;
        }
    }
}

const char* kivDropDown::GetItem(int index) const {
    if (index < 0 || index >= GetCount() || !m_items[static_cast<size_t>(index)]) return "";
    return m_items[static_cast<size_t>(index)];
}

void kivDropDown::SetSelection(int index) {
    // With 5 items an index of 9 becomes 4; an empty list gives 0.
    m_selection = std::clamp(index, 0, std::max(GetCount() - 1, 0));
    m_dirty = true;
}

void kivDropDown::SetOpen(bool open) {
    m_open = open;
    m_dirty = true;
    if (open) return;
    // Left set, these would carry a stale row or drag into the next opening.
    m_hover = -1;
    m_dragging = false;
    m_listHeld = false;
}

void kivDropDown::LayOut(int x, int y, int width, kivFont* font) {
    m_layoutAt = {x, y};
    m_dirty = false;
    m_lineHeight = font ? font->GetTextHeight(GetItem(0)) : 0;
    if (width < 1) width = font ? font->GetTextWidth(GetItem(m_longest), 1.0f) : 0;
    m_box = {x, y, x + width - 1, y + m_lineHeight - 1};
    if (m_open) m_box.bottom += (std::clamp(GetCount(), 1, kVisibleRows) - 1) * m_lineHeight;

    m_list = m_box;
    m_list.right -= 20;
    m_bar = {m_list.right + 1, m_box.top, m_list.right + kBarWidth, m_box.bottom};
    m_contentHeight = GetCount() * m_lineHeight;
    // Ten rows of 20 pixels in a list 100 high leave 100 pixels to scroll.
    m_range = m_contentHeight - Height(m_list);
    int thumbHeight = Height(m_bar);
    // While that leaves more than kMinThumb, the thumb is the bar less the range, so a pixel of
    // thumb travel is about a pixel of content: a bar of 100 with a range of 30 gives a thumb of
    // 70. Longer lists get kMinThumb, and each pixel of travel then covers more.
    if (HasScroll()) thumbHeight = m_range < Height(m_bar) - kMinThumb ? Height(m_bar) - m_range : kMinThumb;
    m_trackLimit = HasScroll() ? m_bar.bottom - thumbHeight : m_bar.top;
    m_thumb = {m_bar.left + 1, m_bar.top, m_bar.right - 1, m_bar.top + thumbHeight - 1};
    // Puts the selected row at the top, or as near to it as the range allows.
    SetOffset(m_selection * m_lineHeight);
}

void kivDropDown::MoveThumbTo(int top) {
    const int height = Height(m_thumb);
    m_thumb.top = top;
    m_thumb.bottom = top + height - 1;
}

// The offset and the thumb follow each other; without a range or a track to move on
// the thumb stays at the top and nothing is divided.
void kivDropDown::SetOffset(int offset) {
    m_offset = std::clamp(offset, 0, std::max(m_range, 0));
    const bool movable = HasScroll() && TrackLength() > 0;
    MoveThumbTo(movable ? m_bar.top + MulDiv(TrackLength(), m_offset, m_range) : m_bar.top);
}

void kivDropDown::AutoScroll() {
    kivPoint mouse;
    GetMousePosition(&mouse);
    // The further out the mouse is, the faster the list moves: 50 pixels below it scrolls 10
    // pixels at each Draw. Above the list the difference is negative and scrolls back.
    if (mouse.y > m_list.bottom + 10) SetOffset(m_offset + (mouse.y - m_list.bottom) / 5);
    if (mouse.y < m_list.top - 10) SetOffset(m_offset + (mouse.y - m_list.top) / 5);
}

void kivDropDown::Draw(int x, int y, int width, uint32_t textColour, kivFont* font) {
    if (m_dirty || x != m_layoutAt.x || y != m_layoutAt.y) LayOut(x, y, width, font);
    kivScreen* screen = kivScreen::GetInstance();
    if (!m_open || !screen) return;
    if (m_listHeld) AutoScroll();
    screen->FillRect(ToDrawRect(Grow(m_box, 3)), 0.0f, 0.0f, 0.0f, 1.0f);
    screen->FillRect(ToDrawRect(m_list), 0.2f, 0.2f, 0.2f, 1.0f);
    screen->FillRect(ToDrawRect(m_bar), 0.5f, 0.5f, 0.5f, 1.0f);
    if (HasScroll()) screen->FillRect(ToDrawRect(m_thumb), 1.0f, 1.0f, 1.0f, 1.0f);
    DrawRows(textColour, font);
}

void kivDropDown::DrawRows(uint32_t textColour, kivFont* font) {
    kivScreen* screen = kivScreen::GetInstance();
    m_hover = -1;
    // Without a font the line height is 0, and the divisions below would divide by it.
    if (m_lineHeight < 1) return;
    kivPoint mouse;
    GetMousePosition(&mouse);
    const kivRect oldClip = screen->GetClipRect();
    const kivRect clip = ToDrawRect(m_list);
    screen->SetClipRect(clip.left, clip.top, clip.right, clip.bottom);
    // An offset of 50 with rows of 20 begins at row 2, placed 10 pixels above the list; the clip
    // hides the part that sticks out.
    int y = m_list.top - m_offset % m_lineHeight;
    for (int i = m_offset / m_lineHeight; i < GetCount() && y <= m_list.bottom; ++i, y += m_lineHeight) {
        const kivRect row = {m_list.left, y, m_list.right, y + m_lineHeight - 1};
        // A row cut off at an edge reaches past the list, so the mouse has to be inside both.
        if (Contains(row, mouse.x, mouse.y) && Contains(m_list, mouse.x, mouse.y)) {
            screen->FillRect(ToDrawRect(row), 0.5f, 0.5f, 0.5f, 1.0f);
            m_hover = i;
        }
        screen->DrawText(GetItem(i), m_list.left, y, textColour, font);
    }
    screen->SetClipRect(oldClip.left, oldClip.top, oldClip.right, oldClip.bottom);
}

bool kivDropDown::OnMouse(int type, int x, int y) {
    const bool inBox = Contains(m_box, x, y);
    if (type == kivMouse_Move) {
        if (m_open && m_dragging && HasScroll() && TrackLength() > 0) {
            // In a drag the thumb leads and the offset is worked out from it: with a track of 50
            // and a range of 200, a thumb 10 pixels down gives an offset of 40.
            MoveThumbTo(std::clamp(m_thumb.top + y - m_dragY, m_bar.top, m_trackLimit));
            m_offset = MulDiv(m_thumb.top - m_bar.top, m_range, TrackLength());
            m_dragY = y;
        }
        return m_open || inBox;
    }
    if (type == kivMouse_LeftDown) {
        m_held = true;
        if (m_open && HasScroll()) {
            if (Contains(m_thumb, x, y)) {
                m_dragging = true;
                m_dragY = y;
            } else if (Contains(m_bar, x, y)) {
                // A press on the bar beside the thumb brings the thumb's top to the mouse, as far
                // as the track allows, and goes on as a drag.
                if (TrackLength() > 0)
                    SetOffset(MulDiv(m_range, std::min(y - m_bar.top, TrackLength()), TrackLength()));
                m_dragging = true;
                m_dragY = y;
            } else if (Contains(m_list, x, y)) {
                m_listHeld = true;
            } else {
                SetOpen(false);
            }
            return true;
        }
        if (!inBox) {
            // An open list without a scroll bar closes on a press elsewhere as well.
            if (!m_open) return false;
            SetOpen(false);
            return true;
        }
        if (!m_open) {
            SetOpen(true);
            // The rectangles are still those of the closed box, as the new layout waits for the
            // next Draw. A press that falls on the thumb starts a drag at once, and m_thumbPress
            // keeps its release from choosing a row.
            if (Contains(m_thumb, x, y)) {
                m_dragging = true;
                m_thumbPress = true;
                m_dragY = y;
            }
            m_pressY = y;
        }
        if (Contains(m_list, x, y)) m_listHeld = true;
        return true;
    }
    if (type == kivMouse_LeftUp) {
        m_held = false;
        m_dragging = false;
        m_listHeld = false;
        if (m_thumbPress) {
            m_thumbPress = false;
            return true;
        }
        if (!m_open) {
            if (inBox) SetOpen(true);
            return inBox;
        }
        // The release of the press that opened the list is no choice.
        if (m_hover >= 0 && y != m_pressY) {
            // Closing marks the layout dirty, so the next Draw sets the offset from this new
            // selection.
            m_selection = m_hover;
            SetOpen(false);
        }
        return true;
    }
    return false;
}
