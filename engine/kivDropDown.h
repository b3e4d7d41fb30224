#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/kivEventHandler.h"

class kivFont;

// A drop-down list that draws itself and takes the mouse from whoever owns it (the
// developer tools pass their events on). Open, it shows up to six rows and, for more
// items, a scroll bar with a draggable thumb. Rectangles here include their right and
// bottom edges.
class kivDropDown : public kivEventHandler {
public:
    static constexpr int kVisibleRows = 6;
    static constexpr int kBarWidth = 19;
    static constexpr int kMinThumb = 8;

    // Null texts give the items "1".."count"; otherwise the texts are borrowed.
    kivDropDown(const char* const* texts, int count);
    ~kivDropDown() override = default;

    // Lays the list out at (x, y) (width 0: as wide as the longest item) and, when open,
    // draws it. The caller draws the closed box's contents.
    void Draw(int x, int y, int width, uint32_t textColour, kivFont* font);
    bool OnMouse(int type, int x, int y) override;

    void SetSelection(int index);
    int GetSelection() const { return m_selection; }
    bool IsOpen() const { return m_open; }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    const char* GetItem(int index) const;
    int GetLongestItem() const { return m_longest; }

    // Layout results, for the owner's own drawing.
    const kivRect& GetBox() const { return m_box; }
    const kivRect& GetListRect() const { return m_list; }
    const kivRect& GetThumbRect() const { return m_thumb; }
    int GetScrollOffset() const { return m_offset; }
    int GetScrollRange() const { return m_range; }
    int GetHoverItem() const { return m_hover; }

private:
    void LayOut(int x, int y, int width, kivFont* font);
    void SetOpen(bool open);
    bool HasScroll() const { return m_range > 0; }
    int TrackLength() const { return m_trackLimit - m_bar.top; }
    void SetOffset(int offset);
    void MoveThumbTo(int top);
    void AutoScroll();
    void DrawRows(uint32_t textColour, kivFont* font);

    std::vector<std::string> m_owned;
    std::vector<const char*> m_items;
    kivRect m_box = {0, 0, -1, -1};
    kivPoint m_layoutAt = {-1, -1};
    int m_longest = 0;
    int m_hover = -1;
    int m_selection = 0;
    bool m_open = false;
    bool m_dirty = true;
    bool m_held = false;
    bool m_thumbPress = false;
    int m_pressY = 0;
    bool m_dragging = false;
    bool m_listHeld = false;
    int m_dragY = 0;
    int m_offset = 0;
    kivRect m_list = {0, 0, -1, -1};
    kivRect m_bar = {0, 0, -1, -1};
    kivRect m_thumb = {0, 0, -1, -1};
    int m_lineHeight = 0;
    int m_contentHeight = 0;
    int m_range = 0;
    int m_trackLimit = 0;
};
