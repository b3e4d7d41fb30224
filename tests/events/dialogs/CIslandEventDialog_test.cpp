/*
 * Checks the island event dialog against a scripted event that counts what is done to it, and
 * against real events for names, awards and answer widths. A test prepares the villagers and the
 * event first, because the dialog fixes its text and layout while it is built; clicks then go
 * straight to OnSystem with a button id. Ids 2 and 3 are the two answers and 1 is OK, which
 * applies the event. The string table, image table and screen are shared instances, so the fixture
 * replaces them around each test.
 */
#include "events/dialogs/CIslandEventDialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivFont.h"
#include "engine/kivScreen.h"
#include "services/theImageTable.h"
#include "scripts/datagen/art/InterfaceCensus.h"
#include "services/theStringTable.h"
#include "tests/events/IslandEventTestSupport.h"

namespace {

using kivtest::ScriptedEvent;

// The dialog on a real (dummy-driver) screen with the game's own fonts; pictures that
// are missing stand in as placeholders.
class IslandEventDialog : public kivtest::IslandEventTest {
protected:
    void SetUp() override {
        IslandEventTest::SetUp();
        // The images are linked and not copied, while assets is a real folder of the test's own,
        // so a test can write a string file there without touching the game's data.
        std::filesystem::create_directory_symlink(std::string(KIV_DATA_DIR) + "/images", exeFolder + "/images");
        std::filesystem::create_directories(exeFolder + "/assets");
        // Both tables are dropped so that their next use loads from the folder just prepared, not
        // from what an earlier test left in memory.
        theStringTable::DestroyInstance();
        theImageTable::DestroyInstance();
        screen = kivScreen::Create(1024, 768, "events", true, 32);
        // GTEST_SKIP returns from here, so the game mode below is set just when there is a screen.
        // TearDown still runs after a skip.
        if (!screen) GTEST_SKIP() << kivScreen::GetOpenError();
        state->SetGameMode(0);
    }
    void TearDown() override {
        // Pictures and fonts go while the screen still exists. Dropping the string table also
        // keeps the oversized text that one test writes from reaching later tests.
        theImageTable::DestroyInstance();
        theStringTable::DestroyInstance();
        kivScreen::DestroyInstance();
        IslandEventTest::TearDown();
    }
    static void Fonts() { theStringTable::GetInstance()->CreateFonts(); }
    static kivFont* Font() { return theStringTable::Font(eFont::Bold24); }
    static int Lh() { return Font()->GetTextHeight(nullptr); }
    // Gives the height of the text when wrapped at 432 pixels, which is the 512 wide box (its
    // title is centred at 256) less the 40 pixel margin on both sides.
    int Measure(const char* text) { return screen->DrawJustifiedText(text, 0, 0, 432, 0, Font(), true); }
    static kivRect Rect(const kivScene& s) {
        kivRect r;
        s.GetRect(&r);
        return r;
    }
    // The button's top-left relative to the dialog.
    // Where the dialog placed the button; a text button's hit rectangle reaches 2 px
    // around that point, a picture button's starts at it.
    static WorldPoint At(const CIslandEventDialog& d, int id) {
        const kivPoint p = d.GetButton(id)->GetPosition();
        return {p.x, p.y};
    }
    // GetButton also returns a button that isn't on show, as when the choice test reads OK's place
    // before an answer, so visibility is judged by whether the button is a child of the dialog.
    static bool Shown(const CIslandEventDialog& d, int id) { return d.FindChild(id) != nullptr; }

    kivScreen* screen = nullptr;
};

TEST_F(IslandEventDialog, PlainLayouts) {
    Fonts();
    CVillager& v = Worker();
    struct Row {
        bool mail;
        CVillager* villager;
        bool portrait;
    };
    // A portrait needs both a villager and an event that isn't mail. The first row has a villager
    // but is mail, and the third has nobody, so both put the text in the higher place.
    for (const Row& row : {Row{true, &v, false}, Row{false, &v, true}, Row{false, nullptr, false}}) {
        ScriptedEvent e(row.mail, false, row.villager);
        // ScriptedEvent hands over its villager in CanOccur, so without this call the portrait row
        // would have nobody to draw.
        e.CanOccur();
        CIslandEventDialog d(&e);
        ASSERT_TRUE(d.IsReady());
        const kivRect r = Rect(d);
        const int lh = Lh();
        ASSERT_GT(lh, 0);
        EXPECT_EQ(d.GetTitlePoint(), (WorldPoint{r.left + 256, r.top + 2 * lh}));
        int32_t w = 0, h = 0;
        v.GetScaledSize(&w, &h);
        // The portrait's point lies at 4 lines plus its height, and the text starts two lines
        // below that. With lines of 30 and a villager 100 tall, the text is at 280, against 120
        // without a portrait.
        const int textY = row.portrait ? 6 * lh + h : 4 * lh;
        EXPECT_EQ(d.GetTextPoint(), (WorldPoint{r.left + 40, r.top + textY})) << row.mail;
        if (row.portrait) {
            EXPECT_EQ(d.GetPortraitPoint(), (WorldPoint{r.left + 256, r.top + 4 * lh + h}));
        }
        kivButton* ok = d.GetButton(CIslandEventDialog::kOkId);
        EXPECT_EQ(d.GetLayoutHeight(), textY + Measure(d.GetText()) + 20 + 2 * ok->GetHeight());
        // Button positions are relative to the dialog and are measured from the real frame, which
        // may be wider than kWidth. OK's foot ends up 20 above the frame's.
        EXPECT_EQ(At(d, 1), (WorldPoint{(r.right - r.left - ok->GetWidth()) / 2, r.bottom - r.top - (ok->GetHeight() + 20)}));
        EXPECT_TRUE(Shown(d, 1));
        EXPECT_GE(r.right - r.left, CIslandEventDialog::kWidth);
    }
}

TEST_F(IslandEventDialog, ChoiceLayoutThenOkAppliesOnce) {
    Fonts();
    CVillager& v = Worker();
    ScriptedEvent e(false, true, &v);
    e.CanOccur();
    CIslandEventDialog d(&e);
    ASSERT_TRUE(d.IsReady());
    const kivRect r = Rect(d);
    const int width = r.right - r.left, height = r.bottom - r.top;
    const int h = d.GetButton(2)->GetHeight();
    int tallest = 0;
    // The box is sized for the tallest of the question and the two results, because the result
    // later replaces the question in the same frame.
    for (int id : {2176, 2177, 2135}) tallest = std::max(tallest, Measure(theStringTable::GetString(id)));
    EXPECT_EQ(d.GetLayoutHeight(), d.GetTextPoint().y - r.top + tallest + 4 * h);
    // With buttons 40 tall, the first answer starts 140 above the foot and the second 80, which
    // leaves half a button between them. OK, shown after the answer, starts at 120.
    EXPECT_EQ(At(d, 2), (WorldPoint{(width - d.GetButton(2)->GetWidth()) / 2, height - (3 * h + h / 2)}));
    EXPECT_EQ(At(d, 3), (WorldPoint{(width - d.GetButton(3)->GetWidth()) / 2, height - 2 * h}));
    EXPECT_EQ(At(d, 1).y, height - 3 * h);
    EXPECT_STREQ(d.GetText(), theStringTable::GetString(2135));
    EXPECT_TRUE(Shown(d, 2) && Shown(d, 3));
    EXPECT_FALSE(Shown(d, 1));

    EXPECT_TRUE(d.OnSystem(kivNotify_Clicked, 1));  // OK before an answer does nothing
    EXPECT_EQ(e.applied, 0);
    // Id 3 is the second answer, so the choice becomes 1. The click swaps the text and the buttons
    // but applies nothing yet; that waits for OK.
    EXPECT_FALSE(d.OnSystem(kivNotify_Clicked, 3));
    EXPECT_EQ(d.GetChoice(), 1);
    EXPECT_STREQ(d.GetText(), theStringTable::GetString(2177));
    EXPECT_FALSE(Shown(d, 2) || Shown(d, 3));
    EXPECT_TRUE(Shown(d, 1));
    d.OnSystem(kivNotify_Clicked, 2);  // a late second answer changes nothing
    EXPECT_EQ(d.GetChoice(), 1);
    EXPECT_TRUE(d.OnSystem(kivNotify_Clicked, 1));
    EXPECT_TRUE(d.OnSystem(kivNotify_Clicked, 1));  // pressed again while fading out
    // ApplyChoice(1) adds 1 + 10 * 1 = 11. The first answer would have left 1, and applying twice
    // would have left 22.
    EXPECT_EQ(e.applied, 11);
    EXPECT_TRUE(d.IsFadingOut());
}

TEST_F(IslandEventDialog, PlainOkAppliesOnceAndAModeChangeAppliesNothing) {
    ScriptedEvent e(false, false, nullptr);
    {
        CIslandEventDialog d(&e);
        d.OnSystem(kivNotify_Clicked, 1);
        d.OnSystem(kivNotify_Clicked, 1);
        EXPECT_EQ(e.applied, 1);
        EXPECT_FALSE(d.OnKey(1, 27, 27));
        EXPECT_FALSE(d.OnMouse(1, 5, 5));
        EXPECT_EQ(d.GetResult(), 0u);
    }
    // A second dialog on the same event: its count is already 1 from the block above, so a count
    // still at 1 at the end shows that closing applied nothing.
    CIslandEventDialog closed(&e);
    // SetUp chose mode 0 and the dialog was built in it. The change is noticed in Update, which
    // ends the dialog without a click.
    state->SetGameMode(5);
    closed.Update();
    EXPECT_TRUE(closed.IsDone());
    EXPECT_EQ(e.applied, 1);
}

TEST_F(IslandEventDialog, ChoiceEventWithoutAVillagerIsNotReady) {
    ScriptedEvent e(false, true, nullptr);
    CIslandEventDialog d(&e);
    EXPECT_FALSE(d.IsReady());
    EXPECT_EQ(e.asked, 1);  // asked for its villager, it ran its own CanOccur
}

TEST_F(IslandEventDialog, TextsNameTheVillagersAndShowTheAwardOfTheResults) {
    CVillager& child = Child();
    // The name has to be in place before the dialog is built, since the text is formatted then and
    // a later change wouldn't show.
    std::strcpy(child.identity.firstName, "Pip");
    CIslandEvent* scout = Event(83);
    ASSERT_TRUE(scout->CanOccur());
    CIslandEventDialog d(scout);
    ASSERT_TRUE(d.IsReady());
    EXPECT_NE(std::strstr(d.GetText(), "500"), nullptr) << d.GetText();  // set while the results were measured
    EXPECT_NE(std::strstr(d.GetText(), "Pip"), nullptr);

    Worker();
    CVillager& baby = Baby();
    std::strcpy(baby.identity.firstName, "Bo");
    CIslandEvent* binky = Event(73);
    ASSERT_TRUE(binky->CanOccur());
    CIslandEventDialog b(binky);
    EXPECT_NE(std::strstr(b.GetText(), "Bo"), nullptr) << b.GetText();
}

TEST_F(IslandEventDialog, NegativeAwardWithNobodyToNameIsShownAsWritten) {
    ScriptedEvent e(true, false, nullptr);
    e.textId = 2065;  // "... {award} coins."
    e.award = -4;
    CIslandEventDialog d(&e);
    EXPECT_STREQ(d.GetText(), theStringTable::GetString(2065));
    // The event hands its award over in ComputeAward while a dialog is being built, so the new
    // value needs a new dialog. With -4 the placeholder stays in the text as written; with 4 it is
    // filled in.
    e.award = 4;
    CIslandEventDialog shown(&e);
    EXPECT_NE(std::strstr(shown.GetText(), " 4 coins"), nullptr);
}

TEST_F(IslandEventDialog, LongTextsAreCutAtTheBuffer) {
    const std::string body(3000, 'x');
    ASSERT_TRUE(kivtest::WriteText(exeFolder + "/assets/sm.xml",
                                   "<Text id=\"eEventTheAngryNoteDesc\">" + body + "</Text>"));
    // Makes the table read the file just written. The check that follows proves that the table
    // holds all 3000 characters, so the cut seen later is made by the dialog, which keeps one byte
    // of its buffer for the terminator.
    theStringTable::DestroyInstance();
    ASSERT_EQ(std::strlen(theStringTable::GetString(2135)), body.size());
    ScriptedEvent e(false, false, nullptr);
    CIslandEventDialog d(&e);
    EXPECT_EQ(std::strlen(d.GetText()), static_cast<size_t>(CIslandEventDialog::kTextSize - 1));
}

}  // namespace

// Each answer of every choice event, written for villagers of names of common length, lies
// within the label area of the answer button's picture: no answer hangs past its button.
TEST_F(IslandEventDialog, EveryAnswerFitsItsButton) {
    Fonts();
    const artgen::CensusText* area = nullptr;
    // Looks up the label area by picture name. If the list held the name twice, the last entry
    // would count.
    for (const artgen::CensusText& t : artgen::kCensusText)
        if (std::string(t.file) == "ultra_wide_button.png") area = &t;
    ASSERT_NE(area, nullptr);
    // Answers are measured in the 32 point bold font, not the 24 point one used for the dialog's
    // text, so Font() would give widths that are too small.
    kivFont* font = theStringTable::Font(eFont::Bold32);
    ASSERT_NE(font, nullptr);
    for (int id = 64; id <= 96; ++id) {
        CIslandEvent* e = Event(id);
        ASSERT_NE(e, nullptr) << id;
        // The ids are read without calling CanOccur, so no household is needed and the names come
        // from the format call below.
        for (int text : {e->GetChoiceAId(), e->GetChoiceBId()}) {
            char answer[2000];
            theStringTable::FormatString(answer, sizeof answer, text, "Katella", 1, 1000, "Frania", 0);
            EXPECT_LE(font->GetTextWidth(answer, 1.0f), area->w) << "event " << id << ": \"" << answer << "\"";
        }
    }
}
