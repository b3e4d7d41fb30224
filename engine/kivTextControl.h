#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/kivHintControl.h"

class kivFont;
class kivScene;
class kivScreen;
struct kivDrawTag;
class kivTextControl;

// Copies at most maximum characters of source and always writes a terminating zero
// after them, so destination must hold maximum + 1 bytes; a null source copies
// nothing. Returns where the zero went, or null (nothing written) for a null
// destination or a negative maximum.
char* CopyStringBounded(char* destination, const char* source, int maximum);

enum kivTextAlign { kivAlign_Left = 0, kivAlign_Centre = 1, kivAlign_Right = 2 };

// What the event manager calls for a text label or field.
class kivTextControlImpl : public kivEventHandler {
public:
    static constexpr int kMaxLength = 1200;
    static constexpr uint32_t kBlinkMs = 250;

    kivTextControlImpl(kivTextControl* owner, kivScene* parent, int id, const char* text, kivFont* font,
                       int alignment, bool editable, float scale);
    ~kivTextControlImpl() override;
    kivTextControlImpl(const kivTextControlImpl&) = delete;
    kivTextControlImpl& operator=(const kivTextControlImpl&) = delete;

    bool OnMouse(int type, int x, int y) override;
    bool OnKey(int type, int code, int character) override;
    bool OnSystem(int message, int parameter) override;

    void SetText(const char* text);
    void LayOut(int x, int y);
    void SetEditable(bool editable, int maximum);
    void SetRegistered(bool on);
    void StartEditing();
    void StopEditing();
    // Ends editing without telling anyone: nobody finished an entry.
    void DropEditing();
    void Draw();
    // A field's shown text at (x, y) and, while editing, the caret after its `width` as it
    // blinks; both carry `tag`, the field's.
    void DrawFieldText(kivScreen* screen, kivFont* font, const char* shown, int x, int y, int width, int caretHeight,
                       const kivDrawTag& tag);

    int m_id;
    kivRect m_rect = {0, 0, 0, 0};
    kivScene* m_parent;
    uint32_t m_blinkTime = 0;
    bool m_editable;
    bool m_editing = false;
    bool m_caretShown = false;
    int m_maxLength = kMaxLength;
    bool m_registered = false;
    bool m_pressed = false;
    std::string m_text;
    bool m_hasText = false;
    bool m_typed = false;  // the player has typed since the text was given
    kivFont* m_font;
    int m_alignment;
    uint32_t m_textColour = 0;
    uint32_t m_backColour = 0;
    uint32_t m_caretColour = kivPackColour(255, 255, 255, 255);
    float m_scale;

private:
    bool OnCharacter(int character);
    int TextX(const kivRect& r, int width) const;
    std::string_view ShownPart(kivFont* font, const kivRect& r, int* width) const;
    void Notify(int message);

    kivTextControl* m_owner;
};

// A text label, or a single-line text field that takes the keyboard on a click. A field
// broadcasts 10 when editing starts (other fields stop theirs) and 12 when the text
// changes, and tells its parent 11 when editing ends.
class kivTextControl : public kivHintControl {
public:
    // A label: control id -1, not editable.
    kivTextControl(kivScene* parent, int x, int y, const char* text, int alignment, kivFont* font, float scale);
    // A field (or a label with an id when not editable).
    kivTextControl(kivScene* parent, int id, int x, int y, const char* text, kivFont* font, int alignment,
                   bool editable, float scale);
    ~kivTextControl() override;

    // Replaces the text; the rectangle stays where it is.
    void SetText(const char* text) { m_impl->SetText(text); }
    // Copies at most size - 1 characters and always terminates the buffer.
    void GetText(char* buffer, int size) const;
    const char* GetTextPointer() const { return m_impl->m_hasText ? m_impl->m_text.c_str() : nullptr; }
    int GetTextLength() const { return static_cast<int>(m_impl->m_text.size()); }
    // The maximum length is capped at 1200 and raised to the current text's length.
    void SetEditable(bool editable, int maximum) { m_impl->SetEditable(editable, maximum); }
    bool IsEditable() const { return m_impl->m_editable; }
    bool IsEditing() const { return m_impl->m_editing; }
    int GetMaxLength() const { return m_impl->m_maxLength; }
    // Text and caret in the first colour, the background (drawn when not transparent) in
    // the second.
    void SetColours(uint32_t text, uint32_t background);
    void SetRect(const kivRect& rect) { m_impl->m_rect = rect; }
    // With useAlignment x is the left edge, the centre or the right edge by alignment.
    void SetPosition(int x, int y, bool useAlignment);
    void StartEditing() { m_impl->StartEditing(); }
    void StopEditing() { m_impl->StopEditing(); }
    kivTextControlImpl* GetImpl() const { return m_impl.get(); }

    // Moves the text's rectangle, keeping its size.
    void MoveTo(int x, int y) override { SetPosition(x, y, false); }
    void GetRect(kivRect* out) override;
    int GetWidth() override { return m_impl->m_rect.right - m_impl->m_rect.left; }
    int GetHeight() override { return m_impl->m_rect.bottom - m_impl->m_rect.top; }
    void SetActive(bool active) override;
    void EndPlayerInput() override { m_impl->DropEditing(); }
    void Draw() override;

private:
    std::unique_ptr<kivTextControlImpl> m_impl;
};
