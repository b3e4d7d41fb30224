// What the screen tells a draw watcher: each text with the extent it covers and that
// extent cut to the clip rectangle, its colour, all before a glyph is drawn; each picture
// and fill with its rectangle; the texts a field cut short; the frames that hold drawing.
// The solid-block test font makes every box easy to add up: letters are 10 wide, lines
// 20 high.
#include "engine/kivDrawWatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/kivButton.h"
#include "engine/kivImage.h"
#include "engine/kivScene.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "tests/engine/kivTestFont.h"

namespace {

struct Seen {
    std::string what;  // "text ab", "picture", "fill", "cut ab>a", "hold", "release"
    kivRect box;
    kivRect extent;
    uint32_t colour = 0;
    bool glyphsUnderBox = false;  // a white pixel under the box when the watcher ran
};

bool Same(const kivRect& a, const kivRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class Recorder : public kivDrawWatcher {
public:
    void OnText(kivScreen* s, const kivTextDraw& d) override {
        seen.push_back(Seen{"text " + std::string(d.text, static_cast<size_t>(d.length)), d.box, d.extent, d.colour,
                            AnyWhite(s, d.box)});
    }
    void OnPicture(kivScreen*, const kivPictureDraw& d) override {
        seen.push_back(Seen{d.tinted ? "tinted" : "picture", d.source, d.extent});
    }
    void OnFill(kivScreen*, const kivRect& box, float) override { seen.push_back(Seen{"fill", box, box}); }
    void OnTextCut(const char* whole, const char* kept) override {
        seen.push_back(Seen{std::string("cut ") + whole + ">" + kept, {}, {}});
    }
    void OnHold(const kivRect& frame, kivHold kind) override {
        const char* what = kind == kivHold::Button    ? "hold button"
                           : kind == kivHold::Field   ? "hold field"
                           : kind == kivHold::Centred ? "hold centred"
                                                      : "hold";
        seen.push_back(Seen{what, frame, frame});
    }
    void OnRelease() override { seen.push_back(Seen{"release", {}, {}}); }

    static bool AnyWhite(kivScreen* s, const kivRect& box) {
        SDL_Surface* surface = s->GetSurface();
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                Uint8 r, g, b;
                const Uint32 p = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
                SDL_GetRGB(p, surface->format, &r, &g, &b);
                if (r == 255 && g == 255 && b == 255) return true;
            }
        return false;
    }

    std::vector<Seen> seen;
};

class DrawWatcherTest : public kivtest::TestFontFixture {
protected:
    void SetUp() override {
        TestFontFixture::SetUp();
        screen = kivScreen::Create(200, 100, "watch", true, 32);
        if (!screen) GTEST_SKIP() << "no video: " << kivScreen::GetOpenError();
        kivDrawWatcher::Set(&recorder);
    }
    void TearDown() override {
        kivDrawWatcher::Set(nullptr);
        kivScreen::DestroyInstance();
        TestFontFixture::TearDown();
    }

    kivScreen* screen = nullptr;
    Recorder recorder;
    std::vector<Seen>& seen = recorder.seen;
};

class Page : public kivScene {
public:
    void Draw() override {}
};

constexpr uint32_t kRed = 0xFF0000FFu;  // 0xAABBGGRR
constexpr uint32_t kWhite = 0xFFFFFFFFu;

TEST_F(DrawWatcherTest, EachTextReportsWhatItCoversBeforeItsGlyphs) {
    struct Case {
        const char* name;
        std::function<void(kivScreen*, kivFont*)> draw;
        std::string text;
        kivRect box;
        kivRect extent;
        uint32_t colour;
    };
    const Case cases[] = {
        {"plain", [](kivScreen* s, kivFont* f) { s->DrawText("ab", 10, 5, kRed, f); }, "ab", {10, 5, 30, 25},
         {10, 5, 30, 25}, kRed},
        {"centred", [](kivScreen* s, kivFont* f) { s->DrawTextCentred("ab", 100, 5, kRed, f); }, "ab", {90, 5, 110, 25},
         {90, 5, 110, 25}, kRed},  // held as centred on the line x = 100, below
        {"right", [](kivScreen* s, kivFont* f) { s->DrawTextRight("ab", 100, 5, kRed, f); }, "ab", {80, 5, 100, 25},
         {80, 5, 100, 25}, kRed},
        {"two lines", [](kivScreen* s, kivFont* f) { s->DrawText("a\nbb", 0, 0, kRed, f); }, "a\nbb", {0, 0, 20, 40},
         {0, 0, 20, 40}, kRed},
        {"part of a run", [](kivScreen* s, kivFont* f) { s->DrawTextRun("abc", 2, 0, 40, false, kRed, f); }, "ab",
         {0, 40, 20, 60}, {0, 40, 20, 60}, kRed},
        // One word to a line of 30: three lines.
        {"justified", [](kivScreen* s, kivFont* f) { s->DrawJustifiedText("ab ab ab", 0, 0, 30, kRed, f, false); },
         "ab ab ab", {0, 0, 30, 60}, {0, 0, 30, 60}, kRed},
        {"no alpha is white", [](kivScreen* s, kivFont* f) { s->DrawText("ab", 0, 0, 0x000000FFu, f); }, "ab",
         {0, 0, 20, 20}, {0, 0, 20, 20}, kWhite},
        {"cut by the clip",
         [](kivScreen* s, kivFont* f) {
             s->SetClipRect(0, 0, 100, 12);
             s->DrawText("ab", 90, 5, kRed, f);
         },
         "ab", {90, 5, 100, 12}, {90, 5, 110, 25}, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->ResetClipRect();
        SDL_FillRect(screen->GetSurface(), nullptr, 0);
        seen.clear();
        c.draw(screen, &font);
        if (std::string(c.name) == "centred") {
            // The text is meant to be centred on x = 100: a frame no wider than that line.
            ASSERT_EQ(seen.size(), 3u);
            EXPECT_EQ(seen[0].what, "hold centred");
            EXPECT_TRUE(Same(seen[0].box, kivRect{100, 5, 100, 5}));
            EXPECT_EQ(seen[2].what, "release");
            seen = {seen[1]};
        }
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].what, "text " + c.text);
        EXPECT_TRUE(Same(seen[0].box, c.box));
        EXPECT_TRUE(Same(seen[0].extent, c.extent));
        EXPECT_EQ(seen[0].colour, c.colour);
        EXPECT_FALSE(seen[0].glyphsUnderBox) << "the watcher must see what the text is drawn on";
    }
}

TEST_F(DrawWatcherTest, TextsThatDrawNothingAreNotReported) {
    screen->SetClipRect(0, 0, 100, 100);
    screen->DrawText("ab", 150, 5, kRed, &font);                  // outside the clip
    screen->DrawTextRun("ab", 2, 0, 0, true, kRed, &font);         // measured only
    screen->DrawJustifiedText("ab", 0, 0, 50, kRed, &font, true);  // measured only
    screen->DrawText("", 0, 0, kRed, &font);                       // nothing to draw
    EXPECT_TRUE(seen.empty());
    kivDrawWatcher::Set(nullptr);
    screen->DrawText("ab", 0, 0, kRed, &font);
    EXPECT_TRUE(seen.empty()) << "a watcher taken away hears nothing";
}

// A picture reports the screen rectangle it covers at the size it is drawn, uncut: a
// scaled one centred on its unscaled place, a fill cut to the clip.
TEST_F(DrawWatcherTest, PicturesAndFillsReportTheRectangleTheyCover) {
    kivtest::WriteSolidBmp(root + "/images/Block.bmp", 40, 20, 0x808080);
    kivImage block("Block.bmp");
    struct Case {
        const char* name;
        std::function<void()> draw;
        std::string what;
        kivRect extent;
    };
    const Case cases[] = {
        {"at its size", [&] { screen->DrawImage(&block, 10, 5); }, "picture", {10, 5, 50, 25}},
        {"half, centred", [&] { screen->DrawImageScaled(&block, 10, 5, 50, true); }, "picture", {20, 10, 40, 20}},
        {"half, from its corner", [&] { screen->DrawImageScaled(&block, 10, 5, 50, false); }, "picture",
         {10, 5, 30, 15}},
        {"tinted", [&] { screen->DrawImageTinted(&block, 0, 0, kRed, 1.0f, 1.0f); }, "tinted", {0, 0, 40, 20}},
        {"fill cut to the clip",
         [&] {
             screen->SetClipRect(0, 0, 50, 50);
             screen->FillRectColour({40, 40, 80, 80}, kRed);
         },
         "fill", {40, 40, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->ResetClipRect();
        seen.clear();
        c.draw();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].what, c.what);
        EXPECT_TRUE(Same(seen[0].extent, c.extent))
            << seen[0].extent.left << "," << seen[0].extent.top << " " << seen[0].extent.right << ","
            << seen[0].extent.bottom;
    }
}

// A button holds its face and label; a field that keeps only the start of its text says
// what it dropped; a frame is released once, and only to the watcher that heard it.
TEST_F(DrawWatcherTest, ButtonsHoldTheirLabelAndFieldsTellWhatTheyCut) {
    Page page;
    page.SetRect(0, 0, 200, 100);
    page.SetActive(true);
    kivButton button(1, nullptr, 20, 30, &page, false);
    button.SetLabel("ok", kRed, kRed, kRed, &font);
    button.MoveTo(20, 30);
    kivTextControl field(&page, 3, 0, 60, "abcdef", &font, kivAlign_Left, true, 1.0f);
    field.SetRect({0, 60, 35, 80});
    page.AddChild(&button);
    page.AddChild(&field);
    button.Draw();
    field.Draw();
    field.Draw();
    std::vector<std::string> whats;
    for (const Seen& s : seen) whats.push_back(s.what);
    const std::vector<std::string> expected = {"hold button", "text ok",  "release",    "hold field", "cut abcdef>abc",
                                               "text abc",    "release",  "hold field", "text abc",   "release"};
    EXPECT_EQ(whats, expected);
    EXPECT_TRUE(Same(seen[0].box, kivRect{18, 28, 42, 52}));

    seen.clear();
    Recorder other;
    {
        const kivHeldIn held({0, 0, 10, 10}, kivHold::Rows);
        kivDrawWatcher::Set(&other);
        screen->DrawText("a", 0, 0, kRed, &font);
    }
    kivDrawWatcher::Set(&recorder);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].what, "hold");
    ASSERT_EQ(other.seen.size(), 1u) << "a frame's release goes to none but the watcher that heard it";
    EXPECT_EQ(other.seen[0].what, "text a");
    page.RemoveChild(&button);
    page.RemoveChild(&field);
}

}  // namespace
