#pragma once
#include <cstdint>
#include <memory>

#include "engine/kivTiledDialog.h"

class kivButton;
class kivImage;
class kivTextControl;

// Asks for a redemption code of at most 20 characters. OK answers 0, anything else -1,
// so a box closed by the window or a mode change never sends a code.
class RedeemCreditDlg : public kivTiledDialog {
public:
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kFieldId = 3;
    static constexpr int kMaxCode = 20;

    RedeemCreditDlg();
    ~RedeemCreditDlg() override;

    bool OnKey(int type, int code, int character) override;
    bool OnSystem(int message, int parameter) override;
    void OnActivate(bool active) override;
    uint32_t GetResult() override { return static_cast<uint32_t>(m_result); }
    int GetResultValue() const { return m_result; }
    // The box round the code field.
    void DrawContent() override;

    const char* GetCode();
    kivTextControl* GetField() const { return m_field.get(); }
    // Where the box round the field is drawn, in the dialog; empty without its picture.
    kivRect GetFieldBox() const { return m_fieldBox; }

private:
    int m_result = -1;
    char m_code[kMaxCode + 1] = {};
    std::unique_ptr<kivButton> m_ok;
    std::unique_ptr<kivButton> m_cancel;
    std::unique_ptr<kivTextControl> m_prompt;
    std::unique_ptr<kivTextControl> m_field;
    std::unique_ptr<kivImage> m_boxPicture;
    kivRect m_fieldBox = {0, 0, 0, 0};
};
