#pragma once
#include <cstdint>
#include <memory>

#include "engine/kivTiledDialog.h"

class kivButton;
class kivImage;
class kivTextControl;

// Asks the first player's name: OK with a name starts a fresh family in slot 1 under it.
class theCreateNickNameDlg : public kivTiledDialog {
public:
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;
    static constexpr int kNameField = 3;
    static constexpr int kMaxName = 20;
    static constexpr int kSlot = 1;
    // How far the name field keeps from the dialog's sides: the frame's rim and margin, and
    // room for its box's rim.
    static constexpr int kFieldInset = 14;

    explicit theCreateNickNameDlg(int dialogStyle);
    ~theCreateNickNameDlg() override;

    bool OnKey(int type, int code, int character) override;
    bool OnSystem(int message, int parameter) override;
    void OnActivate(bool active) override;
    uint32_t GetResult() override { return static_cast<uint32_t>(m_result); }
    // The box round the name field.
    void DrawContent() override;

    int GetResultValue() const { return m_result; }
    kivTextControl* GetNameField() const { return m_name; }
    // Where the box round the field is drawn, in the dialog; empty without its picture.
    kivRect GetFieldBox() const { return m_fieldBox; }

private:
    bool Confirm();

    kivTextControl* m_name = nullptr;
    std::unique_ptr<kivImage> m_boxPicture;
    kivRect m_fieldBox = {0, 0, 0, 0};
    int32_t m_result = 0;
    bool m_answered = false;
};
