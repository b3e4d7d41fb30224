#pragma once
#include <cstdint>

#include "engine/kivEventHandler.h"

class kivFont;
class kivScene;

// Packed colours are 0xAABBGGRR: red in the lowest byte. (0, 0, 0, 0) stands for the
// engine default wherever a control accepts a colour.
constexpr uint32_t kivPackColour(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16 | (a & 0xFF) << 24;
}
constexpr uint32_t kivColour_Default = 0;
constexpr uint32_t kivColour_Black = kivPackColour(0, 0, 0, 255);
constexpr uint32_t kivColour_White = kivPackColour(255, 255, 255, 255);
inline bool ColoursEqual(uint32_t a, uint32_t b) { return a == b; }

// Control notification codes sent to the parent scene's OnSystem (parameter: the id).
constexpr int kivNotify_Clicked = 8;
constexpr int kivNotify_ReleasedWithoutPress = 9;
constexpr int kivNotify_EditStarted = 10;
constexpr int kivNotify_EditEnded = 11;
constexpr int kivNotify_TextChanged = 12;

// Base of the controls a scene holds. A control reaches the event manager through its
// own implementation object; the scene activates, draws and finds it. Control
// rectangles are relative to the parent scene's top-left corner and, unlike the
// engine's drawing rectangles, include their right and bottom edges.
class kivControl {
public:
    explicit kivControl(int id) : m_id(id) {}
    virtual ~kivControl() = default;
    kivControl(const kivControl&) = delete;
    kivControl& operator=(const kivControl&) = delete;

    int GetId() const { return m_id; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }

    // Geometry. Every real control overrides these; the defaults serve controls that
    // have no place of their own (an empty rectangle at the origin).
    virtual void MoveTo(int /*x*/, int /*y*/) {}
    // Screen coordinates: the rectangle offset by the parent scene's top-left corner.
    virtual void GetRect(kivRect* out) {
        if (out) *out = {0, 0, 0, 0};
    }
    virtual int GetWidth() { return 0; }
    virtual int GetHeight() { return 0; }
    // Registers (true) or unregisters (false) the control's input handler.
    virtual void SetActive(bool active) = 0;
    // The control's scene comes up or goes away: whatever the player had begun with the
    // control is over (a text field stops taking keys until it is clicked again).
    virtual void EndPlayerInput() {}
    virtual void Draw() = 0;
    virtual void DrawHint() {}

    // The millisecond clock of hints and carets: the engine's ticks unless a test
    // installs its own (null restores the ticks).
    using TickSource = uint32_t (*)();
    static void SetTickSource(TickSource source);
    static uint32_t Now();

protected:
    int m_id;
    bool m_visible = true;
};

// Helpers shared by the control implementations.
namespace kivControlUtil {
// The parent's top-left corner in screen pixels; (0, 0) without a parent.
kivPoint ParentOrigin(const kivScene* parent);
// Inside with all four edges included.
bool Contains(const kivRect& r, int x, int y);
kivRect Offset(const kivRect& r, kivPoint by);
// An inclusive control rectangle as the exclusive rectangle the drawing calls take.
kivRect ToDrawRect(const kivRect& r);
// The control's own font, else the screen's default font; null when neither exists.
kivFont* FontOrDefault(kivFont* own);
int LineHeight(const kivFont* font);
}  // namespace kivControlUtil
