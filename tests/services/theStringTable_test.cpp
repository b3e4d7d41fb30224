/*
 * The tests follow game texts from the built-in catalogue, through the index by id and the
 * overrides in sm.xml, to the strings callers receive. They then cover the helpers that work on
 * such texts: placeholder expansion, formatting with a single number or word, and random word
 * picking. The last part checks the fonts that the string table owns and lends to the screen. The
 * table is a single shared instance that reads sm.xml when it is made, so a test that needs other
 * content has to destroy it first. Random picks are made repeatable by scripting the generator,
 * and the script is emptied afterwards.
 */
#include "services/theStringTable.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "engine/kivScreen.h"
#include "services/theGameFonts.h"
#include "services/theStringCatalog.h"
#include "tests/TestSupport.h"
#include "tests/support/KeptState.h"

namespace {

using TestState = kivtest::TestGameState;

// Reads the whole log each time, so a position taken from its length stays valid as long as lines
// are only appended.
std::string LogText() {
    std::vector<uint8_t> bytes = kivtest::ReadFile(GetUserFilePath("kivLog.txt", false));
    return std::string(bytes.begin(), bytes.end());
}

size_t CountOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    // The search resumes one character after the last hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

// Gives each test its own table and undoes the shared settings afterwards: the table instance, the
// game state, the folder override and the random script.
class StringTableTest : public ::testing::Test {
    kivtest::KeptRandom keptRandom;
protected:
    void TearDown() override {
        // The table goes before the game state and the folder override it was made under.
        theStringTable::DestroyInstance();
        m_state.reset();
        SetExeFolderOverride("");
        kivRandom::SetScript({});
    }

    // A fresh table that reads the given sm.xml content from the assets folder.
    void UseSmXml(const std::string& content) {
        // GetInstance would hand back an existing table with its old texts, so that one is
        // destroyed before the new folder is set up.
        theStringTable::DestroyInstance();
        std::string root = kivtest::MakeTempFolder("kivstrings");
        mkdir((root + "/assets").c_str(), 0700);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(kivtest::WriteText(root + "/assets/sm.xml", content));
        SetExeFolderOverride(root);
        m_state = std::make_unique<TestState>();
        // The log file is made anew by its first line after a close: open it before
        // measuring, so that the lines of this table come after the mark.
        kivLog::Write("String table test with a new sm.xml");
        m_logBefore = LogText().size();
        // Making the table here puts the messages from reading sm.xml right after the mark, where
        // NewLog finds them.
        theStringTable::GetInstance();
    }
    void UseFixture(const char* name) {
        std::vector<uint8_t> bytes = kivtest::ReadFile(std::string(KIV_FIXTURES_DIR) + "/" + name);
        // An unreadable fixture would otherwise look like an empty sm.xml and make the override
        // checks fail for the wrong reason.
        ASSERT_FALSE(bytes.empty());
        UseSmXml(std::string(bytes.begin(), bytes.end()));
    }
    // Log lines written since the table was made.
    std::string NewLog() { return LogText().substr(m_logBefore); }

    std::unique_ptr<TestState> m_state;
    size_t m_logBefore = 0;
};

const char* S(int id) { return theStringTable::GetString(id); }

// Runs ExpandStringText on a buffer with one extra byte and checks that this byte survives. The
// size must be at least 1, because with 0 nothing is written and the returned buffer would have no
// terminator.
std::string Expand(const char* source, const char* name, int first, int award, const char* name2,
                   int second, int size = 200) {
    std::vector<char> out(size + 1, '#');
    ExpandStringText(out.data(), size, source, name, static_cast<uint8_t>(first), award, name2,
                     static_cast<uint8_t>(second));
    EXPECT_EQ(out[size], '#') << "wrote past the destination";
    return out.data();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The catalogue

TEST(StringCatalog, ShapeOfTheTable) {
    // Counts the rows of each id, which brings out both the gaps and the doubled ids.
    std::map<int, int> rowsPerId;
    for (size_t i = 0; i < kStringCatalogSize; ++i) {
        const kivStringRow& row = kStringCatalog[i];
        ASSERT_GE(row.id, 1);
        ASSERT_LE(row.id, kMaxStringId);
        ASSERT_TRUE(row.name && row.name[0]) << row.id;
        ASSERT_TRUE(row.text && row.text[0]) << row.id;
        if (i > 0) {
            // Equal neighbours are allowed, because one id has two rows.
            EXPECT_LE(kStringCatalog[i - 1].id, row.id) << "rows run in id order";
        }
        ++rowsPerId[row.id];
    }
    // One id with two rows makes 2514 rows for 2513 different ids. Together with the 17 missing
    // ids below this gives 2530 as the highest id.
    EXPECT_EQ(kStringCatalogSize, 2514u);
    EXPECT_EQ(rowsPerId.size(), 2513u);

    std::vector<int> missing;
    for (int id = 1; id <= kMaxStringId; ++id)
        if (!rowsPerId.count(id)) missing.push_back(id);
    // These gaps are fixed here by number. A lookup of one of them gives the unknown-id text, so
    // filling or adding a gap changes what callers see.
    EXPECT_EQ(missing, (std::vector<int>{67, 1727, 1757, 1781, 1784, 1984, 2026, 2027, 2030, 2038,
                                         2504, 2524, 2525, 2526, 2527, 2528, 2529}));
    std::vector<int> doubled;
    for (auto [id, n] : rowsPerId)
        if (n > 1) doubled.push_back(id);
    EXPECT_EQ(doubled, std::vector<int>{153});
}

// A justified paragraph ends a word after ',', '.' and '?', so a closing bracket or quote
// right after one of them would be set as a word of its own, apart from its sentence.
TEST(StringCatalog, NoTextClosesABracketOrQuoteWhereAParagraphBreaksItsWords) {
    // Collects the ids instead of stopping at the first, so a failure names every affected row;
    // the break lists a row once however many places it has.
    std::vector<int> split;
    for (size_t i = 0; i < kStringCatalogSize; ++i) {
        const std::string text = kStringCatalog[i].text;
        for (size_t at = 1; at < text.size(); ++at)
            if (std::strchr(",.?", text[at - 1]) && std::strchr(")]\"", text[at])) {
                split.push_back(kStringCatalog[i].id);
                break;
            }
    }
    EXPECT_EQ(split, std::vector<int>{});
}

// The index is an array addressed by id, with null for id 0 and for each gap. Callers have to
// check for null before they use an entry.
TEST(StringCatalog, IndexTakesTheFirstRowOfAnId) {
    theStringIndex index;
    BuildStringIndex(&index);
    EXPECT_EQ(index[0], nullptr);
    EXPECT_EQ(index[1784], nullptr);
    std::vector<const kivStringRow*> aerobics;
    for (size_t i = 0; i < kStringCatalogSize; ++i)
        if (kStringCatalog[i].id == 153) aerobics.push_back(&kStringCatalog[i]);
    ASSERT_EQ(aerobics.size(), 2u);
    EXPECT_EQ(index[153], aerobics[0]);
    // Both rows hold the same name and text, so taking the first one does not change what is
    // shown.
    EXPECT_STREQ(aerobics[1]->name, aerobics[0]->name);
    EXPECT_STREQ(aerobics[1]->text, aerobics[0]->text);
    // Checks that each entry that is present points to a row of its own id, which an index shifted
    // by one would fail.
    for (int id = 1; id <= kMaxStringId; ++id) {
        if (index[id]) {
            ASSERT_EQ(index[id]->id, id);
        }
    }
}

// The names are the keys that sm.xml is matched against, character by character. Tidying a
// trailing comma, a tab or a doubled letter would stop the matching element from being found.
TEST(StringCatalog, NamesKeptWithTheirOddities) {
    theStringIndex index;
    BuildStringIndex(&index);
    EXPECT_STREQ(index[138]->name, "eString_OutfitForGirl,");
    EXPECT_STREQ(index[470]->name, "eString_Accountant,");
    EXPECT_STREQ(index[1765]->name, "eSayApprentice\t");
    EXPECT_STREQ(index[663]->name, "eeString_AchievementPerfectMatchTitle");
    EXPECT_STREQ(index[1856]->name, "eSayHe");
}

// The community events ask for their result by base id plus choice.
TEST(StringCatalog, CommunityEventResultsByChoice) {
    // The choice is added to the base id, so the two results have to stay on neighbouring ids:
    // base 2391 with choice 1 is row 2392.
    struct Case {
        int base;
        const char* choice0;
        const char* choice1;
        const char* topic;
    } cases[] = {{2391, "eEventFreeStuffResultA", "eStringEventArborDayResultA", "Arbor Day"},
                 {2397, "eEventFitnessOrDanceResultA", "eStringEventFitnessOrDanceResultA", "danc"}};
    theStringIndex index;
    BuildStringIndex(&index);
    for (const Case& c : cases) {
        EXPECT_STREQ(index[c.base + 0]->name, c.choice0);
        EXPECT_STREQ(index[c.base + 1]->name, c.choice1);
        EXPECT_NE(std::string(S(c.base + 0)), S(c.base + 1));
        EXPECT_NE(std::string(S(c.base + 0)).find("community"), std::string::npos);
    }
    EXPECT_NE(std::string(S(2392)).find("Arbor Day"), std::string::npos);
    EXPECT_NE(std::string(S(2398)).find("danc"), std::string::npos);
    // This test does not use the fixture, so it removes the table itself.
    theStringTable::DestroyInstance();
}

// ---------------------------------------------------------------------------------------
// GetString

TEST_F(StringTableTest, GetStringAnswersEveryId) {
    // Id 0 means no text and gives an empty string. Negative ids, ids past 2530 and gaps such as
    // 1984 give the visible unknown-id text instead.
    struct Case {
        int id;
        const char* text;
    } cases[] = {
        {0, ""},
        {-1, "Unknown String Id!!!!"},
        {2531, "Unknown String Id!!!!"},
        {1984, "Unknown String Id!!!!"},
        {2525, "Unknown String Id!!!!"},
        {1784, "Unknown String Id!!!!"},
        {1856, "He"},
        {1857, "She"},
        {2491, "Worried about food"},
        {1921, " sees the blender."},
        {153, "Doing aerobics"},
    };
    for (const Case& c : cases) EXPECT_STREQ(S(c.id), c.text) << c.id;
    // Gaps are included on purpose: callers may use the result without a null check.
    for (int id = 1; id <= kMaxStringId; ++id) ASSERT_NE(S(id), nullptr);
}

// ---------------------------------------------------------------------------------------
// sm.xml

TEST_F(StringTableTest, SmXmlOverridesRows) {
    // The overrides are looked up by row name, so one element can change several ids, and rows the
    // file lacks keep their built-in text.
    UseFixture("sm_override.xml");
    struct Case {
        int id;
        const char* text;
    } cases[] = {
        {1856, "Er"},                      // eSayHe
        {1857, "Sie"},                     // the first of two elements with one key wins
        {2491, "Hungry thoughts"},         // other attributes in the tag
        {3, "Line one\nLine two"},         // backslash-n
        {8, "JoinedTogether"},             // CR-LF inside a text vanishes
        {9, ""},                           // empty content
        {2385, "Shared result"},           // two rows share one name
        {2391, "Shared result"},
        {1794, "Nothing"},                 // no </Text> follows: built-in kept
        {2492, "Thinking"},                // absent from the file
    };
    for (const Case& c : cases) EXPECT_STREQ(S(c.id), c.text) << c.id;

    // One line for the whole file: every row that the file does not hold (9 keys in it
    // cover 10 rows) and the one without </Text>.
    const std::string log = NewLog();
    // Ids are counted here, not rows, so the doubled id counts once. 2513 - 10 = 2503 are without
    // their key, and the one without </Text> makes 2504 refused.
    const size_t rowsWithId = 2513;
    const std::string line = "String Table (sm.xml) malformed: " + std::to_string(rowsWithId - 10 + 1) +
                             " rows refused (" + std::to_string(rowsWithId - 10) + " without their id, 1 without </Text>;";
    EXPECT_EQ(CountOf(log, line), 1u) << log;
    // The shorter search text would also match a message about a single row, so this shows that
    // the refusals are gathered into one line.
    EXPECT_EQ(CountOf(log, "String Table (sm.xml)"), 1u);
}

TEST_F(StringTableTest, ElementOrderAndPlacementDoNotMatter) {
    // A key inside a comment counts; the later element of the first key is ignored; the
    // content runs from the first '>' after the key to the next "</Text>", markup included.
    UseSmXml("<!-- <Text id=\"eSayHe\">from a comment</Text> -->"
             "<Text id=\"eSayShe\">outer <b id=\"eSayBlender\">inner</Text>"
             "<Text id=\"eSayHe\">late</Text>");
    // The commented element comes first in the file, so it wins over "late".
    EXPECT_STREQ(S(1856), "from a comment");
    // The first </Text> closes the outer element, and the inner tag stays in its text as plain
    // characters. The same </Text> also closes the inner element, since each key is searched for
    // on its own.
    EXPECT_STREQ(S(1857), "outer <b id=\"eSayBlender\">inner");
    EXPECT_STREQ(S(1921), "inner");
}

TEST_F(StringTableTest, MissingFileKeepsBuiltInTextsSilently) {
    // The folder has no assets subfolder, so there is no sm.xml to read.
    std::string root = kivtest::MakeTempFolder("kivstrings-none");
    SetExeFolderOverride(root);
    m_state = std::make_unique<TestState>();
    // Measured after the state is made and before the first lookup, so the comparison covers just
    // the work of the string table.
    const size_t before = LogText().size();
    EXPECT_STREQ(S(1856), "He");
    EXPECT_EQ(theStringTable::GetInstance()->GetLoader().GetLoadedCount(), 0u);
    EXPECT_EQ(LogText().size(), before);
}

// Feeds the loader from memory, without the table or a file. A refused element leaves null in the
// loader, which is how it differs from an element with empty content.
TEST(SmXmlLoader, FromMemoryEdgeCases) {
    // The zero byte sits inside the text. The string is therefore built with an explicit length,
    // sizeof minus the closing terminator; without it the constructor would stop at the zero and
    // drop the </Text> behind it.
    static const char kZeroByte[] = "<Text id=\"eSayHe\">x\0</Text>";
    theStringIndex index;
    BuildStringIndex(&index);
    struct Case {
        std::string file;
        int id;
        const char* text;  // null: nothing loaded
    } cases[] = {
        {"<Text id=\"eSayHe\" x>a\\\nnb</Text>", 1856, "a\\nb"},          // a break splits the pair
        {"<Text id=\"eSayHe\">a\\</Text>", 1856, "a\\"},
        {"<Text id=\"eSayHe\"", 1856, nullptr},                           // no '>'
        {"<Text id=\"eSayHe\">x", 1856, nullptr},                         // no </Text>
        {"<Text id=\"eSayHe\">x</Text", 1856, nullptr},
        {std::string(kZeroByte, sizeof kZeroByte - 1), 1856, nullptr},  // a zero byte ends the text
        {"<Text id=\"eSayHeX\">x</Text>", 1856, nullptr},                 // another name
        {"<Text id=\"ESAYHE\">x</Text>", 1856, nullptr},                  // case counts
        {"id=\"id=\"eSayHe\">y</Text>", 1856, "y"},                       // keys overlapping
        {"<Text id=\"eSayApprentice\t\">z</Text>", 1765, "z"},
        {"<Text id=\"eString_Accountant,\">w</Text>", 470, "w"},
    };
    for (const Case& c : cases) {
        // A fresh loader for each case keeps a text loaded earlier from hiding a refusal.
        theSmXmlLoader loader;
        loader.LoadFromMemory(c.file.data(), c.file.size(), index);
        if (c.text)
            EXPECT_STREQ(loader.GetText(c.id), c.text) << c.file;
        else
            EXPECT_EQ(loader.GetText(c.id), nullptr) << c.file;
    }
    theSmXmlLoader empty;
    // A null pointer with size 0 is valid input and loads nothing.
    empty.LoadFromMemory(nullptr, 0, index);
    EXPECT_EQ(empty.GetLoadedCount(), 0u);
    // Out-of-range ids give null here, not the unknown-id text that GetString returns.
    EXPECT_EQ(empty.GetText(-5), nullptr);
    EXPECT_EQ(empty.GetText(99999), nullptr);
}

// ---------------------------------------------------------------------------------------
// FormatString

TEST(StringExpansion, Placeholders) {
    // A flag of 0 takes the second alternative and any of the 1s here the first. The plain form
    // {He/She} follows the first flag, the form with /2/ the second, so {his/2/her} with flags 0
    // and 1 gives "his". In {a/b/2/c} the result "2/c" is what remains after the first slash and
    // the two characters behind it. A placeholder whose name is null stays as written, and
    // inserted names are not expanded again.
    struct Case {
        const char* source;
        const char* name;
        int first;
        int award;
        const char* name2;
        int second;
        const char* expected;
    } cases[] = {
        {"{He/She} likes {name}.", "Ann", 0, 0, nullptr, 1, "She likes Ann."},
        {"{He/She} likes {name}.", "Ann", 1, 0, nullptr, 1, "He likes Ann."},
        {"{name} and {name2}", "Ann", 0, 0, "Bob", 0, "Ann and Bob"},
        {"{name} and {name2}", nullptr, 0, 0, nullptr, 0, "{name} and {name2}"},
        {"Won {award} coins", nullptr, 0, 25, nullptr, 0, "Won 25 coins"},
        {"Lost {award}", nullptr, 0, -2147483647 - 1, nullptr, 0, "Lost -2147483648"},
        {"{his/2/her} hat", nullptr, 0, 0, nullptr, 1, "his hat"},
        {"{his/2/her} hat", nullptr, 1, 0, nullptr, 0, "her hat"},
        {"{a/b/2/c}", nullptr, 0, 0, nullptr, 0, "2/c"},  // past the first slash
        {"{/}", nullptr, 1, 0, nullptr, 0, ""},
        {"a { b", "Ann", 1, 0, nullptr, 1, "a { b"},      // a lone brace
        {"x}/{y", nullptr, 1, 0, nullptr, 1, "x}/{y"},
        {"{{name}}", "Ann", 0, 0, nullptr, 0, "{Ann}"},
        {"{name2}", "Ann", 0, 0, nullptr, 0, "{name2}"},
        {"{award", nullptr, 0, 5, nullptr, 0, "{award"},
        {"no braces", "Ann", 0, 0, nullptr, 0, "no braces"},
        {"", "Ann", 0, 0, nullptr, 0, ""},
        {"100%d {name}", "%s%n", 0, 0, nullptr, 0, "100%d %s%n"},  // nothing is a format
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c.source, c.name, c.first, c.award, c.name2, c.second), c.expected) << c.source;
}

// The size includes the terminator, so 10 leaves room for 9 characters. "Hi " and "Alexandra" need
// 12, so the name is not inserted and the raw source is cut to "Hi {name}". With "Al" the whole
// result fits. In the same way "She" does not fit into size 3, which leaves "{H".
TEST(StringExpansion, SmallDestinations) {
    struct Case {
        const char* source;
        const char* name;
        int size;
        const char* expected;
    } cases[] = {
        {"0123456789abcdef", nullptr, 10, "012345678"},
        {"Hi {name}!", "Alexandra", 10, "Hi {name}"},   // the name does not fit: rest raw
        {"Hi {name}!", "Al", 10, "Hi Al!"},
        {"0123456789{name}", "A", 5, "0123"},           // the text before does not fit
        {"{He/She}", nullptr, 3, "{H"},
        {"abc", nullptr, 1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Expand(c.source, c.name, 0, 0, nullptr, 0, c.size), c.expected);

    // With size 0 there is no room even for a terminator, so the buffer must stay as it is. A null
    // destination is handed back as null.
    char untouched[4] = "xyz";
    ExpandStringText(untouched, 0, "abc", nullptr, 0, 0, nullptr, 0);
    theStringTable::FormatString(untouched, 0, 1856, nullptr, 0, 0, nullptr, 0);
    EXPECT_STREQ(untouched, "xyz");
    EXPECT_EQ(theStringTable::FormatString(nullptr, 10, 1856, nullptr, 0, 0, nullptr, 0), nullptr);
    theStringTable::DestroyInstance();
}

// The same expansion, but with the source text taken from the table by id. An unknown id yields
// its message and id 0 clears the buffer, so the output is written in both cases.
TEST_F(StringTableTest, FormatStringUsesTheTable) {
    char out[128];
    theStringTable::FormatString(out, sizeof out, 1611, "Ann", 0, 0, "Bob", 1);
    EXPECT_STREQ(out, "Ann and Bob");
    theStringTable::FormatString(out, sizeof out, 840, "Bo", 1, 0, nullptr, 1);
    EXPECT_STREQ(out, "We said goodbye to Bo. He will always be part of this family. ");
    theStringTable::FormatString(out, sizeof out, 2525, "Bo", 1, 0, nullptr, 1);
    EXPECT_STREQ(out, "Unknown String Id!!!!");
    theStringTable::FormatString(out, sizeof out, 0, "Bo", 1, 0, nullptr, 1);
    EXPECT_STREQ(out, "");

    // The table is replaced only after the built-in texts have been checked. The override for id 2
    // uses both flags: flags 1 and 0 give "he" with "her", and flags 0 and 1 give "she" with
    // "his".
    UseFixture("sm_override.xml");
    theStringTable::FormatString(out, sizeof out, 2, "Cy", 1, 0, nullptr, 0);  // eSaySeesPet
    EXPECT_STREQ(out, "Cy sees her pet and he smiles.");
    theStringTable::FormatString(out, sizeof out, 2, "Cy", 0, 0, nullptr, 1);
    EXPECT_STREQ(out, "Cy sees his pet and she smiles.");
}

// ---------------------------------------------------------------------------------------
// One-argument formatting

TEST(TextFormatting, OneNumberAtMost) {
    // Just the first suitable integer conversion is replaced. A later one, or a conversion of
    // another kind such as %s, %n or %x, is copied as plain text, so a text with too many
    // conversions never reads an argument that was not passed. "%d of %d" with 3 gives "3 of %d".
    // Flags and widths of up to two digits work, while %999d stays as written. A doubled percent
    // sign becomes a single one.
    struct Case {
        const char* text;
        int value;
        const char* expected;
    } cases[] = {
        {"You won %d coins!", 25, "You won 25 coins!"},
        {"%5d|", 42, "   42|"},
        {"%-4i|", 7, "7   |"},
        {"%+d", 3, "+3"},
        {"10% de %d", 3, "10% de 3"},                        // no blank flag
        {"%03ld", 9, "009"},
        {"%u", -1, "4294967295"},
        {"%d of %d", 3, "3 of %d"},                         // a second conversion stays
        {"%s has %d", 3, "%s has 3"},
        {"%n%d", 3, "%n3"},
        {"%x %d", 3, "%x 3"},
        {"50% Off!", 3, "50% Off!"},
        {"Rate: %", 3, "Rate: %"},
        {"100%% and %d", 3, "100% and 3"},
        {"%999d", 3, "%999d"},                              // widths past two digits
        {"%.999d", 3, "%.999d"},
        {"%lllld", 3, "%lllld"},
        {"", 3, ""},
    };
    for (const Case& c : cases) {
        char out[64];
        FormatNumberText(out, sizeof out, c.text, c.value);
        EXPECT_STREQ(out, c.expected) << c.text;
    }
    // The full text would be "Won 12345 coins". Six bytes hold 5 characters and the terminator, so
    // the number itself is cut after its first digit.
    char small[6];
    FormatNumberText(small, sizeof small, "Won %d coins", 12345);
    EXPECT_STREQ(small, "Won 1");
    char untouched[4] = "xyz";
    // Size 0 writes nothing, not even a terminator.
    FormatNumberText(untouched, 0, "%d", 1);
    EXPECT_STREQ(untouched, "xyz");
}

// The counterpart for %s: one word is inserted and a number conversion is left alone. The zero
// flag is refused, so [%05s] stays as written. A null word counts as empty, and percent signs
// inside the word are not read as conversions.
TEST(TextFormatting, OneWordAtMost) {
    struct Case {
        const char* text;
        const char* word;
        const char* expected;
    } cases[] = {
        {"Do you want to fire the %s?", "Maid", "Do you want to fire the Maid?"},
        {"%s and %s", "A", "A and %s"},
        {"%d %s", "A", "%d A"},
        {"[%-5s]", "ab", "[ab   ]"},
        {"[%05s]", "ab", "[%05s]"},
        {"%s", nullptr, ""},
        {"%s", "%d%n", "%d%n"},
    };
    for (const Case& c : cases) {
        char out[64];
        FormatWordText(out, sizeof out, c.text, c.word);
        EXPECT_STREQ(out, c.expected) << c.text;
    }
    // The word is far longer than usual and the 600-byte buffer has room for all 502 characters,
    // so a shorter limit inside the formatter would show up here.
    std::string longWord(500, 'w');
    std::vector<char> out(600);
    FormatWordText(out.data(), static_cast<int>(out.size()), "<%s>", longWord.c_str());
    EXPECT_EQ(std::string(out.data()), "<" + longWord + ">");
}

// ---------------------------------------------------------------------------------------
// Word pickers

TEST(WordPicker, PicksTheWordAtTheDrawnPosition) {
    // A position in the list is drawn, not a word, so longer words come up more often. "Ak Brun"
    // has 7 characters: positions 0 to 2 give "Ak", the blank counting for the word before it, and
    // 3 to 6 give "Brun".
    struct Case {
        const char* list;
        int draw;  // the generator's value; the position is draw % length
        const char* expected;
    } cases[] = {
        {"Ak Brun", 0, "Ak"},
        {"Ak Brun", 1, "Ak"},
        {"Ak Brun", 2, "Ak"},     // a separator picks the word before it
        {"Ak Brun", 3, "Brun"},
        {"Ak Brun", 6, "Brun"},
        {"Ak, Brun", 3, "Brun"},  // after a run of separators, the word after it
        {"Ak,  ", 4, "Ak"},       // only separators follow: the first word
        {" ,Ak", 0, "Ak"},        // a leading separator
        {" , ,", 2, ""},          // no word at all
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        kivRandom::SetScript({c.draw});
        // The old content shows that a list without words really clears the buffer.
        char out[32] = "junk";
        PickRandomWord(out, sizeof out, c.list);
        EXPECT_STREQ(out, c.expected) << c.list << " @" << c.draw;
    }
    // An empty script ends the scripted draws, so the next test does not inherit them.
    kivRandom::SetScript({});
}

TEST(WordPicker, BoundsAndPairs) {
    char out[25];
    kivRandom::SetScript({0});
    // Size 4 keeps 3 characters and the terminator.
    PickRandomWord(out, 4, "Abcdefg");
    EXPECT_STREQ(out, "Abc");
    PickRandomWord(out, sizeof out, nullptr);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(PickRandomWord(nullptr, 10, "Ak"), nullptr);

    // Each word of the pair uses one draw, the first list first. Position 1 of "Ka Lo" lies in
    // "Ka" and position 5 of "ra, bella" lies in "bella".
    kivRandom::SetScript({1, 5});  // first list position 1, second list position 5
    PickRandomWordPair(out, sizeof out, "Ka Lo", "ra, bella");
    EXPECT_STREQ(out, "Kabella");
    kivRandom::SetScript({0, 0});
    // The limit covers the joined pair: "Kaa" and "ramona" would make 9 characters, and size 6
    // keeps the first 5.
    PickRandomWordPair(out, 6, "Kaa", "ramona");
    EXPECT_STREQ(out, "Kaara");
    kivRandom::SetScript({});

    // A whole picked word from every draw of a long list.
    const std::string list = "Ak Brun Cel, Dov";
    const std::set<std::string> words = {"Ak", "Brun", "Cel", "Dov"};
    // The draws 0 to 15 cover each position of the 16-character list once, including both
    // characters of the ", " separator.
    for (int draw = 0; draw < static_cast<int>(list.size()); ++draw) {
        kivRandom::SetScript({draw});
        PickRandomWord(out, sizeof out, list.c_str());
        EXPECT_TRUE(words.count(out)) << draw << " gave " << out;
    }
    kivRandom::SetScript({});
}

// ---------------------------------------------------------------------------------------
// Fonts

TEST(StringTableFonts, NoFontsBeforeCreateFonts) {
    // Making the table does not make the fonts. Until CreateFonts has run, each font lookup gives
    // null.
    theStringTable::GetInstance();
    for (eFont font : {eFont::Regular24, eFont::Bold24, eFont::Bold32, eFont::Bold36})
        EXPECT_EQ(theStringTable::Font(font), nullptr);
    theStringTable::DestroyInstance();
    EXPECT_EQ(theStringTable::Font(eFont::Bold24), nullptr);  // no table: null, not a crash
}

TEST(StringTableFonts, CreateFontsFillsOwnedFontsAndSlots) {
    SetExeFolderOverride(KIV_DATA_DIR);
    kivScreen* screen = kivScreen::Create(1024, 768, "fonts", true, 32);
    if (!screen) GTEST_SKIP() << kivScreen::GetOpenError();
    theStringTable* table = theStringTable::GetInstance();
    table->CreateFonts();

    // The cast gives null for an empty slot as well as for a wrong class, so each check proves
    // that the right font sits in the right slot.
    EXPECT_NE(dynamic_cast<Segoe24*>(theStringTable::Font(eFont::Regular24)), nullptr);
    EXPECT_NE(dynamic_cast<Segoe24Bold*>(theStringTable::Font(eFont::Bold24)), nullptr);
    EXPECT_NE(dynamic_cast<Segoe32Bold*>(theStringTable::Font(eFont::Bold32)), nullptr);
    EXPECT_NE(dynamic_cast<Segoe36Bold*>(theStringTable::Font(eFont::Bold36)), nullptr);
    for (eFont font : {eFont::Regular24, eFont::Bold24, eFont::Bold32, eFont::Bold36})
        EXPECT_TRUE(theStringTable::Font(font)->IsLoaded()) << static_cast<int>(font);
    // CreateFonts also sets the screen's default font, so the screen borrows a font that the table
    // owns.
    EXPECT_EQ(screen->GetDefaultFont(), theStringTable::Font(eFont::Bold32));

    // Callers may hold font pointers, so a repeated call has to keep the existing objects;
    // comparing addresses shows this.
    kivFont* before = theStringTable::Font(eFont::Bold24);
    table->CreateFonts();  // a second call makes nothing new
    EXPECT_EQ(theStringTable::Font(eFont::Bold24), before);

    // The screen must not keep a font that dies with the table.
    theStringTable::DestroyInstance();
    // Checked while the screen still exists, because the table is destroyed first and has to take
    // its font back from the screen.
    EXPECT_EQ(screen->GetDefaultFont(), nullptr);
    kivScreen::DestroyInstance();
    SetExeFolderOverride("");
}
