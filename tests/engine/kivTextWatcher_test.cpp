// What the screen tells a text watcher: the box each text covers, cut to the clip
// rectangle, its colour, and all of it before a glyph is drawn. The solid-block test font
// makes every box easy to add up: letters are 10 wide, lines 20 high.
#include "engine/kivTextWatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/kivScreen.h"
#include "tests/engine/kivTestFont.h"

namespace {

// One report as the watcher received it. The text is copied into a string because it is checked
// after the draw call has returned.
struct Seen {
    std::string text;
    kivRect box;
    uint32_t colour;
    bool glyphsUnderBox;  // a white pixel under the box when the watcher ran
};

class TextWatcherTest : public kivtest::TestFontFixture {
protected:
    // The base class goes first because it loads the font that the draws use. Without video the
    // skip leaves this method before the watcher is set, so the body does not run, but TearDown
    // still does.
    void SetUp() override {
        TestFontFixture::SetUp();
        screen = kivScreen::Create(200, 100, "watch", true, 32);
        if (!screen) GTEST_SKIP() << "no video: " << kivScreen::GetOpenError();
        kivSetTextWatcher(&Record, this);
    }
    // The watcher goes first, because its context is this fixture, which is destroyed after the
    // test. The base class then undoes its own set-up.
    void TearDown() override {
        kivSetTextWatcher(nullptr, nullptr);
        kivScreen::DestroyInstance();
        TestFontFixture::TearDown();
    }

    // A static function with the fixture as its context, so it can be passed as a plain callback.
    // The text is built from pointer and length, since a run such as the first 2 characters of
    // "abc" does not end at a terminator.
    static void Record(void* context, kivScreen* s, const kivTextDraw& d) {
        static_cast<TextWatcherTest*>(context)->seen.push_back(
            Seen{std::string(d.text, static_cast<size_t>(d.length)), d.box, d.colour, AnyWhite(s, d.box)});
    }
    // Right and bottom are exclusive, as in the reported boxes. Nothing here checks bounds, so the
    // box must lie on the surface.
    static bool AnyWhite(kivScreen* s, const kivRect& box) {
        SDL_Surface* surface = s->GetSurface();
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                Uint8 r, g, b;
                // The pitch counts bytes and a pixel takes 4, so the screen must be 32 bits deep.
                // With a pitch of 800, row 5 starts at pixel 1000.
                const Uint32 p = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
                SDL_GetRGB(p, surface->format, &r, &g, &b);
                if (r == 255 && g == 255 && b == 255) return true;
            }
        return false;
    }

    kivScreen* screen = nullptr;
    std::vector<Seen> seen;
};

constexpr uint32_t kRed = 0xFF0000FFu;  // 0xAABBGGRR
constexpr uint32_t kWhite = 0xFFFFFFFFu;

TEST_F(TextWatcherTest, EachDrawReportsTheBoxItCoversBeforeItsGlyphs) {
    struct Case {
        const char* name;
        std::function<void(kivScreen*, kivFont*)> draw;
        std::string text;
        kivRect box;
        uint32_t colour;
    };
    // "ab" is 20 wide, so centring on 100 starts it at 90 and right alignment at 80. Two lines
    // take the width of the longer one and 40 rows. Justified text reports the full line width of
    // 30, though each word covers only 20.
    const Case cases[] = {
        {"plain", [](kivScreen* s, kivFont* f) { s->DrawText("ab", 10, 5, kRed, f); }, "ab", {10, 5, 30, 25}, kRed},
        {"centred", [](kivScreen* s, kivFont* f) { s->DrawTextCentred("ab", 100, 5, kRed, f); }, "ab", {90, 5, 110, 25},
         kRed},
        {"right", [](kivScreen* s, kivFont* f) { s->DrawTextRight("ab", 100, 5, kRed, f); }, "ab", {80, 5, 100, 25},
         kRed},
        {"two lines", [](kivScreen* s, kivFont* f) { s->DrawText("a\nbb", 0, 0, kRed, f); }, "a\nbb", {0, 0, 20, 40},
         kRed},
        {"part of a run", [](kivScreen* s, kivFont* f) { s->DrawTextRun("abc", 2, 0, 40, false, kRed, f); }, "ab",
         {0, 40, 20, 60}, kRed},
        // One word to a line of 30: three lines.
        {"justified", [](kivScreen* s, kivFont* f) { s->DrawJustifiedText("ab ab ab", 0, 0, 30, kRed, f, false); },
         "ab ab ab", {0, 0, 30, 60}, kRed},
        {"no alpha is white", [](kivScreen* s, kivFont* f) { s->DrawText("ab", 0, 0, 0x000000FFu, f); }, "ab",
         {0, 0, 20, 20}, kWhite},
        {"cut by the clip",
         [](kivScreen* s, kivFont* f) {
             // The whole text would cover (90, 5) to (110, 25); the clip ends at 100 and 12, and
             // the box with it.
             s->SetClipRect(0, 0, 100, 12);
             s->DrawText("ab", 90, 5, kRed, f);
         },
         "ab", {90, 5, 100, 12}, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clip, pixels and reports all outlast a draw, so each case starts by clearing them.
        screen->ResetClipRect();
        SDL_FillRect(screen->GetSurface(), nullptr, 0);
        seen.clear();
        c.draw(screen, &font);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, c.text);
        EXPECT_EQ(seen[0].box.left, c.box.left);
        EXPECT_EQ(seen[0].box.top, c.box.top);
        EXPECT_EQ(seen[0].box.right, c.box.right);
        EXPECT_EQ(seen[0].box.bottom, c.box.bottom);
        EXPECT_EQ(seen[0].colour, c.colour);
        EXPECT_FALSE(seen[0].glyphsUnderBox) << "the watcher must see what the text is drawn on";
    }
}

// The first text starts at 150, beyond the clip's right edge of 100, so no part of its box is
// left. The last draw lies inside the clip and would be reported if the watcher were still set.
TEST_F(TextWatcherTest, TextsThatDrawNothingAreNotReported) {
    screen->SetClipRect(0, 0, 100, 100);
    screen->DrawText("ab", 150, 5, kRed, &font);                      // outside the clip
    screen->DrawTextRun("ab", 2, 0, 0, true, kRed, &font);             // measured only
    screen->DrawJustifiedText("ab", 0, 0, 50, kRed, &font, true);      // measured only
    screen->DrawText("", 0, 0, kRed, &font);                           // nothing to draw
    EXPECT_TRUE(seen.empty());
    kivSetTextWatcher(nullptr, nullptr);
    screen->DrawText("ab", 0, 0, kRed, &font);
    EXPECT_TRUE(seen.empty()) << "a watcher taken away hears nothing";
}

}  // namespace
