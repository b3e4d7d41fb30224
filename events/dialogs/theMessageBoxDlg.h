#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/kivTiledDialog.h"

class kivButton;
class kivImage;
class kivScene;
class kivTextControl;

// The game's one message box: a text with one or two buttons, or a letter with a
// title, a picture and a justified body. The four Show* functions run the whole
// cycle modally over a parent scene and return 0 for the first button and -1 for
// anything else (the second button, Esc, or a box that ended without a press).
int ShowMessageBoxStyled(kivScene* parent, int textId, int buttonStyle, const char* label1,
                         const char* label2);
int ShowMessageBoxById(kivScene* parent, int textId, int dialogStyle, bool withCancel);
int ShowMessageBoxText(kivScene* parent, const char* text, int dialogStyle, bool withCancel);
int ShowLetterBox(kivScene* parent, const char* title, int pictureId, const char* body,
                  int dialogStyle);
// Breaks a long text at blanks into lines of at most width characters (a word longer
// than that keeps a line of its own), so that a box stays on the screen; line breaks
// already in the text stay.
std::string WrapForBox(const std::string& text, size_t width = 56);
// Shows the oldest notice that waits for the player (a damaged or unreadable save, a user
// folder that cannot be written, a failed save) in an OK box over parent, then drops it;
// false when none waits.
bool ShowWaitingNotice(kivScene* parent);

// The box itself, for callers that show it later from their own update. Button styles:
// 0 OK, 1 OK and Cancel, 2 Yes and No. Dialog styles: 0 the orange frame with white
// text, 1 the letter look (blue text; the letter frame for letters), 2 the house-event
// frame.
class theMessageBoxDlg : public kivTiledDialog {
public:
    static constexpr int kButton1 = 1;
    static constexpr int kButton2 = 2;

    static std::unique_ptr<theMessageBoxDlg> CreateWithIdStyled(int textId, int dialogStyle, int buttonStyle,
                                                                const char* label1, const char* label2);
    static std::unique_ptr<theMessageBoxDlg> CreateWithId(int textId, int dialogStyle, bool withCancel);
    // The labels come second-button first.
    static std::unique_ptr<theMessageBoxDlg> CreateWithText(const char* text, int dialogStyle, bool withCancel,
                                                            const char* label2, const char* label1);
    static std::unique_ptr<theMessageBoxDlg> CreateLetter(const char* title, int pictureId, const char* body,
                                                          int dialogStyle);
    ~theMessageBoxDlg() override;

    bool OnKey(int type, int code, int character) override;
    bool OnSystem(int message, int parameter) override;
    uint32_t GetResult() override { return static_cast<uint32_t>(m_result); }
    void DrawContent() override;

    int GetResultValue() const { return m_result; }
    uint32_t GetTextColour() const { return m_textColour; }
    int GetWrapWidth() const { return m_wrapWidth; }
    kivPoint GetBodyPosition() const { return m_bodyPos; }
    kivPoint GetPicturePosition() const { return m_picturePos; }
    kivImage* GetPicture() const { return m_picture; }
    kivTextControl* GetLabel() const { return m_label; }
    kivButton* GetButton(int id) const { return id == kButton1 ? m_button1 : id == kButton2 ? m_button2 : nullptr; }

private:
    theMessageBoxDlg();
    void LayoutText(const char* text, int dialogStyle, int buttonStyle, const char* label1, const char* label2);
    void LayoutLetter(const char* title, int pictureId, const char* body, int dialogStyle);
    kivButton* MakeButton(int id, int image, const char* label);

    // -1 until a button is pressed: a box closed any other way answers "not the first".
    int32_t m_result = -1;
    bool m_answered = false;
    kivImage* m_picture = nullptr;
    kivPoint m_picturePos = {0, 0};
    std::string m_body;
    bool m_hasBody = false;
    uint32_t m_textColour;
    int32_t m_wrapWidth = 0;
    kivPoint m_bodyPos = {0, 0};
    kivTextControl* m_label = nullptr;
    kivButton* m_button1 = nullptr;
    kivButton* m_button2 = nullptr;
};
