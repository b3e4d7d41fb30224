// Text lines and justified paragraphs, drawn with the solid-block test font so that
// words show up as white runs on a black target.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/kivBlitter.h"
#include "tests/engine/kivTestFont.h"

namespace {

using Runs = std::vector<std::pair<int, int>>;  // [start, end) of white pixels

class TextLayoutTest : public kivtest::TestFontFixture {
protected:
    void SetUp() override {
        TestFontFixture::SetUp();
        target = SDL_CreateRGBSurface(SDL_SWSURFACE, 200, 100, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        SDL_FillRect(target, nullptr, 0);
    }
    void TearDown() override {
        SDL_FreeSurface(target);
        TestFontFixture::TearDown();
    }
    kivBlitter Blitter() const { return kivBlitter(target, kivRect{0, 0, 200, 100}); }
    Runs RunsAt(int y) const {
        Runs runs;
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target->pixels) + y * target->pitch);
        for (int x = 0; x < target->w; ++x) {
            if ((row[x] & 0xFFFFFF) == 0) continue;
            if (!runs.empty() && runs.back().second == x)
                runs.back().second = x + 1;
            else
                runs.push_back({x, x + 1});
        }
        return runs;
    }
    SDL_Surface* target = nullptr;
};

}  // namespace

TEST_F(TextLayoutTest, TextRunsMoveThePenAndHonourNewlines) {
    EXPECT_EQ(Blitter().TextRun(&font, "ab c", 4, 0, 0, true, 0xFFFFFFFFu), 34);
    EXPECT_EQ(RunsAt(5), Runs{});  // measuring draws nothing
    EXPECT_EQ(Blitter().TextRun(&font, "ab c", 2, 5, 0, false, 0xFFFFFFFFu), 20);
    EXPECT_EQ(RunsAt(5), (Runs{{5, 25}}));
    Blitter().Text(&font, "a\nbb", 50, 0, 0);  // alpha byte 0 draws white
    EXPECT_EQ(RunsAt(25), (Runs{{50, 70}}));
    EXPECT_EQ(Blitter().TextRun(nullptr, "ab", 2, 0, 0, false, 0xFFFFFFFFu), 0);
}

TEST_F(TextLayoutTest, JustifiedLinesSpreadTheirWords) {
    struct Case {
        const char* text;
        int width;
        int height;
        std::vector<Runs> lines;  // runs of each line, top to bottom
    };
    const Case cases[] = {
        // 68 wide in 72: four spare pixels over two gaps, last word flush right.
        {"aa bb cc", 72, 20, {{{0, 20}, {26, 46}, {52, 72}}}},
        // The text's last line ending in '.' stays left-aligned.
        {"aa bb cc.", 100, 20, {{{0, 20}, {24, 44}, {48, 78}}}},
        // Gaps wider than 5/3 blanks on a line under 3/4 full: left-aligned.
        {"aa bb", 100, 20, {{{0, 20}, {24, 44}}}},
        {"abc", 100, 20, {{{0, 30}}}},
        {"aa bb cc dd", 50, 40, {{{0, 20}, {30, 50}}, {{0, 20}, {30, 50}}}},
        // Slightly too wide: the gaps narrow by a pixel, the remainder widens the last.
        {"a a a a", 50, 20, {{{0, 10}, {13, 23}, {26, 36}, {40, 50}}}},
        // A word wider than the line keeps its own line instead of looping.
        {"aaaaaaaaaa bb", 30, 40, {{{0, 100}}, {{0, 20}}}},
        {"aa\n\nbb", 100, 60, {{{0, 20}}, {}, {{0, 20}}}},
    };
    for (const Case& c : cases) {
        SDL_FillRect(target, nullptr, 0);
        EXPECT_EQ(Blitter().JustifiedText(&font, c.text, 0, 0, c.width, 0xFFFFFFFFu, true), c.height) << c.text;
        EXPECT_EQ(RunsAt(5), Runs{}) << c.text << ": measuring draws nothing";
        EXPECT_EQ(Blitter().JustifiedText(&font, c.text, 0, 0, c.width, 0xFFFFFFFFu, false), c.height) << c.text;
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(RunsAt(5 + 20 * static_cast<int>(i)), c.lines[i]) << c.text << " line " << i;
    }
}
