#pragma once
// A small bitmap font for tests: solid white glyphs on one 512 x 20 row, so that drawn
// text shows as white blocks and every width is easy to add up by hand.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/kivFont.h"
#include "engine/kivGameState.h"
#include "tests/TestSupport.h"

namespace kivtest {

constexpr int kFontLineHeight = 20;
constexpr int kFontBlank = 4;
constexpr int kFontGlyph = 10;

// '!' first (3 wide), then a..z, '.', ',', '?' (10 wide each), the blank (4 wide) and
// 0xE9 written as the signed byte -23 (7 wide).
inline std::vector<kivGlyphRecord> MakeTestGlyphTable() {
    std::vector<kivGlyphRecord> t;
    int x = 0;
    auto add = [&](int code, int width) {
        t.push_back({code, x, 0, x + width, kFontLineHeight});
        x += width;
    };
    add('!', 3);
    for (int c = 'a'; c <= 'z'; ++c) add(c, kFontGlyph);
    for (int c : {'.', ',', '?'}) add(c, kFontGlyph);
    add(' ', kFontBlank);
    add(-23, 7);
    t.push_back({0, 0, 0, 0, 0});
    return t;
}

inline void WriteSolidBmp(const std::string& path, int w, int h, Uint32 rgb) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(s, nullptr, rgb);
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

class TestFontFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root = MakeTempFolder("kivfont");
        mkdir((root + "/images").c_str(), 0700);
        WriteSolidBmp(root + "/images/TestFont.bmp", 512, kFontLineHeight, 0xFFFFFF);
        SetExeFolderOverride(root);
        table = MakeTestGlyphTable();
        ASSERT_TRUE(font.Load("TestFont.bmp", table.data(), 0));
    }
    void TearDown() override {
        SetExeFolderOverride("");
        kivFont::SetExitHook(nullptr);
    }
    std::string root;
    std::vector<kivGlyphRecord> table;
    kivFont font;
};

}  // namespace kivtest
