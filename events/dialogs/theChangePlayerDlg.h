#pragma once
#include <cstdint>
#include <memory>

#include "engine/kivTiledDialog.h"

class kivButton;
class kivTextControl;
class theGameState;

// The five players: a click on a name switches to that player, a click on "NEW PLAYER"
// takes a typed name for a fresh family in that slot, and Delete removes a player after
// a confirmation. Every change is applied and saved at once.
class theChangePlayerDlg : public kivTiledDialog {
public:
    static constexpr int kOk = 1;
    static constexpr int kFirstField = 100;
    static constexpr int kFirstDelete = 300;
    static constexpr int kMaxName = 20;

    explicit theChangePlayerDlg(int dialogStyle);
    ~theChangePlayerDlg() override;

    bool OnKey(int type, int code, int character) override;
    bool OnSystem(int message, int parameter) override;
    uint32_t GetResult() override { return static_cast<uint32_t>(m_result); }
    void DrawContent() override;

    // Another family was loaded or a new one started while the dialog ran.
    bool HasFamilyChanged() const;
    void UpdateHighlight();

    int GetResultValue() const { return m_result; }
    int GetHighlighted() const { return m_highlighted; }
    int GetEditingSlot() const { return m_editing; }
    kivTextControl* GetField(int index) const { return index >= 0 && index < 5 ? m_fields[index] : nullptr; }
    kivButton* GetDeleteButton(int index) const { return index >= 0 && index < 5 ? m_delete[index].get() : nullptr; }
    int GetFieldLimit() const { return m_fieldLimit; }
    bool IsChild(int id) const { return FindChild(id) != nullptr; }
    uint32_t GetTextColour() const { return m_textColour; }

private:
    bool DeletePlayer(int slot);
    void FieldStarted(int slot);
    void FieldEnded(int slot);
    void StopOtherEditing(int exceptIndex);
    void ShowFree(int index);
    void ShowName(int index);
    void PlaceField(int index);
    int RowLimit(int index) const;

    theGameState* m_state;
    std::unique_ptr<kivButton> m_delete[5];
    kivTextControl* m_fields[5] = {};  // children
    uint32_t m_textColour = 0;
    int32_t m_highlighted = -1;
    int32_t m_editing = -1;
    bool m_committing = false;
    int32_t m_result = 0;
    int32_t m_dialogStyle;
    int32_t m_contentY = 0;
    uint32_t m_familyStamp = 0;
    int32_t m_width = 0;       // the dialog's
    int32_t m_fieldLimit = 0;  // where the names must end on a row with a Delete button
    int32_t m_fieldY[5] = {};
};
