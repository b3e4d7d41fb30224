/*
 * Checks the card that shows one family member and lets the player edit the note kept about that
 * person. Each test fills an entry, builds a dialog on its address, activates the dialog and then
 * its note field, and types through the event manager. Closing with Return or OK writes the field
 * back into the entry, while Esc leaves the entry alone. Layout tests compare rectangles, and one
 * test watches the text a draw puts out.
 */
#include "events/CFamilyTreeInfoDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivDrawWatcher.h"
#include "engine/kivEventManager.h"
#include "engine/kivTextControl.h"
#include "tests/events/DialogTestSupport.h"
#include "villagers/CFamilyHistory.h"

namespace {

class FamilyTreeCard : public kivtest::ScreenGameTest {
protected:
    void SetUp() override {
        ScreenGameTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be tested for
        // here.
        if (IsSkipped()) return;
        std::strcpy(entry.firstName, "Ada");
        entry.valid = 1;
        entry.job = 7;
        std::strcpy(entry.likesText, "Music");
        std::strcpy(entry.dislikesText, "Rain");
        std::strcpy(entry.notes, "Built the porch.");
    }
    // Sends the characters through the event manager, as real typing would be, so they reach only
    // a field that is active.
    void Type(const char* text) {
        for (const char* c = text; *c; ++c) kivEventManager::GetInstance()->DispatchKey(kivKey_Char, *c, *c);
    }

    CFamilyMemberEntry entry;
};

// The texts a draw puts on the screen.
struct TextCatcher : kivDrawWatcher {
    std::vector<std::string> texts;
    // Copies draw.length characters instead of reading to a terminator, and the copy outlives the
    // draw.
    void OnText(kivScreen*, const kivTextDraw& draw) override { texts.emplace_back(draw.text, draw.length); }
};

TEST_F(FamilyTreeCard, ReturnStoresTheTypedNoteAndEscKeepsTheOldOne) {
    struct Case {
        int key;
        const char* note;
        int result;
    };
    for (const Case& c : {Case{kivKey_Return, "Built the porch. Loved the sea.", 0},
                          Case{kivKey_Esc, "Built the porch.", -1}}) {
        SCOPED_TRACE(c.key);
        // The Return row overwrites the note, so each row starts from the stored text again.
        std::strcpy(entry.notes, "Built the porch.");
        CFamilyTreeInfoDlg card(&entry);
        card.SetActive(true);
        card.GetNoteField()->SetActive(true);  // the fade-in is skipped
        EXPECT_STREQ(card.GetNoteField()->GetTextPointer(), "Built the porch.");
        ASSERT_TRUE(card.GetNoteField()->IsEditing());
        Type(" Loved the sea.");
        EXPECT_TRUE(card.OnKey(kivKey_Pressed, c.key, 0));
        EXPECT_EQ(card.GetResultValue(), c.result);
        EXPECT_STREQ(entry.notes, c.note);
        card.SetActive(false);
    }
}

TEST_F(FamilyTreeCard, ANoteStopsAtEightyCharactersAndAStoredOneIsKeptWholeWhenDrawn) {
    const std::string eighty(80, 'm');
    // Exactly at the limit, so none of the four typed letters may enter. The draw before OK makes
    // sure that fitting the text to the field does not shorten what is stored.
    std::strcpy(entry.notes, eighty.c_str());
    CFamilyTreeInfoDlg card(&entry);
    card.SetActive(true);
    card.GetNoteField()->SetActive(true);
    Type("more");
    card.GetNoteField()->Draw();  // far wider than the field
    card.OnSystem(kivNotify_Clicked, CFamilyTreeInfoDlg::kOkId);
    EXPECT_EQ(std::string(entry.notes), eighty);
    card.SetActive(false);
}

TEST_F(FamilyTreeCard, APersonWithoutAJobHasNoJobRow) {
    struct Case {
        int job;
        int notesY;
    };
    // Rows start at 50 and lie 30 apart. With a job the note comes after four rows, at 170; job -1
    // drops one row and moves it up to 140.
    for (const Case& c : {Case{7, 50 + 4 * 30}, Case{-1, 50 + 3 * 30}}) {
        entry.job = c.job;
        CFamilyTreeInfoDlg card(&entry);
        EXPECT_EQ(card.GetNotesRowY(), c.notesY) << c.job;
        kivRect field;
        card.GetNoteField()->GetRect(&field);
        kivRect frame;
        card.GetRect(&frame);
        // Both rectangles are in the same outer coordinates, so the frame's corner is subtracted
        // to get positions inside the card.
        EXPECT_EQ(field.top - frame.top, c.notesY);
        EXPECT_EQ(field.left - frame.left, 170);
        EXPECT_EQ(field.right - frame.left, 710 - 170);
    }
}

// A note longer than its field opens at its first word, not at its end; once the player
// types, the field follows the typing to the end.
TEST_F(FamilyTreeCard, ALongStoredNoteOpensAtItsStartAndTypingShowsItsEnd) {
    // 8 + 64 + 5 makes 77 characters, which is too wide for the field but leaves room under the
    // limit of 80 for the typed mark.
    const std::string note = "Planted " + std::string(64, 'm') + " oaks";
    std::strcpy(entry.notes, note.c_str());
    CFamilyTreeInfoDlg card(&entry);
    card.SetActive(true);
    card.GetNoteField()->SetActive(true);
    TextCatcher catcher;
    kivDrawWatcher::Set(&catcher);
    card.GetNoteField()->Draw();
    ASSERT_EQ(catcher.texts.size(), 1u);
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(catcher.texts[0].rfind("Planted mmm", 0), 0u) << catcher.texts[0];
    EXPECT_LT(catcher.texts[0].size(), note.size());
    Type("!");
    catcher.texts.clear();
    card.GetNoteField()->Draw();
    kivDrawWatcher::Set(nullptr);
    ASSERT_EQ(catcher.texts.size(), 1u);
    const std::string& shown = catcher.texts[0];
    // The last six characters drawn must be the end of the note with the new mark.
    EXPECT_EQ(shown.substr(shown.size() - 6), " oaks!") << shown;
    card.SetActive(false);
}

// OK lies wholly under the note's line, with or without a job row above it.
TEST_F(FamilyTreeCard, OkNeverCoversTheNoteRow) {
    // With a job the note row lies 30 lower, so 7 is the tight case for the frame's bottom edge.
    for (const int job : {7, -1}) {
        SCOPED_TRACE(job);
        entry.job = job;
        CFamilyTreeInfoDlg card(&entry);
        kivRect field, ok, frame;
        card.GetNoteField()->GetRect(&field);
        card.GetOkButton()->GetRect(&ok);
        card.GetRect(&frame);
        EXPECT_GE(ok.top, field.bottom);
        EXPECT_LE(ok.bottom, frame.bottom);
    }
}

}  // namespace
