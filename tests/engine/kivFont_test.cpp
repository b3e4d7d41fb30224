/*
 * Checks how a bitmap font measures, wraps, looks up, folds and tints its glyphs, using a small
 * test font whose glyph widths are known so that each expected number can be worked out by hand.
 * The fixture supplies a loaded font and its glyph table, which some tests load again into a
 * second font with other spacing or another image name. Wrapping is tested line by line first,
 * then through the height and whole-text calls, whose results must agree with those lines.
 */
#include "engine/kivFont.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "tests/TestSupport.h"
#include "tests/engine/kivTestFont.h"

namespace {

using kivtest::kFontBlank;
using kivtest::kFontGlyph;
using kivtest::kFontLineHeight;
constexpr int kLineHeight = kFontLineHeight;
constexpr int kBlank = kFontBlank;
// Ten pixels, as the lookup of 'a' (3 to 13) shows; the wrap widths below rest on it.
constexpr int kGlyph = kFontGlyph;

// Starts at -1, so that a hook that never ran can't pass for exit code 3.
int g_exitCode = -1;
void RecordExit(int code) { g_exitCode = code; }

// Adds a helper that feeds each remainder from WrapLine back in until the text is used up.
class FontTest : public kivtest::TestFontFixture {
protected:
    std::vector<std::string> Wrap(const char* text, int width, bool join = false, float scale = 1.0f) {
        std::vector<std::string> lines;
        // One byte more than the character limit, for the terminator.
        char line[kivFont::kWrapLineChars + 1];
        const char* rest = text;
        // Without the limit of 1000 rounds, a WrapLine that returned its own input would hang the
        // test; with it, the check after the loop fails instead.
        for (int guard = 0; *rest && guard < 1000; ++guard) {
            rest = font.WrapLine(rest, line, kivFont::kWrapLineChars, width, nullptr, join, scale);
            lines.push_back(line);
        }
        EXPECT_EQ(*rest, '\0') << "wrapping did not finish";
        return lines;
    }
};

}  // namespace

TEST_F(FontTest, WidthIsTheWidestLineAndHeightCountsLines) {
    EXPECT_EQ(font.GetTextWidth("ab\ncde"), 3 * kGlyph);
    EXPECT_EQ(font.GetTextWidth(""), 0);
    EXPECT_EQ(font.GetTextWidth("a b"), 2 * kGlyph + kBlank);
    // The newline at the end opens a third, empty line.
    EXPECT_EQ(font.GetTextHeight("a\nb\n"), 3 * kLineHeight);
    EXPECT_EQ(font.GetTextHeight(nullptr), kLineHeight);
    // Each advance is scaled and truncated on its own.
    EXPECT_EQ(font.GetTextWidth("    ", 0.5f), 8);
    EXPECT_EQ(font.GetTextWidth("!!!", 0.5f), 3);  // 3 x trunc(1.5), less than half of 9

    kivFont spaced;
    ASSERT_TRUE(spaced.Load("TestFont.bmp", table.data(), 2));
    // Spacing joins every advance and is taken off once.
    EXPECT_EQ(spaced.GetTextWidth("ab\ncde"), 3 * (kGlyph + 2) - 2);
    // Without an image even the height is 0, whereas a loaded font gives null text one line.
    kivFont unloaded;
    EXPECT_EQ(unloaded.GetTextWidth("abc"), 0);
    EXPECT_EQ(unloaded.GetTextHeight("abc"), 0);
}

TEST_F(FontTest, GlyphLookupByByteAndRecordNumber) {
    kivRect r;
    kivFontImpl* impl = font.GetImpl();
    impl->GetGlyph('a', &r);
    EXPECT_EQ(r.left, 3);
    EXPECT_EQ(r.right, 13);
    // As a signed char this is -23, whose sign extension would set bit 0x8000 and pass for a
    // record number.
    impl->GetGlyph(static_cast<char>(0xE9), &r);  // negative char, taken as its byte
    EXPECT_EQ(r.right - r.left, 7);
    impl->GetGlyph(200, &r);  // no glyph: the first one
    EXPECT_EQ(r.right - r.left, 3);
    // Bit 0x8000 makes the low bits a table index instead of a character code.
    impl->GetGlyph(0x8000 | 2, &r);  // record 2 directly ('b')
    EXPECT_EQ(r.left, 13);
    impl->GetGlyph(0x8000 | 5000, &r);  // past the table: the first glyph, not a stray read
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 3);
}

TEST_F(FontTest, WrappingCutsAtBlanksAndBreaksOverlongWords) {
    struct Case {
        const char* text;
        int width;
        // When true, a single newline counts as a blank instead of ending the line.
        bool join;
        std::vector<std::string> lines;
    };
    // At width 35 three glyphs fit (30) and a fourth does not (40), hence "abc", "def", "ghi",
    // "j".
    const Case cases[] = {
        {"aaa bbb", 5 * kGlyph + kBlank, false, {"aaa", "bbb"}},
        {"aaa   bbb", 200, false, {"aaa bbb"}},
        {"  aaa", 200, false, {"aaa"}},
        {"aaa\nbbb", 200, false, {"aaa", "bbb"}},
        {"aaa\nbbb", 200, true, {"aaa bbb"}},
        {"aaa \nbbb", 200, false, {"aaa bbb"}},  // a newline after a blank is dropped
        {"aaa\n\nbbb", 200, false, {"aaa", "bbb"}},
        // A word wider than the line is broken at the last glyph that fits.
        {"abcdefghij", 35, false, {"abc", "def", "ghi", "j"}},
        {"ab abcdefghij", 35, false, {"ab", "abc", "def", "ghi", "j"}},
        // Narrower than one glyph: one character per line, and the loop ends.
        {"abc", 4, false, {"a", "b", "c"}},
        {"abc", 0, false, {"a", "b", "c"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, c.width, c.join), c.lines) << c.text;
}

TEST_F(FontTest, MaximumCharactersCutTheLineAndParagraphEndsAreReported) {
    char line[8];
    // Starts true so that the first call must clear it, not merely leave it alone.
    bool paragraph = true;
    // Six characters would reach "aaaa b", so the cut goes back to the blank, which belongs to
    // neither part.
    const char* rest = font.WrapLine("aaaa bbbb", line, 6, 1000, &paragraph, false, 1.0f);
    EXPECT_STREQ(line, "aaaa");
    EXPECT_STREQ(rest, "bbbb");
    EXPECT_FALSE(paragraph);
    // With no blank to go back to, the word is cut at exactly five characters.
    rest = font.WrapLine("abcdefgh", line, 5, 1000, &paragraph, false, 1.0f);
    EXPECT_STREQ(line, "abcde");
    EXPECT_STREQ(rest, "fgh");
    // Joining turns single newlines into blanks, but a double one still ends the paragraph, and
    // both newlines are consumed.
    rest = font.WrapLine("aa\n\nbb", line, 7, 1000, &paragraph, true, 1.0f);
    EXPECT_STREQ(line, "aa");
    EXPECT_TRUE(paragraph);
    EXPECT_STREQ(rest, "bb");
}

TEST_F(FontTest, WrappedHeightAndWrappedText) {
    EXPECT_EQ(font.GetWrappedTextHeight("aaa bbb", 5 * kGlyph + kBlank, 1.0f), 2 * kLineHeight);
    // The paragraph end adds a line.
    EXPECT_EQ(font.GetWrappedTextHeight("aaa\n\nbbb", 1000, 1.0f), 3 * kLineHeight);
    // Height is measured with single newlines joined, so both words share one line.
    EXPECT_EQ(font.GetWrappedTextHeight("aaa\nbbb", 1000, 1.0f), kLineHeight);
    EXPECT_EQ(font.GetWrappedTextHeight("abcdefghij", 35, 1.0f), 4 * kLineHeight);

    char buffer[64];
    font.WrapText("aaa bbb ccc", buffer, sizeof buffer, 5 * kGlyph + kBlank, false, 1.0f);
    EXPECT_STREQ(buffer, "aaa\nbbb\nccc\n");
    // Room for five characters and the terminator: the text is cut inside the second line.
    char small[6];
    font.WrapText("aaa bbb ccc", small, sizeof small, 5 * kGlyph + kBlank, false, 1.0f);
    EXPECT_STREQ(small, "aaa\nb");
}

TEST_F(FontTest, LoadingCopiesTheTableAndFoldsALongRow) {
    // Sixty 10-pixel glyphs written as one 600-pixel row.
    std::vector<kivGlyphRecord> longRow;
    for (int i = 0; i < 60; ++i) longRow.push_back({33 + i, i * 10, 0, i * 10 + 10, 12});
    // Load receives no count; the zero record ends the table.
    longRow.push_back({0, 0, 0, 0, 0});
    const std::vector<kivGlyphRecord> original = longRow;
    kivFont folded;
    ASSERT_TRUE(folded.Load("TestFont.bmp", longRow.data(), 0));
    kivFontImpl* impl = folded.GetImpl();
    EXPECT_EQ(impl->GetLineHeight(), 12);
    // Record 50 ends at 510 and stays in the first row; this one would end at 520, so it starts a
    // new row at 13, the line height of 12 plus one.
    const kivGlyphRecord& moved = impl->GetRecord(51);  // was 510..520
    EXPECT_EQ(moved.left, 0);
    EXPECT_EQ(moved.right, 10);
    EXPECT_EQ(moved.top, 13);
    EXPECT_EQ(moved.bottom, 25);
    EXPECT_EQ(impl->GetRecord(52).left, 10);
    EXPECT_EQ(impl->GetRecord(52).top, 13);
    EXPECT_EQ(impl->GetRecord(50).top, 0);
    // Folding moves only the font's own records; the caller's table must stay as it was.
    for (size_t i = 0; i < longRow.size(); ++i) {
        EXPECT_EQ(longRow[i].left, original[i].left);
        EXPECT_EQ(longRow[i].top, original[i].top);
    }
}

TEST_F(FontTest, MissingImageLogsAndExitsWithCodeThree) {
    g_exitCode = -1;
    // The hook records the code and returns, so Load can go on to report false.
    kivFont::SetExitHook(&RecordExit);
    kivFont missing;
    EXPECT_FALSE(missing.Load("NoSuchFont", table.data(), 0));
    EXPECT_EQ(g_exitCode, 3);
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_EQ(missing.GetTextWidth("abc"), 0);
    const std::vector<uint8_t> log = kivtest::ReadFile(GetUserFilePath("kivLog.txt", false));
    const std::string text(log.begin(), log.end());
    // The name was given without an extension; the logged path carries .png.
    EXPECT_NE(text.find("Font Image not found: " + root + "/images/NoSuchFont.png"), std::string::npos);
}

TEST_F(FontTest, TintedGlyphImagesAreMadeOncePerColour) {
    kivFontImpl* impl = font.GetImpl();
    SDL_Surface* plain = impl->GetTintedSurface(0x80FFFFFFu);
    EXPECT_EQ(plain, font.GetImpl()->GetTintedSurface(0xFFFFFFFFu));
    // The lowest byte is red, so this colour keeps red and removes green and blue.
    SDL_Surface* red = impl->GetTintedSurface(0xFF0000FFu);
    ASSERT_NE(red, nullptr);
    EXPECT_NE(red, plain);
    EXPECT_EQ(impl->GetTintedSurface(0x100000FFu), red);  // alpha is not compared
    Uint8 r, g, b;
    // Column 5 of the top row, within the columns of 'a'.
    const Uint32 pixel = static_cast<Uint32*>(red->pixels)[5];
    SDL_GetRGB(pixel, red->format, &r, &g, &b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
}
