/*
 * The tests drive the status line through a replaceable text source, a faked clock and a world
 * state that supplies the current mode. They check how texts are put together and cut, when a text
 * expires and which screen it belongs to. The status line is reached through static calls, so its
 * text and source outlive a test. The fixture therefore installs the fakes and clears the line
 * before each test, and undoes both afterwards.
 */
#include "services/theStatusLine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/kivClock.h"
#include "tests/world/WorldTestSupport.h"
#include "tests/support/KeptState.h"

namespace {

// Holds the arguments of the latest FakeFormat call. The choices start at -1, a value that the
// uint8_t arguments cannot produce.
struct FormatCall {
    int size = 0, id = 0;
    std::string name, name2;
    int firstChoice = -1, secondChoice = -1, award = -1;
};
FormatCall g_format;
// Longer than the 255 characters a status text can hold, so every path that uses it has to cut.
std::string g_long(400, 'x');

// The pronouns carry their own trailing blank. An unlisted id such as 999 gives an empty text, not
// null.
const char* FakeString(int id) {
    switch (id) {
        case 26: return "Game auto saved.";
        case 1856: return "He ";
        case 1857: return "She ";
        case 40: return "is dancing";
        case 41: return g_long.c_str();
        default: return "";
    }
}

char* FakeFormat(char* dest, int size, int id, const char* name, uint8_t first, int32_t award, const char* name2,
                 uint8_t second) {
    // The fields follow the struct, not the parameter list: name2 comes before the choices, and
    // award comes last. Null names are recorded as empty strings.
    g_format = {size, id, name ? name : "", name2 ? name2 : "", first, second, award};
    std::memset(dest, 'y', static_cast<size_t>(size));  // fills all the room it was given
    dest[size - 1] = '\0';
    return dest;
}

class theStatusLineTest : public ::testing::Test {
    kivtest::KeptRandom keptRandom;
protected:
    void SetUp() override {
        // The clock is faked before the state is made, so that play time counts from 1000000 and a
        // fake time of 1000100 reads as 100.
        kivClock::SetFake(1000000);
        state = std::make_unique<kivtest::WorldTestState>();  // play clock starts at 0
        theStatusLine::SetTextSource({&FakeString, &FakeFormat});
        theStatusLine::Clear();
    }
    void TearDown() override {
        // The fakes are removed and the line emptied while the world state and the faked clock
        // still exist.
        theStatusLine::SetTextSource({});
        theStatusLine::Clear();
        state.reset();
        kivClock::ClearFake();
    }
    std::unique_ptr<kivtest::WorldTestState> state;
};

TEST_F(theStatusLineTest, TextsFromStringIds) {
    struct Case {
        int id, number;
        const char* text;
    };
    // A number of -1 adds nothing, while 0 is shown like any other. The blank before the number is
    // added even to an empty text, so id 999 with 3 gives " 3".
    const Case cases[] = {
        {26, -1, "Game auto saved."},
        {26, 0, "Game auto saved. 0"},
        {40, 12, "is dancing 12"},
        {999, 3, " 3"},
    };
    for (const Case& c : cases) {
        theStatusLine::SetFromStringId(c.id, c.number);
        EXPECT_STREQ(theStatusLine::GetText(), c.text);
    }
    theStatusLine::SetWithPronoun(40, true);
    EXPECT_STREQ(theStatusLine::GetText(), "She is dancing");
    theStatusLine::SetWithPronoun(40, false);
    EXPECT_STREQ(theStatusLine::GetText(), "He is dancing");
}

TEST_F(theStatusLineTest, LongTextsAreCutTo255Characters) {
    // The 400 characters alone exceed the limit, so the number 5 is lost. With the pronoun, "She "
    // takes 4 of the 255 characters and leaves 251 for the rest.
    theStatusLine::SetFromStringId(41, 5);
    EXPECT_EQ(std::strlen(theStatusLine::GetText()), 255u);
    theStatusLine::SetWithPronoun(41, true);
    EXPECT_EQ(std::strlen(theStatusLine::GetText()), 255u);
    EXPECT_EQ(std::string(theStatusLine::GetText()).substr(0, 5), "She x");
    theStatusLine::SetText(g_long.c_str());
    EXPECT_EQ(std::strlen(theStatusLine::GetText()), 255u);
    theStatusLine::SetText(nullptr);
    EXPECT_STREQ(theStatusLine::GetText(), "");
}

TEST_F(theStatusLineTest, FormattedTextsPassTheChoiceFlags) {
    theStatusLine::SetFormatted(40, "Ann", true, "Bo");
    // The formatter is told 255, terminator included, so a text that fills its room has 254
    // characters, one fewer than the other setters allow.
    EXPECT_EQ(g_format.size, 255);
    EXPECT_EQ(g_format.id, 40);
    EXPECT_EQ(g_format.name, "Ann");
    EXPECT_EQ(g_format.name2, "Bo");
    EXPECT_EQ(g_format.firstChoice, 0);  // female: the second alternative
    EXPECT_EQ(g_format.award, 0);
    EXPECT_EQ(g_format.secondChoice, 1);
    EXPECT_EQ(std::strlen(theStatusLine::GetText()), 254u);
    // Null names must be accepted. A male subject turns the first choice into 1, the first
    // alternative.
    theStatusLine::SetFormatted(40, nullptr, false, nullptr);
    EXPECT_EQ(g_format.firstChoice, 1);
}

// Set at play time 100, the text gets expiry 105. It is still shown at 105 and goes at 106,
// because the expiry second itself still counts. Removal happens in Update, which also resets the
// expiry to 0.
TEST_F(theStatusLineTest, ExpiresFiveSecondsOnTheWholeSecondClock) {
    kivClock::SetFake(1000100);  // play clock 100
    EXPECT_EQ(theStatusLine::SetText("hello"), 105u);
    kivClock::SetFake(1000105);
    theStatusLine::Update();
    EXPECT_STREQ(theStatusLine::GetText(), "hello");
    kivClock::SetFake(1000106);
    theStatusLine::Update();
    EXPECT_STREQ(theStatusLine::GetText(), "");
    EXPECT_EQ(theStatusLine::GetExpiry(), 0u);

    theStatusLine::SetText("again");
    theStatusLine::Clear();
    EXPECT_STREQ(theStatusLine::GetText(), "");
    EXPECT_EQ(theStatusLine::GetExpiry(), 0u);
}

}  // namespace

// A page over the house shows only the texts set while it was open: the house's carry hint
// or its autosave notice must not turn up on the proposal or the adoption page.
TEST_F(theStatusLineTest, EachTextBelongsToTheScreenItWasSetOn) {
    constexpr int kDating = 7;
    state->mode = theStatusLine::kHouseMode;
    theStatusLine::SetText("He sees the computer.");
    state->mode = kDating;  // the proposal opens
    EXPECT_STREQ(theStatusLine::GetTextFor(kDating), "");
    EXPECT_STREQ(theStatusLine::GetTextFor(theStatusLine::kHouseMode), "He sees the computer.");
    // GetText ignores the owner; only GetTextFor compares it with the screen that asks.
    EXPECT_STREQ(theStatusLine::GetText(), "He sees the computer.");

    theStatusLine::SetFromStringId(26, -1);  // set while the page is open...
    EXPECT_EQ(theStatusLine::GetOwner(), kDating);
    EXPECT_STREQ(theStatusLine::GetTextFor(kDating), "Game auto saved.");
    // GiveTo changes the owner and keeps the text, so the same words move from one screen to the
    // other.
    theStatusLine::GiveTo(theStatusLine::kHouseMode);  // ...but the house's news
    EXPECT_STREQ(theStatusLine::GetTextFor(kDating), "");
    EXPECT_STREQ(theStatusLine::GetTextFor(theStatusLine::kHouseMode), "Game auto saved.");
    state->mode = theStatusLine::kHouseMode;
}
