#pragma once
#include <cstdint>
#include <memory>

#include "engine/kivTiledDialog.h"

class kivButton;
class kivTextControl;
struct CFamilyMemberEntry;

// The card of one person of the family tree: name, job, likes and dislikes, and a note
// the player writes, which the family history keeps for every later generation. OK (or
// Return) stores the note and answers 0; Esc and every other way out keep the old note
// and answer -1.
class CFamilyTreeInfoDlg : public kivTiledDialog {
public:
    static constexpr int kOkId = 1;
    static constexpr int kNoteId = 3;
    static constexpr int kWidth = 710;
    static constexpr int kHeight = 250;
    static constexpr int kNoteChars = 80;
    static constexpr int kFirstRowY = 50;
    static constexpr int kRowStep = 30;

    // The entry must outlive the dialog; null shows an empty card that stores nothing.
    explicit CFamilyTreeInfoDlg(CFamilyMemberEntry* entry);
    ~CFamilyTreeInfoDlg() override;

    bool OnMouse(int /*type*/, int /*x*/, int /*y*/) override { return false; }
    void OnActivate(bool active) override;
    bool OnKey(int type, int code, int character) override;
    bool OnSystem(int message, int parameter) override;
    uint32_t GetResult() override { return static_cast<uint32_t>(m_result); }
    int GetResultValue() const { return m_result; }
    void DrawContent() override {}

    kivTextControl* GetNoteField() const { return m_note.get(); }
    kivButton* GetOkButton() const { return m_ok.get(); }
    // The y of the notes row: one row higher for a person without a job.
    int GetNotesRowY() const { return m_notesY; }

private:
    void AddRow(int y, int label, const char* value, int valueX, uint32_t colour);

    CFamilyMemberEntry* m_entry;
    int m_result = -1;
    int m_notesY = 0;
    std::unique_ptr<kivButton> m_ok;
    std::unique_ptr<kivTextControl> m_note;
    std::unique_ptr<kivTextControl> m_texts[10];
    int m_textCount = 0;
};
