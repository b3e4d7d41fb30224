// The help picture: its text file as the generator reads it, and the picture the build
// draws from it, against where the help screen draws it (a fixed header, the pages
// scrolling beneath it, the bottom strip over the picture's foot at the end of the scroll).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/kivEventHandler.h"
#include "engine/kivGameState.h"
#include "engine/kivImage.h"
#include "screens/theHelpScene.h"
#include "scripts/datagen/art/HelpArt.h"
#include "tests/events/DialogTestSupport.h"

namespace {

using artgen::HelpBlock;
using artgen::ParseHelpText;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool HasError(const artgen::HelpDocument& doc, const std::string& part) {
    for (const std::string& e : doc.errors)
        if (e.find(part) != std::string::npos) return true;
    return false;
}

TEST(HelpTextTest, LinesJoinIntoParagraphsPointsAndKeys) {
    const artgen::HelpDocument doc = ParseHelpText(
        "# a note\n"
        "@title The Title\n"
        "@subtitle Below it\n"
        "== First page | aim\n"
        "One line\n"
        "and the next.\n"
        "\n"
        "- A point\n"
        "  that goes on.\n"
        "- Another point\n"
        "[Esc] Opens the menu.\n"
        "== Second | keys\n"
        "Text.\n");
    ASSERT_TRUE(doc.errors.empty()) << doc.errors.front();
    EXPECT_EQ(doc.title, "The Title");
    EXPECT_EQ(doc.subtitle, "Below it");
    ASSERT_EQ(doc.pages.size(), 2u);
    const artgen::HelpPage& first = doc.pages[0];
    EXPECT_EQ(first.heading, "First page");
    EXPECT_EQ(first.picture, "aim");
    ASSERT_EQ(first.blocks.size(), 4u);
    EXPECT_EQ(first.blocks[0].kind, HelpBlock::Kind::Text);
    EXPECT_EQ(first.blocks[0].text, "One line and the next.");
    EXPECT_EQ(first.blocks[1].kind, HelpBlock::Kind::Point);
    EXPECT_EQ(first.blocks[1].text, "A point that goes on.");
    EXPECT_EQ(first.blocks[2].text, "Another point");
    EXPECT_EQ(first.blocks[3].kind, HelpBlock::Kind::Key);
    EXPECT_EQ(first.blocks[3].key, "Esc");
    EXPECT_EQ(first.blocks[3].text, "Opens the menu.");
    EXPECT_EQ(doc.pages[1].blocks.size(), 1u);
}

// A mistake in the text stops the build with the line and the reason, rather than drawing
// a page that says something else.
TEST(HelpTextTest, MistakesAreRefusedWithTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"@title T\n== Page | nosuchpicture\nText.\n", "line 2: no illustration \"nosuchpicture\""},
        {"@title T\n== Page\nText.\n", "line 2: no illustration \"\""},
        {"@title T\nText first.\n== Page | aim\nText.\n", "line 2: text before the first page"},
        {"@title T\n== Page | aim\n[Esc Opens.\n", "line 3: a key needs a name"},
        {"@title T\n== Page | aim\n[Esc]\n", "line 3: the key [Esc] says nothing"},
        {"@title T\n== Page | aim\n@subtitle Late\n", "line 3: the header comes before the pages"},
        {"@title T\n@colour red\n== Page | aim\nText.\n", "line 2: unknown setting"},
        {"@title T\n== Page | aim\n", "page \"Page\" has no text"},
        {"== Page | aim\nText.\n", "no @title"},
        {"@title T\n", "no page"},
    };
    for (const Case& c : cases) {
        const artgen::HelpDocument doc = ParseHelpText(c.text);
        EXPECT_TRUE(HasError(doc, c.error)) << c.text << "\nexpected: " << c.error;
    }
}

// The help the game ships: read without a mistake, laid out with the game's fonts, and
// drawn by the build at the size the layout gives, as wide as the screen and tall enough
// to scroll; every page lies below the header and ends above the bottom strip.
TEST(HelpTextTest, TheGamesHelpFitsWhereTheHelpScreenShowsIt) {
    const artgen::HelpDocument doc = ParseHelpText(ReadText(KIV_HELP_TEXT));
    ASSERT_TRUE(doc.errors.empty()) << doc.errors.front();
    EXPECT_GE(doc.pages.size(), 10u);
    const artgen::HelpLayout layout = artgen::LayOutHelp(doc, KIV_DATA_DIR "/images");
    ASSERT_EQ(layout.pages.size(), doc.pages.size());
    constexpr artgen::HelpScreenPlace place = artgen::kHelpPlace;
    EXPECT_GT(layout.height, place.screenHeight);
    int previous = place.headerRows;
    for (const artgen::HelpPageBox& page : layout.pages) {
        EXPECT_GT(page.top, previous);
        EXPECT_GT(page.bottom, page.top);
        previous = page.bottom;
    }
    EXPECT_LE(previous, layout.height - artgen::kHelpHiddenFoot);

    SetExeFolderOverride(KIV_HOUSE_DATA_DIR);
    kivImage picture("help.jpg");
    SetExeFolderOverride("");
    EXPECT_FALSE(picture.IsPlaceholder());
    EXPECT_EQ(picture.GetWidth(), place.screenWidth);
    EXPECT_EQ(picture.GetHeight(), layout.height);
}

// The help's list of keys is read on the help page itself: a key it says takes the player
// back from there (named for "this help page", or for "the other pages" with the store)
// does so on the page, and a key it says nothing of that way leaves the page as it is.
class HelpKeys : public kivtest::ScreenGameTest {};

TEST_F(HelpKeys, TheKeysTheHelpSaysLeaveThisPageDoAndNoOthers) {
    const artgen::HelpDocument doc = ParseHelpText(ReadText(KIV_HELP_TEXT));
    ASSERT_TRUE(doc.errors.empty()) << doc.errors.front();
    const struct {
        const char* name;
        int code;
    } keys[] = {{"Esc", kivKey_Esc}, {"F1", kivKey_F1}};
    for (const auto& k : keys) {
        std::string says;
        for (const artgen::HelpPage& page : doc.pages)
            for (const HelpBlock& b : page.blocks)
                if (b.kind == HelpBlock::Kind::Key && b.key == k.name) says = b.text;
        const bool claims = says.find("help page") != std::string::npos || says.find("other pages") != std::string::npos;
        state->SetGameMode(13);
        theHelpScene help;
        help.OnKey(kivKey_Pressed, k.code, 0);
        EXPECT_EQ(state->GetGameMode() != 13, claims) << "[" << k.name << "] " << says;
    }
}

}  // namespace
