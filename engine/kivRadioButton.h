#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/kivHintControl.h"

class kivFont;
class kivImageGrid;
class kivRadioButton;
class kivScene;
class kivSoundFx;

// What the event manager calls for a radio or check button.
class kivRadioButtonImpl : public kivEventHandler {
public:
    kivRadioButtonImpl(kivRadioButton* owner, int id, kivImageGrid* image, int x, int y, kivScene* parent);
    ~kivRadioButtonImpl() override;
    kivRadioButtonImpl(const kivRadioButtonImpl&) = delete;
    kivRadioButtonImpl& operator=(const kivRadioButtonImpl&) = delete;

    bool OnMouse(int type, int x, int y) override;
    void MoveTo(int x, int y);
    void SetRegistered(bool on);
    void Draw();

    kivRadioButton* m_groupNext = nullptr;
    kivRect m_rect = {0, 0, 0, 0};
    kivScene* m_parent;
    bool m_registered = false;
    bool m_checked = false;
    int m_imagesPerHalf = 1;
    uint32_t m_state = 0;
    bool m_pressed = false;
    kivImageGrid* m_image;
    std::string m_label;
    bool m_hasLabel = false;
    kivFont* m_font = nullptr;
    uint32_t m_labelColour = 0;
    kivSoundFx* m_clickSound = nullptr;
    kivSoundFx* m_hoverSound = nullptr;

private:
    void Click();
    void UncheckGroup();

    kivRadioButton* m_owner;
    int m_id;
    kivPoint m_position;
};

// A button that stays checked. Buttons linked into a group ring by SetGroupNext act as
// radio buttons (a click checks this one and unchecks the rest); an ungrouped one is a
// check box that toggles. Every click tells the parent scene (notification 8).
class kivRadioButton : public kivHintControl {
public:
    // The grid's first half of cells shows the unchecked states, the second half the
    // checked ones.
    kivRadioButton(int id, kivImageGrid* image, int x, int y, kivScene* parent, const char* label,
                   uint32_t labelColour, kivFont* font);
    ~kivRadioButton() override;

    void SetGroupNext(kivRadioButton* next) { m_impl->m_groupNext = next; }
    kivRadioButton* GetGroupNext() const { return m_impl->m_groupNext; }
    void SetChecked(bool checked) { m_impl->m_checked = checked; }
    bool IsChecked() const { return m_impl->m_checked; }
    void SetSounds(kivSoundFx* click, kivSoundFx* hover);
    uint32_t GetState() const { return m_impl->m_state; }
    kivRadioButtonImpl* GetImpl() const { return m_impl.get(); }

    void MoveTo(int x, int y) override { m_impl->MoveTo(x, y); }
    void GetRect(kivRect* out) override;
    int GetWidth() override;
    int GetHeight() override;
    void SetActive(bool active) override;
    void Draw() override { m_impl->Draw(); }

private:
    std::unique_ptr<kivRadioButtonImpl> m_impl;
};
