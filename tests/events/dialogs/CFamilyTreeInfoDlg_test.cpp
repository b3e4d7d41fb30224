#include "events/dialogs/CFamilyTreeInfoDlg.h"
#include "services/theStringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivDrawWatcher.h"
#include "engine/kivEventManager.h"
#include "engine/kivFont.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "tests/engine/kivTextCatcher.h"
#include "events/dialogs/theDialogParts.h"
#include "tests/events/DialogTestSupport.h"
#include "villagers/CFamilyHistory.h"

namespace {

class FamilyTreeCard : public kivtest::ScreenGameTest {
protected:
    void SetUp() override {
        ScreenGameTest::SetUp();
        if (IsSkipped()) return;
        std::strcpy(entry.firstName, "Ada");
        entry.valid = 1;
        entry.job = 7;
        std::strcpy(entry.likesText, "Music");
        std::strcpy(entry.dislikesText, "Rain");
        std::strcpy(entry.notes, "Built the porch.");
    }
    // The card for `entry`, drawn once with its fade-in skipped, its texts caught.
    void DrawCard(kivtest::TextCatcher& catcher) {
        CFamilyTreeInfoDlg card(&entry);
        card.SetActive(true);
        card.SetChildrenActive(true);
        catcher.Listen();
        card.DrawChildren();
        catcher.StopListening();
        card.SetActive(false);
    }
    void Type(const char* text) {
        for (const char* c = text; *c; ++c) kivEventManager::GetInstance()->DispatchKey(kivKey_Char, *c, *c);
    }

    CFamilyMemberEntry entry;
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
    for (const Case& c : {Case{7, 50 + 4 * 30}, Case{-1, 50 + 3 * 30}}) {
        entry.job = c.job;
        CFamilyTreeInfoDlg card(&entry);
        EXPECT_EQ(card.GetNotesRowY(), c.notesY) << c.job;
        kivRect field;
        card.GetNoteField()->GetRect(&field);
        kivRect frame;
        card.GetRect(&frame);
        EXPECT_EQ(field.top - frame.top, c.notesY);
        EXPECT_EQ(field.left - frame.left, 170);
        EXPECT_EQ(field.right - frame.left, 710 - 170);
    }
}

// Each row's words stand on the row of their label: the name, the job, the likes under
// "Likes:" and the dislikes under "Dislikes:", read from what the card draws.
TEST_F(FamilyTreeCard, EachValueIsDrawnOnItsLabelsRow) {
    std::strcpy(entry.likesText, "Music, cats");
    std::strcpy(entry.dislikesText, "Rain, ants");
    kivtest::TextCatcher catcher;
    DrawCard(catcher);
    auto rowOf = [&](const std::string& text) {
        const int row = catcher.RowOf(text);
        if (row < 0) ADD_FAILURE() << "\"" << text << "\" is not drawn";
        return row;
    };
    const struct {
        const char* label;
        const char* value;
    } rows[] = {{"Name:", "Ada"}, {"Likes:", "Music, cats"}, {"Dislikes:", "Rain, ants"}};
    for (const auto& r : rows) EXPECT_EQ(rowOf(r.value), rowOf(r.label)) << r.value << " under " << r.label;
    EXPECT_LT(rowOf("Likes:"), rowOf("Dislikes:"));
}

// A person with no likes or no dislikes reads "Nothing" there, as on every page that shows
// them, not a blank row.
TEST_F(FamilyTreeCard, NoLikesOrDislikesReadNothing) {
    struct Case {
        const char* likes;
        const char* dislikes;
    };
    const Case cases[] = {{"", " rain"}, {" music", ""}, {"", ""}};
    for (const Case& c : cases) {
        std::strcpy(entry.likesText, c.likes);
        std::strcpy(entry.dislikesText, c.dislikes);
        kivtest::TextCatcher catcher;
        DrawCard(catcher);
        for (const auto& [label, value] : {std::pair{"Likes:", c.likes}, std::pair{"Dislikes:", c.dislikes}}) {
            const std::string shown = *value ? value : " Nothing";
            const int row = catcher.RowOf(label);
            bool there = false;
            for (size_t i = 0; i < catcher.texts.size(); ++i) there = there || (catcher.texts[i] == shown && catcher.rows[i] == row);
            EXPECT_TRUE(there) << "\"" << shown << "\" under " << label;
        }
    }
}

// A note longer than its field opens at its first word, not at its end; once the player
// types, the field follows the typing to the end.
TEST_F(FamilyTreeCard, ALongStoredNoteOpensAtItsStartAndTypingShowsItsEnd) {
    const std::string note = "Planted " + std::string(64, 'm') + " oaks";
    std::strcpy(entry.notes, note.c_str());
    CFamilyTreeInfoDlg card(&entry);
    card.SetActive(true);
    card.GetNoteField()->SetActive(true);
    kivtest::TextCatcher catcher;
    catcher.Listen();
    card.GetNoteField()->Draw();
    ASSERT_EQ(catcher.texts.size(), 1u);
    EXPECT_EQ(catcher.texts[0].rfind("Planted mmm", 0), 0u) << catcher.texts[0];
    EXPECT_LT(catcher.texts[0].size(), note.size());
    Type("!");
    catcher.Clear();
    card.GetNoteField()->Draw();
    catcher.StopListening();
    ASSERT_EQ(catcher.texts.size(), 1u);
    const std::string& shown = catcher.texts[0];
    EXPECT_EQ(shown.substr(shown.size() - 6), " oaks!") << shown;
    card.SetActive(false);
}

// The note is a plain line of the card, drawn on the card itself with no box of its own,
// and the card opens with the caret in it: after what the line shows, a long stored note
// too, whose start is shown.
TEST_F(FamilyTreeCard, TheNoteHasNoBoxAndOpensWithTheCaretInIt) {
    struct Fills : kivtest::TextCatcher {
        int count = 0;
        void OnFill(kivScreen*, const kivRect&, float) override { ++count; }
    };
    kivScreen* screen = kivScreen::GetInstance();
    ASSERT_NE(screen, nullptr);
    for (const std::string& note : {std::string("Built the porch."), "Planted " + std::string(64, 'm') + " oaks"}) {
        SCOPED_TRACE(note);
        std::strcpy(entry.notes, note.c_str());
        CFamilyTreeInfoDlg card(&entry);
        card.SetActive(true);
        card.OnActivate(true);  // the caret goes into the note
        card.GetNoteField()->SetActive(true);
        SDL_FillRect(screen->GetSurface(), nullptr, 0);
        Fills drawn;
        drawn.Listen();
        card.GetNoteField()->Draw();
        drawn.StopListening();
        EXPECT_EQ(drawn.count, 0) << "a box under the note";
        ASSERT_EQ(drawn.texts.size(), 1u);
        kivRect field;
        card.GetNoteField()->GetRect(&field);
        const int caretX = field.left + theStringTable::Font(eFont::Bold24)->GetTextWidth(drawn.texts[0].c_str(), 1.0f);
        SDL_Surface* s = screen->GetSurface();
        SDL_LockSurface(s);
        Uint32 pixel = 0;
        std::memcpy(&pixel, static_cast<const Uint8*>(s->pixels) + (field.top + 2) * s->pitch + caretX * 4, 4);
        SDL_UnlockSurface(s);
        Uint8 r, g, b;
        SDL_GetRGB(pixel, s->format, &r, &g, &b);
        EXPECT_EQ(r + g + b, 3 * 255) << "no caret at x " << caretX;
        card.SetActive(false);
    }
}

// OK lies wholly under the note's line and keeps two clear rows from it, with or without a
// job row above it: as tall as the game's OK, and taller, when it must leave its usual place.
TEST_F(FamilyTreeCard, OkNeverCoversTheNoteRow) {
    for (const int okHeight : {31, 35, 40}) {
        theImageTable::DestroyInstance();  // the picture is read again at its new size
        WritePicture(237, 3 * 152, okHeight, 0x00A000);  // OK's three faces
        for (const int job : {7, -1}) {
            SCOPED_TRACE(testing::Message() << okHeight << " tall, job " << job);
            entry.job = job;
            CFamilyTreeInfoDlg card(&entry);
            kivRect field, ok, frame;
            card.GetNoteField()->GetRect(&field);
            card.GetOkButton()->GetRect(&ok);
            card.GetRect(&frame);
            ASSERT_EQ(ok.bottom - ok.top, okHeight);
            EXPECT_GE(ok.top, field.bottom + 2);
            EXPECT_EQ(ok.top - frame.top, std::max(250 - 2 * okHeight + 4, field.bottom - frame.top + 2));
            EXPECT_LE(ok.bottom, frame.bottom);
        }
    }
}

}  // namespace
