/*
 * Checks how a life event's kind and names become a letter, and that the letter fits on the
 * screen. The quote is drawn at random, so the tests feed kivRandom a script to choose it. The
 * first group checks title, quote and picture; the second builds the real message box for every
 * quote and measures its frame against the HUD.
 */
#include "events/dialogs/theLifeEventMessage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/kivRandom.h"
#include "events/dialogs/theMessageBoxDlg.h"
#include "scripts/datagen/art/InterfaceCensus.h"
#include "services/theStringTable.h"
#include "tests/events/DialogTestSupport.h"

namespace {

class LifeEventLetters : public ::testing::Test {
protected:
    // The script is shared by the whole program, so it must not reach the next test.
    void TearDown() override { kivRandom::SetScript({}); }
};

TEST_F(LifeEventLetters, EachKindHasItsTitleQuoteAndPicture) {
    struct Row {
        int kind;
        int firstQuote, quotes;
        int picture;
    };
    // This one value has to serve all five rounds. Kind 1 has 13 quotes, so 27 % 13 = 1 picks
    // string 1613; kind 2 has 11, so 27 % 11 = 5 picks 1631.
    kivRandom::SetScript({27});
    for (const Row& row : {Row{1, 1612, 13, 526}, Row{2, 1626, 11, 527}, Row{3, 1638, 15, 529}, Row{4, 1667, 13, 530},
                           Row{5, 1654, 12, 528}}) {
        const LifeEventLetter letter = ComposeLifeEventLetter(row.kind, "Ada", "Bram");
        ASSERT_TRUE(letter.found) << row.kind;
        EXPECT_STREQ(letter.quote, theStringTable::GetString(row.firstQuote + 27 % row.quotes)) << row.kind;
        EXPECT_EQ(letter.picture, row.picture);
        EXPECT_NE(letter.title.find("Ada"), std::string::npos) << letter.title;
    }
    // Kind 1 names both people in its title.
    EXPECT_EQ(ComposeLifeEventLetter(1, "Ada", "Bram").title, "Ada and Bram");
}

TEST_F(LifeEventLetters, KindWithoutARowIsNotFound) {
    // The kinds run from 1 to 5, so these lie just outside on both sides.
    for (int kind : {0, 6, -1}) EXPECT_FALSE(ComposeLifeEventLetter(kind, "Ada", nullptr).found) << kind;
    EXPECT_EQ(ShowLifeEventMessage(nullptr, 6, "Ada", nullptr), -1);  // nothing pressed
}

// The letters over the house with the game's own frame, button and pictures.
class LifeEventLetterLayout : public kivtest::ScreenGameTest {
protected:
    void SetUp() override {
        ScreenGameTest::SetUp();
        if (IsSkipped()) return;
        // The real pictures are needed because their size goes into the frame's height. Files of
        // the same name already in the folder are replaced.
        for (const char* picture : {"OrangeDlgTileGrid.png", "btn_green.png", "wedding.jpg", "birth.jpg", "promotion.jpg",
                                    "death.jpg", "college.jpg"})
            std::filesystem::copy_file(std::string(KIV_HOUSE_DATA_DIR) + "/images/" + picture,
                                       exeFolder + "/images/" + picture,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override {
        kivRandom::SetScript({});
        ScreenGameTest::TearDown();
    }
};

// A life event's letter comes up over the house: with every quote of its kind, and short
// names (the narrowest title leaves the quote the narrowest lines), its frame ends above
// the HUD's bar and leaves the bar's words to be read.
TEST_F(LifeEventLetterLayout, EveryLetterEndsAboveTheHudsBar) {
    const artgen::CensusRow* hud = artgen::FindCensusRow("main_BG_ws.png");
    ASSERT_NE(hud, nullptr);
    // The bar sits at the bottom of the 768-row screen, so its height gives its first row.
    const int barTop = 768 - hud->h;
    struct Row {
        int kind, quotes;
    };
    // The counts must match those in the table of the first test, or some quotes go unmeasured.
    for (const Row& row : {Row{1, 13}, Row{2, 11}, Row{3, 15}, Row{4, 13}, Row{5, 12}})
        for (int quote = 0; quote < row.quotes; ++quote) {
            // The value is below the count, so the remainder leaves it unchanged and each quote
            // gets its turn.
            kivRandom::SetScript({quote, 0});
            const LifeEventLetter letter = ComposeLifeEventLetter(row.kind, "Al", "Bo");
            ASSERT_TRUE(letter.found);
            const auto box = theMessageBoxDlg::CreateLetter(letter.title.c_str(), letter.picture, letter.quote, 0);
            kivRect frame;
            box->GetRect(&frame);
            // The bottom is the first row past the frame, so being equal to barTop still leaves
            // the bar uncovered.
            EXPECT_LE(frame.bottom, barTop) << "kind " << row.kind << ", \"" << letter.quote << "\": the frame reaches row "
                                            << frame.bottom;
        }
}

}  // namespace
