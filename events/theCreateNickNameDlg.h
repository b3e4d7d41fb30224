/*
 * A dialog around a single name field; its outcome is kept as a signed number that callers read
 * either as it is or through the engine's unsigned GetResult.
 */
#pragma once
#include <cstdint>

#include "engine/kivTiledDialog.h"

class kivButton;
class kivTextControl;

// Asks the first player's name: OK with a name starts a fresh family in slot 1 under it.
class theCreateNickNameDlg : public kivTiledDialog {
public:
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;
    static constexpr int kNameField = 3;
    static constexpr int kMaxName = 20;
    static constexpr int kSlot = 1;

    explicit theCreateNickNameDlg(int dialogStyle);
    ~theCreateNickNameDlg() override;

    bool OnKey(int type, int code, int character) override;
    bool OnSystem(int message, int parameter) override;
    void OnActivate(bool active) override;
    // The cast keeps the bits, so a negative result would come out as a huge unsigned number here
    // but unchanged from GetResultValue.
    uint32_t GetResult() override { return static_cast<uint32_t>(m_result); }
    void DrawContent() override {}

    int GetResultValue() const { return m_result; }
    kivTextControl* GetNameField() const { return m_name; }

private:
    bool Confirm();

    kivTextControl* m_name = nullptr;
    int32_t m_result = 0;
    bool m_answered = false;
};
