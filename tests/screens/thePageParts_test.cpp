#include "screens/thePageParts.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/kivFont.h"
#include "services/theStringTable.h"
#include "tests/events/DialogTestSupport.h"

namespace {

using PageParts = kivtest::ScreenGameTest;

// A text keeps what its room holds: whole when it fits, else its longest start that fits
// with an ellipsis, a blank it was cut at turned into the first dot.
TEST_F(PageParts, ATextIsCutToItsRoomWithAnEllipsis) {
    const kivFont* font = theStringTable::Font(eFont::Bold24);
    ASSERT_NE(font, nullptr);
    auto width = [font](const std::string& text) { return font->GetTextWidth(text.c_str(), 1.0f); };
    const std::string name = "Saphiana";
    struct Case {
        std::string text;
        int room;
        std::string shown;
    };
    const Case cases[] = {
        {name, width(name), name},                                     // exactly as wide as its room
        {name, width(name) - 1, "Saphia..."},                         // the longest start that fits
        {"Mary Ann", width("Mary..."), "Mary..."},                    // cut at the blank: it is the first dot
        {"WWWW", width("...") + width("W"), "W..."},
        {"WWWW", width("..."), "..."},
        {"WWWW", width("...") - 1, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        const std::string shown = thePageParts::FitToRoom(c.text.c_str(), font, c.room);
        EXPECT_EQ(shown, c.shown) << c.text << " in " << c.room;
        EXPECT_LE(width(shown), c.room) << c.text;
    }
    EXPECT_EQ(thePageParts::FitToRoom(name.c_str(), nullptr, 1), name) << "nothing to measure with";
    EXPECT_EQ(thePageParts::FitToRoom(nullptr, font, 100), "");
}

}  // namespace
