#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/kivControl.h"

class kivBackground;
class kivFont;
class kivScene;
class kivScreen;

// The hint of a control: a text box that appears a moment after the pointer came to
// rest over the control, offset from the pointer. A plain hint control registers this
// object itself; buttons drive it from their own handlers.
class kivHintControlImpl : public kivEventHandler {
public:
    kivHintControlImpl(const kivRect& rect, kivScene* parent);
    ~kivHintControlImpl() override;
    kivHintControlImpl(const kivHintControlImpl&) = delete;
    kivHintControlImpl& operator=(const kivHintControlImpl&) = delete;

    bool OnMouse(int type, int x, int y) override;

    // A null font means the screen's default font; the default colour sentinel means
    // the engine's default text colour. An empty or null text leaves no text.
    void SetHintText(const char* text, kivFont* font, uint32_t colour, kivBackground* painter);
    void StartHover(int x, int y);
    void StopHover() { m_hovering = false; }
    void DrawHint();
    void SetRegistered(bool on);

    kivRect& Rect() { return m_rect; }
    kivScene* GetParent() const { return m_parent; }
    kivFont* GetFont() const { return m_font; }
    uint32_t GetTextColour() const { return m_textColour; }
    kivBackground* GetPainter() const { return m_painter; }
    void SetEnabled(bool on) { m_enabled = on; }
    bool IsEnabled() const { return m_enabled; }
    void SetDelay(uint32_t ms) { m_delay = ms; }
    uint32_t GetDelay() const { return m_delay; }
    bool IsHovering() const { return m_hovering; }
    bool IsRegistered() const { return m_registered; }
    bool HasText() const { return m_hasText; }
    const char* GetText() const { return m_hasText ? m_text.c_str() : nullptr; }
    kivPoint GetHintPosition() const { return m_position; }
    // The box the hint text needs, around the text's own origin.
    const kivRect& GetHintBox() const { return m_hintBox; }

    // Moves a box onto the screen: left and top edges win over right and bottom.
    static void KeepRectOnScreen(const kivScreen* screen, kivRect* rect);

private:
    void DrawPlainBox(kivScreen* screen, kivFont* font);
    void DrawPaintedBox(kivScreen* screen, kivFont* font);

    kivRect m_rect;
    kivRect m_hintBox = {-2, -2, 2, 2};
    kivScene* m_parent;
    kivBackground* m_painter;
    bool m_registered = false;
    bool m_enabled = false;
    bool m_hovering = false;
    uint32_t m_showTime = 0;
    uint32_t m_delay;
    kivPoint m_position = {0, 0};
    kivPoint m_offset;
    std::string m_text;
    bool m_hasText = false;
    kivFont* m_font;
    uint32_t m_textColour;
    uint32_t m_borderColour;
    uint32_t m_fillColour;
};

// A control that only carries a hint over a rectangle of its scene, and the base of
// the controls that carry one.
class kivHintControl : public kivControl {
public:
    // The base form used by derived controls: an empty rectangle, the hint disabled.
    explicit kivHintControl(int id);
    kivHintControl(int id, const kivRect& rect, kivScene* parent, const char* hintText, uint32_t textColour,
                   kivFont* font, kivBackground* painter);
    ~kivHintControl() override;

    // The default colour, a null font or a null painter keep the current value.
    void SetHint(const char* text, uint32_t textColour, kivFont* font, kivBackground* painter);
    void SetHintDelay(uint32_t ms) { m_hint->SetDelay(ms); }
    // The delay given to every hint created from now on (500 ms to begin with).
    static void SetDefaultHintDelay(uint32_t ms);
    static uint32_t GetDefaultHintDelay();

    void StartHover(int x, int y) { m_hint->StartHover(x, y); }
    void StopHover() { m_hint->StopHover(); }
    kivHintControlImpl* GetHintImpl() const { return m_hint.get(); }

    void MoveTo(int x, int y) override;
    void GetRect(kivRect* out) override;
    int GetWidth() override;
    int GetHeight() override;
    void SetActive(bool active) override;
    void Draw() override {}
    void DrawHint() override { m_hint->DrawHint(); }

private:
    std::unique_ptr<kivHintControlImpl> m_hint;
};
