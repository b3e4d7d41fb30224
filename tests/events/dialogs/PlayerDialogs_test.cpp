/*
 * Drives the create-nickname and change-player dialogs with scripted clicks and keys, then checks
 * what they leave in the game state, the slot files and the screen layout. The fixture supplies a
 * screen, a parent scene and helpers that save players. Tests that need input build a dialog,
 * queue steps in a ModalScript, start it and then enter DoModal, and the steps run inside that
 * call. All of them share the game state, the theStatistics singleton and the save files, so the
 * order of saving and resetting matters. Slots count from 1 in currentSlot and in the file paths,
 * but from 0 in slotUsed, slotNames and the dialog's rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/theStatistics.h"
#include "services/theStringTable.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivDrawWatcher.h"
#include "engine/kivFont.h"
#include "engine/kivTextControl.h"
#include "events/dialogs/theChangePlayerDlg.h"
#include "events/dialogs/theCreateNickNameDlg.h"
#include "events/dialogs/theDialogParts.h"
#include "screens/thePageParts.h"
#include "tests/events/DialogTestSupport.h"
#include "tests/events/ModalScript.h"

namespace {

using kivtest::ModalScript;

// Gives DoModal a parent scene that paints nothing of its own.
struct Backdrop : kivScene {
    void Draw() override {}
};

class PlayerDialogs : public kivtest::ScreenGameTest {
protected:
    void SetUp() override {
        ScreenGameTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked here
        // before anything that needs the screen is touched.
        if (IsSkipped()) return;
        // The statistics outlive a test because they are a singleton. They are reset here and in
        // TearDown so that an identity stamp from one test cannot pass for a result in the next.
        theStatistics::Get().Reset();
        WritePicture(237, 270, 40, 0x00A000);  // three 90 x 40 cells
        WritePicture(239, 270, 40, 0xA00000);
        parent.SetActive(true);
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after a skipped SetUp, so this undoes only what SetUp
        // really did, and does so before the base fixture is torn down.
        if (!IsSkipped()) {
            parent.SetActive(false);
            theStatistics::Get().Reset();
        }
        ScreenGameTest::TearDown();
    }
    // A saved player in the slot with its own identity stamp.
    void SavePlayer(int slot, const char* name, uint32_t stamp) {
        // Makes the slot the current one, so the last SavePlayer call in a test decides who is
        // current. A failed ASSERT_TRUE here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(state->StartNewPlayer(slot, name));
        // Set after the player is started and before the save, so that the stamp goes into this
        // slot's file. Reading it back later tells whose family is in memory.
        theStatistics::Get().SetWord(theStatistics::eStat_IdentityStamp, stamp);
        ASSERT_TRUE(state->SaveAll());
    }
    // Takes the slot number counted from 1: SlotFileExists(1) belongs with slotUsed[0].
    bool SlotFileExists(int slot) { return std::filesystem::exists(SlotPath(slot)); }
    // Takes the row counted from 0. The text is copied, so the result stays valid when the field
    // changes afterwards.
    std::string FieldText(theChangePlayerDlg& dlg, int index) {
        const char* text = dlg.GetField(index)->GetTextPointer();
        // A std::string must not be built from a null pointer, so a null text reads as empty.
        return text ? text : "";
    }
    // Reads the settings back from the file, as the next start would.
    void ReloadSettings() {
        // Memory is spoilt first, with a slot of -1 and bytes of 9 that no check expects. Values
        // that match after the load can then have come only from the file. Slot 0 is the settings
        // file.
        state->currentSlot = -1;
        std::memset(state->slotUsed, 9, sizeof state->slotUsed);
        ASSERT_TRUE(state->LoadGame(0));
    }
    uint32_t Stamp() { return theStatistics::Get().GetWord(theStatistics::eStat_IdentityStamp); }
    // The name dialog's parts on the screen.
    struct NicknameLayout {
        // The rectangles share one coordinate system, so they can be compared directly. Lay's
        // callers unpack them by position, and all five have the same type: reordering them here
        // would still compile but swap their meanings.
        kivRect frame, field, ok, cancel, box;
    };
    static NicknameLayout Lay(theCreateNickNameDlg& dlg) {
        NicknameLayout l;
        dlg.GetRect(&l.frame);
        dlg.GetNameField()->GetRect(&l.field);
        dlg.FindChild(theCreateNickNameDlg::kOk)->GetRect(&l.ok);
        dlg.FindChild(theCreateNickNameDlg::kCancel)->GetRect(&l.cancel);
        const kivRect b = dlg.GetFieldBox();
        // GetFieldBox counts from the dialog's own corner, unlike GetRect, so the frame's corner
        // is added. With the frame at 300 and a box from 10 to 210, the box runs from 310 to 510.
        // An empty box keeps its zero width.
        l.box = {l.frame.left + b.left, l.frame.top + b.top, l.frame.left + b.right, l.frame.top + b.bottom};
        return l;
    }

    Backdrop parent;
};

// =====================================================================================
// The nickname dialog

TEST_F(PlayerDialogs, NicknameOkWithANameStartsSlotOneAndSavesIt) {
    struct Case {
        const char* typed;
        int32_t speedBefore;
        const char* name;
        int32_t speedAfter;
    };
    // The speeds show the rule for a new player: 1009 becomes 10 and 1004 becomes 5, each 999
    // less, while 999 itself becomes 10 instead of 0, and 20 stays as it is.
    const Case cases[] = {
        {"Ada", 20, "Ada", 20},
        {"Bartholomew Longname The Third", 1009, "Bartholomew Longname", 10},  // the field stops at 20
        {"Cy", 1004, "Cy", 5},
        {"Di", 999, "Di", 10},
    };
    for (const Case& c : cases) {
        state->speedSetting = c.speedBefore;
        // The case before left slot 1 current and in use, so each case starts again with no
        // current player and every slot free.
        state->currentSlot = 0;
        std::memset(state->slotUsed, 0, sizeof state->slotUsed);
        theCreateNickNameDlg dlg(0);
        ModalScript script;
        // The first click meets an empty field. The name is typed only in the next step, after
        // checking that the dialog has stayed open.
        script.Then([&] { ModalScript::Click(dlg.FindChild(theCreateNickNameDlg::kOk)); })
            .Then([&] {
                EXPECT_FALSE(dlg.IsFadingOut()) << "OK with an empty name keeps the dialog open";
                EXPECT_EQ(state->currentSlot, 0);
                ModalScript::Type(c.typed);
            })
            .Then([&] { ModalScript::Click(dlg.FindChild(theCreateNickNameDlg::kOk)); });
        // The script has to be started before DoModal, which does not return until the dialog is
        // closed; nothing after it could supply the input.
        script.Start();
        dlg.DoModal(&parent, false);
        // Expectations inside the steps count only if the steps ran. A dialog that closed early
        // would skip them silently, and this check catches that.
        EXPECT_TRUE(script.Finished()) << c.typed;
        EXPECT_EQ(dlg.GetResultValue(), 0);
        EXPECT_EQ(state->currentSlot, 1);
        EXPECT_EQ(state->slotUsed[0], 1);
        EXPECT_EQ(state->speedSetting, c.speedAfter) << c.typed;
        // The second case types 30 characters and keeps 11 + 1 + 8 = 20 of them, in the family
        // name and in the slot's name alike.
        EXPECT_STREQ(state->familyName, c.name);
        EXPECT_STREQ(state->slotNames[0], c.name);
        EXPECT_TRUE(SlotFileExists(1));
    }
}

TEST_F(PlayerDialogs, NicknameReturnInTheFieldConfirmsAndEscCancelsWithoutAChange) {
    {
        theCreateNickNameDlg dlg(0);
        ModalScript script;
        script.Then([] { ModalScript::Type("Eve"); }).Then([] { ModalScript::Key(kivKey_Return); });
        script.Start();
        dlg.DoModal(&parent, false);
        EXPECT_EQ(dlg.GetResultValue(), 0);
        EXPECT_STREQ(state->familyName, "Eve");
    }
    // Takes back what the first half left: the current slot, the used mark, the name and the file.
    // Otherwise the checks after Esc would see Eve's leftovers.
    state->currentSlot = 0;
    std::memset(state->slotUsed, 0, sizeof state->slotUsed);
    std::strcpy(state->familyName, "Before");
    std::filesystem::remove(SlotPath(1));
    theCreateNickNameDlg dlg(0);
    ModalScript script;
    // A name is typed before Esc so that the cancel has something to discard.
    script.Then([] { ModalScript::Type("Zed"); }).Then([] { ModalScript::Key(kivKey_Esc); });
    script.Start();
    dlg.DoModal(&parent, false);
    EXPECT_EQ(dlg.GetResultValue(), -1);
    EXPECT_EQ(state->currentSlot, 0);
    EXPECT_EQ(state->slotUsed[0], 0);
    EXPECT_STREQ(state->familyName, "Before");
    EXPECT_FALSE(SlotFileExists(1));
}

// The name field spans the dialog at y 100, or just high enough that a line of it stands
// clear of the buttons under it; its sides keep the frame's rim, a margin and its box's rim
// clear.
TEST_F(PlayerDialogs, NicknameFieldSpansTheDialogInsideItsFrameClearOfTheButtons) {
    theCreateNickNameDlg dlg(0);
    // The names bind in the order in which NicknameLayout declares its members.
    const auto [frame, field, ok, cancel, box] = Lay(dlg);
    EXPECT_EQ(box.right - box.left, 0) << "a box without its picture";
    EXPECT_EQ(field.left, frame.left + theCreateNickNameDlg::kFieldInset);
    EXPECT_EQ(field.right, frame.right - theCreateNickNameDlg::kFieldInset);
    EXPECT_GT(theCreateNickNameDlg::kFieldInset, theDialogParts::kFrameMargin);
    // The field's own height decides which side wins. If OK starts 200 down and the field is 30
    // high, the smaller of 100 and 170 puts it at 100; if OK starts 120 down, the smaller of 100
    // and 90 puts it at 90, so that it ends right at the button.
    EXPECT_EQ(field.top - frame.top, std::min(100, ok.top - frame.top - (field.bottom - field.top)));
    EXPECT_LE(field.bottom, ok.top);
    EXPECT_LE(field.bottom, cancel.top);
}

// With the game's picture the field stands in a box: round the field (a name as wide as
// the field stays inside it), 2 clear pixels inside the frame's 6-pixel rim, and 2 clear
// rows above the buttons. The box is drawn where the dialog says, once the dialog is shown.
TEST_F(PlayerDialogs, NicknameFieldStandsInItsBoxInsideTheFrameClearOfTheButtons) {
    // Replaces the 40-high pictures from SetUp. Here the field is expected at exactly 100, not
    // pushed up by the buttons.
    WritePicture(237, 3 * 152, 31, 0x00A000);  // as tall as the game's buttons
    WritePicture(239, 3 * 152, 31, 0xA00000);
    // The pictures must be in place before the dialog is built, since its layout is read straight
    // afterwards. Without overwrite_existing, copy_file throws if the target already exists.
    for (const char* picture : {"NameFieldBox.png", "OrangeDlgTileGrid.png"})  // the box and the frame
        std::filesystem::copy_file(std::string(KIV_HOUSE_DATA_DIR) + "/images/" + picture,
                                   exeFolder + "/images/" + picture, std::filesystem::copy_options::overwrite_existing);
    theCreateNickNameDlg dlg(0);
    const auto [frame, field, ok, cancel, box] = Lay(dlg);
    // Stops the test here, because the comparisons below mean nothing for an empty box.
    ASSERT_GT(box.right - box.left, 0) << "no box";
    EXPECT_EQ(field.top - frame.top, 100);
    EXPECT_LE(box.left + 4, field.left) << "room for the box's rim beside the name";
    EXPECT_GE(box.right - 4, field.right);
    EXPECT_LT(box.top, field.top);
    EXPECT_GT(box.bottom, field.bottom);
    EXPECT_GE(box.left, frame.left + 6 + 2);
    EXPECT_LE(box.right, frame.right - 6 - 2);
    EXPECT_LE(box.bottom + 2, ok.top);
    EXPECT_LE(box.bottom + 2, cancel.top);

    // Records the extent of each picture drawn while it listens.
    struct Pictures : kivDrawWatcher {
        std::vector<kivRect> drawn;
        void OnPicture(kivScreen*, const kivPictureDraw& d) override { drawn.push_back(d.extent); }
    } pictures;
    pictures.Listen();
    // Called directly, without running the dialog. The box is expected to be the only picture it
    // draws, so the frame and the buttons must not be painted from here.
    dlg.DrawContent();
    pictures.StopListening();
    ASSERT_EQ(pictures.drawn.size(), 1u);
    const kivRect& at = pictures.drawn[0];
    EXPECT_EQ(at.left, box.left);
    EXPECT_EQ(at.top, box.top);
    EXPECT_EQ(at.right, box.right);
    EXPECT_EQ(at.bottom, box.bottom);
}

// =====================================================================================
// The change-player dialog

TEST_F(PlayerDialogs, WithNoPlayerEveryFieldIsFreeAndNoneIsGreen) {
    theChangePlayerDlg dlg(0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(FieldText(dlg, i), "NEW PLAYER");
        // The Delete button of row i has the id kFirstDelete + i. On a free row it is not a child
        // of the dialog at all.
        EXPECT_FALSE(dlg.IsChild(theChangePlayerDlg::kFirstDelete + i));
        EXPECT_LE(dlg.GetField(i)->GetMaxLength(), 20);
    }
    EXPECT_EQ(dlg.GetHighlighted(), -1);
}

// Every Delete button stands a fifth of OK's width in from the dialog's side, whatever the
// names. A name stands centred on the dialog; one that would run under its Delete button
// moves left just far enough to end where the names must end, and one too long even for
// that (the longest a player may have, 20 of the widest letter) is shortened with an
// ellipsis as the other screens shorten names, its player keeping the whole name.
TEST_F(PlayerDialogs, DeleteKeepsItsPlaceAndANameTooLongForItsRowIsShortened) {
    // Has to outlive the table below, which keeps a pointer into this string.
    const std::string longest(theChangePlayerDlg::kMaxName, 'W');
    // Here moves means pushed left from the centre, and shortened means cut to end in an ellipsis.
    // The shortened name is also a moved one.
    struct Case {
        const char* name;
        bool moves;
        bool shortened;
    };
    const Case cases[] = {{"Bo", false, false}, {"Wilhelmina Grantham", true, false}, {longest.c_str(), true, true}};
    // Buttons as wide as the game's (three 150 x 40 cells).
    WritePicture(237, 450, 40, 0x00A000);
    WritePicture(239, 450, 40, 0xA00000);
    for (int i = 0; i < 3; ++i) SavePlayer(i + 1, cases[i].name, 10 + i);
    // Gives the fourth row a Delete button to measure and leaves the fifth free for the name typed
    // below.
    SavePlayer(4, "Cy", 20);
    theChangePlayerDlg dlg(0);
    kivRect frame;
    dlg.GetRect(&frame);
    const int W = frame.right - frame.left;
    // The position, counted from the dialog's left side, that a stored name's field must not pass.
    const int limit = dlg.GetFieldLimit();
    for (int i = 0; i < 4; ++i) {
        kivRect button;
        dlg.GetDeleteButton(i)->GetRect(&button);
        // With buttons 150 wide the inset is 150 / 5 = 30, so the button starts 180 in from the
        // right side. In a dialog 600 wide that is 420, and the names must end at 414.
        EXPECT_EQ(button.left - frame.left, W - (150 / 5 + 150)) << i;
        EXPECT_EQ(limit, button.left - frame.left - 6);
    }
    kivFont* font = theStringTable::Font(eFont::Regular24);
    ASSERT_NE(font, nullptr);
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::string shown = FieldText(dlg, i);
        EXPECT_STREQ(state->slotNames[i], c.name) << "the player keeps the whole name";
        if (c.shortened) {
            // The room runs from the frame's margin to the limit, less the 2 pixels kept for the
            // caret.
            EXPECT_EQ(shown, thePageParts::FitToRoom(c.name, font, limit - theDialogParts::kFrameMargin - 2));
            // The size is unsigned, so subtracting 3 from a shorter text would wrap round to a
            // huge position.
            ASSERT_GT(shown.size(), 3u);
            EXPECT_EQ(shown.substr(shown.size() - 3), "...");
        } else {
            EXPECT_EQ(shown, c.name);
        }
        const int width = font->GetTextWidth(shown.c_str());
        kivRect field;
        dlg.GetField(i)->GetRect(&field);
        const int left = field.left - frame.left, right = field.right - frame.left;
        EXPECT_EQ(right - left, width + 2) << "the whole of what is shown, and room for the caret";
        // Both halves are rounded down separately, and the caret's 2 pixels are left out. For W =
        // 600 and a width of 101 this gives 300 - 50 = 250, whereas (600 - 101) / 2 would give
        // 249.
        const int centred = W / 2 - width / 2;
        // Say W is 600, the limit 414 and the text 380 wide. Centred it would start at 110 and its
        // field would end at 492, so it moves to 414 - 382 = 32 and ends exactly on the limit.
        EXPECT_EQ(left, c.moves ? limit - (width + 2) : centred);
        EXPECT_LE(right, limit);
        EXPECT_GE(left, theDialogParts::kFrameMargin);
    }
    // A name being typed has the row to itself until it is entered: the longest goes in
    // whole, then shows shortened beside the Delete button that comes with it.
    ModalScript script;
    script.Then([&] { ModalScript::Click(dlg.GetField(4)); })
        .Then([&] {
            kivRect field;
            dlg.GetField(4)->GetRect(&field);
            // The emptied field has no text width to take off, so it starts on the dialog's
            // middle.
            EXPECT_EQ(field.left - frame.left, W / 2);
            ModalScript::Type(longest.c_str());
        })
        .Then([&] {
            EXPECT_EQ(FieldText(dlg, 4), longest);
            kivRect field;
            dlg.GetField(4)->GetRect(&field);
            EXPECT_EQ(field.right - field.left, font->GetTextWidth(longest.c_str()) + 2);
            // While the name is being typed, the bound is the frame's margin and not the limit
            // beside a Delete button.
            EXPECT_LE(field.right, frame.right - theDialogParts::kFrameMargin);
            ModalScript::Key(kivKey_Return);
        })
        .Then([&] {
            EXPECT_STREQ(state->slotNames[4], longest.c_str());
            EXPECT_TRUE(dlg.IsChild(theChangePlayerDlg::kFirstDelete + 4));
            // Row 2 holds the same 20 letters, stored before the dialog was built, so it serves as
            // the measure for the name just entered.
            EXPECT_EQ(FieldText(dlg, 4), FieldText(dlg, 2)) << "shortened as the stored one is";
            kivRect field;
            dlg.GetField(4)->GetRect(&field);
            EXPECT_LE(field.right - frame.left, limit);
            ModalScript::Key(kivKey_Esc);
        });
    script.Start();
    dlg.DoModal(&parent, false);
    EXPECT_TRUE(script.Finished());
}

TEST_F(PlayerDialogs, CreateSwitchAndClickTheCurrentPlayer) {
    SavePlayer(2, "Ada", 40);
    // Bo's creation must turn this into 1004 - 999 = 5, the same rule as in the nickname dialog.
    state->speedSetting = 1004;
    theChangePlayerDlg dlg(0);
    // Highlighting goes by row, so slot 2 is row 1.
    EXPECT_EQ(dlg.GetHighlighted(), 1);
    EXPECT_TRUE(dlg.IsChild(theChangePlayerDlg::kFirstDelete + 1));
    ModalScript script;
    script.Then([&] { ModalScript::Click(dlg.GetField(0)); })
        .Then([&] {
            EXPECT_EQ(FieldText(dlg, 0), "") << "a free slot empties for the name";
            EXPECT_EQ(dlg.GetEditingSlot(), 0);
            ModalScript::Type("Bo");
            ModalScript::Key(kivKey_Return);
        })
        .Then([&] {
            EXPECT_EQ(state->currentSlot, 1);
            EXPECT_STREQ(state->familyName, "Bo");
            EXPECT_EQ(state->speedSetting, 5);
            // Ada's stamp was 40; finding it here would mean that her family had been carried over
            // into the new slot.
            EXPECT_EQ(Stamp(), 0u) << "a fresh family";
            EXPECT_TRUE(dlg.IsChild(theChangePlayerDlg::kFirstDelete));
            EXPECT_EQ(dlg.GetHighlighted(), 0);
            EXPECT_TRUE(SlotFileExists(1));
            ModalScript::Click(dlg.GetField(1));  // back to Ada
        })
        .Then([&] {
            EXPECT_EQ(state->currentSlot, 2);
            EXPECT_STREQ(state->familyName, "Ada");
            EXPECT_EQ(Stamp(), 40u);
            EXPECT_EQ(dlg.GetHighlighted(), 1);
            EXPECT_FALSE(dlg.GetField(1)->IsEditing());
            ModalScript::Click(dlg.GetField(1));  // the current player: nothing changes
        })
        .Then([&] {
            EXPECT_EQ(state->currentSlot, 2);
            EXPECT_EQ(Stamp(), 40u);
            ModalScript::Key(kivKey_Esc);
        });
    script.Start();
    dlg.DoModal(&parent, false);
    EXPECT_TRUE(script.Finished());
    // Esc closes this dialog with 0, where the nickname dialog gives -1. The player created and
    // the switches made before it stay.
    EXPECT_EQ(dlg.GetResultValue(), 0);
    EXPECT_FALSE(dlg.HasFamilyChanged()) << "back on the family it began with";
    ReloadSettings();
    EXPECT_EQ(state->currentSlot, 2);
    EXPECT_EQ(state->slotUsed[0], 1);
    EXPECT_EQ(state->slotUsed[1], 1);
    EXPECT_STREQ(state->slotNames[0], "Bo");
}

TEST_F(PlayerDialogs, AnEmptyNameGivesTheSlotBackAndAPlayerNamedNewPlayerIsAPlayer) {
    // This name equals the label of a free row, so the dialog must tell the two apart by something
    // other than the text.
    SavePlayer(1, "NEW PLAYER", 7);
    SavePlayer(3, "Cy", 9);
    theChangePlayerDlg dlg(0);
    ModalScript script;
    script.Then([&] { ModalScript::Click(dlg.GetField(1)); })
        .Then([&] {
            // The free slot becomes current as soon as its row is clicked, before a name is
            // entered. That is why an empty name has to restore the earlier player.
            EXPECT_EQ(state->currentSlot, 2);
            ModalScript::Key(kivKey_Return);  // nothing typed
        })
        .Then([&] {
            EXPECT_EQ(FieldText(dlg, 1), "NEW PLAYER");
            EXPECT_EQ(state->currentSlot, 3) << "back to the previous player";
            EXPECT_EQ(state->slotUsed[1], 0);
            ModalScript::Click(dlg.GetField(0));  // the player named "NEW PLAYER"
        })
        .Then([&] {
            EXPECT_EQ(state->currentSlot, 1);
            EXPECT_EQ(Stamp(), 7u) << "the player's family was loaded, not overwritten";
            EXPECT_EQ(dlg.GetEditingSlot(), -1);
            // No row is being edited now, so Return closes the dialog; the earlier Return only
            // ended the editing.
            ModalScript::Key(kivKey_Return);
        });
    script.Start();
    dlg.DoModal(&parent, false);
    EXPECT_TRUE(script.Finished());
    // The dialog opened on slot 3 and closed on slot 1.
    EXPECT_TRUE(dlg.HasFamilyChanged());
}

TEST_F(PlayerDialogs, DeleteAsksFirstAndOnlyAnOkRemovesThePlayer) {
    SavePlayer(1, "Ada", 5);
    SavePlayer(2, "Bo", 6);  // current
    ASSERT_TRUE(SlotFileExists(1));
    theChangePlayerDlg dlg(0);
    // Used for both clicks, as a cancelled question leaves the button in place. It must not be
    // used after the confirmed deletion, when row 0 loses its button.
    kivButton* deleteAda = dlg.GetDeleteButton(0);
    ModalScript script;
    // The click opens the question, and the key in the next step answers that box, not the dialog
    // beneath it.
    script.Then([&] { ModalScript::Click(deleteAda); })
        .Then([] { ModalScript::Key(kivKey_Esc); })  // Cancel in the box
        .Then([&] {
            EXPECT_TRUE(SlotFileExists(1));
            EXPECT_EQ(state->slotUsed[0], 1);
            ModalScript::Click(deleteAda);
        })
        .Then([] { ModalScript::Key(kivKey_Return); })  // OK
        .Then([&] {
            EXPECT_FALSE(SlotFileExists(1));
            EXPECT_EQ(state->slotUsed[0], 0);
            EXPECT_EQ(FieldText(dlg, 0), "NEW PLAYER");
            EXPECT_FALSE(dlg.IsChild(theChangePlayerDlg::kFirstDelete));
            EXPECT_EQ(state->currentSlot, 2) << "another player's deletion keeps the current one";
            ModalScript::Click(dlg.GetDeleteButton(1));  // the current player
        })
        .Then([] { ModalScript::Key(kivKey_Return); })
        .Then([&] {
            EXPECT_FALSE(SlotFileExists(2));
            EXPECT_EQ(state->currentSlot, 0) << "no player is left";
            EXPECT_EQ(dlg.GetHighlighted(), -1);
            ModalScript::Key(kivKey_Return);
        });
    script.Start();
    dlg.DoModal(&parent, false);
    EXPECT_TRUE(script.Finished());
    // Reading the file back shows that the deletions were saved and not just made in memory.
    ReloadSettings();
    EXPECT_EQ(state->currentSlot, 0);
    EXPECT_EQ(state->slotUsed[0], 0);
    EXPECT_EQ(state->slotUsed[1], 0);
}

TEST_F(PlayerDialogs, DeletingTheCurrentPlayerLoadsAnotherAndAQuitDuringTheQuestionDeletesNothing) {
    SavePlayer(4, "Di", 11);
    // Saved last to be the current player, although its slot number is the lower one.
    SavePlayer(3, "Cy", 12);  // current
    {
        theChangePlayerDlg dlg(0);
        ModalScript script;
        script.Then([&] { ModalScript::Click(dlg.GetDeleteButton(2)); }).Then([] { ModalScript::Key(kivKey_Return); });
        // The Return queued before this accepts the question; this one closes the dialog.
        script.Then([] { ModalScript::Key(kivKey_Return); });
        script.Start();
        dlg.DoModal(&parent, false);
        EXPECT_EQ(state->currentSlot, 4);
        EXPECT_STREQ(state->familyName, "Di");
        EXPECT_EQ(Stamp(), 11u);
        EXPECT_EQ(dlg.GetHighlighted(), 3);
    }
    // Starts from what the first dialog left: Di in slot 4 is the only player and the current one.
    theChangePlayerDlg dlg(0);
    ModalScript script;
    // The quit arrives while the question is open, and an unanswered question must count as a no.
    script.Then([&] { ModalScript::Click(dlg.GetDeleteButton(3)); }).Then([] { ModalScript::Quit(); });
    script.Start();
    dlg.DoModal(&parent, false);
    EXPECT_TRUE(SlotFileExists(4));
    EXPECT_EQ(state->slotUsed[3], 1);
}

TEST_F(PlayerDialogs, ADeleteWhoseFileCannotBeRemovedIsReportedAndKeepsThePlayer) {
    SavePlayer(5, "Eve", 3);
    SavePlayer(4, "Di", 2);  // current, so that no save touches slot 5
    // A folder in place of the file: nobody can unlink it.
    std::filesystem::remove(SlotPath(5));
    // The folder is given a child because std::filesystem::remove would take away an empty one.
    std::filesystem::create_directories(SlotPath(5) + "/stuck");
    theChangePlayerDlg dlg(0);
    ModalScript script;
    // Return is pressed three times: it accepts the question, dismisses the report and closes the
    // dialog.
    script.Then([&] { ModalScript::Click(dlg.GetDeleteButton(4)); })
        .Then([] { ModalScript::Key(kivKey_Return); })  // yes, delete
        .Then([&] {
            EXPECT_EQ(state->slotUsed[4], 1) << "still a player while the report shows";
            ModalScript::Key(kivKey_Return);  // the report
        })
        .Then([] { ModalScript::Key(kivKey_Return); });
    script.Start();
    dlg.DoModal(&parent, false);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(state->slotUsed[4], 1);
    EXPECT_EQ(state->currentSlot, 4);
    EXPECT_EQ(FieldText(dlg, 4), "Eve");
    EXPECT_TRUE(dlg.IsChild(theChangePlayerDlg::kFirstDelete + 4));
    // The folder is not empty, so a plain remove would fail on it.
    std::filesystem::remove_all(SlotPath(5));
}

TEST_F(PlayerDialogs, AQuitWhileANameIsTypedLeavesNoExtraPlayer) {
    SavePlayer(1, "Ada", 5);
    {
        theChangePlayerDlg dlg(0);
        ModalScript script;
        // Row 2 is the free slot 3. The quit comes after the typing but before the name is
        // entered.
        script.Then([&] { ModalScript::Click(dlg.GetField(2)); })
            .Then([] { ModalScript::Type("Half"); })
            .Then([] { ModalScript::Quit(); });
        script.Start();
        dlg.DoModal(&parent, false);
    }
    // Had slot 3 stayed current, the save below would write Ada's family into it and create a
    // second player.
    EXPECT_EQ(state->currentSlot, 1) << "the player whose family is in memory";
    // What the game does when the window closes: save the family and the settings.
    state->SaveGame(state->currentSlot);
    // Slot 0 takes the settings, which ReloadSettings then reads back.
    state->SaveGame(0);
    EXPECT_FALSE(SlotFileExists(3)) << "Ada's family was not written into the free slot";
    ReloadSettings();
    EXPECT_EQ(state->slotUsed[2], 0);
    EXPECT_TRUE(state->ScanSaveSlots() == false);
    int players = 0;
    // A used slot holds 1 and a free one 0, so the sum is the number of players.
    for (int slot = 1; slot <= 5; ++slot) players += state->slotUsed[slot - 1];
    EXPECT_EQ(players, 1);
    EXPECT_STREQ(state->familyName, "Ada");
}

}  // namespace
