#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/kivHintControl.h"

class kivButton;
class kivFont;
class kivImageGrid;
class kivScene;
class kivSoundFx;

// Button states; an image grid has one cell per state in this order.
enum kivButtonState : uint32_t { kivButton_Normal = 0, kivButton_Hover = 1, kivButton_Pressed = 2 };

// What the event manager calls for a button.
class kivButtonImpl : public kivEventHandler {
public:
    kivButtonImpl(kivButton* owner, int id, kivImageGrid* image, int x, int y, kivScene* parent, bool pixelHitTest);
    ~kivButtonImpl() override;
    kivButtonImpl(const kivButtonImpl&) = delete;
    kivButtonImpl& operator=(const kivButtonImpl&) = delete;

    bool OnMouse(int type, int x, int y) override;

    void MoveTo(int x, int y);
    void SetRegistered(bool on);
    void SetLabel(const char* text, kivFont* font);
    void DrawState(uint32_t state);
    kivPoint GetPosition() const { return m_position; }

    kivRect m_rect = {0, 0, 0, 0};
    kivScene* m_parent;
    uint32_t m_state = kivButton_Normal;
    bool m_pressed = false;
    bool m_registered = false;
    kivImageGrid* m_image;
    std::string m_label;
    bool m_hasLabel = false;
    kivPoint m_labelOffset = {0, 0};
    kivFont* m_font = nullptr;
    uint32_t m_labelColours[3] = {kivColour_Black, kivColour_Black, kivColour_Black};
    kivSoundFx* m_clickSound = nullptr;
    kivSoundFx* m_hoverSound = nullptr;

private:
    bool HitTest(int x, int y) const;
    bool OnInside(int type, bool* finished);
    void OnOutside(int type);

    int m_id;
    kivPoint m_position;
    kivButton* m_owner;
    bool m_pixelHitTest;
};

// A push button drawn from an image grid (one cell per state) and/or a text label. A
// completed click tells the parent scene (notification 8); a release over the button
// whose press began elsewhere asks the parent (notification 9).
class kivButton : public kivHintControl {
public:
    kivButton(int id, kivImageGrid* image, int x, int y, kivScene* parent, bool pixelHitTest);
    ~kivButton() override;

    void SetLabelText(const char* text, kivFont* font);
    void SetLabel(const char* text, uint32_t colourNormal, uint32_t colourHover, uint32_t colourPressed,
                  kivFont* font);
    void SetLabelOffset(int dx, int dy);
    void SetSounds(kivSoundFx* click, kivSoundFx* hover);
    uint32_t GetState() const { return m_impl->m_state; }
    bool IsPressed() const { return m_impl->m_pressed; }
    kivButtonImpl* GetImpl() const { return m_impl.get(); }
    // Where the button was placed; a text button's hit rectangle reaches around it.
    kivPoint GetPosition() const { return m_impl->GetPosition(); }

    void MoveTo(int x, int y) override { m_impl->MoveTo(x, y); }
    void GetRect(kivRect* out) override;
    int GetWidth() override;
    int GetHeight() override;
    void SetActive(bool active) override;
    void Draw() override;
    virtual void DrawNormal() { m_impl->DrawState(kivButton_Normal); }
    virtual void DrawHover() { m_impl->DrawState(kivButton_Hover); }
    virtual void DrawPressed() { m_impl->DrawState(kivButton_Pressed); }

private:
    std::unique_ptr<kivButtonImpl> m_impl;
};
