/*
 * Checks the letter composed from a life event's kind and two names: title, quote and picture for
 * kinds 1 to 5, and a not-found result for kinds outside them.
 */
#include "events/theLifeEventMessage.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/kivRandom.h"
#include "services/theStringTable.h"

namespace {

class LifeEventLetters : public ::testing::Test {
protected:
    // The script outlives a test, so it is emptied here; a leftover 27 would steer the draws of
    // later tests.
    void TearDown() override { kivRandom::SetScript({}); }
};

TEST_F(LifeEventLetters, EachKindHasItsTitleQuoteAndPicture) {
    struct Row {
        int kind;
        int firstQuote, quotes;
        int picture;
    };
    kivRandom::SetScript({27});
    for (const Row& row : {Row{1, 1612, 13, 526}, Row{2, 1626, 11, 527}, Row{3, 1638, 15, 529}, Row{4, 1667, 13, 530},
                           Row{5, 1654, 12, 528}}) {
        // The scripted 27 picks the quote by remainder: kind 2 has 11 quotes and 27 % 11 = 5, so
        // string 1626 + 5 = 1631 is expected.
        const LifeEventLetter letter = ComposeLifeEventLetter(row.kind, "Ada", "Bram");
        ASSERT_TRUE(letter.found) << row.kind;
        EXPECT_STREQ(letter.quote, theStringTable::GetString(row.firstQuote + 27 % row.quotes)) << row.kind;
        EXPECT_EQ(letter.picture, row.picture);
        EXPECT_NE(letter.title.find("Ada"), std::string::npos) << letter.title;
    }
    EXPECT_EQ(ComposeLifeEventLetter(1, "Ada", "Bram").title, "Ada and Bram");
}

TEST_F(LifeEventLetters, KindWithoutARowIsNotFound) {
    for (int kind : {0, 6, -1}) EXPECT_FALSE(ComposeLifeEventLetter(kind, "Ada", nullptr).found) << kind;
    EXPECT_EQ(ShowLifeEventMessage(nullptr, 6, "Ada", nullptr), -1);  // nothing pressed
}

}  // namespace
